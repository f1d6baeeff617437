#include "game/weapons/golden_effect_controller.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/math/scalar.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/Gun.h"

namespace game {

namespace {
/// The kill camera's flight clip; its length sets how long the bullet flies.
constexpr std::string_view cam_clip = "cam_anim1";
/// The clip is this many times longer than the flight.
constexpr float clip_to_flight = 14.5f;
constexpr float cam_clip_speed = 2.5f;
constexpr float slow_motion = 0.5f;
constexpr float deepest_slow_motion = 0.1f;
/// How fast the time scale sinks, per game second.
constexpr float slow_motion_ease = 0.5f;
constexpr float golden_damage = 10000.0f;
}  // namespace

void golden_effect_controller::describe(vx::type_builder<golden_effect_controller>& t) {
  t.field<&golden_effect_controller::cam_object>("cam_object")
      .message<&golden_effect_controller::set_final_target>(msg::set_final_target.str())
      .message<&golden_effect_controller::set_final_gb>(msg::set_final_gb.str())
      .message<&golden_effect_controller::start_moving>(msg::start_moving.str())
      .message<&golden_effect_controller::start_cam_animation>(msg::start_cam_animation.str())
      .message<&golden_effect_controller::stop_all_enemies>(msg::stop_all_enemies.str());
}

void golden_effect_controller::awake() {
  stop_all_enemies();
  world().set_time_scale(slow_motion);
  is_golden_bullet = true;
  if (vx::game_object* panel = world().find_with_tag(tags::zoom_panel)) {
    zoom_panel = panel;
    panel->set_active(false);
  }
}

void golden_effect_controller::start() { prepare_flight(); }

// Runs once, from start or from an early "start_moving", whichever comes first.
void golden_effect_controller::prepare_flight() {
  if (prepared_) return;
  prepared_ = true;
  if (vx::game_object* voice = world().find_with_tag(tags::interactive_sound))
    world().send_message(*voice, msg::play_golden_shot);
  vx::game_object* cam = cam_object.get();
  cam_anim = cam ? cam->get_component<vx::animation>() : nullptr;
  const vx::animation_clip* clip = cam_anim ? cam_anim->get_clip(cam_clip) : nullptr;
  if (clip) {
    time_of_lerper = clip->length / clip_to_flight;
    cam_anim->set_speed(cam_clip, cam_clip_speed);
  } else {
    time_of_lerper = 0;
    vx::report_misuse("golden_effect_controller on \"" + object().name() + "\": the kill camera has no clip \"" +
                          std::string(cam_clip) + "\" to time the flight; the bullet arrives at once",
                      "give cam_object's animation a clip of that name");
  }
  start_position = transform().position();
}

void golden_effect_controller::update() {
  if (finished_ || world().time_scale() <= 0) return;
  if (!start_movement) {
    // Without the starter nothing would ever end the slow motion, so the flight begins by itself.
    vx::log_warning("golden_effect_controller on \"" + object().name() +
                    "\": no \"start_moving\" arrived; the flight starts on its own");
    start_moving();
  }
  float dt = world().delta_time();
  speed_lerper = time_of_lerper > 0 ? speed_lerper + dt / time_of_lerper : 1.0f;
  world().set_time_scale(vx::move_towards(world().time_scale(), deepest_slow_motion, slow_motion_ease * dt));
  transform().set_position(vx::lerp_unclamped(start_position, final_target, speed_lerper));
  if (speed_lerper >= 1) manipulate_final_effect();
}

void golden_effect_controller::on_disable() {
  if (finished_) return;
  finished_ = true;
  world().set_time_scale(1);
  show_zoom_panel();
  is_golden_bullet = false;
}

void golden_effect_controller::set_final_target(vx::vec3 target) {
  final_target = target;
  transform().look_at(target);
}

void golden_effect_controller::set_final_gb(vx::ref<vx::game_object> hit) {
  if (hit) final_gb = hit;
}

void golden_effect_controller::start_moving() {
  if (finished_) return;
  prepare_flight();
  start_movement = true;
  send_message(msg::fade_out);
  world().set_time_scale(slow_motion);
  start_cam_animation();
}

void golden_effect_controller::start_cam_animation() {
  if (cam_anim) cam_anim->cross_fade(cam_clip, 0.01f);
}

void golden_effect_controller::stop_all_enemies() {
  std::vector<vx::ref<vx::game_object>> soldiers;
  for (vx::game_object* s : world().find_all_with_tag(tags::enemy_soldier)) soldiers.emplace_back(s);
  for (const auto& s : soldiers)
    if (vx::game_object* soldier = s.get())
      world().send_message(*soldier, msg::golden_shot_stop_navmesh_agent, {}, vx::send_mode::dont_require_receiver);
}

// A target that is gone by now still gets its impact, without damage, so slow motion always ends.
void golden_effect_controller::manipulate_final_effect() {
  finished_ = true;
  if (vx::game_object* target = final_gb.get(); target && target->compare_tag(tags::enemy_soldier))
    world().send_message(*target, msg::damage_is, golden_damage);
  world().set_time_scale(1);
  send_message(msg::play_hit_sound);
  stop_cam_nullparent();
  show_zoom_panel();
  world().destroy(object());
}

void golden_effect_controller::stop_cam_nullparent() {
  vx::game_object* cam = cam_object.get();
  bool handed_off = false;
  if (cam) {
    cam->transform().set_parent(nullptr);
    if (cam_anim) cam_anim->stop();
    handed_off = world().send_message(*cam, msg::start_backing, object());
  }
  // No camera flies home to end the effect, so it ends here.
  if (!handed_off) is_golden_bullet = false;
}

// A player who lowered the scope during the effect gets no overlay back.
void golden_effect_controller::show_zoom_panel() {
  if (!Gun::Zooming) return;
  if (vx::game_object* panel = zoom_panel.get()) panel->set_active(true);
}

VX_REGISTER_COMPONENT(golden_effect_controller)

}  // namespace game
