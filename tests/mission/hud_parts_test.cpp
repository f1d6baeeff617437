// The HUD's small parts: the counter label (and its star total on odd records), the pop-in of paused
// panels with and without a usable sound, and the legacy store's profile defaults.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/ui_text.h"
#include "game/mission/popup_scaling.h"
#include "game/mission/show_values.h"
#include "game/mission/store.h"
#include "game/profile/vocabulary.h"
#include "mission_fixture.h"

namespace mission_test {
namespace {

namespace keys = game::keys;
// Looks the store up on each call, because the fixture installs a new in-memory profile for each
// test.
vx::player_prefs& prefs() { return vx::player_prefs::current(); }

struct stars_case {
  std::string name, record;
  int sum;
};

class star_record : public testing::TestWithParam<stars_case> {};

TEST_P(star_record, sums_the_digits_of_characters_1_to_30) {
  EXPECT_EQ(game::show_values::star_sum(GetParam().record), GetParam().sum);
}

// In "9123" the leading 9 is skipped and 1 + 2 + 3 gives 6; in "x1a2-3" the letters and the dash
// add 0, so it gives 6 as well. The last record has thirty 1s at indexes 1 to 30, which sum to 30,
// and two 9s at 31 and 32 that would make it 48 if they were read.
INSTANTIATE_TEST_SUITE_P(show_values, star_record,
                         testing::Values(stars_case{"absent", "", 0}, stars_case{"leading_only", "9", 0},
                                         stars_case{"short", "9123", 6}, stars_case{"non_digits_count_0", "x1a2-3", 6},
                                         stars_case{"past_level_30_unread", "0" + std::string(30, '1') + "99", 30}),
                         case_name{});

struct label_case {
  std::string name;
  game::show_values::value_type type;
  std::string shown;
};

class counter_label : public mission_world, public testing::WithParamInterface<label_case> {};

TEST_P(counter_label, shows_its_count_from_the_profile) {
  // Each counter gets a different number, so a label that read the wrong key would show the wrong
  // text. The two star records give 3 and 2 + 2, the 7 expected of the stars label, with the x at
  // index 0 left out.
  prefs().set_int(keys::total_coins, 120);
  prefs().set_int(keys::air_strike_count, 3);
  prefs().set_int(keys::medic_pack_count, 5);
  prefs().set_string(keys::stars_value1, "x3");
  prefs().set_string(keys::stars_value3, "x22");
  vx::game_object& o = world.create_object("label");
  auto& text = o.add_component<vx::ui_text>();
  auto& label = o.add_component<game::show_values>();
  label.text = text;
  label.type = static_cast<int>(GetParam().type);
  world.step(frame);
  EXPECT_EQ(text.text, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(show_values, counter_label,
                         testing::Values(label_case{"coins", game::show_values::value_type::coins, "120"},
                                         label_case{"medic", game::show_values::value_type::medic, "5"},
                                         label_case{"airstrike", game::show_values::value_type::airstrike, "3"},
                                         label_case{"stars", game::show_values::value_type::stars, "7"}),
                         case_name{});

TEST_F(mission_world, a_label_of_no_known_type_says_so) {
  vx::game_object& o = world.create_object("label");
  // 9 matches none of the types used in the counter tests above.
  o.add_component<game::show_values>().type = 9;
  world.step(frame);
  EXPECT_TRUE(logs.contains("select your type", vx::log_level::warning));
}

// clip_seconds picks one of three sounds: a negative value leaves hit_sound unset, 0 makes a clip
// without samples, and a positive value makes a tone of that length.
struct popup_case {
  std::string name;
  bool sound_dependent;
  float clip_seconds;  // < 0: no clip
};

class popup : public mission_world, public testing::WithParamInterface<popup_case> {};

TEST_P(popup, grows_to_its_full_scale_and_then_shows_what_follows) {
  const popup_case& c = GetParam();
  // Game time stands still for the whole test, so the growth has to run on a clock that the time
  // scale doesn't stop.
  world.set_time_scale(0);
  vx::game_object& panel = world.create_object("panel");
  vx::game_object& next = world.create_object("next");
  panel.add_component<vx::audio_source>();
  auto& pop = panel.add_component<game::popup_scaling>();
  pop.initial_scale_factor = 0.2f;
  pop.final_scale_factor = 1;
  pop.is_sound_depended = c.sound_dependent;
  if (c.clip_seconds >= 0)
    pop.hit_sound = vx::asset_ref<vx::audio_clip>(c.clip_seconds > 0 ? vx::audio_clip::make_tone(c.clip_seconds)
                                                                     : vx::audio_clip::from_samples({}, 1, 22050));
  pop.next_obj.emplace_back(next);
  world.step(frame);
  EXPECT_FALSE(next.active_self());
  for (int i = 0; i < 200; ++i) world.step(frame);
  const float s = panel.transform().local_scale().x;
  // An empty clip lasts 0 seconds, and dividing by that length could turn the scale into NaN.
  // EXPECT_NEAR fails on NaN too, but this check names the cause.
  EXPECT_FALSE(std::isnan(s));
  EXPECT_NEAR(s, 1.0f, 0.05f);
  EXPECT_TRUE(next.active_self());
}

INSTANTIATE_TEST_SUITE_P(popup_scaling, popup,
                         testing::Values(popup_case{"plain", false, -1}, popup_case{"sound_led", true, 0.5f},
                                         popup_case{"sound_led_without_clip", true, -1},
                                         popup_case{"sound_led_with_empty_clip", true, 0}),
                         case_name{});

TEST_F(mission_world, the_legacy_store_writes_only_missing_defaults_and_asks_for_the_item_counts) {
  // Only this key exists beforehand, so its 77 must survive while the absent counts get 4 and 2
  // and the absent armour choice gets -1.
  prefs().set_int(keys::total_coins, 77);
  vx::game_object& hud = world.create_object("hud");
  // The probe sits on the store's own object and is there before the first frame, so it can record
  // what the store sends as it starts.
  auto& probe = hud.add_component<message_probe>();
  hud.add_component<game::store>();
  world.step(frame);
  EXPECT_EQ(prefs().get_int(keys::total_coins), 77);
  EXPECT_EQ(prefs().get_int(keys::air_strike_count), 4);
  EXPECT_EQ(prefs().get_int(keys::medic_pack_count), 2);
  EXPECT_EQ(prefs().get_int(keys::armour_selected), -1);
  EXPECT_TRUE(prefs().has_key(keys::armour_equipped));
  EXPECT_TRUE(prefs().has_key(keys::rate_us_pressed));
  EXPECT_TRUE(probe.received(game::msg::refresh_values));
}

}  // namespace
}  // namespace mission_test
