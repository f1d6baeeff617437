/*
 * Plays voices on OpenAL sources taken from a pool of at most 32, with the samples of each clip
 * uploaded once and shared by its voices. start_voice() takes a source from free_, and release()
 * puts it back, either on a stop or when reclaim_finished() finds that it played out. Calls for an
 * id that holds no source do nothing, so the caller may go on addressing a voice that was dropped
 * or has ended. The context must be current before any source or buffer call, which open() sees
 * to.
 */
#include "engine/audio/backend_openal/openal_backend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/silent_backend.h"
#include "engine/core/log.h"

namespace vx {
namespace {

/// Sources asked for up front; OpenAL Soft allows far more, the game rarely sounds more than a dozen.
constexpr size_t wanted_sources = 32;
/// OpenAL rejects a pitch of 0 or below; the slowest rate we ask for.
constexpr float slowest_pitch = 0.01f;
/// Beyond this distance a positioned sound stops getting quieter.
constexpr float max_distance = 500.0f;

ALCdevice* as_device(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* as_context(void* p) { return static_cast<ALCcontext*>(p); }

// The engine is left-handed with z forward, OpenAL right-handed; mirroring z maps one onto the other.
vec3 to_al(vec3 v) { return {v.x, v.y, -v.z}; }
// Mirroring is its own inverse, so this is the same operation as to_al().
vec3 from_al(vec3 v) { return {v.x, v.y, -v.z}; }

// Backward playback becomes forward at the same speed: -2 gives 2, and 0 gives 0.01.
float al_pitch(float pitch) { return std::max(std::fabs(pitch), slowest_pitch); }
float al_gain(float gain) { return std::max(gain, 0.0f); }

ALint source_state(ALuint source) {
  // Preset so that a failed query does not read as AL_STOPPED and get the voice reclaimed.
  ALint state = AL_INITIAL;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state;
}

// Asks for up to `count` sources one at a time, since a device may offer fewer than we want.
std::vector<uint32_t> make_sources(size_t count) {
  std::vector<uint32_t> sources;
  for (size_t i = 0; i < count; ++i) {
    // Clears any older error, so the check below speaks only for alGenSources.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) break;
    alSourcef(source, AL_REFERENCE_DISTANCE, 1.0f);
    alSourcef(source, AL_MAX_DISTANCE, max_distance);
    sources.push_back(source);
  }
  return sources;
}

}  // namespace

std::unique_ptr<openal_backend> openal_backend::open() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return nullptr;
  ALCcontext* context = alcCreateContext(device, nullptr);
  // Source creation below works on the current context, so this has to succeed first. Each failure
  // path undoes the earlier steps in reverse order.
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  std::vector<uint32_t> sources = make_sources(wanted_sources);
  // Fewer sources than wanted are accepted; only an empty pool counts as failure.
  if (sources.empty()) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  // With reference distance 1 and the default rolloff, gain falls as 1 / distance: a quarter at 4
  // units, and 1/500 from 500 units on. Closer than 1 unit it stays full.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  return std::unique_ptr<openal_backend>(new openal_backend(device, context, std::move(sources)));
}

// pool_size_ is declared before free_ and so initialized first, while `sources` still has its
// elements; swapping the two members would make it 0.
openal_backend::openal_backend(void* device, void* context, std::vector<uint32_t> sources)
    : device_(device), context_(context), pool_size_(sources.size()), free_(std::move(sources)) {}

openal_backend::~openal_backend() {
  while (!voices_.empty()) release(voices_.begin());
  // Releasing the voices first has put every source into free_ and detached its buffer. OpenAL
  // refuses to delete a buffer that a source still uses.
  alDeleteSources(static_cast<ALsizei>(free_.size()), free_.data());
  for (auto& [clip, cached] : buffers_)
    if (cached.buffer) alDeleteBuffers(1, &cached.buffer);
  // Lets go of the context before destroying it, but leaves the current one alone if it is not
  // ours.
  if (alcGetCurrentContext() == as_context(context_)) alcMakeContextCurrent(nullptr);
  alcDestroyContext(as_context(context_));
  alcCloseDevice(as_device(device_));
}

uint32_t openal_backend::buffer_for(const std::shared_ptr<const audio_clip>& clip) {
  auto found = buffers_.find(clip.get());
  // The key is an address, so a hit counts only while the weak handle is alive; a new clip may
  // have been allocated where a dead one was.
  if (found != buffers_.end() && !found->second.clip.expired()) return found->second.buffer;
  if (found != buffers_.end() && found->second.buffer) alDeleteBuffers(1, &found->second.buffer);

  const size_t bytes = clip->samples().size() * sizeof(int16_t);
  const int channels = clip->channels();
  ALuint buffer = 0;
  // OpenAL takes the size as a signed int, hence the upper limit.
  if ((channels != 1 && channels != 2) || bytes > static_cast<size_t>(INT_MAX) || bytes == 0) {
    log_warning("audio: a clip with " + std::to_string(channels) + " channel(s) and " + std::to_string(bytes) +
                " bytes cannot be played; only non-empty mono or stereo clips sound");
  } else {
    alGetError();
    alGenBuffers(1, &buffer);
    alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, clip->samples().data(),
                 static_cast<ALsizei>(bytes), clip->frequency());
    if (alGetError() != AL_NO_ERROR) {
      log_warning("audio: the device refused a clip's samples (" + std::to_string(clip->frequency()) + " Hz)");
      // If no buffer was generated this deletes name 0, which OpenAL ignores.
      alDeleteBuffers(1, &buffer);
      buffer = 0;
    }
  }
  // A clip that cannot be played is remembered as buffer 0 so the warning comes once per clip.
  buffers_[clip.get()] = {clip, buffer};
  return buffer;
}

// A voice shares ownership of its clip, so an expired clip has no voice left and its buffer is
// attached to no source.
void openal_backend::forget_dead_clips() {
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (!it->second.clip.expired()) {
      ++it;
      continue;
    }
    if (it->second.buffer) alDeleteBuffers(1, &it->second.buffer);
    it = buffers_.erase(it);
  }
}

void openal_backend::reclaim_finished() {
  for (auto it = voices_.begin(); it != voices_.end();) {
    // Taken before release() erases the element; erasing from a map leaves the other iterators
    // valid.
    auto next = std::next(it);
    // Paused sources are not AL_STOPPED and keep their place in the pool.
    if (source_state(it->second.source) == AL_STOPPED) release(it);
    it = next;
  }
}

void openal_backend::release(std::map<voice_id, voice>::iterator it) {
  const ALuint source = it->second.source;
  // The stop must come first, because OpenAL rejects a buffer change on a playing or paused
  // source. Detaching the buffer then allows it to be deleted later.
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, 0);
  free_.push_back(source);
  voices_.erase(it);
}

void openal_backend::place(const voice& v) {
  const float blend = std::clamp(v.spatial_blend, 0.0f, 1.0f);
  if (blend <= 0) {
    // A relative source at the origin follows the listener by itself, so a flat voice needs no
    // update when the listener moves.
    alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(v.source, AL_POSITION, 0, 0, 0);
    return;
  }
  // Partly spatial sounds sit between the listener and their place, so they fade and pan only partly.
  const vec3 at = listener_position_ + (v.world_position - listener_position_) * blend;
  // For example, with the listener at x = 10, the sound at x = 20 and blend 0.25, the source is
  // placed at x = 12.5.
  const vec3 al = to_al(at);
  alSourcei(v.source, AL_SOURCE_RELATIVE, AL_FALSE);
  alSource3f(v.source, AL_POSITION, al.x, al.y, al.z);
}

openal_backend::voice* openal_backend::find(voice_id id) {
  auto found = voices_.find(id);
  return found == voices_.end() ? nullptr : &found->second;
}

void openal_backend::start_voice(voice_id id, const std::shared_ptr<const audio_clip>& clip, const voice_params& params,
                                 float offset) {
  if (!clip) return;
  // Starting an id again frees its old source first, so one id never holds two.
  if (auto old = voices_.find(id); old != voices_.end()) release(old);
  // Order matters: reclaiming drops the finished voices' hold on their clips, so clips that only
  // they kept alive can lose their buffers in the next call.
  reclaim_finished();
  forget_dead_clips();
  // A one-shot started past its end is already over; a loop comes round again.
  const float length = clip->length();
  if (offset < 0) offset = 0;
  if (length > 0 && offset >= length && !params.loop) return;
  // A loop asked to start at 5.5 s in a 2 s clip starts at 1.5 s.
  if (length > 0) offset = std::fmod(offset, length);
  const ALuint buffer = buffer_for(clip);
  // Tested before a source is taken, so an unplayable clip uses none of the pool.
  if (!buffer) return;
  // A voice dropped here is not tried again later. The warning comes once per backend instance.
  if (free_.empty()) {
    if (!warned_pool_full_)
      log_warning("audio: all " + std::to_string(pool_size_) + " voices are busy; new sounds are dropped");
    warned_pool_full_ = true;
    return;
  }
  const ALuint source = free_.back();
  free_.pop_back();
  voice& v = voices_[id] = {source, clip, params.position, params.spatial_blend};
  // A pooled source keeps the settings of its previous voice, so gain, pitch, looping and position
  // are all set again. The offset is set after the buffer it refers to and before playback starts.
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(source, AL_GAIN, al_gain(params.gain));
  alSourcef(source, AL_PITCH, al_pitch(params.pitch));
  alSourcei(source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
  place(v);
  alSourcef(source, AL_SEC_OFFSET, offset);
  alSourcePlay(source);
}

void openal_backend::stop_voice(voice_id id) {
  if (auto found = voices_.find(id); found != voices_.end()) release(found);
}

void openal_backend::pause_voice(voice_id id) {
  if (voice* v = find(id)) alSourcePause(v->source);
}

void openal_backend::resume_voice(voice_id id) {
  // The state check matters because alSourcePlay on a playing or stopped source would start it
  // from the beginning.
  if (voice* v = find(id); v && source_state(v->source) == AL_PAUSED) alSourcePlay(v->source);
}

void openal_backend::set_gain(voice_id id, float gain) {
  if (voice* v = find(id)) alSourcef(v->source, AL_GAIN, al_gain(gain));
}

void openal_backend::set_pitch(voice_id id, float pitch) {
  if (voice* v = find(id)) alSourcef(v->source, AL_PITCH, al_pitch(pitch));
}

void openal_backend::set_loop(voice_id id, bool loop) {
  if (voice* v = find(id)) alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void openal_backend::set_position(voice_id id, vec3 position, float spatial_blend) {
  voice* v = find(id);
  if (!v) return;
  // The true position is kept because a partly blended voice must be placed again whenever the
  // listener moves.
  v->world_position = position;
  v->spatial_blend = spatial_blend;
  place(*v);
}

void openal_backend::set_listener_pose(vec3 position, quat rotation) {
  // Stored before the loop below, since place() reads it.
  listener_position_ = position;
  const vec3 at = to_al(position);
  const vec3 forward = to_al(rotation.forward());
  const vec3 up = to_al(rotation.up());
  const ALfloat orientation[6] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
  alListener3f(AL_POSITION, at.x, at.y, at.z);
  alListenerfv(AL_ORIENTATION, orientation);
  // Only blends strictly between 0 and 1 depend on the listener's position: flat voices follow it
  // by themselves and full ones stay at their own place.
  for (auto& [voice_key, v] : voices_)
    if (v.spatial_blend > 0 && v.spatial_blend < 1) place(v);
}

void openal_backend::set_listener_gain(float gain) { alListenerf(AL_GAIN, al_gain(gain)); }

std::optional<openal_voice_state> openal_backend::voice_state(voice_id id) {
  // Run first so that a voice which has just played out yields nothing instead of a stopped state.
  reclaim_finished();
  voice* v = find(id);
  if (!v) return std::nullopt;
  openal_voice_state state;
  const ALint playing = source_state(v->source);
  state.playing = playing == AL_PLAYING;
  state.paused = playing == AL_PAUSED;
  ALint flag = 0;
  alGetSourcei(v->source, AL_LOOPING, &flag);
  state.looping = flag == AL_TRUE;
  alGetSourcei(v->source, AL_SOURCE_RELATIVE, &flag);
  state.listener_relative = flag == AL_TRUE;
  alGetSourcef(v->source, AL_GAIN, &state.gain);
  alGetSourcef(v->source, AL_PITCH, &state.pitch);
  vec3 al;
  alGetSource3f(v->source, AL_POSITION, &al.x, &al.y, &al.z);
  // This is where place() put the source: the in-between point for a partial blend and the origin
  // for a flat voice.
  state.position = from_al(al);
  return state;
}

std::unique_ptr<audio_backend> open_audio_output() {
  if (auto device = openal_backend::open()) return device;
  // The game may ask again (a new runtime, a retry); saying it once per process is enough.
  static std::atomic<bool> warned{false};
  // exchange() returns the old value, so only one caller logs even if several threads get here
  // together.
  if (!warned.exchange(true)) log_warning("audio: no audio device could be opened; the game runs silent");
  return std::make_unique<silent_backend>();
}

}  // namespace vx
