/*
 * Gives each distinct text one id, its position in a growing list, and finds it again through a
 * map.
 */
#include "engine/core/name.h"

#include <deque>
#include <unordered_map>

namespace vx {
namespace {

struct intern_table {
  // The map's keys are views into these strings; a deque leaves them in place when it grows at the
  // end.
  std::deque<std::string> texts{std::string()};
  std::unordered_map<std::string_view, uint32_t> ids{{std::string_view(), 0}};
};

intern_table& table() {
  static intern_table t;
  return t;
}

}  // namespace

uint32_t intern(std::string_view text) {
  intern_table& t = table();
  if (auto it = t.ids.find(text); it != t.ids.end()) return it->second;
  auto id = static_cast<uint32_t>(t.texts.size());
  const std::string& stored = t.texts.emplace_back(text);
  t.ids.emplace(stored, id);
  return id;
}

const std::string& name_text(uint32_t id) {
  intern_table& t = table();
  return id < t.texts.size() ? t.texts[id] : t.texts[0];
}

}  // namespace vx
