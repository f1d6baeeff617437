/*
 * Sets up the small world the controls tests play in and drives it one frame at a time. The
 * constructor installs a preference store and a screen size, and the add methods build tagged
 * objects that the tests combine. The player, its camera and the canvas are kept after the first
 * request and handed out again, so helpers can call one another in any order without making
 * duplicates. Touch helpers inject an event and then step, so its effect can be checked on return.
 */
#include "controls_fixture.h"

#include <memory>

#include "engine/platform/player_prefs.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/mission/GameManager.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/Gun.h"

namespace controls_test {

void cue_probe::describe(vx::type_builder<cue_probe>& t) {
  listen(t, {{msg::Zoom_tut},
             {msg::zoom_move_tut},
             {msg::complete_tut},
             {msg::fade_in},
             {msg::now_move},
             {msg::do_not_move, vx::arg_kind::integer},
             {msg::fov_radial_slider_value, vx::arg_kind::real}});
}

VX_REGISTER_COMPONENT(cue_probe)

controls_world::controls_world() {
  // The store lives in memory and is new for each test, so settings written by one test do not
  // reach the next.
  vx::player_prefs::install(vx::player_prefs::open(":memory:"));
  vx::screen::set_size(1280, 720);
}

// The world is a member and is destroyed after this body, so component teardown must not rely on
// an installed store.
controls_world::~controls_world() { vx::player_prefs::install(nullptr); }

void controls_world::press(int finger, vx::vec2 at) {
  input.inject_touch(finger, vx::touch_phase::began, at);
  step();
}

void controls_world::move(int finger, vx::vec2 to) {
  input.inject_touch(finger, vx::touch_phase::moved, to);
  step();
}

void controls_world::release(int finger, vx::vec2 at) {
  input.inject_touch(finger, vx::touch_phase::ended, at);
  step();
}

game::InGameGUI& controls_world::add_hud() {
  vx::game_object& hud = world.create_object("hud");
  hud.set_tag(game::tags::ingamegui);
  return hud.add_component<game::InGameGUI>();
}

vx::game_object& controls_world::add_player() {
  if (player) return *player;
  player = &world.create_object("player");
  player->set_tag(game::tags::Player);
  vx::game_object& eye = world.create_object("main_camera", &player->transform());
  eye.set_tag(game::tags::MainCamera);
  main_camera = &eye.add_component<vx::camera>();
  main_camera->field_of_view = 60;
  return *player;
}

game::MouseLook& controls_world::add_look() {
  vx::game_object& p = add_player();
  // A second call returns the existing look, so one player does not end up with two looks turning
  // it.
  if (auto* look = p.get_component<game::MouseLook>()) return *look;
  return p.add_component<game::MouseLook>();
}

game::array_start_pos& controls_world::add_level(vx::vec3 rot_x_limits, vx::vec3 rot_y_limits, bool prisoner) {
  vx::game_object& env = world.create_object("level");
  env.set_tag(game::tags::env);
  auto& level = env.add_component<game::array_start_pos>();
  // The vectors hold the maximum first and the minimum second; the third yaw value is the pan's
  // start angle. For example {58, -50, 20} allows yaw from -50 to 58 and pans to 20.
  level.rot_x_limits = rot_x_limits;
  level.rot_y_limits = rot_y_limits;
  level.is_prisonor_level = prisoner;
  return level;
}

cue_probe& controls_world::add_probe(vx::name tag, const std::string& object_name) {
  vx::game_object& o = world.create_object(object_name);
  o.set_tag(tag);
  return o.add_component<cue_probe>();
}

vx::game_object& controls_world::canvas() {
  if (!canvas_) {
    canvas_ = &world.create_object("ui");
    canvas_->add_component<vx::canvas>();
  }
  return *canvas_;
}

vx::game_object& controls_world::element(const std::string& name, vx::rect area) {
  vx::game_object& o = world.create_object(name, &canvas().transform());
  auto& r = o.add_component<vx::rect_transform>();
  // With anchors and pivot all at the lower-left corner, position and size are plain pixels: an
  // area from (1000, 100) to (1200, 300) gets position (1000, 100) and size 200 by 200.
  r.anchor_min = r.anchor_max = r.pivot = {0, 0};
  r.anchored_position = area.min;
  r.size_delta = area.size();
  return o;
}

void controls_world::finish_pan(game::MouseLook& look) {
  look.start_x_rot_value = 0;
  step();
  EXPECT_TRUE(look.is_flag_ignore_limit) << "the pan to yaw 0 ends on the first frame";
  // The end of the pan leaves the time scale at 0, and with it in place later frames would pass no
  // game time.
  world.set_time_scale(1);
}

}  // namespace controls_test
