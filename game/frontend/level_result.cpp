/*
 * Writes a level's result into its label on enable: stars when the mission's record has a digit
 * for it, otherwise a won mark or nothing. The mission comes from the main menu's static
 * mission_no, so that has to be set before the label is enabled.
 */
#include "game/frontend/level_result.h"

#include "engine/core/game_object.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/ui_text.h"
#include "game/frontend/main_menu_1.h"
#include "game/frontend/panel_calls.h"
#include "game/profile/vocabulary.h"

namespace game {
namespace {
// Indexed by mission number, so the order matters.
constexpr std::string_view star_records[] = {keys::stars_value1, keys::stars_value2, keys::stars_value3};
constexpr const char* star = "\u2605";
}  // namespace

void level_result::describe(vx::type_builder<level_result>& t) {
  t.field<&level_result::level_in_mission>("level_in_mission");
}

std::string level_result::result_text(int level, int levels_unlocked, const std::string& star_record,
                                      int level_in_mission) {
  // A negative index becomes a huge unsigned value and fails the size test below.
  const auto at = static_cast<size_t>(level_in_mission);
  if (at < star_record.size() && star_record[at] > '0' && star_record[at] <= '9') {
    std::string out;
    // Counts characters from '0' up to the digit, so '2' adds two stars.
    for (char c = '0'; c < star_record[at]; ++c) out += star;
    return out;
  }
  // With 5 levels unlocked, level 4 gets the mark and level 5 stays blank.
  return level < levels_unlocked ? won_mark : "";
}

void level_result::on_enable() {
  auto* label = object().get_component<vx::ui_text>();
  if (!label) return;
  const int mission = main_menu_1::mission_no;
  // A mission outside 0 to 2 has no record to read; the empty string leaves the unlocked count to
  // decide.
  const std::string record =
      mission >= 0 && mission < 3 ? profile().get_string(star_records[static_cast<size_t>(mission)]) : std::string();
  label->text = result_text(level_in_mission + mission * main_menu_1::levels_per_mission,
                            profile().get_int(keys::levels_unlocked), record, level_in_mission);
}

VX_REGISTER_COMPONENT(level_result)

}  // namespace game
