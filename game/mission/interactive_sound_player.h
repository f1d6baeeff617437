// The mission's radio voice: every cue arrives as a message and is spoken through one audio source,
// with a one-slot queue so that a queued cue waits for the one being spoken.
#pragma once
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/reflect.h"
#include "engine/core/routine.h"

namespace game {

/// One per mission scene; it tags its own object "interactive_sound" so every sender finds it.
class interactive_sound_player : public vx::behaviour {
  VX_COMPONENT(interactive_sound_player)

 public:
  using clip = vx::asset_ref<vx::audio_clip>;
  using clips = std::vector<clip>;

  /// The single voice channel; its own object's source unless the scene names another.
  vx::ref<vx::audio_source> audio_player;
  /// Volume of queued cues and of the cues drawn from a pool.
  float generic_vol = 0.3f;
  /// A cue is waiting in the slot.
  bool is_queued = false;
  /// The waiting cue.
  clip queued_clip;
  /// The cue last started through the queue.
  clip current_clip;

  // Pools, one clip drawn at random each time.
  clips kill_them_all;
  clips wave_sounds;
  clips mission_accom;
  clips generic_mission_fail;
  clips you_are_spotted;
  clips dont_waste_bullet;
  clips golden_bullet;
  /// Indexed by `play_mans_left`; entries may be left empty.
  clips mans_left;

  // Single cues.
  clip head_shot;
  clip looser;
  clip open_fire;
  clip random_military_sound;
  clip request_air_support;
  clip shoot_for_head;
  clip try_again;
  clip try_some_time;
  clip under_heavy_fire;
  clip you_are_notgood;
  clip you_not_forjob;
  clip spotted_sound;
  clip fire_sound;
  clip barrel_blast;

  /// Tags its object and takes its audio source.
  void awake() override;

  // Direct cues: played at once, over whatever is being spoken.
  /// A clip of `kill_them_all` at `generic_vol`.
  void play_kill_them_all();
  /// The same cue under its second name.
  void play_kill_em_all();
  /// `head_shot` at full volume.
  void play_head_shot();
  /// A clip of `you_are_spotted` at `generic_vol`.
  void play_you_spotted();
  /// `fire_sound` at full volume.
  void play_fire_sound();
  /// A clip of `golden_bullet` at `generic_vol`; dropped while the channel is playing.
  void play_golden_shot();
  /// `request_air_support` at full volume.
  void play_request_air_support();
  /// `barrel_blast` at full volume.
  void barrel_shot_sound();
  /// A clip of `mission_accom` at `generic_vol`.
  void play_mission_accomplished();
  /// A clip of `generic_mission_fail` at `generic_vol`.
  void play_generic_mission_fail();
  /// A clip of `dont_waste_bullet` at `generic_vol`.
  void play_dont_waste_bulet();
  /// `looser` at full volume.
  void play_looser();
  /// `random_military_sound` at full volume.
  void play_random_military_sound();
  /// Entry `no` of `mans_left` at `generic_vol`; an invalid or empty entry is reported and nothing plays.
  void play_mans_left(int no);

  // Queued cues: each waits for the cue being spoken when the slot is free.
  /// A clip of `wave_sounds`.
  void play_wave_sound();
  /// `open_fire`.
  void play_open_fire();
  /// `you_not_forjob`.
  void play_youare_notforjob();
  /// `you_are_notgood`.
  void play_youare_notgood();
  /// `shoot_for_head`.
  void play_shoot_for_head();
  /// `try_again`.
  void play_try_again();
  /// `try_some_time`.
  void try_some_othertime();
  /// Queues `you_not_forjob`, then plays `under_heavy_fire` at once at full volume.
  void play_under_heavyfire();
  /// Queues `spotted_sound`, then plays it at once at full volume as well.
  void play_spotted_sound();

 private:
  /// Plays `cue` now on the channel at `volume`, unless sound is muted.
  void direct(const clip& cue, float volume, const char* field);
  /// Plays one clip of `pool` at `generic_vol`.
  void direct_from(const clips& pool, const char* field);
  /// The queue rule for `cue`.
  void queued(const clip& cue, const char* field);
  /// Waits `wait` seconds of game time, then speaks the waiting cue.
  vx::routine speak_queued_after(float wait);
  bool can_speak(const clip& cue, const char* field) const;
};

}  // namespace game
