// The on-screen change between the rifle and the weapon station: the rifle and its controls go away and
// the station with its own controls comes up, and back. Levels without rockets never offer the change.
#pragma once
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/ui/ui_text.h"

namespace game {

class GunHanddle;

/// On the station's switch button (or any object of the mission screen).
class station_switch : public vx::behaviour {
  VX_COMPONENT(station_switch)

 public:
  /// The weapon station object (tag "weapon_controller"), down at start.
  vx::ref<vx::game_object> station;
  /// The player's weapon holder.
  vx::ref<GunHanddle> hands;
  /// Hidden while the station is up: the rifle's fire, zoom and scope controls.
  std::vector<vx::ref<vx::game_object>> rifle_controls;
  /// Shown while the station is up: its fire and launcher buttons, crosshair and rocket count.
  std::vector<vx::ref<vx::game_object>> station_controls;
  /// Shown only on levels that give rockets: the switch itself.
  std::vector<vx::ref<vx::game_object>> switch_buttons;
  /// The switch's caption: what a press brings up; optional.
  vx::ref<vx::ui_text> label;
  std::string station_caption = "STATION";
  std::string rifle_caption = "RIFLE";

  /// Offers the switch when the mission has rockets; the rifle comes first.
  void start() override;
  /// Rifle to station, or station to rifle.
  void toggle_station();
  bool station_up() const { return up_; }

 private:
  void show(const std::vector<vx::ref<vx::game_object>>& objects, bool shown);
  bool up_ = false;
};

}  // namespace game
