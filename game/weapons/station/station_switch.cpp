/*
 * Swaps the rifle and the weapon station, with up_ as the one record of which is in use. start
 * puts the station down and captions the button for it; toggle_station flips up_ first and derives
 * every visibility and the caption from the new value.
 */
#include "game/weapons/station/station_switch.h"

#include "engine/core/game_object.h"
#include "game/mission/enemy_spawner.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunHanddle.h"

namespace game {

void station_switch::describe(vx::type_builder<station_switch>& t) {
  t.field<&station_switch::station>("station")
      .field<&station_switch::hands>("hands")
      .field<&station_switch::rifle_controls>("rifle_controls")
      .field<&station_switch::station_controls>("station_controls")
      .field<&station_switch::switch_buttons>("switch_buttons")
      .field<&station_switch::label>("label")
      .field<&station_switch::station_caption>("station_caption")
      .field<&station_switch::rifle_caption>("rifle_caption")
      .message<&station_switch::toggle_station>(msg::toggle_station.str());
}

void station_switch::start() {
  up_ = false;
  if (station) station->set_active(false);
  show(station_controls, false);
  // Read once here, so max_rockets must be set before this start runs.
  show(switch_buttons, enemy_spawner::max_rockets > 0);
  if (label) label->text = station_caption;
}

// The scope comes down first, so its overlay and camera do not stay over the station.
void station_switch::toggle_station() {
  up_ = !up_;
  // CurrentGun is read afresh on each toggle, and without a gun the controls and station still
  // change over.
  if (hands && hands->CurrentGun) {
    if (up_ && Gun::Zooming) hands->Zoom();
    hands->CurrentGun->object().set_active(!up_);
  }
  show(rifle_controls, !up_);
  show(station_controls, up_);
  if (station) station->set_active(up_);
  if (label) label->text = up_ ? rifle_caption : station_caption;
}

void station_switch::show(const std::vector<vx::ref<vx::game_object>>& objects, bool shown) {
  for (const vx::ref<vx::game_object>& o : objects)
    if (o) o->set_active(shown);
}

VX_REGISTER_COMPONENT(station_switch)

}  // namespace game
