/*
 * Turns the recorded level number into a scene name and loads that scene if it exists.
 */
#include "game/publisher/homeSrc.h"

#include <string>

#include "engine/content/scene_manager.h"
#include "engine/core/log.h"
#include "engine/platform/player_prefs.h"
#include "game/profile/vocabulary.h"

namespace game {

void homeSrc::describe(vx::type_builder<homeSrc>& t) { t.message<&homeSrc::开始游戏>(msg::开始游戏.str()); }

void homeSrc::开始游戏() {
  // Widened to 64 bits before adding, so a stored 2147483647 gives "2147483648" instead of
  // overflowing. A stored 4 gives scene "5".
  const std::string scene = std::to_string(static_cast<int64_t>(vx::player_prefs::current().get_int(keys::Level)) + 1);
  vx::scene_manager& scenes = vx::scene_manager::current();
  // An unknown scene is reported and the player stays where they are.
  if (!scenes.has_scene(scene)) {
    vx::report_misuse("homeSrc: no scene \"" + scene + "\" for the recorded \"Level\"",
                      "build that scene or fix the key");
    return;
  }
  scenes.load_scene(scene);
}

VX_REGISTER_COMPONENT(homeSrc)

}  // namespace game
