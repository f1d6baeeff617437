// The weapon station: fire rate, the rocket budget on the HUD, muzzle flashes and cases, reloads, the
// launcher switch and its checks, the machine gun's aim, warheads and destructible props.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "combat_fixture.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "game/mission/InGameGUI.h"
#include "game/mission/enemy_spawner.h"
#include "game/weapons/station/Damage.h"
#include "game/weapons/station/DamageManager.h"
#include "game/weapons/station/MoverMissile.h"
#include "game/weapons/station/WeaponController.h"
#include "game/weapons/station/WeaponLauncher.h"
#include "game/weapons/station/player_bullet_mover.h"
#include "game/weapons/station/station_fire_hold.h"

namespace combat_test {
namespace {

using game::WeaponLauncher;

// Each test builds a small world, lets components start with one step, and then drives launchers,
// warheads and props frame by frame. The fixture makes the HUD and the tagged camera first, and
// launchers hang under the camera so that they aim where it looks. Shots are read from two
// signals: the magazine going down, and made_probe::made, which goes up as counted prefabs appear.
// Contacts are delivered by hand through impact inside in_frame, so several can land in one frame,
// and the outcome is checked there or once the frame has ended.
class station : public combat_world {
 protected:
  station() {
    vx::game_object& h = world.create_object("hud");
    h.set_tag(tags::ingamegui);
    hud = &h.add_component<game::InGameGUI>();
    vx::game_object& cam = world.create_object("camera");
    cam.set_tag(tags::MainCamera);
    cam.add_component<vx::camera>();
    camera = &cam;
  }
  /// A launcher under the camera, facing where it faces; started, with play permitted.
  WeaponLauncher& add_launcher(const std::function<void(WeaponLauncher&)>& setup) {
    vx::game_object& o = world.create_object("launcher", &camera->transform());
    auto& l = o.add_component<WeaponLauncher>();
    // Setup runs before the first step, so the launcher starts with its final fields. The rocket
    // budget and magazine tests rely on that.
    setup(l);
    step();
    // Set after the step, so that these values hold for the test whatever the HUD wrote in its own
    // first frame.
    hud->Mode = 0;
    hud->can_fire = true;
    return l;
  }
  /// Holds the fire control for `seconds`: one Shoot a frame. Returns the game times of the shots, told by
  /// the magazine going down.
  std::vector<float> hold_fire(WeaponLauncher& l, float seconds) {
    std::vector<float> shots;
    // The cast drops any part of a frame, so the hold can end up to one frame short of `seconds`.
    for (int i = 0; i < static_cast<int>(seconds / frame); ++i) {
      const int before = l.Ammo;
      l.Shoot();
      // With InfinityAmmo the magazine cannot tell a shot, so the count of made prefabs is
      // compared with the shots noted so far. That works when every shot makes exactly one counted
      // prefab and the count began at zero.
      if (l.Ammo < before || (l.InfinityAmmo && made_probe::made > static_cast<int>(shots.size())))
        shots.push_back(world.time());
      // The step comes after the time is noted, so a shot carries the time of the frame in which
      // Shoot was called.
      step();
    }
    return shots;
  }

  game::InGameGUI* hud = nullptr;
  vx::game_object* camera = nullptr;
};

TEST_F(station, a_held_fire_control_fires_at_most_once_per_two_fire_rates) {
  auto missile = counted_prefab("missile");
  WeaponLauncher& l = add_launcher([&](WeaponLauncher& w) {
    w.FireRate = 0.1f;
    // A magazine of 1000 cannot run out in two seconds, so no reload widens a gap between shots.
    w.Ammo = w.AmmoMax = 1000;
    w.Missile = missile;
  });
  const std::vector<float> shots = hold_fire(l, 2);
  // Two seconds at one shot per 0.2 s leave room for about ten shots. Asking for nine allows for a
  // late first shot and for intervals rounded up to whole frames.
  ASSERT_GE(shots.size(), 9u) << "a shot every 0.2 s";
  // The small slack absorbs float error in the difference of two game times.
  for (size_t i = 1; i < shots.size(); ++i) EXPECT_GE(shots[i] - shots[i - 1], 0.2f - 1e-4f) << "shot " << i;
  EXPECT_EQ(made_probe::made, static_cast<int>(shots.size()));
}

// A budget of 3 fires three rockets and the HUD counts 2, 1, 0; after that the launcher stays silent,
// and the single-rocket magazine reloads at once with a reload time of 0.
TEST_F(station, a_budget_of_three_rockets_shows_two_one_zero_and_then_stops) {
  // The budget has to be set before the launcher is added: by the end of add_launcher's step the
  // HUD already shows 3.
  game::enemy_spawner::max_rockets = 3;
  auto rocket = counted_prefab("rocket");
  WeaponLauncher& l = add_launcher([&](WeaponLauncher& w) {
    w.is_rocket_launcher = true;
    w.Missile = rocket;
    // A magazine of one makes every rocket empty it, so each further shot depends on a reload.
    w.Ammo = w.AmmoMax = 1;
    w.ReloadTime = 0;
  });
  EXPECT_EQ(hud->rocket_remaining, 3);
  std::vector<int> shown;
  int last = hud->rocket_remaining;
  // 300 frames are far more than three rockets need. The rest of the loop keeps calling Shoot to
  // show that nothing follows the third.
  for (int i = 0; i < 60 * 5; ++i) {
    l.Shoot();
    // Only changes are noted, so the starting 3 is not in the list, and a fourth rocket that
    // lowered the count again would add an extra entry.
    if (hud->rocket_remaining != last) shown.push_back(last = hud->rocket_remaining);
    step();
    // Progress taken as a fraction of a ReloadTime of 0 would be infinite or not a number, so it
    // is checked in every frame.
    EXPECT_TRUE(std::isfinite(l.ReloadingProcess));
  }
  EXPECT_EQ(shown, (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(made_probe::made, 3);
  // One rocket is added to a spent budget. Sixty more frames of Shoot must then raise the total
  // from 3 to 4 and no further.
  l.increase_rockets(1);
  for (int i = 0; i < 60; ++i) {
    l.Shoot();
    step();
  }
  EXPECT_EQ(made_probe::made, 4) << "a rocket given later can be fired";
}

struct every_nth_case {
  const char* name;
  bool muzzle;
  // Shot numbers, counted from 1, on which the extra prefab must appear.
  std::vector<int> on_shots;
};

class every_nth : public station, public ::testing::WithParamInterface<every_nth_case> {};

// The launcher has no Missile here, so the flash or the case is the one counted prefab, and a rise
// in made_probe::made can mean nothing else. Flashes are due on every third shot and cases on
// every fourth, which gives 3, 6, 9, 12 and 4, 8, 12 within twelve shots.
TEST_P(every_nth, flashes_and_cases_come_on_their_own_count_of_shots) {
  const every_nth_case& c = GetParam();
  auto extra = counted_prefab("extra");
  WeaponLauncher& l = add_launcher([&](WeaponLauncher& w) {
    w.Ammo = w.AmmoMax = 100;
    (c.muzzle ? w.Muzzle : w.Shell) = extra;
  });
  std::vector<int> seen;
  int shot = 0;
  // The loop ends at the twelfth shot, or after 600 frames, so a launcher that stops firing fails
  // the comparison below instead of hanging the test.
  for (int i = 0; i < 60 * 10 && shot < 12; ++i) {
    const int before = l.Ammo, made = made_probe::made;
    l.Shoot();
    // The shot is counted before the prefab is looked for, so an extra made inside the same Shoot
    // call is put down to that shot and not to the one before.
    if (l.Ammo < before) ++shot;
    if (made_probe::made > made) seen.push_back(shot);
    step();
  }
  EXPECT_EQ(seen, c.on_shots);
}

INSTANTIATE_TEST_SUITE_P(kinds, every_nth,
                         ::testing::Values(every_nth_case{"muzzle_flash", true, {3, 6, 9, 12}},
                                           every_nth_case{"case", false, {4, 8, 12}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(station, an_empty_magazine_reloads_for_its_time_and_a_launcher_without_extras_still_fires) {
  auto missile = counted_prefab("missile");
  WeaponLauncher& l = add_launcher([&](WeaponLauncher& w) {
    w.Ammo = w.AmmoMax = 2;
    w.ReloadTime = 2;
    w.Missile = missile;
  });
  EXPECT_EQ(hold_fire(l, 0.6f).size(), 2u);
  // One more frame after the last shot lets the launcher notice its empty magazine and begin the
  // reload.
  step();
  EXPECT_TRUE(l.Reloading);
  // These 1.5 s stay inside the 2 s reload, and the 0.3 s after them carry the launcher past its
  // end.
  EXPECT_TRUE(hold_fire(l, 1.5f).empty()) << "nothing while reloading";
  run_for(0.3f);
  EXPECT_FALSE(l.Reloading);
  EXPECT_EQ(l.Ammo, 2);
  // Neither Muzzle nor Shell was set, and the empty log shows that firing without them is no
  // error.
  EXPECT_TRUE(logs.entries().empty());
}

TEST_F(station, a_machine_gun_shot_into_the_sky_goes_150_units_ahead_of_the_camera) {
  auto bullet = add_prefab("bullet", R"({"name": "bullet", "components": [{"type": "player_bullet_mover"}]})");
  WeaponLauncher& l = add_launcher([&](WeaponLauncher& w) { w.player_bullet = bullet; });
  // Shoot is called just once below, with no later frame to retry in, so the fire interval is
  // given time to pass first.
  run_for(0.2f);
  l.Shoot();
  step();
  auto* mover = world.find_object_of_type<game::player_bullet_mover>();
  ASSERT_NE(mover, nullptr);
  // The world holds nothing to hit, so the aim point is taken straight along the camera's forward
  // direction.
  const vx::vec3 expected = camera->transform().position() + camera->transform().forward() * 150.0f;
  EXPECT_NEAR(vx::distance(mover->target, expected), 0, 1e-3);
  // 150 units in 0.75 s is 200 units a second, so one second is enough for the bullet to arrive
  // and be removed.
  run_for(1.0f);
  EXPECT_EQ(world.find_object_of_type<game::player_bullet_mover>(), nullptr) << "gone on arrival, 0.75 s later";
}

class station_controller : public station {
 protected:
  // Builds a station under the camera with the given number of launchers and models, all listed
  // before the step so that the controller starts with full lists. The launchers share one counted
  // missile, so made_probe::made totals the shots of the whole station.
  game::WeaponController& add_controller(int launchers, int models) {
    auto missile = counted_prefab("missile");
    vx::game_object& o = world.create_object("station", &camera->transform());
    o.set_tag(tags::weapon_controller);
    auto& c = o.add_component<game::WeaponController>();
    for (int i = 0; i < launchers; ++i) {
      vx::game_object& l = world.create_object("launcher_" + std::to_string(i), &o.transform());
      l.add_component<WeaponLauncher>().Missile = missile;
      c.WeaponLists.push_back(l.self());
    }
    for (int i = 0; i < models; ++i)
      c.weapon_models.push_back(world.create_object("model_" + std::to_string(i)).self());
    step();
    hud->Mode = 0;
    hud->can_fire = true;
    return c;
  }
  // Changes the state of the key and nothing more. It stays down until it is released here, and a
  // frame has to run for the station to react.
  void press(vx::key k, bool down) { world.service<vx::input_system>().inject_key(k, down); }
};

TEST_F(station_controller, g_alternates_the_launchers_and_their_models_and_the_crosshair_follows) {
  game::WeaponController& c = add_controller(2, 2);
  EXPECT_EQ(c.CurrentWeapon, 1);
  EXPECT_TRUE(hud->should_show_crosshair);
  EXPECT_FALSE(c.weapon_models[0]->active_self());
  // The station starts on launcher 1, so three presses give 0, 1, 0. The crosshair belongs to
  // launcher 1, and `1 - expected` is the index of the model that must be hidden.
  for (int expected : {0, 1, 0}) {
    press(vx::key::g, true);
    step();
    // The release needs a frame of its own, so that the next press counts as a new one.
    press(vx::key::g, false);
    step();
    EXPECT_EQ(c.CurrentWeapon, expected);
    EXPECT_EQ(hud->should_show_crosshair, expected == 1);
    EXPECT_TRUE(c.weapon_models[static_cast<size_t>(expected)]->active_self());
    EXPECT_FALSE(c.weapon_models[static_cast<size_t>(1 - expected)]->active_self());
  }
}

TEST_F(station_controller, holding_f_fires_the_active_launcher) {
  add_controller(2, 2);
  press(vx::key::f, true);
  run_for(1);
  press(vx::key::f, false);
  // One second at a shot per 0.2 s gives about five. Four leaves room for the first interval.
  EXPECT_GE(made_probe::made, 4);
  const int fired = made_probe::made;
  // Mode 1 pauses play. The key is pressed again and held for a full second, so the unchanged
  // count comes from the pause and not from a missing press.
  hud->Mode = 1;
  press(vx::key::f, true);
  run_for(1);
  EXPECT_EQ(made_probe::made, fired) << "nothing while paused";
}

// A finger held on the screen's fire control fires like the F key; a tap fires once.
TEST_F(station_controller, the_fire_control_fires_while_held_and_once_for_a_tap) {
  game::WeaponController& c = add_controller(2, 2);
  vx::game_object& button = world.create_object("fire");
  auto& hold = button.add_component<game::station_fire_hold>();
  // The control is given its station by hand, before the first pointer event reaches it.
  hold.station = &c;
  run_for(0.2f);
  in_frame([&] { hold.on_pointer_down({}); });
  run_for(1);
  in_frame([&] { hold.on_pointer_up({}); });
  const int held = made_probe::made;
  EXPECT_GE(held, 5) << "a shot every 0.2 s";
  run_for(1);
  EXPECT_EQ(made_probe::made, held) << "nothing once the finger is up";
  // Down and up come in consecutive frames. The idle second before them has let the fire interval
  // pass, so the tap's single shot is not held back.
  in_frame([&] { hold.on_pointer_down({}); });
  in_frame([&] { hold.on_pointer_up({}); });
  EXPECT_EQ(made_probe::made, held + 1);
}

// A station with one launcher and no models still switches, and an index beyond its lists fires nothing.
TEST_F(station_controller, launcher_indexes_and_models_are_checked_against_their_lists) {
  game::WeaponController& c = add_controller(1, 0);
  run_for(0.2f);
  c.switch_launcher();
  EXPECT_EQ(c.CurrentWeapon, 0);
  c.LaunchWeapon();
  run_for(0.2f);
  EXPECT_EQ(made_probe::made, 1);
  // 1 is the first index past a list of one, 5 lies well beyond it and -3 is below zero. The pause
  // after each call keeps the fire interval from being the reason that nothing is fired.
  for (int index : {1, 5, -3}) {
    c.LaunchWeapon(index);
    run_for(0.2f);
  }
  EXPECT_EQ(made_probe::made, 1);
  EXPECT_TRUE(logs.entries().empty());
}

class warhead : public combat_world {
 protected:
  game::Damage& add_warhead(int damage) {
    vx::game_object& o = world.create_object("warhead");
    o.set_tag(tags::Bullet);
    o.transform().set_position({3, 0, 4});
    auto& d = o.add_component<game::Damage>();
    // The qualifier is needed because inside game::Damage the plain name Damage means the class
    // itself and hides the inherited field.
    d.DamageBase::Damage = damage;
    d.Effect = counted_prefab("explosion");
    return d;
  }
};

struct alarm_case {
  const char* name;
  int damage;
  bool alarms;
};

class warhead_alarm : public warhead, public ::testing::WithParamInterface<alarm_case> {};

// Two recorders note the calls they receive: the vehicle takes the hit, and the soldier stands for
// those who are warned. The alarm needs more than 80 points of damage, so 80 stays silent and 81
// warns. The warning carries the warhead's position, (3, 0, 4), while the vehicle's explode has no
// argument.
TEST_P(warhead_alarm, a_heavy_warhead_warns_every_soldier_where_it_fell) {
  const alarm_case& c = GetParam();
  auto& soldier = add_recorder<target_recorder>(tags::enemy_soldier, "soldier");
  auto& vehicle = add_recorder<target_recorder>(tags::Enemy, "vehicle");
  game::Damage& d = add_warhead(c.damage);
  in_frame([&] {
    d.impact(vehicle.object());
    // The flag is already set within the frame of the impact, while the object is looked for only
    // after the frame has ended.
    EXPECT_TRUE(d.detonated());
  });
  EXPECT_EQ(vehicle.lines(), std::vector<std::string>{"explode"}) << "the vehicle hit gets a bare explode";
  EXPECT_EQ(soldier.lines(), c.alarms ? std::vector<std::string>{"explode(3, 0, 4)"} : std::vector<std::string>{});
  EXPECT_FALSE(world.find("warhead")) << "a detonated warhead is gone";
}

INSTANTIATE_TEST_SUITE_P(damage, warhead_alarm,
                         ::testing::Values(alarm_case{"eighty_does_not", 80, false},
                                           alarm_case{"eighty_one_does", 81, true},
                                           alarm_case{"a_hundred_does", 100, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// Two contacts in one step, or a building right after the vehicle: one detonation, one effect, one prop hit.
TEST_F(warhead, a_warhead_detonates_once_however_many_contacts_arrive) {
  game::Damage& d = add_warhead(30);
  vx::game_object& prop_a = world.create_object("prop_a");
  auto& a = prop_a.add_component<game::DamageManager>();
  vx::game_object& prop_b = world.create_object("prop_b");
  auto& b = prop_b.add_component<game::DamageManager>();
  vx::game_object& house = world.create_object("house");
  house.set_tag(tags::building_blocker);
  step();
  // All three contacts arrive in one frame, so the warhead must remember that it has gone off and
  // cannot count on being removed in between. The first prop drops from 100 to 70, and the second
  // keeps its 100.
  in_frame([&] {
    d.impact(prop_a);
    d.impact(prop_b);
    d.impact(house);
  });
  EXPECT_EQ(made_probe::made, 1);
  EXPECT_EQ(a.HP, 70);
  EXPECT_EQ(b.HP, 100);
  EXPECT_FALSE(world.find("warhead"));
}

TEST_F(warhead, an_unarmed_fuse_detonates_when_its_time_runs_out) {
  game::Damage& d = add_warhead(10);
  // With HitedActive off, a contact with an untagged object is ignored and the 0.5 s fuse decides.
  // After 0.4 s the warhead must still be whole, and 0.15 s more takes it past the limit.
  d.HitedActive = false;
  d.TimeActive = 0.5f;
  vx::game_object& wall = world.create_object("wall");
  step();
  in_frame([&] { d.impact(wall); });
  EXPECT_FALSE(d.detonated()) << "an untagged wall does not set off a fused warhead";
  run_for(0.4f);
  EXPECT_FALSE(d.detonated());
  run_for(0.15f);
  EXPECT_FALSE(world.find("warhead")) << "the fuse ran out";
}

TEST_F(warhead, a_prop_breaks_on_the_hit_that_takes_its_points_and_ignores_later_ones) {
  vx::game_object& o = world.create_object("crate");
  auto& prop = o.add_component<game::DamageManager>();
  prop.Effect = counted_prefab("debris");
  step();
  // The points go from 100 to 40 and then to -20, with no clamp at zero. The third hit comes
  // before the frame ends, so the broken prop has to refuse it itself, or the debris would appear
  // twice.
  in_frame([&] {
    prop.ApplyDamage(60);
    EXPECT_EQ(made_probe::made, 0);
    prop.ApplyDamage(60);
    EXPECT_EQ(made_probe::made, 1);
    EXPECT_EQ(prop.HP, -20);
    prop.ApplyDamage(60);
    EXPECT_EQ(prop.HP, -20);
    EXPECT_EQ(made_probe::made, 1);
  });
  EXPECT_FALSE(world.find("crate"));
}

// A seeking missile between two vehicles ahead keeps to the one most nearly ahead, frame after frame, and
// takes the other only once the first is gone. Taking whichever it found last sent it weaving between them.
TEST_F(combat_world, a_seeking_missile_holds_the_vehicle_most_nearly_ahead_until_it_is_gone) {
  vx::game_object& ahead = world.create_object("humvee_ahead");
  ahead.set_tag(tags::Enemy);
  ahead.transform().set_position({0, 0, 50});
  vx::game_object& aside = world.create_object("heli_aside");
  aside.set_tag(tags::Enemy);
  // Both vehicles are inside the lock distance of 90: this one is about 65 units away and some 23
  // degrees off the axis, the other 50 units straight ahead. It is created second, so a search
  // that kept the last match would choose it.
  aside.transform().set_position({25, 5, 60});
  vx::game_object& o = world.create_object("missile");
  auto& missile = o.add_component<game::MoverMissile>();
  missile.Seeker = true;
  missile.DistanceLock = 90;
  missile.DurationLock = 0;
  missile.Damping = 0;  // holds its heading, so only the choice of target is under test
  missile.LifeTime = 100;
  for (int i = 0; i < 10; ++i) {
    step();
    ASSERT_EQ(missile.Target.get(), &ahead) << "frame " << i;
  }
  world.destroy(ahead);
  // Two frames give the missile time to lose the destroyed target and choose again.
  step(2);
  EXPECT_EQ(missile.Target.get(), &aside);
  EXPECT_TRUE(missile.locked);
}

}  // namespace
}  // namespace combat_test
