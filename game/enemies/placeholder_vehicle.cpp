#include "game/enemies/placeholder_vehicle.h"

#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "game/mission/GameManager.h"
#include "game/profile/vocabulary.h"

namespace game {

void placeholder_vehicle::describe(vx::type_builder<placeholder_vehicle>& t) {
  t.field<&placeholder_vehicle::kind>("kind")
      .field<&placeholder_vehicle::health>("health")
      .field<&placeholder_vehicle::explosion>("explosion")
      .field<&placeholder_vehicle::smoke>("smoke")
      .field<&placeholder_vehicle::explosion_life>("explosion_life")
      .message<&placeholder_vehicle::set_spawn_id>(msg::my_spawn_id.str())
      .message<&placeholder_vehicle::set_spawn_id>(msg::set_spawn_id.str())
      .message<&placeholder_vehicle::damage>(msg::damage.str())
      .message<&placeholder_vehicle::damage_is>(msg::damage_is.str())
      .message<&placeholder_vehicle::explode>(msg::explode.str());
}

void placeholder_vehicle::start() {
  if (kind != "heli" && kind != "humvee") {
    vx::log_error("placeholder_vehicle on \"" + object().name() + "\": kind must be \"heli\" or \"humvee\", not \"" +
                  kind + "\"; counting it as a humvee");
    kind = "humvee";
  }
}

void placeholder_vehicle::damage(int amount) {
  if (destroyed_) return;
  health -= amount;
  if (health > 0) return;
  destroyed_ = true;
  ++(kind == "heli" ? GameManager::heli_destroyed : GameManager::humvee_destroyed);
  leave_wreck_effects();
  world().destroy(transform().root().object());
}

void placeholder_vehicle::explode() {
  if (destroyed_) return;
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
