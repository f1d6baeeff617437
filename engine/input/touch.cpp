/*
 * Gives each touch phase a string literal, valid for the whole program; a value outside the
 * enumerators yields "?".
 */
#include "engine/input/touch.h"

namespace vx {

const char* touch_phase_name(touch_phase phase) {
  switch (phase) {
    case touch_phase::began: return "began";
    case touch_phase::moved: return "moved";
    case touch_phase::stationary: return "stationary";
    case touch_phase::ended: return "ended";
    case touch_phase::canceled: return "canceled";
  }
  return "?";
}

}  // namespace vx
