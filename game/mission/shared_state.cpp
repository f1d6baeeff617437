/*
 * Keeps a single table that pairs the address of each listed static with its name and its starting
 * value. Both public functions walk that table from top to bottom: one hands the entries to a
 * caller's visitor, the other writes the starting values back. The table holds pointers, not
 * copies, so a visitor sees the live values and a reset takes effect at once for everything that
 * reads those statics.
 */
#include "game/mission/shared_state.h"

#include <array>

#include "game/frontend/main_menu_1.h"
#include "game/frontend/read_date.h"
#include "game/frontend/weapon_selection.h"
#include "game/mission/GameManager.h"
#include "game/mission/GameManager1.h"
#include "game/mission/InGameGUI.h"
#include "game/mission/enemy_spawner.h"
#include "game/mission/tutorial.h"
#include "game/publisher/AreaAdMgr.h"
#include "game/publisher/HuYan.h"
#include "game/publisher/ShowAD.h"
#include "game/publisher/Splansh2024.h"
#include "game/publisher/VelEventByAndMgr.h"
#include "game/publisher/links.h"
#include "game/weapons/Gun.h"
#include "game/weapons/MouseLook.h"
#include "game/weapons/golden_effect_controller.h"

namespace game {
namespace {

// The array size must match the number of rows. A surplus row fails to compile, but a missing one
// leaves a default entry whose null int pointer reset_shared_state() would write through.
const std::array<shared_static, 31>& table() {
  // The third column must hold exactly the type the pointer points to, because the reset fetches
  // it by that type. A float static therefore takes 1.0f; a plain 1 would compile, be stored as an
  // int and make std::get throw std::bad_variant_access. These values are separate from the
  // statics' own initialisers, so a changed default has to be changed here too.
  static const std::array<shared_static, 31> statics{{
      {"GameManager.level_no", &GameManager::level_no, 0},
      {"GameManager.humvee_destroyed", &GameManager::humvee_destroyed, 0},
      {"GameManager.heli_destroyed", &GameManager::heli_destroyed, 0},
      {"GameManager.soldier_killed", &GameManager::soldier_killed, 0},
      {"GameManager.waves_completed", &GameManager::waves_completed, false},
      {"GameManager.head_shot_count", &GameManager::head_shot_count, 0},
      {"GameManager.game_end_bool", &GameManager::game_end_bool, false},
      {"InGameGUI.agent_arrive_or_not", &InGameGUI::agent_arrive_or_not, false},
      {"InGameGUI.rate_us_iterator", &InGameGUI::rate_us_iterator, 1},
      {"read_date.dev_release", &read_date::dev_release, false},
      {"enemy_spawner.max_rockets", &enemy_spawner::max_rockets, 0},
      {"Gun.IndexZoom", &Gun::IndexZoom, 0},
      {"Gun.Zooming", &Gun::Zooming, false},
      {"Gun.flag_alarmed", &Gun::flag_alarmed, false},
      {"golden_effect_controller.is_golden_bullet", &golden_effect_controller::is_golden_bullet, false},
      {"MouseLook.sensitivity", &MouseLook::sensitivity, 1.0f},
      {"tutorial.is_tut_running", &tutorial::is_tut_running, false},
      {"GameManager1.isMusicMute", &GameManager1::isMusicMute, false},
      {"GameManager1.isSoundMute", &GameManager1::isSoundMute, false},
      {"links.rate_us_link", &links::rate_us_link, std::string()},
      {"links.more_games_link", &links::more_games_link, std::string()},
      {"links.more_games_link1", &links::more_games_link1, std::string()},
      {"links.privacy_link", &links::privacy_link, std::string()},
      {"links.fb_link", &links::fb_link, std::string()},
      {"main_menu_1.mission_no", &main_menu_1::mission_no, 0},
      {"weapon_selection.is_weapon_selection", &weapon_selection::is_weapon_selection, false},
      {"Splansh2024.isNoFirst", &Splansh2024::isNoFirst, false},
      {"VelEventByAndMgr.curIndex", &VelEventByAndMgr::curIndex, 0},
      {"ShowAD.ADtpeyNum", &ShowAD::ADtpeyNum, 0},
      {"HuYan.cutTimeScale", &HuYan::cutTimeScale, 1.0f},
      {"AreaAdMgr.useRealTime", &AreaAdMgr::useRealTime, true},
  }};
  return statics;
}

}  // namespace

// Entries are passed as const, but the pointers inside them still allow a visitor to change the
// statics themselves.
void for_each_shared_static(const std::function<void(const shared_static&)>& visit) {
  for (const shared_static& s : table()) visit(s);
}

void reset_shared_state() {
  for (const shared_static& s : table()) {
    // The visitor is instantiated for each pointer type, and T picks the matching alternative of
    // initial. For InGameGUI.rate_us_iterator the field is an int pointer, so T is int and 1 is
    // written back.
    std::visit(
        [&s](auto* field) {
          using T = std::remove_pointer_t<decltype(field)>;
          *field = std::get<T>(s.initial);
        },
        s.value);
  }
}

}  // namespace game
