#include "game/weapons/MouseLook.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/math/quat.h"
#include "engine/math/scalar.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/event_system.h"
#include "game/mission/GameManager.h"
#include "game/mission/array_start_pos.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/Gun.h"
#include "game/weapons/MyInputEvent.h"

namespace game {

namespace {

/// Pitch range of the opening pan.
constexpr float pan_min_pitch = 0;
constexpr float pan_max_pitch = 40;
/// How fast the player's rotation follows the smoothed angles, per second: during the pan and after it.
constexpr float pan_follow = 20;
constexpr float look_follow = 9;
/// The smoothed angles cover this fraction of the way to their targets each frame (at time scale 1).
constexpr float smoothing = 1.0f / 3;
/// The level whose pitch limits apply although it is not a prisoner level.
constexpr int first_level = 1;
/// The tutorial step that prompts for the zoom after the first look.
constexpr int look_step = 1;

bool lifted(vx::touch_phase phase) { return phase == vx::touch_phase::ended || phase == vx::touch_phase::canceled; }

}  // namespace

void MouseLook::describe(vx::type_builder<MouseLook>& t) {
  t.field<&MouseLook::mission_objective_panel>("mission_objective_panel")
      .field<&MouseLook::axes>("axes")
      .field<&MouseLook::sensitivityX>("sensitivityX")
      .field<&MouseLook::sensitivityY>("sensitivityY")
      .field<&MouseLook::minimumX>("minimumX")
      .field<&MouseLook::maximumX>("maximumX")
      .field<&MouseLook::minimumY>("minimumY")
      .field<&MouseLook::maximumY>("maximumY")
      .field<&MouseLook::rotationY>("rotationY")
      .field<&MouseLook::rotationX>("rotationX")
      .field<&MouseLook::rotationXtemp>("rotationXtemp")
      .field<&MouseLook::rotationYtemp>("rotationYtemp")
      .field<&MouseLook::noiseX>("noiseX")
      .field<&MouseLook::noiseY>("noiseY")
      .field<&MouseLook::noisedeltaX>("noisedeltaX")
      .field<&MouseLook::noisedeltaY>("noisedeltaY")
      .field<&MouseLook::is_flag_ignore_limit>("is_flag_ignore_limit")
      .field<&MouseLook::start_x_rot_value>("start_x_rot_value")
      .field<&MouseLook::x_max_limit>("x_max_limit")
      .field<&MouseLook::x_min_limit>("x_min_limit")
      .field<&MouseLook::y_min_limit>("y_min_limit")
      .field<&MouseLook::y_max_limit>("y_max_limit")
      .field<&MouseLook::gui_script>("gui_script")
      .field<&MouseLook::slider_obj>("slider_obj")
      .field<&MouseLook::slider_finger_id_not_move>("slider_finger_id_not_move")
      .field<&MouseLook::slider_finger_id>("slider_finger_id")
      .field<&MouseLook::cam_scope_zoom>("cam_scope_zoom")
      .field<&MouseLook::once>("once")
      .message<&MouseLook::do_not_move>(msg::do_not_move.str())
      .message<&MouseLook::now_move>(msg::now_move.str())
      .message<&MouseLook::currently_gun_zoom_cam_active>(msg::currently_gun_zoom_cam_active.str())
      .message<&MouseLook::make_tut_call>(calls::make_tut_call.str());
}

void MouseLook::do_not_move(int finger_id) { slider_finger_id_not_move = finger_id; }

void MouseLook::now_move() { slider_finger_id_not_move = -1; }

void MouseLook::currently_gun_zoom_cam_active(vx::ref<vx::game_object> scope_camera) {
  cam_scope_zoom = scope_camera ? scope_camera->get_component<vx::camera>() : nullptr;
}

// Sent 1.5 s after the first drag; by then the player may have let go and pressed the zoom button already,
// and a late prompt would send him back to "press the zoom button" while he is scoped.
void MouseLook::make_tut_call() {
  if (vx::player_prefs::current().get_int(keys::tut) != look_step) return;
  if (vx::game_object* tutorial = world().find_with_tag(tags::tutorial)) world().send_message(*tutorial, msg::Zoom_tut);
}

void MouseLook::start() {
  vx::game_object* env = world().find_with_tag(tags::env);
  if (const array_start_pos* level = env ? env->get_component<array_start_pos>() : nullptr) {
    // Each limits vector holds the maximum in x and the minimum in y.
    minimumX = level->rot_x_limits.y;
    maximumX = level->rot_x_limits.x;
    start_x_rot_value = level->rot_x_limits.z;
    if (level->is_prisonor_level || GameManager::level_no == first_level) {
      minimumY = level->rot_y_limits.y;
      maximumY = level->rot_y_limits.x;
    }
  }
  x_min_limit = minimumX;
  x_max_limit = maximumX;
  y_min_limit = minimumY;
  y_max_limit = maximumY;
  minimumX = -360;
  maximumX = 360;
  minimumY = pan_min_pitch;
  maximumY = pan_max_pitch;

  vx::game_object* hud = world().find_with_tag(tags::ingamegui);
  gui_script = hud ? hud->get_component<InGameGUI>() : nullptr;
  if (!gui_script)
    vx::report_misuse("MouseLook on \"" + object().name() +
                          "\": no InGameGUI on an object tagged \"ingamegui\"; "
                          "the look runs as if the mission were playing",
                      "put the HUD, tagged \"ingamegui\", in the scene");
}

void MouseLook::late_update() {
  if (gui_script && gui_script->Mode != 0) return;
  if (!is_flag_ignore_limit)
    pan();
  else
    touch_look();
}

void MouseLook::pan() {
  const float dt = world().delta_time();
  rotationXtemp = vx::move_towards(rotationXtemp, start_x_rot_value, pan_speed * dt);
  smooth();
  vx::transform& player = transform();
  player.set_rotation(vx::slerp(player.rotation(), vx::quat::euler(rotationY, rotationX, 0), pan_follow * dt));
  if (rotationXtemp != start_x_rot_value) return;

  is_flag_ignore_limit = true;
  minimumX = x_min_limit;
  maximumX = x_max_limit;
  minimumY = y_min_limit;
  maximumY = y_max_limit;
  world().set_time_scale(0);
  if (mission_objective_panel) mission_objective_panel->set_active(true);
}

void MouseLook::touch_look() {
  const auto& touches = world().service<vx::input_system>().touches();
  if (touches.empty()) slider_finger_id = -1;
  for (const vx::touch& t : touches) {
    if (t.finger_id == slider_finger_id_not_move) continue;
    if (slider_obj && slider_obj->active_in_hierarchy()) return;
    if (pressed_on_control(t.finger_id)) continue;
    if (t.phase == vx::touch_phase::began && slider_finger_id == -1) {
      slider_finger_id = t.finger_id;
    } else if (t.phase == vx::touch_phase::moved && t.finger_id == slider_finger_id) {
      if (axes == MouseXAndY) turn(t.delta_position);
      if (vx::player_prefs::current().get_int(keys::tut) == look_step && !once) {
        invoke(calls::make_tut_call, tutorial_prompt_delay);
        once = true;
      }
    } else if (lifted(t.phase) && t.finger_id == slider_finger_id) {
      slider_finger_id = -1;
    }
  }
  clamp_targets();
}

void MouseLook::turn(vx::vec2 drag) {
  const vx::camera* cam = look_camera();
  if (!cam) return;
  sensitivityX = sensitivityY = cam->field_of_view / fov_per_sensitivity;

  const float scale = world().time_scale();
  const float time = world().time();
  const int r1 = vx::rng().range(-10, 9);
  const int r2 = vx::rng().range(-10, 9);
  noisedeltaX += scale * (noiseX * std::cos(time) * static_cast<float>(r1) / 5 - noisedeltaX) / 100;
  noisedeltaY += scale * (noiseY * std::sin(time) * static_cast<float>(r2) / 5 - noisedeltaY) / 100;

  rotationXtemp += drag.x * sensitivityX * sensitivity + noisedeltaX;
  rotationYtemp += drag.y * sensitivityY * sensitivity + noisedeltaY;
  smooth();
  // Negative pitch about the right axis tilts forward up: dragging up looks up.
  vx::transform& player = transform();
  player.set_local_rotation(vx::slerp(player.local_rotation(), vx::quat::euler(-rotationY, rotationX, 0),
                                      look_follow * world().delta_time()));
}

void MouseLook::smooth() {
  const float scale = world().time_scale();
  rotationX += scale * (rotationXtemp - rotationX) * smoothing;
  rotationY += scale * (rotationYtemp - rotationY) * smoothing;
  rotationY = vx::clamp(rotationY, minimumY, maximumY);
  rotationX = vx::clamp(rotationX, minimumX, maximumX);
}

void MouseLook::clamp_targets() {
  rotationXtemp = vx::clamp(rotationXtemp, x_min_limit, x_max_limit);
  rotationYtemp = vx::clamp(rotationYtemp, y_min_limit, y_max_limit);
}

// A finger that went down on a button, a slider or the dial works that control and does not also swing
// the view; presses on the look area or on no UI at all look.
bool MouseLook::pressed_on_control(int finger_id) const {
  const auto* events = world().find_service<vx::event_system>();
  if (!events || !events->is_pointer_pressed_on_ui(finger_id)) return false;
  const vx::game_object* pressed = events->pressed_object(finger_id);
  return pressed && !pressed->get_component_in_parent<MyInputEvent>();
}

float MouseLook::degrees_per_drag_pixel() const {
  const vx::camera* cam = look_camera();
  return cam ? cam->field_of_view / fov_per_sensitivity * sensitivity : 0.0f;
}

vx::camera* MouseLook::look_camera() const {
  if (Gun::Zooming && cam_scope_zoom) return cam_scope_zoom.get();
  return vx::camera::main().get();
}

VX_REGISTER_COMPONENT(MouseLook)

}  // namespace game
