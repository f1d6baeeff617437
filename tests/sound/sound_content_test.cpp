// The shipped sound prefabs and clips: every clip they name loads in the game's format, every pool has
// a clip, and each message of the sound vocabulary reaches a player that makes a sound.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/asset_db.h"
#include "engine/content/instantiate.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/mission/ingame_music.h"
#include "game/mission/interactive_sound_player.h"
#include "game/profile/vocabulary.h"
#include "tests/sound/sound_fixture.h"

namespace sound_test {
namespace {

const char* const sound_prefabs[] = {"sound/interactive_sound", "sound/camera_effects", "sound/ingame_music",
                                     "sound/jingle_won", "sound/jingle_lost"};

/// One clip field (or list of clips) of a component in an instantiated prefab.
struct clip_field {
  std::string component;
  std::string where;
  bool is_list;
  std::vector<const vx::audio_clip*> clips;
};

bool holds_clips(const vx::value_desc& v) {
  return v.kind == vx::value_kind::asset && std::string(v.type_name) == vx::audio_clip::asset_kind;
}

// Read through the reflection, so a clip field added later is checked without touching this test.
void collect_clip_fields(vx::game_object& o, std::vector<clip_field>& out) {
  for (vx::component* c : o.get_components<vx::component>()) {
    for (const vx::field_desc& f : c->type().fields) {
      void* value = f.access(*c);
      clip_field found{c->type().name, o.name() + "/" + c->type().name + "." + f.name, false, {}};
      if (holds_clips(*f.value)) {
        found.clips.push_back(static_cast<const vx::audio_clip*>(f.value->read_asset(value)));
      } else if (f.value->kind == vx::value_kind::list && holds_clips(*f.value->element)) {
        found.is_list = true;
        for (size_t i = 0; i < f.value->size(value); ++i)
          found.clips.push_back(
              static_cast<const vx::audio_clip*>(f.value->element->read_asset(f.value->at(value, i))));
      } else {
        continue;
      }
      out.push_back(std::move(found));
    }
  }
  for (vx::transform* child : o.transform().children()) collect_clip_fields(child->object(), out);
}

class sound_content : public sound_world {
 protected:
  sound_content() { vx::install_assets(std::make_unique<vx::asset_db>()); }
  ~sound_content() override { vx::install_assets(nullptr); }

  vx::game_object& spawn(const std::string& key) { return vx::instantiate(world, vx::assets().get<vx::prefab>(key)); }
};

TEST_F(sound_content, every_clip_the_prefabs_name_loads_as_short_mono_16_bit_at_22050_hz) {
  size_t clips_seen = 0;
  for (const char* key : sound_prefabs) {
    SCOPED_TRACE(key);
    std::vector<clip_field> fields;
    collect_clip_fields(spawn(key), fields);
    ASSERT_FALSE(fields.empty());
    for (const clip_field& f : fields) {
      for (const vx::audio_clip* c : f.clips) {
        if (!c) continue;
        ++clips_seen;
        EXPECT_EQ(c->channels(), 1) << f.where << " " << c->key;
        EXPECT_EQ(c->frequency(), 22050) << f.where << " " << c->key;
        EXPECT_GT(c->length(), 0.02f) << f.where << " " << c->key;
        EXPECT_LT(c->length(), 20.5f) << f.where << " " << c->key;
      }
    }
  }
  EXPECT_GT(clips_seen, 40u);
}

// The run-time slots start empty; every other clip field of the players is filled, every pool holds at
// least one clip. (Their audio sources are channels for one-shots and carry no clip of their own.)
TEST_F(sound_content, the_voice_and_the_effects_have_every_cue_and_every_pool_filled) {
  for (const char* key : {"sound/interactive_sound", "sound/camera_effects"}) {
    std::vector<clip_field> fields;
    collect_clip_fields(spawn(key), fields);
    for (const clip_field& f : fields) {
      if (f.component == "audio_source" || f.where.ends_with(".queued_clip") || f.where.ends_with(".current_clip"))
        continue;
      size_t set = 0;
      for (const vx::audio_clip* c : f.clips) set += c != nullptr;
      if (f.is_list)
        EXPECT_GE(set, 1u) << f.where << " is an empty pool";
      else
        EXPECT_EQ(set, 1u) << f.where << " has no clip";
    }
  }
}

TEST_F(sound_content, the_music_tracks_are_loops_of_ten_to_twenty_seconds) {
  vx::game_object& music = spawn("sound/ingame_music");
  const vx::audio_source& source = *music.get_component<vx::audio_source>();
  EXPECT_TRUE(source.loop);
  for (const vx::audio_clip* track : {source.clip.get(), music.get_component<game::ingame_music>()->clip1.get()}) {
    ASSERT_NE(track, nullptr);
    EXPECT_GE(track->length(), 10.0f) << track->key;
    EXPECT_LE(track->length(), 20.0f) << track->key;
  }
  EXPECT_EQ(world.find_with_tag(game::tags::ingame_music), &music);
}

TEST_F(sound_content, the_clips_stay_small) {
  std::uintmax_t bytes = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(vx::assets().root() / "audio"))
    if (entry.is_regular_file()) bytes += entry.file_size();
  EXPECT_LT(bytes, 3'000'000u);
}

struct routed_message {
  vx::name message;
  /// Which player it is sent to: the voice, the camera's effects or the music.
  enum target_kind { voice, camera, music } target;
};

// A name registered under a different spelling than the senders use would fail here.
TEST_F(sound_content, every_sound_message_of_the_vocabulary_reaches_a_player_that_sounds) {
  namespace msg = game::msg;
  vx::game_object& voice = spawn("sound/interactive_sound");
  vx::game_object& camera = spawn("sound/camera_effects");
  vx::game_object& music = spawn("sound/ingame_music");
  world.step(frame);
  EXPECT_EQ(world.find_with_tag(game::tags::interactive_sound), &voice);
  const routed_message routes[] = {{msg::play_kill_them_all, routed_message::voice},
                                   {msg::play_wave_sound, routed_message::voice},
                                   {msg::play_head_shot, routed_message::voice},
                                   {msg::play_you_spotted, routed_message::voice},
                                   {msg::play_fire_sound, routed_message::voice},
                                   {msg::play_request_air_support, routed_message::voice},
                                   {msg::barrel_shot_sound, routed_message::voice},
                                   {msg::play_mission_accomplished, routed_message::voice},
                                   {msg::play_generic_mission_fail, routed_message::voice},
                                   {msg::play_golden_shot, routed_message::voice},
                                   {msg::play_click_sound, routed_message::camera},
                                   {msg::Click, routed_message::camera},
                                   {msg::play_request_air_strike, routed_message::camera},
                                   {msg::play_mission_accomplish_sound, routed_message::camera},
                                   {msg::play_player_killed_sound, routed_message::camera},
                                   {msg::play_under_heavy_fire, routed_message::camera},
                                   {msg::change_music, routed_message::music}};
  for (const routed_message& r : routes) {
    vx::game_object& target = r.target == routed_message::voice    ? voice
                              : r.target == routed_message::camera ? camera
                                                                   : music;
    // An idle channel, so the queued wave cue plays at once rather than waiting.
    run_for(4);
    const size_t before = start_count();
    send(target, r.message, 2);
    EXPECT_GT(start_count(), before) << r.message.str() << " made no sound";
  }
  EXPECT_EQ(logs.count(vx::log_level::error), 0);
}

}  // namespace
}  // namespace sound_test
