// The first mission's tutorial: its steps from a fresh profile to done, a resumed tutorial, the panels each
// step leaves on show, the hints it asks for, the aim step's hold on the view and the mission start that
// lets the chasers move again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/shape_colliders.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/camera.h"
#include "game/mission/game_starter.h"
#include "game/mission/tutorial.h"
#include "game/mission/tutorial_shoot.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/MouseLook.h"
#include "mission_fixture.h"
#include "tests/support/message_recorder.h"

namespace mission_test {

/// Stands for the hint manager: records what the tutorial asks of it.
class hint_recorder : public test_support::message_recorder {
  VX_COMPONENT(hint_recorder)
};

void hint_recorder::describe(vx::type_builder<hint_recorder>& t) {
  listen(t, {{game::msg::send_hint_effect}, {game::msg::stop_help}});
}

VX_REGISTER_COMPONENT(hint_recorder)

namespace {

namespace msg = game::msg;

const char* const panel_names[] = {"move_tut_panel", "zoom_btn_panel", "zoom_tut_panel", "aim_tut_panel",
                                   "shoot_tut_panel"};

int stored_step() { return vx::player_prefs::current().get_int(game::keys::tut); }

// The tutorial panel as the mission scene has it: switched off until the HUD shows it, its five step
// panels off, and the hint manager beside it.
class tutorial_panel : public mission_world {
 protected:
  void build() {
    game::tutorial::is_tut_running = false;
    begin_scene();
    add_hud(false);
    panel = &world.create_object("tutorial_panel");
    panel->set_tag(game::tags::tutorial);
    tut = &panel->add_component<game::tutorial>();
    vx::ref<vx::game_object>* slots[] = {&tut->move_tut_panel, &tut->zoom_btn_panel, &tut->zoom_tut_panel,
                                         &tut->aim_tut_panel, &tut->shoot_tut_panel};
    for (size_t i = 0; i < std::size(panel_names); ++i) {
      vx::game_object& step = world.create_object(panel_names[i], &panel->transform());
      step.set_active(false);
      *slots[i] = step;
    }
    vx::game_object& manager = world.create_object("tut_manager");
    manager.set_tag(game::tags::tut_manager);
    hints = &manager.add_component<hint_recorder>();
    extra();
    panel->set_active(false);
    end_scene();
    world.step(frame);
  }
  virtual void extra() {}

  // The HUD's objective OK shows the panel; its start runs on the next frame.
  void show_panel() {
    panel->set_active(true);
    world.step(frame);
  }
  void send(vx::name operation) {
    ASSERT_TRUE(world.send_message(*panel, operation)) << operation.str();
    world.step(frame);
  }
  // The step panels on show, by name.
  std::vector<std::string> shown() const {
    std::vector<std::string> out;
    for (const vx::transform* child : panel->transform().children())
      if (child->object().active_self()) out.push_back(child->object().name());
    return out;
  }

  vx::game_object* panel = nullptr;
  game::tutorial* tut = nullptr;
  hint_recorder* hints = nullptr;
};

using strings = std::vector<std::string>;

TEST_F(tutorial_panel, walks_a_fresh_profile_from_step_0_to_done_one_panel_at_a_time) {
  build();
  ASSERT_EQ(stored_step(), 0) << "a fresh profile";
  EXPECT_FALSE(game::tutorial::is_tut_running) << "nothing runs before the panel shows";

  show_panel();
  EXPECT_EQ(stored_step(), 1);
  EXPECT_EQ(shown(), strings{"move_tut_panel"});
  EXPECT_TRUE(game::tutorial::is_tut_running);

  const struct {
    vx::name operation;
    int step;
    strings panels;
  } walk[] = {
      {msg::Zoom_tut, 2, {"zoom_btn_panel"}},
      {msg::zoom_move_tut, 3, {"zoom_tut_panel"}},
      {msg::shoot_tut, 4, {"aim_tut_panel"}},
      {msg::shoot_enemy, 4, {"shoot_tut_panel"}},
  };
  for (const auto& w : walk) {
    send(w.operation);
    EXPECT_EQ(stored_step(), w.step) << w.operation.str();
    EXPECT_EQ(shown(), w.panels) << w.operation.str();
    EXPECT_TRUE(game::tutorial::is_tut_running) << w.operation.str();
  }

  send(msg::complete_tut);
  EXPECT_EQ(stored_step(), 5);
  EXPECT_EQ(shown(), strings{});
  EXPECT_FALSE(game::tutorial::is_tut_running);
  EXPECT_FALSE(panel->active_self()) << "the tutorial switches itself off";
}

// A player who left mid-way finds no panel until the controls move the step on, and the chasers move.
class resumed_tutorial : public tutorial_panel, public testing::WithParamInterface<int> {};

TEST_P(resumed_tutorial, shows_no_panel_and_keeps_the_stored_step) {
  vx::player_prefs::current().set_int(game::keys::tut, GetParam());
  build();
  show_panel();
  EXPECT_EQ(stored_step(), GetParam());
  EXPECT_EQ(shown(), strings{});
  EXPECT_FALSE(game::tutorial::is_tut_running);
}

INSTANTIATE_TEST_SUITE_P(steps, resumed_tutorial, testing::Values(1, 2, 3, 4, 5));

// Each step writes its own value whatever was stored, and hides whatever an earlier step left on show.
struct out_of_order {
  const char* name;
  vx::name operation;
  int step;
  strings panels;
};

class step_after_the_look_panel : public tutorial_panel, public testing::WithParamInterface<out_of_order> {};

TEST_P(step_after_the_look_panel, writes_its_value_and_hides_every_earlier_panel) {
  const out_of_order& c = GetParam();
  build();
  show_panel();
  ASSERT_EQ(shown(), strings{"move_tut_panel"});
  send(c.operation);
  EXPECT_EQ(stored_step(), c.step);
  EXPECT_EQ(shown(), c.panels);
}

INSTANTIATE_TEST_SUITE_P(operations, step_after_the_look_panel,
                         testing::Values(out_of_order{"zoom_button", msg::zoom_move_tut, 3, {"zoom_tut_panel"}},
                                         out_of_order{"zoom_set", msg::shoot_tut, 4, {"aim_tut_panel"}},
                                         out_of_order{
                                             "soldier_in_the_crosshair", msg::shoot_enemy, 1, {"shoot_tut_panel"}},
                                         out_of_order{"shot", msg::complete_tut, 5, {}},
                                         out_of_order{"look_step_by_name", msg::move_tut, 1, {"move_tut_panel"}}),
                         case_name());

TEST_F(tutorial_panel, asks_for_hints_once_as_the_aim_step_begins_and_stops_them_when_done) {
  build();
  show_panel();
  send(msg::Zoom_tut);
  send(msg::zoom_move_tut);
  EXPECT_EQ(hints->count(msg::send_hint_effect), 0) << "no hints before the aim step";
  // The rifle reports the zoom on every frame it sees step 3; only one lot of markers must fly.
  send(msg::shoot_tut);
  send(msg::shoot_tut);
  EXPECT_EQ(hints->count(msg::send_hint_effect), 1);
  EXPECT_EQ(hints->count(msg::stop_help), 0);
  send(msg::complete_tut);
  EXPECT_EQ(hints->count(msg::stop_help), 1);
}

// A tutorial left unfinished kept the flag set; the next mission's start clears it, and only a tutorial
// that starts sets it again.
TEST_F(tutorial_panel, a_mission_start_clears_the_running_flag_left_by_an_unfinished_tutorial) {
  vx::player_prefs::current().set_int(game::keys::tut, 2);
  game::tutorial::is_tut_running = true;
  begin_scene();
  auto& starter = world.create_object("game_starter").add_component<game::game_starter>();
  starter.play_it_is = true;
  starter.gui_script = add_hud(false);
  end_scene();
  EXPECT_FALSE(game::tutorial::is_tut_running);
}

// ---------------------------------------------------------------- the aim step's crosshair

struct crosshair_case {
  const char* name;
  int step;
  /// The tag of what lies under the crosshair ("" for an untagged wall).
  const char* tag;
  bool held;
};

// The camera looks down +z from the origin; a box 10 m ahead fills the crosshair.
class crosshair : public tutorial_panel, public testing::WithParamInterface<crosshair_case> {
 protected:
  void extra() override {
    look = &panel->add_component<game::tutorial_shoot>();
    vx::game_object& player = world.create_object("player");
    player.set_tag(game::tags::Player);
    mouse_look = &player.add_component<game::MouseLook>();
    vx::game_object& eye = world.create_object("eye");
    eye.set_tag(game::tags::MainCamera);
    eye.add_component<vx::camera>();
    vx::game_object& target = world.create_object("target");
    if (*GetParam().tag) target.set_tag(vx::name(GetParam().tag));
    target.transform().set_position({0, 0, 10});
    target.add_component<vx::box_collider>().set_size({2, 2, 1});
  }

  game::tutorial_shoot* look = nullptr;
  game::MouseLook* mouse_look = nullptr;
};

TEST_P(crosshair, holds_the_view_on_a_soldier_only_during_the_aim_step) {
  const crosshair_case& c = GetParam();
  vx::player_prefs::current().set_int(game::keys::tut, c.step);
  build();
  world.service<vx::physics_world>().sync_transforms();
  show_panel();
  for (int i = 0; i < 5; ++i) world.step(frame);
  EXPECT_EQ(look->is_hitted, c.held);
  EXPECT_EQ(mouse_look->enabled(), !c.held) << "the view stays on the soldier";
  EXPECT_EQ(shown(), c.held ? strings{"shoot_tut_panel"} : strings{});
}

INSTANTIATE_TEST_SUITE_P(targets, crosshair,
                         testing::Values(crosshair_case{"head_in_the_aim_step", 4, "head", true},
                                         crosshair_case{"chest_in_the_aim_step", 4, "chest", true},
                                         crosshair_case{"wall_in_the_aim_step", 4, "", false},
                                         crosshair_case{"head_while_the_zoom_is_set", 3, "head", false},
                                         crosshair_case{"head_once_done", 5, "head", false}),
                         case_name());

// The shot that ends the tutorial gives the view back: the rest of the mission is played by looking around.
class held_crosshair : public crosshair {};

TEST_P(held_crosshair, gives_the_view_back_when_the_tutorial_is_done) {
  vx::player_prefs::current().set_int(game::keys::tut, GetParam().step);
  build();
  world.service<vx::physics_world>().sync_transforms();
  show_panel();
  for (int i = 0; i < 5; ++i) world.step(frame);
  ASSERT_FALSE(mouse_look->enabled());
  world.send_message(*panel, game::msg::complete_tut);
  EXPECT_TRUE(mouse_look->enabled());
  EXPECT_EQ(vx::player_prefs::current().get_int(game::keys::tut), 5);
}

INSTANTIATE_TEST_SUITE_P(targets, held_crosshair,
                         testing::Values(crosshair_case{"head_in_the_aim_step", 4, "head", true},
                                         crosshair_case{"chest_in_the_aim_step", 4, "chest", true}),
                         case_name());

}  // namespace
}  // namespace mission_test
