/*
 * Mirrors the crosshair flags and rocket count of the InGameGUI, found once by tag in start, onto
 * the screen objects. Without that component nothing is updated, and each screen object is
 * optional.
 */
#include "game/weapons/station/station_hud.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "game/mission/InGameGUI.h"
#include "game/profile/vocabulary.h"

namespace game {

void station_hud::describe(vx::type_builder<station_hud>& t) {
  t.field<&station_hud::crosshair>("crosshair")
      .field<&station_hud::red_crosshair>("red_crosshair")
      .field<&station_hud::rocket_count>("rocket_count");
}

void station_hud::start() {
  vx::game_object* hud = world().find_with_tag(tags::ingamegui);
  gui_ = hud ? hud->get_component<InGameGUI>() : nullptr;
}

// After every update, so the flags the station wrote this frame are the ones shown.
void station_hud::late_update() {
  if (!gui_) return;
  const bool show = gui_->should_show_crosshair;
  // Comparing first limits set_active to real changes; red_cross_hair picks which of the two
  // crosshairs shows.
  if (crosshair && crosshair->active_self() != (show && !gui_->red_cross_hair))
    crosshair->set_active(show && !gui_->red_cross_hair);
  if (red_crosshair && red_crosshair->active_self() != (show && gui_->red_cross_hair))
    red_crosshair->set_active(show && gui_->red_cross_hair);
  // The cached count starts at -1, so a first count of 0 is still written.
  if (rocket_count && shown_rockets_ != gui_->rocket_remaining) {
    shown_rockets_ = gui_->rocket_remaining;
    rocket_count->text = std::to_string(shown_rockets_);
  }
}

VX_REGISTER_COMPONENT(station_hud)

}  // namespace game
