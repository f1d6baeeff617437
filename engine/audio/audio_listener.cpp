#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/core/runtime.h"

namespace vx {

void audio_listener::describe(type_builder<audio_listener>&) {}
VX_REGISTER_COMPONENT(audio_listener)

// The pause and volume are global to the game but live in the runtime's audio service, so a fresh
// runtime (a new test, a new run) never inherits a pause left over from an old one.
void audio_listener::set_pause(bool paused) { runtime::current().service<audio_system>().set_paused(paused); }

bool audio_listener::pause() { return runtime::current().service<audio_system>().paused(); }

void audio_listener::set_volume(float volume) { runtime::current().service<audio_system>().set_volume(volume); }

float audio_listener::volume() { return runtime::current().service<audio_system>().volume(); }

void audio_listener::on_enable() {
  system_ = &world().service<audio_system>();
  system_->add_listener(*this);
}

void audio_listener::on_disable() {
  if (system_) system_->remove_listener(*this);
  system_ = nullptr;
}

}  // namespace vx
