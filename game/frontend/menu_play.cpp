#include "game/frontend/menu_play.h"

#include "engine/content/content_error.h"
#include "engine/content/scene_manager.h"
#include "engine/core/log.h"
#include "game/mission/mission_entry.h"
#include "game/profile/vocabulary.h"

namespace game {

void menu_play::describe(vx::type_builder<menu_play>& t) {
  t.message<&menu_play::play_pressed>(msg::play_pressed.str());
}

void menu_play::play_pressed() {
  try {
    start_mission(vx::scene_manager::current(), 1);
  } catch (const vx::content_error& e) {
    // The menu stays up; a broken mission scene is a content fault the log names.
    vx::log_error(std::string("menu: cannot start level 1: ") + e.what());
  }
}

VX_REGISTER_COMPONENT(menu_play)

}  // namespace game
