/*
 * Drives a vehicle to a stop point, starts its weapon there and handles its destruction. start
 * turns the spawn id into a destination for the navigation agent, so the id has to arrive before
 * start runs. From then on update just watches the distance, and halt_and_fire ends the drive. The
 * damage and explode messages both lead to go_down, where is_destroyed lets the first call through
 * and turns later ones away.
 */
#include "game/enemies/humvee_controller.h"

#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/enemies/vehicle_damage.h"
#include "game/enemies/vehicle_points.h"
#include "game/mission/GameManager.h"
#include "game/profile/vocabulary.h"

namespace game {

void humvee_controller::describe(vx::type_builder<humvee_controller>& t) {
  t.field<&humvee_controller::is_moving>("is_moving")
      .field<&humvee_controller::counter>("counter")
      .field<&humvee_controller::stopping_distance>("stopping_distance")
      .field<&humvee_controller::is_destroyed>("is_destroyed")
      .field<&humvee_controller::total_health>("total_health")
      .field<&humvee_controller::my_pos_id>("my_pos_id")
      .field<&humvee_controller::weapon>("weapon")
      .field<&humvee_controller::destroyed_car>("destroyed_car")
      .field<&humvee_controller::air_strike_explosion>("air_strike_explosion")
      .message<&humvee_controller::set_spawn_id>(msg::set_spawn_id.str())
      .message<&humvee_controller::damage>(msg::damage.str())
      .message<&humvee_controller::damage_is>(msg::damage_is.str())
      .message<&humvee_controller::explode>(msg::explode.str());
}

// Without stop points the car stays where it was made and opens fire at once.
void humvee_controller::start() {
  is_destroyed = false;
  start_pos_script = vehicle_points(world(), tags::humvee_spawn_pos);
  end_pos_script = vehicle_points(world(), tags::humvee_end_pos);
  max_start_pos = static_cast<int>(start_pos_script.size());
  max_end_pos = static_cast<int>(end_pos_script.size());
  agent = object().get_component<vx::nav_mesh_agent>();
  const int index = vehicle_point_index(my_pos_id, max_end_pos);
  // A list entry whose transform is gone counts the same as no stop point: the target becomes the
  // car's own position.
  const vx::transform* stop = index >= 0 ? end_pos_script[static_cast<size_t>(index)].get() : nullptr;
  target_point = stop ? stop->position() : transform().position();
  const float speed = vx::rng().range(7.0f, 9.0f);
  if (agent && stop) {
    agent->set_destination(target_point);
    agent->speed = speed;
  }
  stopping_distance = static_cast<float>(vx::rng().range(5, 14));
  is_moving = true;
  // Has to follow the line that sets is_moving, because halt_and_fire clears it. In the other
  // order update would see a moving car at distance 0 from its target and send the firing message
  // again.
  if (!stop) halt_and_fire();
}

void humvee_controller::update() {
  if (!is_moving) return;
  // At 9 units per second and 60 frames per second the car covers 0.75 units between two checks,
  // well under the smallest stopping distance.
  if (++counter < 5) return;
  counter = 0;
  if (vx::distance(transform().position(), target_point) <= stopping_distance) halt_and_fire();
}

void humvee_controller::halt_and_fire() {
  if (agent) agent->set_is_stopped(true);
  is_moving = false;
  if (weapon) world().send_message(*weapon, msg::start_firing);
}

void humvee_controller::damage(int amount) {
  take_vehicle_damage(*this, amount, [this] { go_down(); });
}

void humvee_controller::explode() { go_down(); }

bool humvee_controller::go_down() {
  if (is_destroyed) return false;
  // Set before the count, so a further hit on the same car can't add a second kill.
  is_destroyed = true;
  ++GameManager::humvee_destroyed;
  // The wreck copies the car's position and rotation, so it is created before the car is
  // destroyed.
  if (destroyed_car)
    vx::instantiate(world(), destroyed_car, transform().position(), vx::quat::euler(transform().local_euler_angles()));
  world().destroy(object());
  return true;
}

VX_REGISTER_COMPONENT(humvee_controller)

}  // namespace game
