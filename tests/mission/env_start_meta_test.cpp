// env_start_meta: which sky index a level gets under each start effect, and how fog, ambient light and the
// directional light follow it.
#include "game/mission/env_start_meta.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "game/mission/GameManager.h"
#include "mission_fixture.h"

namespace mission_test {
namespace {

using meta = game::env_start_meta;

/// Four skies with distinct colours; the applied index is read back from the render settings.
class sky_and_fog : public mission_world {
 protected:
  // Sky i gets colour i, and red runs 0.1, 0.2, 0.3, 0.4, so comparing a colour is enough to tell
  // which index it came from.
  sky_and_fog() {
    for (int i = 0; i < 4; ++i) {
      skies.emplace_back(std::make_shared<vx::material>());
      colours.push_back({0.1f * static_cast<float>(i + 1), 0.2f, 0.3f, 1});
    }
  }

  // Both arrays share one index, so a drawn or listed sky also names its colour. Callers fill in
  // the remaining fields before they step the world, because the settings take effect on that
  // first frame.
  meta& add_meta(int effect, int fog) {
    vx::game_object& o = world.create_object("sky dresser");
    meta& m = o.add_component<meta>();
    m.skyboxes = skies;
    m.ambient_color = colours;
    m.start_effects_type = effect;
    m.fog_value = fog;
    return m;
  }

  /// The index whose sky box is in use, checking that the ambient light belongs to the same index; -1 if none.
  int applied_sky() {
    const vx::render_settings& look = vx::render_settings::of(world);
    for (int i = 0; i < 4; ++i) {
      if (look.skybox != skies[static_cast<size_t>(i)]) continue;
      // EXPECT is used because a fatal ASSERT cannot return from a function that yields a value.
      EXPECT_EQ(look.ambient_light, colours[static_cast<size_t>(i)]);
      return i;
    }
    return -1;
  }

  std::vector<vx::asset_ref<vx::material>> skies;
  std::vector<vx::color> colours;
};

TEST_F(sky_and_fog, public_seq_uses_the_levels_entry_and_minus_1_keeps_the_random_sky) {
  struct seq_case {
    int entry;
    bool random;
  };
  // Level 1 reads entry 1 of public_seq_array, which is the one the loop varies: {0, -1} asks for
  // a draw, {0, 2} for sky 2.
  game::GameManager::level_no = 1;
  for (seq_case c : {seq_case{-1, true}, seq_case{2, false}}) {
    SCOPED_TRACE(c.entry);
    std::set<int> used;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
      // Clearing the settings each round keeps the sky of the previous seed from being read back
      // as this round's result.
      vx::render_settings::of(world).reset();
      vx::seed_rng(seed);
      meta& m = add_meta(meta::public_seq, meta::use_fog);
      m.public_seq_array = {0, c.entry};
      world.step(frame);
      int sky = applied_sky();
      // Fatal on purpose: a -1 cast to size_t would index far outside colours two lines further
      // down.
      ASSERT_GE(sky, 0);
      used.insert(sky);
      EXPECT_EQ(vx::render_settings::of(world).fog_color, colours[static_cast<size_t>(sky)]);
      // Without this, the dressers of earlier seeds would pile up in the same world.
      world.destroy(m.object());
    }
    if (c.random) {
      // The seeds are fixed at 1 to 8, so this asks for two different skies from a repeatable set
      // of draws.
      EXPECT_GT(used.size(), 1u) << "the drawn index stays in use";
    } else {
      EXPECT_EQ(used, std::set<int>{c.entry});
    }
  }
}

// One row of the effect table: the first fields set the scene up, those from sky onwards are what
// must be seen after one frame.
struct look_case {
  const char* name;
  int effect, fog;
  int level;
  bool should_not_fog;
  /// The sky expected: an index, -1 for a drawn one, -2 for none applied.
  int sky;
  bool fog_on;
  /// true: density pinned to the initial value; false: drawn from the range.
  bool initial_density;
  // true: the directional light takes the colour at the applied sky's index; false: it keeps the
  // colour it had before the frame.
  bool light_tinted;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure
// instead of its raw bytes.
void PrintTo(const look_case& c, std::ostream* os) { *os << c.name; }

class sky_and_fog_effects : public sky_and_fog, public testing::WithParamInterface<look_case> {};

TEST_P(sky_and_fog_effects, dress_the_level_as_its_effect_and_fog_settings_say) {
  const look_case& c = GetParam();
  game::GameManager::level_no = c.level;
  add_level(1).should_not_fog = c.should_not_fog;
  vx::light& sun = world.create_object("sun").add_component<vx::light>();
  // Copied before the frame runs, as the component may overwrite the light's colour during it.
  const vx::color authored = sun.colour;
  meta& m = add_meta(c.effect, c.fog);
  // Indexed by level number: level 1 gets sky 3, levels 2 and 3 get sky 1.
  m.public_seq_array = {0, 3, 1, 1};
  // Splits the random_after rows: level 1 still follows the sequence, level 3 is past the limit
  // and draws.
  m.random_after_no = 2;
  m.dir_light = &sun;
  world.step(frame);

  const vx::render_settings& look = vx::render_settings::of(world);
  int sky = applied_sky();
  if (c.sky == -1) {
    EXPECT_GE(sky, 0) << "a drawn sky is applied";
  } else {
    // applied_sky() reports "none" as -1, which the table already uses for "drawn", so the table's
    // -2 is turned back into -1 here.
    EXPECT_EQ(sky, c.sky == -2 ? -1 : c.sky);
  }
  EXPECT_EQ(look.fog, c.fog_on);
  if (c.fog_on && c.initial_density) {
    EXPECT_FLOAT_EQ(look.fog_density, m.fog_intial_value);
  } else if (c.fog_on) {
    EXPECT_GE(look.fog_density, m.fog_intial_value);
    EXPECT_LE(look.fog_density, m.fog_final_value);
  }
  // The sky check above is not fatal, so sky can still be -1 here; the max keeps a failed row from
  // indexing out of bounds.
  EXPECT_EQ(sun.colour, c.light_tinted ? colours[static_cast<size_t>(std::max(sky, 0))] : authored);
  EXPECT_EQ(logs.count(vx::log_level::error), 0);
}

// The first two rows differ only in should_not_fog: it pins the density to the initial value but
// leaves the fog on. Only the random_after rows tint the light, whether their sky comes from the
// sequence or from a draw.
INSTANTIATE_TEST_SUITE_P(
    effects, sky_and_fog_effects,
    testing::Values(
        look_case{"random_with_fog", meta::random, meta::use_fog, 1, false, -1, true, false, false},
        look_case{"random_keeping_initial_fog", meta::random, meta::use_fog, 1, true, -1, true, true, false},
        look_case{"random_without_fog", meta::random, meta::no_fog, 1, false, -1, false, false, false},
        look_case{"public_seq_without_fog", meta::public_seq, meta::no_fog, 2, false, 1, false, false, false},
        look_case{"public_seq_ignores_should_not_fog", meta::public_seq, meta::use_fog, 1, true, 3, true, false, false},
        look_case{"random_after_early_level_follows_the_sequence", meta::random_after, meta::use_fog, 1, true, 3, true,
                  true, true},
        look_case{"random_after_later_level_is_random", meta::random_after, meta::no_fog, 3, false, -1, false, false,
                  true},
        look_case{"seq_leaves_the_scene_alone", meta::seq, meta::use_fog, 1, false, -2, false, false, false}),
    case_name());

}  // namespace
}  // namespace mission_test
