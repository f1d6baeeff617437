// The ears of the scene, normally on the main camera, and the global pause and volume of all sound.
#pragma once
#include "engine/core/reflect.h"

namespace vx {

class audio_system;

class audio_listener : public behaviour {
  VX_COMPONENT(audio_listener)

 public:
  /// Holds every source of the current runtime except those that ignore the listener pause.
  static void set_pause(bool paused);
  static bool pause();
  /// The master volume of the current runtime, 0..1.
  static void set_volume(float volume);
  static float volume();

  /// Becomes the scene's ears (the first enabled listener wins).
  void on_enable() override;
  void on_disable() override;

 private:
  audio_system* system_ = nullptr;
};

}  // namespace vx
