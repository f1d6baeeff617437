/*
 * Sends a vehicle to a level point and turns damage into a counted kill with effects. start
 * chooses the destination from the spawn id, so that id must be set before it runs; a humvee is
 * then moved by its navigation agent, while a helicopter is moved by update as long as flying_
 * holds. Rockets go through damage as well, which keeps the count, the effects and the removal in
 * one place, guarded by destroyed_.
 */
#include "game/enemies/placeholder_vehicle.h"

#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/mission/GameManager.h"
#include "game/mission/class_of_trans.h"
#include "game/profile/vocabulary.h"

namespace game {

void placeholder_vehicle::describe(vx::type_builder<placeholder_vehicle>& t) {
  t.field<&placeholder_vehicle::kind>("kind")
      .field<&placeholder_vehicle::health>("health")
      .field<&placeholder_vehicle::explosion>("explosion")
      .field<&placeholder_vehicle::smoke>("smoke")
      .field<&placeholder_vehicle::explosion_life>("explosion_life")
      .field<&placeholder_vehicle::flight_speed>("flight_speed")
      .message<&placeholder_vehicle::set_spawn_id>(msg::my_spawn_id.str())
      .message<&placeholder_vehicle::set_spawn_id>(msg::set_spawn_id.str())
      .message<&placeholder_vehicle::damage>(msg::damage.str())
      .message<&placeholder_vehicle::damage_is>(msg::damage_is.str())
      .message<&placeholder_vehicle::explode>(msg::explode.str());
}

void placeholder_vehicle::start() {
  // Later code tests just for "heli" and treats the rest as a humvee; rewriting the value keeps
  // the stored kind in line with that.
  if (kind != "heli" && kind != "humvee") {
    vx::log_error("placeholder_vehicle on \"" + object().name() + "\": kind must be \"heli\" or \"humvee\", not \"" +
                  kind + "\"; counting it as a humvee");
    kind = "humvee";
  }
  vx::game_object* holder = world().find_with_tag(kind == "heli" ? tags::heli_dest_pos : tags::humvee_end_pos);
  const class_of_trans* points = holder ? holder->get_component<class_of_trans>() : nullptr;
  const int count = points ? static_cast<int>(points->trasn.size()) : 0;
  if (count == 0) return;
  // With 4 points, id 2 takes point 2, while -1 or 4 falls back to a random point from 0 to 3.
  const int index = spawn_id >= 0 && spawn_id < count ? spawn_id : vx::rng().range(0, count - 1);
  const vx::ref<vx::transform>& point = points->trasn[static_cast<size_t>(index)];
  if (!point) return;
  destination_ = point->position();
  if (kind == "heli") {
    flying_ = true;
  } else if (auto* agent = object().get_component<vx::nav_mesh_agent>()) {
    agent->set_destination(destination_);
  }
}

void placeholder_vehicle::update() {
  if (!flying_) return;
  vx::transform& t = transform();
  const vx::vec3 now = vx::move_towards(t.position(), destination_, flight_speed * world().delta_time());
  // Height is left out so the helicopter turns without pitching. Within 0.1 units horizontally
  // (0.01 squared) it keeps its heading, as there is hardly a direction left to face.
  const vx::vec3 level_ahead{destination_.x - now.x, 0, destination_.z - now.z};
  if (level_ahead.sqr_length() > 0.01f) t.set_rotation(vx::quat::look_rotation(level_ahead));
  t.set_position(now);
  // The exact comparison works because move_towards yields the destination itself once it is
  // within one step.
  flying_ = now != destination_;
}

void placeholder_vehicle::damage(int amount) {
  if (destroyed_) return;
  health -= amount;
  if (health > 0) return;
  destroyed_ = true;
  ++(kind == "heli" ? GameManager::heli_destroyed : GameManager::humvee_destroyed);
  // Reads the root's position, so it comes before the root is destroyed.
  leave_wreck_effects();
  world().destroy(transform().root().object());
}

void placeholder_vehicle::explode() {
  if (destroyed_) return;
  // Passes exactly what is left: after a hit of 100 on 300 health it sends 200, which brings
  // health to 0 and triggers the kill.
  damage(health > 0 ? health : 1);
}

// The effects stand upright in the world, whatever way the vehicle was tilted or turned.
void placeholder_vehicle::leave_wreck_effects() {
  const vx::vec3 at = transform().root().position();
  if (explosion) world().destroy(vx::instantiate(world(), explosion, at, vx::quat::identity()), explosion_life);
  if (smoke) vx::instantiate(world(), smoke, at, vx::quat::identity());
}

VX_REGISTER_COMPONENT(placeholder_vehicle)

}  // namespace game
