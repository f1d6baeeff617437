/*
 * Turns cue messages into one-shot sounds on a single audio source. Direct cues go through direct
 * or direct_from and do not wait; queued cues go through queued, which either starts them or holds
 * one for speak_queued_after. Both paths ask can_speak, so muting, a missing source and an empty
 * clip are handled in one place. The queue's state is is_queued, queued_clip and current_clip
 * together; direct cues leave these alone but share the source that the queue rule tests. awake
 * has to run first, because it fills in audio_player when the scene has not.
 */
#include "game/mission/interactive_sound_player.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/mission/GameManager1.h"
#include "game/profile/vocabulary.h"

namespace game {

void interactive_sound_player::describe(vx::type_builder<interactive_sound_player>& t) {
  using isp = interactive_sound_player;
  t.field<&isp::audio_player>("audio_player")
      .field<&isp::generic_vol>("generic_vol")
      .field<&isp::is_queued>("is_queued")
      .field<&isp::queued_clip>("queued_clip")
      .field<&isp::current_clip>("current_clip")
      .field<&isp::kill_them_all>("kill_them_all")
      .field<&isp::wave_sounds>("wave_sounds")
      .field<&isp::mission_accom>("mission_accom")
      .field<&isp::generic_mission_fail>("generic_mission_fail")
      .field<&isp::you_are_spotted>("you_are_spotted")
      .field<&isp::dont_waste_bullet>("dont_waste_bullet")
      .field<&isp::golden_bullet>("golden_bullet")
      .field<&isp::mans_left>("mans_left")
      .field<&isp::head_shot>("head_shot")
      .field<&isp::looser>("looser")
      .field<&isp::open_fire>("open_fire")
      .field<&isp::random_military_sound>("random_military_sound")
      .field<&isp::request_air_support>("request_air_support")
      .field<&isp::shoot_for_head>("shoot_for_head")
      .field<&isp::try_again>("try_again")
      .field<&isp::try_some_time>("try_some_time")
      .field<&isp::under_heavy_fire>("under_heavy_fire")
      .field<&isp::you_are_notgood>("you_are_notgood")
      .field<&isp::you_not_forjob>("you_not_forjob")
      .field<&isp::spotted_sound>("spotted_sound")
      .field<&isp::fire_sound>("fire_sound")
      .field<&isp::barrel_blast>("barrel_blast")
      .message<&isp::play_kill_them_all>(msg::play_kill_them_all.str())
      .message<&isp::play_kill_em_all>(msg::play_kill_em_all.str())
      .message<&isp::play_wave_sound>(msg::play_wave_sound.str())
      .message<&isp::play_head_shot>(msg::play_head_shot.str())
      .message<&isp::play_you_spotted>(msg::play_you_spotted.str())
      .message<&isp::play_fire_sound>(msg::play_fire_sound.str())
      .message<&isp::play_golden_shot>(msg::play_golden_shot.str())
      .message<&isp::play_request_air_support>(msg::play_request_air_support.str())
      .message<&isp::barrel_shot_sound>(msg::barrel_shot_sound.str())
      .message<&isp::play_mission_accomplished>(msg::play_mission_accomplished.str())
      .message<&isp::play_generic_mission_fail>(msg::play_generic_mission_fail.str())
      .message<&isp::play_dont_waste_bulet>(msg::play_dont_waste_bulet.str())
      .message<&isp::play_looser>(msg::play_looser.str())
      .message<&isp::play_random_military_sound>(msg::play_random_military_sound.str())
      .message<&isp::play_mans_left>(msg::play_mans_left.str())
      .message<&isp::play_open_fire>(msg::play_open_fire.str())
      .message<&isp::play_youare_notforjob>(msg::play_youare_notforjob.str())
      .message<&isp::play_youare_notgood>(msg::play_youare_notgood.str())
      .message<&isp::play_shoot_for_head>(msg::play_shoot_for_head.str())
      .message<&isp::play_try_again>(msg::play_try_again.str())
      .message<&isp::try_some_othertime>(msg::try_some_othertime.str())
      .message<&isp::play_under_heavyfire>(msg::play_under_heavyfire.str())
      .message<&isp::play_spotted_sound>(msg::play_spotted_sound.str());
}

namespace {

// An empty pool has nothing to draw; the caller reports it.
const interactive_sound_player::clip* draw(const interactive_sound_player::clips& pool) {
  if (pool.empty()) return nullptr;
  // A pool of 3 passes the bounds 0 and 2, its first and last index. The pointer aims into the
  // pool itself, so it holds only while the vector is unchanged; callers use it at once. The entry
  // drawn may still be an empty clip, which can_speak catches.
  return &pool[static_cast<size_t>(vx::rng().range(0, static_cast<int>(pool.size()) - 1))];
}

}  // namespace

// Tagging itself is how every sender finds the voice, so the scene need not remember to.
void interactive_sound_player::awake() {
  object().set_tag(tags::interactive_sound);
  // A source named by the scene wins; the object's own is looked up only when there is none. While
  // both are missing, can_speak turns cues down.
  if (!audio_player) audio_player = object().get_component<vx::audio_source>();
  if (!audio_player)
    vx::report_misuse("interactive_sound_player on \"" + object().name() +
                          "\" needs an audio_source on the same object; it stays silent",
                      "set audio_player, or add an audio_source to the object");
}

// ---------------------------------------------------------------- direct cues

void interactive_sound_player::play_kill_them_all() { direct_from(kill_them_all, "kill_them_all"); }
void interactive_sound_player::play_kill_em_all() { play_kill_them_all(); }
void interactive_sound_player::play_head_shot() { direct(head_shot, 1, "head_shot"); }
void interactive_sound_player::play_you_spotted() { direct_from(you_are_spotted, "you_are_spotted"); }
void interactive_sound_player::play_fire_sound() { direct(fire_sound, 1, "fire_sound"); }

void interactive_sound_player::play_golden_shot() {
  // This is the one direct cue that gives way: it is dropped, not queued, while the source is
  // busy.
  if (audio_player && audio_player->is_playing()) return;
  direct_from(golden_bullet, "golden_bullet");
}

void interactive_sound_player::play_request_air_support() { direct(request_air_support, 1, "request_air_support"); }
void interactive_sound_player::barrel_shot_sound() { direct(barrel_blast, 1, "barrel_blast"); }
void interactive_sound_player::play_mission_accomplished() { direct_from(mission_accom, "mission_accom"); }
void interactive_sound_player::play_generic_mission_fail() {
  direct_from(generic_mission_fail, "generic_mission_fail");
}
void interactive_sound_player::play_dont_waste_bulet() { direct_from(dont_waste_bullet, "dont_waste_bullet"); }
void interactive_sound_player::play_looser() { direct(looser, 1, "looser"); }
void interactive_sound_player::play_random_military_sound() {
  direct(random_military_sound, 1, "random_military_sound");
}

void interactive_sound_player::play_mans_left(int no) {
  // The test for a negative number comes first, so the casts see only 0 and up. With 5 entries, 0
  // to 4 pass and 5 is refused; an empty entry is refused in the same way. This runs before
  // can_speak, so a bad number is logged even when sound is muted.
  if (no < 0 || static_cast<size_t>(no) >= mans_left.size() || !mans_left[static_cast<size_t>(no)]) {
    vx::log_error("check mans left array! there is a problem");
    return;
  }
  direct(mans_left[static_cast<size_t>(no)], generic_vol, "mans_left");
}

// ---------------------------------------------------------------- queued cues

void interactive_sound_player::play_wave_sound() {
  const clip* cue = draw(wave_sounds);
  // A null draw becomes an empty clip, so an empty pool reaches can_speak and is handled there
  // like a missing clip.
  queued(cue ? *cue : clip{}, "wave_sounds");
}

void interactive_sound_player::play_open_fire() { queued(open_fire, "open_fire"); }
void interactive_sound_player::play_youare_notforjob() { queued(you_not_forjob, "you_not_forjob"); }
void interactive_sound_player::play_youare_notgood() { queued(you_are_notgood, "you_are_notgood"); }
void interactive_sound_player::play_shoot_for_head() { queued(shoot_for_head, "shoot_for_head"); }
void interactive_sound_player::play_try_again() { queued(try_again, "try_again"); }
void interactive_sound_player::try_some_othertime() { queued(try_some_time, "try_some_time"); }

void interactive_sound_player::play_under_heavyfire() {
  queued(you_not_forjob, "you_not_forjob");
  direct(under_heavy_fire, 1, "under_heavy_fire");
}

void interactive_sound_player::play_spotted_sound() {
  queued(spotted_sound, "spotted_sound");
  direct(spotted_sound, 1, "spotted_sound");
}

// ---------------------------------------------------------------- the channel

bool interactive_sound_player::can_speak(const clip& cue, const char* field) const {
  // Mute and a missing source are settled before the clip is looked at, so an empty clip raises no
  // report while sound is off.
  if (GameManager1::isSoundMute || !audio_player) return false;
  if (!cue) {
    vx::report_misuse("interactive_sound_player on \"" + object().name() + "\": " + field + " has no clip to play",
                      "give " + std::string(field) + " a clip");
    return false;
  }
  return true;
}

void interactive_sound_player::direct(const clip& cue, float volume, const char* field) {
  if (can_speak(cue, field)) audio_player->play_one_shot(cue, volume);
}

void interactive_sound_player::direct_from(const clips& pool, const char* field) {
  const clip* cue = draw(pool);
  direct(cue ? *cue : clip{}, generic_vol, field);
}

// One slot: only the first cue to arrive while a queued one is being spoken waits; any later one plays
// over it at once rather than piling up behind it.
void interactive_sound_player::queued(const clip& cue, const char* field) {
  if (!can_speak(cue, field)) return;
  // All three conditions must hold for a cue to wait. current_clip may be empty before the first
  // queued cue, and its length is needed below. Take a 4-second cue begun at second 0: a cue
  // arriving at 3 takes the slot and is spoken at 7, and another arriving at 5 finds the slot
  // taken, plays at once and becomes current_clip.
  if (current_clip && audio_player->is_playing() && !is_queued) {
    is_queued = true;
    queued_clip = cue;
    // The whole length of the current cue, not what is left of it.
    start_routine(speak_queued_after(current_clip->length()));
    return;
  }
  // Within this class only this path and speak_queued_after set current_clip, so the wait is
  // measured by a queued cue's length even when a direct cue is what keeps the source busy.
  current_clip = cue;
  audio_player->play_one_shot(cue, generic_vol);
}

vx::routine interactive_sound_player::speak_queued_after(float wait) {
  co_await vx::seconds(wait);
  // The slot is freed before the check below, so a cue that is turned down cannot leave it taken
  // and make later cues skip the wait.
  is_queued = false;
  current_clip = queued_clip;
  // Sound may have been muted during the wait, so the test made in queued is not enough. A cue
  // turned down here is dropped, not tried again.
  if (can_speak(current_clip, "queued_clip")) audio_player->play_one_shot(current_clip, generic_vol);
}

VX_REGISTER_COMPONENT(interactive_sound_player)

}  // namespace game
