// Aiming the player's view in the real mission scene the way the rifle's ray needs it: find a soldier's
// head the view camera sees unobstructed, and turn the view straight at it, so a test fires a known shot
// without steering the look by drags.
#pragma once
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "game/mission/InGameGUI.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunHanddle.h"
#include "tests/support/ui_tap.h"

namespace test_support {

/// The first head (tagged "head") of a living soldier that the rifle's ray from the view camera would hit
/// first; null when every head is hidden.
inline vx::game_object* head_in_sight(vx::runtime& world) {
  vx::ref<vx::camera> view = vx::camera::main();
  if (!view) return nullptr;
  auto& physics = world.service<vx::physics_world>();
  physics.sync_transforms();
  const vx::vec3 eye = view->transform().position();
  for (vx::game_object* head : world.find_all_with_tag(game::tags::head)) {
    if (!head->transform().root().object().compare_tag(game::tags::enemy_soldier)) continue;
    const vx::vec3 to = head->transform().position() - eye;
    vx::raycast_hit hit;
    if (physics.raycast(eye, vx::normalize(to), game::Gun::shot_range, vx::layers::all_except(game::Gun::ignored_layer),
                        hit) &&
        hit.object == head)
      return head;
  }
  return nullptr;
}

/// Turns the view camera to look at `point`, colliders brought up to date, ready for a shot this frame.
inline void aim_view_at(vx::runtime& world, vx::vec3 point) {
  vx::ref<vx::camera> view = vx::camera::main();
  if (!view) return;
  vx::transform& t = view->transform();
  t.set_rotation(vx::quat::look_rotation(point - t.position()));
  world.service<vx::physics_world>().sync_transforms();
}

/// Plays the real mission scene through its opening pan, taps the objective's OK and waits until the
/// player's rifle may fire; null when there is no OK to tap or no rifle.
inline game::Gun* ready_rifle(vx::runtime& world, float frame = 1.0f / 60) {
  auto* hud = world.find_with_tag(game::tags::ingamegui)->get_component<game::InGameGUI>();
  for (int i = 0; i < 60 * 60 && !hud->mission_objective_panel->active_self(); ++i) world.step(frame);
  vx::transform* ok = hud->mission_objective_panel->transform().find("ok_button");
  if (!ok) return nullptr;
  tap(world, *ok, frame);
  game::Gun* gun = world.find_with_tag(game::tags::Player)->get_component<game::GunHanddle>()->CurrentGun.get();
  if (gun)
    while (world.time() <= gun->timefire + gun->FireRate) world.step(frame);
  return gun;
}

}  // namespace test_support
