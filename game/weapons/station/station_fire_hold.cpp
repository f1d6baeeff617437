#include "game/weapons/station/station_fire_hold.h"

#include "engine/core/game_object.h"
#include "game/weapons/station/WeaponController.h"

namespace game {

void station_fire_hold::describe(vx::type_builder<station_fire_hold>& t) {
  t.field<&station_fire_hold::station>("station");
}

void station_fire_hold::on_pointer_down(const vx::pointer_event& e) {
  if (finger_ >= 0) return;
  finger_ = e.finger_id;
  fire();
}

void station_fire_hold::on_pointer_up(const vx::pointer_event& e) {
  if (e.finger_id == finger_) finger_ = -1;
}

void station_fire_hold::update() {
  if (finger_ >= 0) fire();
}

// A button hidden under a held finger would otherwise keep firing once it comes back.
void station_fire_hold::on_disable() { finger_ = -1; }

void station_fire_hold::fire() {
  if (station && station->object().active_in_hierarchy()) station->LaunchWeapon();
}

VX_REGISTER_COMPONENT(station_fire_hold)

}  // namespace game
