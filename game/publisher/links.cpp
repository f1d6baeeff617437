#include "game/publisher/links.h"

namespace game {

void links::describe(vx::type_builder<links>& t) {
  t.field<&links::plate_form>("plate_form")
      .field<&links::android_app_link>("android_app_link")
      .field<&links::android_more_games>("android_more_games")
      .field<&links::ios_rate_app>("ios_rate_app")
      .field<&links::ios_more_app>("ios_more_app")
      .field<&links::amazon_app_link>("amazon_app_link")
      .field<&links::amazon_more_games>("amazon_more_games");
}

void links::awake() {}
void links::start() {}

VX_REGISTER_COMPONENT(links)

}  // namespace game
