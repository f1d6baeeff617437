// A sound loaded once and shared: interleaved 16-bit samples with their channel count and sample rate.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset.h"

namespace vx {

/// An immutable sound asset ("clip:<key>", read from content/audio/<key>.wav).
class audio_clip final : public asset {
 public:
  static constexpr const char* asset_kind = "clip";

  /// A clip over ready-made interleaved samples; throws std::invalid_argument when channels or
  /// frequency is not positive or the samples do not fill whole frames.
  static std::shared_ptr<audio_clip> from_samples(std::vector<int16_t> samples, int channels, int frequency);
  /// A mono sine tone lasting `seconds` (rounded to whole frames), for tests and placeholders.
  static std::shared_ptr<audio_clip> make_tone(float seconds, float tone_hz = 440.0f, int frequency = 22050);
  /// Decodes the bytes of a WAV file (any format SDL reads) into 16-bit samples; throws content_error
  /// naming `file` when the bytes are not a readable WAV.
  static std::shared_ptr<audio_clip> from_wav(std::string_view bytes, const std::string& file);

  /// Interleaved samples, `channels()` per frame.
  const std::vector<int16_t>& samples() const { return samples_; }
  int channels() const { return channels_; }
  /// Sample frames per second.
  int frequency() const { return frequency_; }
  size_t frame_count() const { return samples_.size() / static_cast<size_t>(channels_); }
  /// Playing time at pitch 1, in seconds.
  float length() const { return static_cast<float>(precise_length()); }
  double precise_length() const { return static_cast<double>(frame_count()) / frequency_; }

 private:
  audio_clip(std::vector<int16_t> samples, int channels, int frequency);

  std::vector<int16_t> samples_;
  int channels_;
  int frequency_;
};

}  // namespace vx
