/*
 * Builds immutable sound clips from ready samples, a generated sine tone or the bytes of a WAV
 * file. Each route ends in from_samples, which checks channels, rate and whole frames before a
 * clip exists. WAV bytes are loaded through SDL, converted to signed 16-bit samples and trimmed to
 * whole frames on the way there. Bad content is reported as a content_error naming the file, bad
 * arguments to from_samples as std::invalid_argument.
 */
#include "engine/audio/audio_clip.h"

#include <SDL_audio.h>
#include <SDL_error.h>
#include <SDL_rwops.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <numbers>
#include <stdexcept>

#include "engine/content/content_error.h"

namespace vx {
namespace {

// Memory from SDL's WAV loader has to go back through SDL_FreeWAV, not delete.
struct wav_buffer_free {
  void operator()(Uint8* p) const { SDL_FreeWAV(p); }
};
using wav_buffer = std::unique_ptr<Uint8, wav_buffer_free>;

// SDL hands back whatever sample format the file holds; the engine keeps one format so every
// backend can take a clip as it is.
std::vector<int16_t> to_s16(const SDL_AudioSpec& spec, const Uint8* data, Uint32 bytes, const std::string& file) {
  SDL_AudioCVT cvt;
  // Channels and rate are the same on both sides, so just the sample format changes. The result is
  // negative on failure, 0 when no conversion is needed and 1 when it is.
  int built = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels, spec.freq);
  if (built < 0) throw content_error(file, "", "", std::string("unsupported WAV sample format: ") + SDL_GetError());
  // SDL converts in place, so the buffer must have room for the largest intermediate size,
  // len_mult times the input. Going from 8 to 16 bits, for example, doubles the data.
  std::vector<Uint8> work(static_cast<size_t>(bytes) * static_cast<size_t>(cvt.len_mult));
  std::memcpy(work.data(), data, bytes);
  if (built == 1) {
    cvt.buf = work.data();
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) < 0)
      throw content_error(file, "", "", std::string("could not convert the WAV samples: ") + SDL_GetError());
    // The buffer may be larger than the result, and without this cut the leftover bytes would
    // become samples.
    work.resize(static_cast<size_t>(cvt.len_cvt));
  }
  std::vector<int16_t> samples(work.size() / sizeof(int16_t));
  std::memcpy(samples.data(), work.data(), samples.size() * sizeof(int16_t));
  return samples;
}

}  // namespace

audio_clip::audio_clip(std::vector<int16_t> samples, int channels, int frequency)
    : samples_(std::move(samples)), channels_(channels), frequency_(frequency) {}

std::shared_ptr<audio_clip> audio_clip::from_samples(std::vector<int16_t> samples, int channels, int frequency) {
  if (channels <= 0) throw std::invalid_argument("an audio clip needs at least one channel");
  if (frequency <= 0) throw std::invalid_argument("an audio clip needs a positive sample rate");
  if (samples.size() % static_cast<size_t>(channels) != 0)
    throw std::invalid_argument("the samples of an audio clip must fill whole frames");
  // The constructor is private and checks nothing, so std::make_shared can't reach it and clips
  // are made here after the checks.
  return std::shared_ptr<audio_clip>(new audio_clip(std::move(samples), channels, frequency));
}

std::shared_ptr<audio_clip> audio_clip::make_tone(float seconds, float tone_hz, int frequency) {
  // Half a second at 22050 gives 11025 frames, and a negative duration gives an empty clip.
  const auto frames = static_cast<size_t>(std::lround(std::max(seconds, 0.0f) * static_cast<double>(frequency)));
  std::vector<int16_t> samples(frames);
  const double step = 2 * std::numbers::pi * tone_hz / frequency;
  // The peak of 8000 is about a quarter of the 16-bit range.
  for (size_t i = 0; i < frames; ++i) samples[i] = static_cast<int16_t>(std::lround(8000 * std::sin(step * i)));
  return from_samples(std::move(samples), 1, frequency);
}

std::shared_ptr<audio_clip> audio_clip::from_wav(std::string_view bytes, const std::string& file) {
  // SDL takes the size as an int, so a larger one would not survive the cast below.
  if (bytes.size() > static_cast<size_t>(INT_MAX)) throw content_error(file, "", "", "the WAV file is too large");
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!stream) throw content_error(file, "", "", std::string("could not read the WAV file: ") + SDL_GetError());
  SDL_AudioSpec spec;
  Uint8* raw = nullptr;
  Uint32 length = 0;
  // SDL_LoadWAV_RW closes the stream itself (freesrc = 1), also when it fails.
  if (!SDL_LoadWAV_RW(stream, 1, &spec, &raw, &length))
    throw content_error(file, "", "", std::string("not a readable WAV file: ") + SDL_GetError());
  // Owned from here on, so the buffer is also freed when a later step throws.
  wav_buffer owned(raw);
  if (spec.channels == 0 || spec.freq <= 0)
    throw content_error(file, "", "", "the WAV file names no channels or no sample rate");
  std::vector<int16_t> samples = to_s16(spec, owned.get(), length, file);
  // Drops an incomplete last frame, such as the seventh sample of a stereo file, which
  // from_samples would otherwise reject. The channel count was checked above, so the remainder
  // never divides by zero.
  samples.resize(samples.size() - samples.size() % spec.channels);
  return from_samples(std::move(samples), spec.channels, spec.freq);
}

}  // namespace vx
