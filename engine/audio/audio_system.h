// The per-runtime audio service: keeps the enabled sources and listeners, advances every play position
// on the real-time clock at the start of a frame and tells the backend what changed at its end.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/runtime.h"

namespace vx {

class audio_source;
class audio_listener;

class audio_system final : public runtime_system {
 public:
  /// Starts with the silent backend; the app plugs in a device with set_backend.
  explicit audio_system(runtime& world);
  ~audio_system() override;
  audio_system(const audio_system&) = delete;
  audio_system& operator=(const audio_system&) = delete;

  /// Replaces the device (null: silence); sounds already playing carry on in the new one.
  void set_backend(std::unique_ptr<audio_backend> backend);
  audio_backend& backend() { return *backend_; }

  /// Holds every source that does not ignore the listener pause.
  void set_paused(bool paused);
  bool paused() const { return paused_; }
  /// The master volume, 0..1.
  void set_volume(float volume);
  float volume() const { return volume_; }

  /// Enabled sources and listeners register themselves here.
  void add_source(audio_source& s);
  void remove_source(audio_source& s);
  void add_listener(audio_listener& l);
  void remove_listener(audio_listener& l);
  size_t source_count() const { return sources_.size(); }
  /// A fresh id for a voice about to start.
  voice_id next_voice_id() { return ++last_voice_; }

  /// Advances every play position by the real frame time and ends the sounds that are over.
  void frame_begin() override;
  /// Sends the backend whatever changed this frame: source fields, positions, the listener's pose.
  void late_frame() override;

 private:
  void sync_listener();

  runtime& world_;
  std::unique_ptr<audio_backend> backend_;
  std::vector<audio_source*> sources_;
  std::vector<audio_listener*> listeners_;
  voice_id last_voice_ = 0;
  bool paused_ = false;
  float volume_ = 1;
  /// What the backend heard last about the listener; nothing is sent until something differs.
  bool listener_sent_ = false;
  vec3 sent_listener_position_;
  quat sent_listener_rotation_;
  float sent_volume_ = 1;
};

}  // namespace vx
