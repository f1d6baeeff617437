/*
 * Puts the pack's price on its button label once, at awake; the store reads price and item count
 * when the button is pressed.
 */
#include "game/frontend/purchase_meta.h"

namespace game {

void purchase_meta::describe(vx::type_builder<purchase_meta>& t) {
  t.field<&purchase_meta::text_label>("text_label")
      .field<&purchase_meta::number_of_items>("number_of_items")
      .field<&purchase_meta::price>("price");
}

void purchase_meta::awake() {
  if (text_label) text_label->text = std::to_string(price);
}

VX_REGISTER_COMPONENT(purchase_meta)

}  // namespace game
