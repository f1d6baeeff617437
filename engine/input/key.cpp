/*
 * Translates between key codes and their script names through one table indexed by the enum's
 * numeric value. Going from code to name is a direct lookup; going from name to code normalises
 * the text, tries two aliases, then scans the table. Both directions fall back to the "none" entry
 * instead of failing.
 */
#include "engine/input/key.h"

#include <array>
#include <cctype>
#include <string>

namespace vx {
namespace {

constexpr std::array<std::string_view, key_count> names = {
    "none",      "a",    "b",          "c",           "d",         "e",          "f",        "g",
    "h",         "i",    "j",          "k",           "l",         "m",          "n",        "o",
    "p",         "q",    "r",          "s",           "t",         "u",          "v",        "w",
    "x",         "y",    "z",          "0",           "1",         "2",          "3",        "4",
    "5",         "6",    "7",          "8",           "9",         "escape",     "space",    "return",
    "backspace", "tab",  "left shift", "right shift", "left ctrl", "right ctrl", "left alt", "right alt",
    "up",        "down", "left",       "right",       "f1",        "f2",         "f3",       "f4",
    "f5",        "f6",   "f7",         "f8",          "f9",        "f10",        "f11",      "f12"};
// A missing name would leave an empty last element and fail here; swapped names inside the table
// still compile.
static_assert(names.back() == "f12", "one name per key, in enum order");

std::string normalised(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  // The unsigned char cast matters because std::tolower is undefined for negative char values.
  for (char ch : name) out += ch == '_' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}

}  // namespace

std::string_view key_name(key k) {
  auto index = static_cast<size_t>(k);
  return index < names.size() ? names[index] : names[0];
}

key key_from_name(std::string_view name) {
  std::string wanted = normalised(name);
  // The table calls this key "return", so "enter" needs its own test.
  if (wanted == "enter") return key::enter;
  if (wanted == "esc") return key::escape;
  for (size_t index = 1; index < names.size(); ++index)
    if (names[index] == wanted) return static_cast<key>(index);
  return key::none;
}

}  // namespace vx
