/*
 * Casts a ray from the screen centre each frame of the aim step and latches on the first head or
 * chest it reports. The latch is_hitted ends the casting, the look component is switched off, and
 * the tutorial is told through shoot_enemy. The view then stays held until give_back_look is
 * called.
 */
#include "game/mission/tutorial_shoot.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/profile/vocabulary.h"

namespace game {

void tutorial_shoot::describe(vx::type_builder<tutorial_shoot>& t) {
  t.field<&tutorial_shoot::tut_script>("tut_script").field<&tutorial_shoot::is_hitted>("is_hitted");
}

void tutorial_shoot::start() {
  if (!tut_script) tut_script = object().get_component<tutorial>();
  vx::game_object* player = world().find_with_tag(tags::Player);
  mouse_look_script = player ? player->get_component<MouseLook>() : nullptr;
}

// Only the aim step listens: at any other step a soldier under the crosshair must not freeze the view.
void tutorial_shoot::update() {
  if (is_hitted || vx::player_prefs::current().get_int(keys::tut) != tutorial::aim_step) return;
  vx::ref<vx::camera> cam = vx::camera::main();
  if (!cam) return;
  // The middle of the screen in pixels: 1920 by 1080 gives (960, 540). Converting before dividing
  // keeps the half pixel of an odd size.
  const vx::vec3 centre{static_cast<float>(vx::screen::width()) / 2, static_cast<float>(vx::screen::height()) / 2, 0};
  const vx::ray r = cam->screen_point_to_ray(centre);
  vx::raycast_hit hit;
  if (!vx::physics::raycast(r.origin, r.direction, ray_length, vx::layers::all_except(ignored_layer), hit)) return;
  // Only the one reported hit is examined. Any other tag leaves the latch open, and the cast is
  // repeated next frame.
  if (!hit.object || !(hit.object->compare_tag(tags::head) || hit.object->compare_tag(tags::chest))) return;
  is_hitted = true;
  make_mouse_look_script_false();
  if (tut_script) tut_script->shoot_enemy();
}

void tutorial_shoot::make_mouse_look_script_false() {
  if (mouse_look_script) mouse_look_script->set_enabled(false);
}

void tutorial_shoot::give_back_look() {
  // The latch test keeps this from enabling a look component that the aim step did not switch off.
  if (is_hitted && mouse_look_script) mouse_look_script->set_enabled(true);
}

VX_REGISTER_COMPONENT(tutorial_shoot)

}  // namespace game
