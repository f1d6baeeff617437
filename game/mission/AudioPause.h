// A marker that says whether a source plays music; it does nothing by itself (`AudioPause1` acts).
#pragma once
#include "engine/core/reflect.h"

namespace game {

/// Carries the same field as `AudioPause1` and no behaviour.
class AudioPause : public vx::behaviour {
  VX_COMPONENT(AudioPause)

 public:
  /// The source on this object plays music rather than effects.
  bool isMusic = false;
};

}  // namespace game
