/*
 * Spawns a hint marker for each object tagged as an enemy soldier and tells each marker which
 * soldier is its own. The work is driven by messages: custom_start() has to store the camera
 * object before send_hint_effect() can use it, and stop_help() switches this object off.
 */
#include "game/mission/tut_manager.h"

#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game/profile/vocabulary.h"

namespace game {

void tut_manager::describe(vx::type_builder<tut_manager>& t) {
  t.field<&tut_manager::should_show_help>("should_show_help")
      .field<&tut_manager::main_camera_obj>("main_camera_obj")
      .field<&tut_manager::enemy_hint_obj>("enemy_hint_obj")
      .message<&tut_manager::custom_start>(msg::custom_start.str())
      .message<&tut_manager::send_hint_effect>(msg::send_hint_effect.str())
      .message<&tut_manager::stop_help>(msg::stop_help.str());
}

void tut_manager::custom_start() {
  // Prefers the engine's main camera and falls back to the tag; if neither is found the reference
  // stays empty, which send_hint_effect() checks.
  if (vx::ref<vx::camera> main = vx::camera::main())
    main_camera_obj = &main->object();
  else
    main_camera_obj = world().find_with_tag(tags::MainCamera);
}

// Without a camera there is nowhere for the markers to start from; the tutorial goes on without them.
void tut_manager::send_hint_effect() {
  if (!main_camera_obj) {
    vx::log_warning("tut_manager: no camera to send the hint markers from");
    return;
  }
  if (!enemy_hint_obj) {
    vx::log_warning("tut_manager: enemy_hint_obj is not set, so no hint markers fly");
    return;
  }
  // Read once, so all markers of a request start from the same point.
  const vx::vec3 from = main_camera_obj->transform().position();
  for (vx::game_object* soldier : world().find_all_with_tag(tags::enemy_soldier)) {
    vx::game_object& marker = vx::instantiate(world(), enemy_hint_obj, from, vx::quat::identity());
    // The soldier travels with the message, since the markers are otherwise identical copies of
    // one prefab.
    world().send_message(marker, msg::get_enemy_obj, vx::ref<vx::game_object>(soldier));
  }
}

void tut_manager::stop_help() {
  should_show_help = false;
  object().set_active(false);
}

VX_REGISTER_COMPONENT(tut_manager)

}  // namespace game
