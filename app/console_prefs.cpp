// The `pref` command: the player's profile read and written as the game does, by key, typed by JSON form.
#include <cmath>
#include <limits>
#include <string>
#include <variant>

#include "app/console_commands.h"
#include "engine/platform/player_prefs.h"

namespace app::console_detail {
namespace {

using json = nlohmann::json;

// An empty optional becomes JSON null; otherwise the visit builds JSON from whichever type is
// held, so an int and a float stay distinct.
json as_json(const std::optional<vx::player_prefs::stored_value>& v) {
  if (!v) return nullptr;
  return std::visit([](const auto& x) { return json(x); }, *v);
}

void pref_get(command_call& c) {
  if (c.arg_count() != 2) throw command_error("pref get takes one KEY (usage: pref get KEY)");
  vx::player_prefs& prefs = vx::player_prefs::current();
  const std::string& key = c.arg(1);
  // A key that exists but yields no value is an error here; without this check it would be
  // answered as null, just like a key that was never set.
  if (prefs.has_key(key) && !prefs.value(key))
    throw command_error("pref '" + key + "' holds a value this build cannot read");
  c.answer["key"] = key;
  c.answer["value"] = as_json(prefs.value(key));
}

// 3 is stored as an int, 3.5 (and 3.0) as a float, "text" as a string.
void pref_set(command_call& c) {
  if (c.arg_count() < 3) throw command_error("pref set needs a KEY and a VALUE (usage: pref set KEY VALUE)");
  const std::string& key = c.arg(1);
  const std::string_view text = c.text_from(2);
  // Exceptions are off, so text that is not JSON gives a discarded value, which fails each type
  // test below and reaches the final error.
  const json value = json::parse(text, nullptr, false);
  vx::player_prefs& prefs = vx::player_prefs::current();
  if (value.is_number_integer()) {
    // The parser holds non-negative integers as unsigned and negative ones as signed, so each is
    // compared in its own type: 2147483648 is refused, -2147483648 passes. An integer too big for
    // 64 bits arrives as a float and takes the next branch.
    const bool fits = value.is_number_unsigned()
                          ? value.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max())
                          : value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits) throw command_error("pref value " + std::string(text) + " is beyond the int range");
    prefs.set_int(key, static_cast<int32_t>(value.get<int64_t>()));
  } else if (value.is_number_float()) {
    // Compared as a double before narrowing, since 1e39 has no finite float to become.
    if (std::abs(value.get<double>()) > double(std::numeric_limits<float>::max()))
      throw command_error("pref value " + std::string(text) + " is beyond the float range");
    prefs.set_float(key, value.get<float>());
  } else if (value.is_string()) {
    prefs.set_string(key, value.get<std::string>());
  } else {
    throw command_error("pref value must be a JSON number or a string in double quotes, not '" + std::string(text) +
                        "'");
  }
  c.answer["key"] = key;
  c.answer["value"] = as_json(prefs.value(key));
}

void pref_keys(command_call& c) {
  if (c.arg_count() != 1) throw command_error("pref keys takes no more arguments");
  vx::player_prefs& prefs = vx::player_prefs::current();
  json all = json::object();
  // A key without a readable value is listed as null here, where pref get raises an error.
  for (const std::string& key : prefs.keys()) all[key] = as_json(prefs.value(key));
  c.answer["prefs"] = std::move(all);
}

}  // namespace

void pref(command_call& c) {
  const std::string& what = c.arg(0);
  if (what == "get") return pref_get(c);
  if (what == "set") return pref_set(c);
  if (what == "keys") return pref_keys(c);
  throw command_error("pref takes get, set or keys, not '" + what + "'");
}

}  // namespace app::console_detail
