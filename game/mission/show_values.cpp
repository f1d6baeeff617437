/*
 * Reads the profile's counts and writes the one chosen by type into a text label. Every lifecycle
 * hook and the "show" message lead to show(), which reads the stored values afresh each time, so
 * the label follows the profile whenever it is enabled or messaged, not continuously.
 */
#include "game/mission/show_values.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/player_prefs.h"
#include "game/profile/vocabulary.h"

namespace game {
namespace {
// One digit per level of a mission, after a leading character that is not read.
constexpr size_t levels_per_record = 30;
}  // namespace

void show_values::describe(vx::type_builder<show_values>& t) {
  // Content writes a component's own type under "type", so this field goes by "value_type" there.
  t.field<&show_values::type>("value_type")
      .field<&show_values::text>("text")
      .field<&show_values::coins_count>("coins_count")
      .field<&show_values::medic>("medic")
      .field<&show_values::airstrike>("airstrike")
      .field<&show_values::total_str>("total_str")
      .message<&show_values::show>(msg::show.str());
}

int show_values::star_sum(const std::string& record) {
  int sum = 0;
  // The bound is 31 at most, as index 0 is skipped. A record "x302" gives 3 + 0 + 2 = 5, and an
  // empty one gives 0 because the loop never starts.
  const size_t end = std::min(record.size(), levels_per_record + 1);
  for (size_t i = 1; i < end; ++i)
    if (record[i] >= '0' && record[i] <= '9') sum += record[i] - '0';
  return sum;
}

void show_values::awake() { show(); }
void show_values::start() { show(); }
void show_values::on_enable() { show(); }

void show_values::show() {
  vx::player_prefs& prefs = vx::player_prefs::current();
  coins_count = prefs.get_int(keys::total_coins);
  airstrike = prefs.get_int(keys::air_strike_count);
  medic = prefs.get_int(keys::medic_pack_count);
  int value = 0;
  switch (static_cast<value_type>(type)) {
    case value_type::coins: value = coins_count; break;
    case value_type::medic: value = medic; break;
    case value_type::airstrike: value = airstrike; break;
    case value_type::stars:
      // The total spans three records, so sums of 12, 5 and 0 show as 17.
      total_str = star_sum(prefs.get_string(keys::stars_value1)) + star_sum(prefs.get_string(keys::stars_value2)) +
                  star_sum(prefs.get_string(keys::stars_value3));
      value = total_str;
      break;
    // An unknown type returns here, leaving the label's previous text in place.
    default: vx::log_warning("select your type"); return;
  }
  if (text) text->text = std::to_string(value);
}

VX_REGISTER_COMPONENT(show_values)

}  // namespace game
