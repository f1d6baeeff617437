// The price tag of a store pack: how many items it adds and what it costs, shown on its button.
#pragma once
#include "engine/core/reflect.h"
#include "engine/ui/ui_text.h"

namespace game {

/// On each pack button of the store.
class purchase_meta : public vx::behaviour {
  VX_COMPONENT(purchase_meta)

 public:
  vx::ref<vx::ui_text> text_label;
  int number_of_items = 1;
  int price = 0;

  /// The price on the button.
  void awake() override;
};

}  // namespace game
