// The weapon holder: the weapon chosen in the front end, switching, the requests it forwards, the enemy
// kill cut-in's "hide_gun", and the scope camera registration that follows the active gun.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/player_prefs.h"
#include "game/profile/vocabulary.h"
#include "rifle_fixture.h"

namespace rifle_test {
namespace {

namespace msg = game::msg;

using game::Gun;

/// Two guns as weapons 1 and 2, with slot 0 left empty as the front end never chooses it.
class holder : public rifle_world {
 public:
  // Clears the scope camera that add_gun sets, so a test that finds one knows it registered
  // itself. The field of view is set before the first step because the guns take it as their
  // normal view when the holder starts. No step is run here, which leaves tests free to change the
  // preferences first.
  void SetUp() override {
    first = &add_gun("weapon_1", [](Gun& g) { g.scope_cam_to_zoom = nullptr; });
    second = &add_gun("weapon_2", [](Gun& g) { g.scope_cam_to_zoom = nullptr; });
    view_camera->field_of_view = 50;
    // The null first entry makes the slot number equal to the weapon number.
    hands = &add_holder({nullptr, first, second});
  }

  Gun* first = nullptr;
  Gun* second = nullptr;
  game::GunHanddle* hands = nullptr;
};

TEST_F(holder, start_hands_the_view_camera_to_every_gun_and_activates_the_weapon_chosen_in_the_front_end) {
  // Must come before the first step, since the holder reads the choice when it starts.
  vx::player_prefs::current().set_int(game::keys::weapon_sel_1, 2);
  step();
  EXPECT_FALSE(first->object().active_self());
  EXPECT_TRUE(second->object().active_self());
  EXPECT_EQ(hands->CurrentGun.get(), second);
  EXPECT_EQ(hands->GunIndex, 2);
  // The inactive gun is checked too: it needs the camera and the normal field of view before it is
  // ever switched to.
  for (Gun* g : {first, second}) {
    EXPECT_EQ(g->NormalCamera.get(), view_camera);
    EXPECT_FLOAT_EQ(g->fovTemp, 50);
  }
  vx::game_object& scope = second->transform().find("weapon_2_scope")->object();
  EXPECT_EQ(second->scope_cam_to_zoom.get(), scope.get_component<vx::camera>())
      << "the active gun's scope camera registers with it";
  EXPECT_EQ(player_probe().last_arg(msg::currently_gun_zoom_cam_active).as_object().get(), &scope)
      << "and with the look control above it";
}

// The fixture installs empty in-memory preferences for each test, so no choice exists yet. The
// holder falls back to weapon 1, and the preference reads 1 afterwards.
TEST_F(holder, a_fresh_profile_plays_weapon_1) {
  step();
  EXPECT_EQ(hands->CurrentGun.get(), first);
  EXPECT_EQ(vx::player_prefs::current().get_int(game::keys::weapon_sel_1), 1);
}

TEST_F(holder, switching_ends_zooming_and_resets_the_zoom_step_and_the_view) {
  step();
  hands->Zoom();
  // Zooming and IndexZoom are static, so they are shared by the guns. Unless the switch resets
  // them, the next gun would start in the zoom of the last one. The narrowed view of 20 must go
  // back to 50 for the same reason.
  Gun::IndexZoom = 2;
  view_camera->field_of_view = 20;
  hands->SwitchGun(2);
  EXPECT_FALSE(Gun::Zooming);
  EXPECT_EQ(Gun::IndexZoom, 0);
  EXPECT_FLOAT_EQ(view_camera->field_of_view, 50);
  EXPECT_FALSE(first->object().active_self());
  EXPECT_TRUE(second->object().active_self());
}

TEST_F(holder, an_index_outside_the_list_or_an_empty_slot_leaves_no_gun_active) {
  step();
  for (int index : {5, -1, 0}) {
    SCOPED_TRACE(index);
    // Brings a gun back before each bad index. Otherwise the second and third cases would pass
    // merely because the first had already hidden both guns.
    hands->SwitchGun(1);
    hands->SwitchGun(index);
    EXPECT_FALSE(first->object().active_self());
    EXPECT_FALSE(second->object().active_self());
  }
}

TEST_F(holder, the_next_gun_wraps_to_slot_0_after_the_last) {
  step();
  // Without an argument the index goes up by one: 1 to 2, then past the end of the three slots to
  // 0, which is empty and leaves no gun active.
  hands->SwitchGun();
  EXPECT_EQ(hands->CurrentGun.get(), second);
  hands->SwitchGun();
  EXPECT_FALSE(second->object().active_self()) << "slot 0 is empty";
}

TEST_F(holder, nothing_switches_while_the_view_camera_is_disabled) {
  step();
  view_camera->set_enabled(false);
  hands->SwitchGun(2);
  EXPECT_TRUE(first->object().active_self());
  EXPECT_FALSE(second->object().active_self());
}

TEST_F(holder, forwards_fire_zoom_zoom_steps_reload_and_breath_to_the_current_gun) {
  step();
  hands->Shoot();
  EXPECT_EQ(first->gunState, Gun::cooling_down);
  EXPECT_EQ(second->gunState, Gun::ready);
  hands->Reload();
  // A reload asked for during the cooldown is dropped, not kept for later, so the gun must be
  // ready before the second request.
  EXPECT_EQ(first->gunState, Gun::cooling_down) << "only a ready gun takes a reload";
  ASSERT_TRUE(until_ready(*first));
  hands->Reload();
  EXPECT_EQ(first->gunState, Gun::reload_requested);

  hands->Zoom();
  EXPECT_TRUE(Gun::Zooming);
  hands->ZoomAdjust(1);
  EXPECT_EQ(Gun::IndexZoom, 1);
  hands->HoldBreath(0);
  EXPECT_FLOAT_EQ(first->FPSmotor->breathHolderValtarget, 0);
}

TEST_F(holder, hide_gun_ends_zooming_and_hides_the_current_gun) {
  step();
  hands->Zoom();
  // Sent as a message to the player, the object that carries the holder, and not called directly.
  world.send_message(*player, msg::hide_gun);
  EXPECT_FALSE(Gun::Zooming);
  EXPECT_FALSE(first->object().active_self());
}

// Uses the plain fixture because the list must be empty at the start. The guns hang below the
// view, which hangs below the player, and are listed in the order they were made. With no empty
// slot in front, index 1 is the second gun.
TEST_F(rifle_world, an_empty_gun_list_is_filled_from_the_holders_descendants_inactive_ones_too) {
  Gun& a = add_gun("a");
  Gun& b = add_gun("b");
  b.object().set_active(false);
  game::GunHanddle& hands = add_holder({});
  step();
  ASSERT_EQ(hands.Guns.size(), 2u);
  EXPECT_EQ(hands.Guns[0].get(), &a);
  EXPECT_EQ(hands.Guns[1].get(), &b);
  EXPECT_EQ(hands.CurrentGun.get(), &b) << "weapon number 1 is the second gun found";
}

}  // namespace
}  // namespace rifle_test
