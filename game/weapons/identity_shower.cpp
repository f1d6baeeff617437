/*
 * Runs a countdown that ends by marking its person as a high or low target. start_visibility_timer
 * fixes an end time, and update derives the remaining seconds from it each frame and passes them
 * to the HUD bar. discard_timer cancels an unfinished run, while a mark once set is not cleared
 * here.
 */
#include "game/weapons/identity_shower.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/identifying_controller.h"

namespace game {

void identity_shower::describe(vx::type_builder<identity_shower>& t) {
  t.field<&identity_shower::tex_for_high>("tex_for_high")
      .field<&identity_shower::tex_for_low>("tex_for_low")
      .field<&identity_shower::target_is_high>("target_is_high")
      .field<&identity_shower::bool_for_high>("bool_for_high")
      .field<&identity_shower::bool_for_low>("bool_for_low")
      .field<&identity_shower::identifying>("identifying")
      .field<&identity_shower::total_time>("total_time")
      .message<&identity_shower::start_visibility_timer>(msg::start_visibility_timer.str())
      .message<&identity_shower::discard_timer>(msg::discard_timer.str())
      .message<&identity_shower::show_arrow>(msg::show_arrow.str());
}

void identity_shower::start() {
  // Saved before a countdown overwrites total_time, so every run can begin from the configured
  // duration.
  local_total_time = total_time;
  vx::game_object* bar = world().find_with_tag(tags::identifying_controller);
  identifying_bar_GO = bar ? bar->self() : vx::ref<vx::game_object>();
}

// The bar is optional: without one the timer still runs and marks the target.
void identity_shower::update() {
  // After expiry total_time stays at or below zero, which keeps the ending from running again
  // although identifying is still true.
  if (!identifying || total_time <= 0) return;
  total_time = end_time - world().time();
  if (identifying_bar_GO) {
    // Set before the message, because fill_the_bar divides by this duration to get the elapsed
    // share.
    if (auto* bar = identifying_bar_GO->get_component<identifying_controller>()) bar->duration = local_total_time;
    world().send_message(*identifying_bar_GO, msg::fill_the_bar, total_time);
  }
  if (total_time > 0) return;
  if (identifying_bar_GO) world().send_message(*identifying_bar_GO, msg::disable_it);
  if (target_is_high)
    bool_for_high = true;
  else
    bool_for_low = true;
  show_arrow();
}

void identity_shower::start_visibility_timer() {
  total_time = local_total_time;
  init_time = world().time();
  // Started at time 20 with 1.5 s, the run ends at 21.5; at 20.6 update computes 0.9 s left.
  end_time = init_time + total_time;
  identifying = true;
}

void identity_shower::discard_timer() {
  if (identifying_bar_GO) world().send_message(*identifying_bar_GO, msg::disable_it);
  // A finished identification leaves here with identifying still set; only the bar is hidden.
  if (identified_or_not()) return;
  identifying = false;
  end_time = init_time + total_time;
}

void identity_shower::show_arrow() {
  if (bool_for_high) {
    if (tex_for_high) tex_for_high->set_active(true);
  } else if (bool_for_low) {
    if (tex_for_low) tex_for_low->set_active(true);
  }
}

VX_REGISTER_COMPONENT(identity_shower)

}  // namespace game
