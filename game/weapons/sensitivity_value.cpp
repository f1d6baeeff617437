/*
 * Keeps the stored look setting, a slider at half its scale and MouseLook's sensitivity in step. A
 * change is written to the preferences first and then read back through set_value, so loading and
 * changing share one path.
 */
#include "game/weapons/sensitivity_value.h"

#include "engine/math/scalar.h"
#include "engine/platform/player_prefs.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/MouseLook.h"

namespace game {

void sensitivity_value::describe(vx::type_builder<sensitivity_value>& t) {
  t.field<&sensitivity_value::sen_slider>("sen_slider")
      .message<&sensitivity_value::set_value>(msg::set_value.str())
      .message<&sensitivity_value::on_slider_change>(msg::on_slider_change.str());
}

void sensitivity_value::set_value() {
  vx::player_prefs& prefs = vx::player_prefs::current();
  if (!prefs.has_key(keys::sen_value)) prefs.set_float(keys::sen_value, default_setting);
  const float shown = prefs.get_float(keys::sen_value) * 0.5f;
  // Showing a stored setting is not a change by the player, so the slider does not report it back.
  if (sen_slider) sen_slider->set_value_without_notify(shown);
  // Doubling undoes the halving made for the slider, so the look gets the stored setting even when
  // no slider is assigned.
  MouseLook::sensitivity = shown * 2;
}

void sensitivity_value::on_slider_change() {
  if (!sen_slider) return;
  // A slider at 0.75 stores 1.5; at 0 the clamp stores 0.1, and the reload then shows 0.05.
  vx::player_prefs::current().set_float(keys::sen_value, vx::clamp(sen_slider->value() * 2, min_setting, max_setting));
  set_value();
}

VX_REGISTER_COMPONENT(sensitivity_value)

}  // namespace game
