// The golden bullet template as content ships it, and its smaller parts: the barrel and muzzle flash
// left at the muzzle, the three sounds, the glow's fade, and the plain bullet body.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/recording_backend.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/bullet_manager.h"
#include "game/weapons/fade_in_out.h"
#include "game/weapons/goBack_to_player.h"
#include "game/weapons/golden_bullet_sounds.h"
#include "game/weapons/golden_bullet_starter.h"
#include "game/weapons/golden_effect_controller.h"
#include "game/weapons/simple_bullet_mover.h"
#include "golden_fixture.h"

namespace golden_test {
namespace {

// Spawns the shipped golden bullet, or builds a bare object around one component, steps the world
// by a fixed frame and checks which pieces stay, go or sound. Objects that may be destroyed on the
// way are held through vx::ref, which turns false once its object is gone; raw component pointers
// are used only while their owner lives. golden_sounds spawns a copy of the bullet with known
// clips and records the audio calls, and plain_bullet runs one flight test over a table of
// targets. Messages and manager settings are given before the first step that should see them.
TEST_F(golden_world, template_carries_the_kill_camera_barrel_muzzle_glow_and_sound_source) {
  vx::game_object& bullet = spawn(target);
  EXPECT_EQ(logs.count(vx::log_level::error), 0);

  auto* effect = bullet.get_component<game::golden_effect_controller>();
  ASSERT_NE(effect, nullptr);
  ASSERT_EQ(effect->cam_object.get(), camera());
  EXPECT_NE(camera()->get_component<vx::camera>(), nullptr);
  EXPECT_NE(camera()->get_component<game::goBack_to_player>(), nullptr);
  const vx::animation_clip* clip = camera()->get_component<vx::animation>()->get_clip("cam_anim1");
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->length, 2.9f);

  auto* starter = bullet.get_component<game::golden_bullet_starter>();
  ASSERT_NE(starter, nullptr);
  // Checked on the fresh spawn, before any step, because the flash is cut loose from the bullet
  // once the flight is on.
  for (vx::game_object* piece : {starter->barrel_obj.get(), starter->muzzle.get()}) {
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->transform().parent(), &bullet.transform());
    EXPECT_NE(piece->get_component<vx::mesh_filter>(), nullptr);
  }
  EXPECT_FALSE(starter->muzzle->active_self()) << "the flash shows only when the flight starts";

  auto* glow = bullet.get_component<game::fade_in_out>();
  ASSERT_NE(glow, nullptr);
  ASSERT_TRUE(glow->render_to_fade);
  // fade_in_out fades by changing this colour's alpha, so a glow material without it would have
  // nothing to fade.
  EXPECT_TRUE(glow->render_to_fade->shared_material()->has_color("_TintColor"));

  auto* sounds = bullet.get_component<game::golden_bullet_sounds>();
  ASSERT_NE(sounds, nullptr);
  EXPECT_TRUE(sounds->bullet_fire_sound);
  ASSERT_TRUE(sounds->audio_player);
  EXPECT_NE(&sounds->audio_player->object(), &bullet) << "the sounds need an object of their own to stay behind";
}

TEST_F(golden_world, barrel_and_muzzle_flash_stay_at_the_muzzle_and_go_after_half_a_second_and_one) {
  vx::game_object& bullet = spawn(target);
  auto* starter = bullet.get_component<game::golden_bullet_starter>();
  // The bullet, and its starter with it, is gone by the end of this test, so the pieces are
  // followed through refs taken now.
  vx::ref<vx::game_object> barrel = starter->barrel_obj;
  vx::ref<vx::game_object> flash = starter->muzzle;
  vx::vec3 barrel_at = barrel->transform().position();
  world.step(frame);
  // The clock is read after the first step, since the flight starts in that step; the 0.5 s and 1
  // s below count from here.
  float started = world.time();
  EXPECT_TRUE(starter->reached);
  EXPECT_TRUE(flash->active_self());

  step_until([&] {
    // The condition also runs when the barrel has just gone, so the barrel is read only while its
    // ref still holds.
    if (barrel) {
      EXPECT_EQ(barrel->transform().position(), barrel_at) << "left behind at the muzzle";
    }
    return !barrel;
  });
  EXPECT_NEAR(world.time() - started, 0.5f, 0.02f);
  EXPECT_TRUE(flash);
  step_until([&] {
    // Without a parent the flash no longer moves with the bullet, which is already gone when the
    // flash's second ends.
    if (flash) {
      EXPECT_EQ(flash->transform().parent(), nullptr);
    }
    return !flash;
  });
  EXPECT_NEAR(world.time() - started, 1.0f, 0.02f);
  EXPECT_FALSE(bullet_alive());
}

// Swaps in a recording audio backend and a bullet whose three clips belong to the fixture, so a
// test can tell which sound started by comparing clip addresses. Everything is in place before the
// test body spawns a bullet.
class golden_sounds : public golden_world {
 protected:
  golden_sounds() {
    auto backend = std::make_unique<vx::recording_backend>();
    // The pointer is taken before the move, which empties `backend`; the audio system owns the
    // recorder from then on, and `recorder` only looks at it.
    recorder = backend.get();
    world.service<vx::audio_system>().set_backend(std::move(backend));
    // Starts from the shipped bullet and changes only the clips, so the rest of the sound setup
    // under test is the real one. The result is added under a path of its own, and the shipped
    // text stays as it was.
    nlohmann::json bullet = nlohmann::json::parse(vx::assets().read_text("prefabs/weapons/golden_bullet.json"));
    // By reference, as a copied component would lose the new clip names.
    for (auto& c : bullet["components"])
      if (c["type"] == "golden_bullet_sounds") {
        c["bullet_fire_sound"] = "clip:test/fire";
        c["bullet_moving_sound"] = "clip:test/moving";
        c["bullet_hit_sound"] = "clip:test/hit";
      }
    vx::assets().add("clip:test/fire", fire);
    vx::assets().add("clip:test/moving", moving);
    vx::assets().add("clip:test/hit", hit);
    vx::assets().add_text("prefabs/test/sounding_bullet.json", bullet.dump());
  }

  /// The clips of every voice started, in order.
  std::vector<const vx::audio_clip*> started() const {
    std::vector<const vx::audio_clip*> out;
    for (const vx::audio_call& call : recorder->calls())
      if (call.kind == vx::audio_call_kind::start) out.push_back(call.clip);
    return out;
  }

  // Long enough to be still sounding at the impact.
  std::shared_ptr<vx::audio_clip> fire = vx::audio_clip::make_tone(3, 300);
  std::shared_ptr<vx::audio_clip> moving = vx::audio_clip::make_tone(3, 500);
  // Shorter than the 0.5 s the source outlasts the impact, so the hit can sound to its end.
  std::shared_ptr<vx::audio_clip> hit = vx::audio_clip::make_tone(0.3f, 700);
  vx::recording_backend* recorder = nullptr;
};

TEST_F(golden_sounds, shot_and_flight_sound_from_the_muzzle_and_the_hit_cuts_them_off) {
  vx::game_object& bullet = spawn(target, "test/sounding_bullet");
  vx::ref<vx::game_object> source = &bullet.get_component<game::golden_bullet_sounds>()->audio_player->object();
  vx::vec3 fired_at = source->transform().position();
  world.step(frame);
  // The shot comes first and the flight sound second, both started within the first step.
  EXPECT_EQ(started(), (std::vector<const vx::audio_clip*>{fire.get(), moving.get()}));
  EXPECT_EQ(source->transform().parent(), nullptr);

  fly_to_impact();
  EXPECT_EQ(source->transform().position(), fired_at) << "the sounds stay where they were fired";
  EXPECT_EQ(started(), (std::vector<const vx::audio_clip*>{fire.get(), moving.get(), hit.get()}));
  const auto& calls = recorder->calls();
  // Finds where the hit starts among the recorded calls, then counts the stops in front of it. For
  // start fire, start moving, stop, stop, start hit, hit_start is 4 and the count is 2. With no
  // hit at all both would stay 0, which fails the check.
  size_t hit_start = 0, stops_before_hit = 0;
  for (size_t i = 0; i < calls.size(); ++i)
    if (calls[i].kind == vx::audio_call_kind::start && calls[i].clip == hit.get()) hit_start = i;
  for (size_t i = 0; i < hit_start; ++i) stops_before_hit += calls[i].kind == vx::audio_call_kind::stop;
  EXPECT_EQ(stops_before_hit, 2u) << "the shot and the flight still sounding are stopped for the hit";
  // Left looping, the 0.3 s hit would begin again before its source goes at 0.5 s.
  EXPECT_FALSE(source->get_component<vx::audio_source>()->loop);

  float hit_time = world.time();
  step_until([&] { return !source; });
  EXPECT_NEAR(world.time() - hit_time, 0.5f, 0.02f);
}

TEST_F(golden_sounds, with_sound_switched_off_the_bullet_is_silent_but_the_voice_still_calls_the_shot) {
  // Switched off before the spawn, because the shot sounds in the very first step of the flight.
  game::bullet_manager::mInstance().is_sound_on = false;
  vx::game_object& bullet = spawn(target, "test/sounding_bullet");
  vx::ref<vx::game_object> source = &bullet.get_component<game::golden_bullet_sounds>()->audio_player->object();
  fly_to_impact();
  EXPECT_TRUE(started().empty());
  // The voice is reached by a message, which the probe counts, so it does not show among the
  // recorder's clips.
  EXPECT_EQ(voice->get_component<voice_probe>()->count(game::msg::play_golden_shot), 1);
  step_until([&] { return !source; }, 60);
  EXPECT_FALSE(source) << "the silent source is cleared away all the same";
}

TEST_F(golden_world, glow_rises_from_invisible_to_half_alpha_at_0_7_per_second_then_holds) {
  auto glow_material = std::make_shared<vx::material>();
  // The starting alpha of 0.9 lies above the 0.5 where the fade ends, so a first reading of 0.7 *
  // frame shows that the fade sets out from 0 and not from the material's own alpha.
  glow_material->set_color("_TintColor", {1, 0.8f, 0.2f, 0.9f});
  vx::game_object& o = world.create_object("glow");
  o.add_component<vx::mesh_filter>().primitive = "sphere";
  auto& look = o.add_component<vx::mesh_renderer>();
  look.set_shared_material(vx::asset_ref<vx::material>(glow_material));
  auto& fade = o.add_component<game::fade_in_out>();
  fade.render_to_fade = &look;

  world.send_message(o, game::msg::fade_in);
  world.step(frame);
  EXPECT_FALSE(fade.is_fade_out) << "fade_in does nothing";
  world.send_message(o, game::msg::fade_out);
  float alpha = 0;
  int frames = 0;
  // The component clears is_fade_out itself when it is done; the cap of 200 frames keeps the loop
  // from running forever if it does not.
  while (fade.is_fade_out && frames < 200) {
    world.step(frame);
    ++frames;
    vx::color now = look.material().get_color("_TintColor");
    // Each alpha is compared with the one read a frame earlier, so rounding errors do not add up
    // over the fade.
    EXPECT_NEAR(now.a, alpha + 0.7f * frame, 1e-5f);
    // Both alphas are set to 1 here, which leaves only red, green and blue to compare.
    EXPECT_EQ((vx::color{now.r, now.g, now.b, 1}), (vx::color{1, 0.8f, 0.2f, 1}));
    alpha = now.a;
  }
  // The fade stops at the first step that reaches 0.5 and is not cut back to it, so it may
  // overshoot by less than one step. At 60 frames a second 42 steps give 0.49 and the 43rd about
  // 0.502.
  EXPECT_GE(alpha, 0.5f);
  EXPECT_LT(alpha, 0.5f + 0.7f * frame);
  EXPECT_EQ(frames, 43) << "about 0.71 s";
  world.step_frames(10, frame);
  EXPECT_FLOAT_EQ(look.material().get_color("_TintColor").a, alpha);
  EXPECT_FLOAT_EQ(glow_material->get_color("_TintColor").a, 0.9f) << "only this renderer's copy fades";
}

struct plain_case {
  std::string name;
  std::string tag;
  // The target is destroyed after the bullet was told of it and before it flies.
  bool target_removed;
  /// The damage bullet_manager hands out; 0 leaves its default.
  float capacity;
  // The damage expected in the log, in order; empty when nothing may be hurt.
  std::vector<float> damage;
};

// Makes gtest show a failing case by its name instead of dumping the bytes of the struct.
void PrintTo(const plain_case& c, std::ostream* os) { *os << c.name; }

// golden_world is already a gtest fixture, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second ::testing::Test base.
class plain_bullet : public golden_world, public ::testing::WithParamInterface<plain_case> {};

TEST_P(plain_bullet, flies_at_1000_and_is_removed_on_arrival_damaging_only_what_is_tagged_enemy) {
  const plain_case& c = GetParam();
  target->set_tag(vx::name(c.tag));
  // With 0 the manager keeps its own value, which the first case expects to be 100.
  if (c.capacity > 0) game::bullet_manager::mInstance().set_bullet_damage_capacity(c.capacity);
  vx::game_object& o = world.create_object("plain_bullet");
  o.transform().set_position(muzzle);
  o.add_component<game::simple_bullet_mover>();
  // `o` must not be touched once the bullet has arrived, so the ref tells when it is gone.
  vx::ref<vx::game_object> bullet = o;
  world.send_message(o, game::msg::set_final_target, hit_point);
  world.send_message(o, game::msg::set_final_gb, vx::ref<vx::game_object>(target));
  if (c.target_removed) world.destroy_immediate(*target);

  world.set_time_scale(0);
  world.step_frames(3, frame);
  EXPECT_EQ(o.transform().position(), muzzle) << "it waits while time stands still";
  world.set_time_scale(1);
  int frames = step_until([&] { return !bullet; });
  // At 1000 units a second a 1/60 s frame covers about 16.7 units, and a last partial step still
  // counts: 40 units would take 2.4 steps, so 3.
  EXPECT_EQ(frames, static_cast<int>(std::ceil(vx::distance(muzzle, hit_point) / (1000 * frame))));
  EXPECT_EQ(damage_log(), c.damage);
}

// The tag must match exactly: a target tagged enemy_soldier takes nothing from this bullet. A
// target that is gone takes nothing either, though the bullet still flies its full distance.
INSTANTIATE_TEST_SUITE_P(targets, plain_bullet,
                         ::testing::Values(plain_case{"tagged_enemy", "enemy", false, 0, {100.0f}},
                                           plain_case{"tagged_enemy_raised_damage", "enemy", false, 250, {250.0f}},
                                           plain_case{"living_soldier", "enemy_soldier", false, 0, {}},
                                           plain_case{"target_gone", "enemy", true, 0, {}}),
                         case_name{});

}  // namespace
}  // namespace golden_test
