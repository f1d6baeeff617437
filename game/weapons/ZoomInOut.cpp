#include "game/weapons/ZoomInOut.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/Gun.h"

namespace game {

void ZoomInOut::describe(vx::type_builder<ZoomInOut>& t) {
  t.field<&ZoomInOut::btnType>("btnType").message<&ZoomInOut::ButtonPressedAction>(msg::ButtonPressedAction.str());
}

// The buttons go up to step 3 whatever the rifle's list holds; the rifle reads a step past the end of
// its list as the last entry.
void ZoomInOut::ButtonPressedAction() {
  if (btnType == zoomIn && Gun::IndexZoom < top_step)
    ++Gun::IndexZoom;
  else if (btnType == zoomOut && Gun::IndexZoom > 0)
    --Gun::IndexZoom;
}

void ZoomInOut::awake() {
  if (btnType != zoomIn && btnType != zoomOut)
    vx::report_misuse("ZoomInOut on \"" + object().name() + "\": btnType " + std::to_string(btnType) +
                          " names no button type (0 zoomIn, 1 zoomOut); the button does nothing",
                      "set btnType to 0 or 1");
}

VX_REGISTER_COMPONENT(ZoomInOut)

}  // namespace game
