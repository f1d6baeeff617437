// A marker on the language list; the list's buttons call the main menu, which stores the choice.
#pragma once
#include "engine/core/reflect.h"

namespace game {

class language_changer : public vx::behaviour {
  VX_COMPONENT(language_changer)
};

}  // namespace game
