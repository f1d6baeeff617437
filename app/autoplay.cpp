#include "app/autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "app/frame_stats.h"
#include "engine/content/asset_db.h"
#include "engine/content/build_list.h"
#include "engine/content/content_error.h"
#include "engine/content/scene_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "game/enemies/placeholder_soldier.h"
#include "game/mission/GameManager.h"
#include "game/mission/InGameGUI.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunHanddle.h"
#include "game/weapons/MouseLook.h"

namespace app {
namespace {

constexpr float fixed_frame = 1.0f / 60.0f;

/// One finger per hand job, so a held look never blocks a tap.
constexpr int look_finger = 1;
constexpr int button_finger = 2;
constexpr int slider_finger = 3;

/// How far up its track the bot pushes the zoom slider.
constexpr float scope_slider_value = 0.6f;
/// Share of the remaining aim error corrected per frame: the look follows a drag over several frames,
/// so a full correction every frame would overshoot.
constexpr float aim_gain = 0.12f;
/// Largest drag of one frame, in pixels.
constexpr float max_drag = 60;
/// A shot leaves when the head's centre is this close to the crosshair, as a share of its drawn radius,
/// and the view has nearly stopped moving.
constexpr float head_share = 0.5f;
constexpr float settled_pixels = 1.5f;
/// Head radius of the soldiers, in metres, for the on-target test.
constexpr float head_radius = 0.14f;
/// The look finger stays in this part of the screen (fractions of its size): left of the fire and zoom
/// controls, above the dial and below the sensitivity slider.
constexpr float look_left = 0.3f, look_right = 0.65f, look_bottom = 0.3f, look_top = 0.75f;

// The child tagged "head" anywhere below a soldier.
vx::transform* find_head(vx::transform& root) {
  for (vx::transform* c : root.children()) {
    if (c->object().compare_tag(game::tags::head)) return c;
    if (vx::transform* deeper = find_head(*c)) return deeper;
  }
  return nullptr;
}

bool alive(vx::game_object& soldier) {
  if (!soldier.active_in_hierarchy()) return false;
  const auto* placeholder = soldier.get_component<game::placeholder_soldier>();
  return !placeholder || !placeholder->dead();
}

vx::vec2 center_of(vx::transform* t) {
  const auto* area = t ? t->object().get_component<vx::rect_transform>() : nullptr;
  return area ? area->screen_rect().center() : vx::vec2{};
}

class bot {
 public:
  explicit bot(vx::runtime& world) : world_(world), input_(world.service<vx::input_system>()) {
    vx::game_object* hud = world.find_with_tag(game::tags::ingamegui);
    hud_ = hud ? hud->get_component<game::InGameGUI>() : nullptr;
    if (vx::game_object* player = world.find_with_tag(game::tags::Player)) {
      hands_ = player->get_component<game::GunHanddle>();
      look_ = player->get_component<game::MouseLook>();
    }
  }

  autoplay_outcome play(int frame_limit, const frame_hook& after_frame) {
    autoplay_outcome out;
    out.level = game::GameManager::level_no;
    for (int n = 0; n < frame_limit && !(hud_ && hud_->is_game_ended); ++n) {
      act();
      world_.step(fixed_frame);
      count_shot();
      if (after_frame && !after_frame(world_)) break;
    }
    if (hud_ && hud_->is_game_ended) out.result = hud_->game_status ? "won" : "lost";
    out.kills = game::GameManager::soldier_killed;
    out.head_shots = game::GameManager::head_shot_count;
    out.shots_fired = shots_;
    out.frames = world_.frame_count();
    out.game_seconds = world_.time();
    return out;
  }

 private:
  enum class stage { objective, scope_button, scope_slider, hunt };

  // One frame of hands: finish a tap, read the objective, raise the scope, then aim and fire.
  void act() {
    if (release_pending_) {
      input_.inject_touch(button_finger, vx::touch_phase::ended, tap_at_);
      release_pending_ = false;
      return;
    }
    if (!hud_) return;
    vx::game_object* objective = hud_->mission_objective_panel.get();
    if (objective && objective->active_in_hierarchy()) {
      if (vx::transform* ok = objective->transform().find("ok_button")) tap(center_of(ok));
      stage_ = stage::scope_button;
      return;
    }
    if (stage_ == stage::objective || hud_->Mode != 0) return;
    if (stage_ == stage::scope_button) {
      raise_scope();
      return;
    }
    if (stage_ == stage::scope_slider) {
      push_slider();
      return;
    }
    hunt();
  }

  vx::transform* control(const char* path) const {
    vx::game_object* controls = hud_->ingame_panel.get();
    return controls ? controls->transform().find(path) : nullptr;
  }

  void tap(vx::vec2 at) {
    input_.inject_touch(button_finger, vx::touch_phase::began, at);
    tap_at_ = at;
    release_pending_ = true;
  }

  void raise_scope() {
    if (!game::Gun::Zooming) {
      if (vx::transform* button = control("zoom_button")) tap(center_of(button));
    }
    stage_ = stage::scope_slider;
  }

  // Three frames: press near the bottom of the slider's track, drag up to the chosen value, lift.
  void push_slider() {
    vx::transform* slider = control("zoom_slider");
    const auto* area = slider ? slider->object().get_component<vx::rect_transform>() : nullptr;
    if (!area) {
      stage_ = stage::hunt;
      return;
    }
    const vx::rect r = area->screen_rect();
    const float x = r.center().x;
    if (slider_step_ == 0) input_.inject_touch(slider_finger, vx::touch_phase::began, {x, r.min.y + 1});
    if (slider_step_ == 1)
      input_.inject_touch(slider_finger, vx::touch_phase::moved, {x, r.min.y + scope_slider_value * r.height()});
    if (slider_step_ == 2) {
      input_.inject_touch(slider_finger, vx::touch_phase::ended, {x, r.min.y + scope_slider_value * r.height()});
      stage_ = stage::hunt;
    }
    ++slider_step_;
  }

  // The camera whose picture the player sees: the scope's while it is raised.
  vx::camera* seeing_camera() const {
    game::Gun* gun = hands_ ? hands_->CurrentGun.get() : nullptr;
    if (game::Gun::Zooming && gun && gun->scope_cam_to_zoom && gun->scope_cam_to_zoom->is_active_and_enabled())
      return gun->scope_cam_to_zoom.get();
    return vx::camera::main().get();
  }

  // The camera whose field of view sets how far a pixel of drag turns the view.
  float look_field_of_view() const {
    if (game::Gun::Zooming && look_ && look_->cam_scope_zoom) return look_->cam_scope_zoom->field_of_view;
    vx::camera* main = vx::camera::main().get();
    return main ? main->field_of_view : 60.0f;
  }

  vx::transform* nearest_head(vx::vec3 from) const {
    vx::transform* best = nullptr;
    float best_distance = std::numeric_limits<float>::max();
    for (vx::game_object* soldier : world_.find_all_with_tag(game::tags::enemy_soldier)) {
      if (!alive(*soldier)) continue;
      vx::transform* head = find_head(soldier->transform());
      if (!head) continue;
      const float d = (head->position() - from).length();
      if (d < best_distance) {
        best_distance = d;
        best = head;
      }
    }
    return best;
  }

  void hunt() {
    vx::camera* cam = seeing_camera();
    vx::transform* head = cam ? nearest_head(cam->transform().position()) : nullptr;
    if (!head) {
      lift_look();
      return;
    }
    // In the seeing camera's own pixels: the scope camera draws into its texture, not onto the screen.
    const vx::viewport_rect view = cam->pixel_rect();
    const float w = view.width, h = view.height;
    const vx::vec3 p = cam->world_to_screen_point(head->position());
    vx::vec2 error{p.x - (view.x + w / 2), p.y - (view.y + h / 2)};
    if (p.z <= 0) error = {w, 0};  // behind: turn round

    const float degrees_per_pixel = cam->field_of_view / h;
    const float turn_per_pixel = look_field_of_view() / game::MouseLook::fov_per_sensitivity *
                                 std::max(game::MouseLook::sensitivity, 0.01f);
    vx::vec2 drag = error * (degrees_per_pixel / turn_per_pixel * aim_gain);
    drag.x = std::clamp(drag.x, -max_drag, max_drag);
    drag.y = std::clamp(drag.y, -max_drag, max_drag);
    move_look(drag);

    const float drawn_radius =
        p.z > 0 ? head_radius / (p.z * std::tan(cam->field_of_view * 3.14159265f / 360)) * h / 2 : 0;
    const bool on_target = p.z > 0 && error.length() < head_share * drawn_radius;
    const bool settled = (error - last_error_).length() < settled_pixels;
    last_error_ = error;
    if (on_target && settled && gun_ready()) {
      if (vx::transform* fire = control("fire_button")) tap(center_of(fire));
    }
  }

  bool gun_ready() const {
    game::Gun* gun = hands_ ? hands_->CurrentGun.get() : nullptr;
    return gun && gun->gunState == game::Gun::ready && gun->AmmoIn > 0 &&
           world_.time() > gun->timefire + gun->FireRate && hud_->can_fire;
  }

  // Keeps one finger on the look area, re-planting it before it would reach the controls.
  void move_look(vx::vec2 drag) {
    const float w = static_cast<float>(vx::screen::width());
    const float h = static_cast<float>(vx::screen::height());
    if (!look_down_) {
      look_at_ = {w * (look_left + look_right) / 2, h * (look_bottom + look_top) / 2};
      input_.inject_touch(look_finger, vx::touch_phase::began, look_at_);
      look_down_ = true;
      return;
    }
    const vx::vec2 next = look_at_ + drag;
    if (next.x < w * look_left || next.x > w * look_right || next.y < h * look_bottom || next.y > h * look_top) {
      lift_look();
      return;
    }
    if (drag.length() < 0.01f) return;
    look_at_ = next;
    input_.inject_touch(look_finger, vx::touch_phase::moved, look_at_);
  }

  void lift_look() {
    if (!look_down_) return;
    input_.inject_touch(look_finger, vx::touch_phase::ended, look_at_);
    look_down_ = false;
  }

  void count_shot() {
    game::Gun* gun = hands_ ? hands_->CurrentGun.get() : nullptr;
    if (!gun) return;
    if (gun == last_gun_ && gun->timefire != last_fire_time_) ++shots_;
    last_gun_ = gun;
    last_fire_time_ = gun->timefire;
  }

  vx::runtime& world_;
  vx::input_system& input_;
  game::InGameGUI* hud_ = nullptr;
  game::GunHanddle* hands_ = nullptr;
  game::MouseLook* look_ = nullptr;
  stage stage_ = stage::objective;
  bool release_pending_ = false;
  vx::vec2 tap_at_;
  int slider_step_ = 0;
  bool look_down_ = false;
  vx::vec2 look_at_;
  vx::vec2 last_error_;
  int shots_ = 0;
  game::Gun* last_gun_ = nullptr;
  float last_fire_time_ = 0;
};

}  // namespace

autoplay_outcome play_mission(vx::runtime& world, int frame_limit, const frame_hook& after_frame) {
  return bot(world).play(frame_limit, after_frame);
}

int autoplay_frame_limit(const options& opts) { return opts.frames_given ? opts.frames : autoplay_default_frames; }

nlohmann::json to_json(const autoplay_outcome& o) {
  return {{"level", o.level},          {"result", o.result},           {"kills", o.kills},
          {"head_shots", o.head_shots}, {"shots_fired", o.shots_fired}, {"frames", o.frames},
          {"game_seconds", o.game_seconds}};
}

int run_autoplay(const options& opts) {
  vx::log_counter counter;
  vx::runtime world(opts.seed);
  attach_stats(world, opts);
  vx::scene_manager scenes(world);
  game::GameManager::level_no = opts.level.value_or(1);
  try {
    vx::register_build_scenes(scenes, vx::assets());
    scenes.load_scene("1");
  } catch (const vx::content_error& e) {
    std::fprintf(stderr, "vantorix: cannot load the mission scene: %s\n", e.what());
    return 3;
  }
  const autoplay_outcome outcome = play_mission(world, autoplay_frame_limit(opts));
  std::printf("%s\n", to_json(outcome).dump().c_str());
  return counter.count(vx::log_level::error) == 0 ? 0 : 1;
}

}  // namespace app
