#include "app/autoplay.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "app/session.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "game/enemies/agent_queries.h"
#include "game/enemies/soldier_queries.h"
#include "game/mission/GameManager.h"
#include "game/mission/mission_entry.h"
#include "game/mission/player_queries.h"
#include "game/mission/tutorial_queries.h"

namespace app {
namespace {

/// One finger per hand job, so a held look never blocks a tap.
constexpr int look_finger = 1;
constexpr int button_finger = 2;
constexpr int slider_finger = 3;

/// How far up its track the bot pushes the zoom slider.
constexpr float scope_slider_value = 1.0f;
/// Share of the remaining aim error corrected per frame: the look follows a drag over several frames,
/// so a full correction every frame would overshoot.
constexpr float aim_gain = 0.12f;
/// Largest drag of one frame, in pixels.
constexpr float max_drag = 60;
/// A shot leaves when the head's centre is this close to the crosshair, as a share of its drawn radius,
/// and the view has nearly stopped moving.
constexpr float head_share = 0.5f;
constexpr float settled_pixels = 1.5f;
/// An air strike is called when at least this many soldiers are alive and this many of them fire at the
/// bot, once its health is down to this, and no sooner than this many frames after the last one.
constexpr int strike_crowd = 4;
constexpr int strike_firing = 3;
constexpr int strike_health = 60;
constexpr uint64_t strike_pause_frames = 60 * 10;
/// The steady correction against the scope's sway: the share of the error added to it each frame, and the
/// error (pixels) beyond which it stops building up, while the view is still swinging onto the target.
constexpr float aim_bias_gain = 0.003f;
constexpr float max_bias_error = 40;
/// The look finger stays in this part of the screen (fractions of its size): left of the fire and zoom
/// controls, above the dial and below the sensitivity slider.
constexpr float look_left = 0.3f, look_right = 0.65f, look_bottom = 0.3f, look_top = 0.75f;

// A control on show, found by its name as a player finds it by its look: its screen rectangle.
std::optional<vx::rect> shown(vx::runtime& world, std::string_view name) {
  vx::game_object* o = world.find(name);
  const auto* area = o ? o->get_component<vx::rect_transform>() : nullptr;
  if (!area) return std::nullopt;
  return area->screen_rect();
}

// The living head nearest to the eye among `heads`, only of soldiers firing at the player when `firing`.
std::optional<game::target_head> nearest_head(const std::vector<game::target_head>& heads, vx::vec3 eye, bool firing) {
  std::optional<game::target_head> best;
  float best_distance = std::numeric_limits<float>::max();
  for (const game::target_head& head : heads) {
    if (firing && !game::is_firing_at_player(*head.soldier)) continue;
    const float d = (head.position - eye).length();
    if (d < best_distance) {
      best_distance = d;
      best = head;
    }
  }
  return best;
}

/// A head drawn smaller than this many pixels is too small to hit; the bot aims at the chest instead.
constexpr float smallest_head_pixels = 1.6f;
/// The chest's centre below the head's, and its half width, in metres.
constexpr float chest_below_head = 0.47f;
constexpr float chest_radius = 0.2f;

// Where on a soldier the bot aims, and how large that is drawn.
struct aim_mark {
  vx::vec3 position;
  float drawn_radius = 0;
};

// Pixels a sphere of `radius` at `at` covers on the camera's picture (0 behind it).
float drawn_pixels(const vx::camera& cam, vx::vec3 at, float radius) {
  const float depth = cam.world_to_screen_point(at).z;
  if (depth <= 0) return 0;
  return radius / (depth * std::tan(cam.field_of_view * 3.14159265f / 360)) * cam.pixel_rect().height / 2;
}

// The head when it is drawn large enough to hit, else the chest, which a hit kills as surely. Agents are
// shot in the chest: a miss at the target sends him running.
aim_mark aim_mark_of(const vx::camera& cam, const game::target_head& head) {
  const float head_pixels = drawn_pixels(cam, head.position, head.radius);
  if (head_pixels >= smallest_head_pixels && !game::agent_seen(*head.soldier).is_agent)
    return {head.position, head_pixels};
  const vx::vec3 chest = head.position - vx::vec3{0, chest_below_head, 0};
  return {chest, drawn_pixels(cam, chest, chest_radius)};
}

// +1 when `at` lies to the camera's right, -1 to its left: the way to turn to a soldier out of sight.
float turn_side(const vx::camera& cam, vx::vec3 at) {
  const vx::transform& t = cam.transform();
  const vx::vec3 right = t.rotation() * vx::vec3{1, 0, 0};
  return vx::dot(right, at - t.position()) >= 0 ? 1.0f : -1.0f;
}

}  // namespace

autoplay_bot::autoplay_bot(vx::runtime& world)
    : world_(world),
      input_(world.service<vx::input_system>()),
      first_frame_(world.frame_count()),
      first_second_(world.time()) {}

void autoplay_bot::act() {
  count_health_lost();
  if (release_pending_) {
    input_.inject_touch(button_finger, vx::touch_phase::ended, tap_at_);
    release_pending_ = false;
    return;
  }
  if (game::mission_state(world_) != game::mission_outcome::playing) return;
  if (auto ok = shown(world_, "ok_button")) {  // the mission objective waits for its OK
    tap(ok->center());
    stage_ = stage::scope_button;
    return;
  }
  // Taken over mid-mission (the console's "autoplay on"): the controls on show mean the objective was read.
  if (stage_ == stage::objective && !shown(world_, "fire_button")) return;
  if (stage_ == stage::objective) stage_ = stage::scope_button;
  if (follow_tutorial()) return;
  if (stage_ == stage::scope_button) {
    raise_scope();
    return;
  }
  if (stage_ == stage::scope_slider) {
    push_slider();
    return;
  }
  if (heal() || call_air_strike()) return;
  if (station_turn()) return;
  // A reload lowers the scope: once the rifle is ready again it comes back up, as a player raises it.
  if (!game::scope_raised() && game::gun_ready_to_fire(world_)) {
    lift_look();
    slider_step_ = 0;
    raise_scope();
    return;
  }
  hunt();
}

namespace {

/// Frames after the objective's OK the bot reads the screen for a tutorial before raising the scope (on level
/// 1, the only level the tutorial teaches on).
constexpr int tutorial_reading_frames = 10;
/// The look step's sweep: pixels per frame, and frames each way.
constexpr float sweep_pixels = 4;
constexpr int sweep_half_frames = 30;

}  // namespace

// The tutorial's steps in its own order: look, press the zoom button, set the zoom, then a shot. The shot
// goes at once when the aim step shows, before the crosshair finds a soldier: resting it on one would hold
// the view there for the rest of the mission.
bool autoplay_bot::follow_tutorial() {
  if (game::current_level() == 1 && frames_since_ok_ < tutorial_reading_frames) {
    ++frames_since_ok_;
    return true;
  }
  switch (game::shown_tutorial_prompt(world_)) {
    case game::tutorial_prompt::none:
    case game::tutorial_prompt::zoom:  // the scope stages push the slider
      return false;
    case game::tutorial_prompt::look: sweep_look(); return true;
    case game::tutorial_prompt::zoom_button:
      if (auto button = shown(world_, "zoom_button")) {
        lift_look();
        // A scope already up goes down with this press and has to come up again.
        stage_ = game::scope_raised() ? stage::scope_button : stage::scope_slider;
        slider_step_ = 0;
        tap(button->center());
      }
      return true;
    case game::tutorial_prompt::aim:
    case game::tutorial_prompt::shoot:
      if (auto fire = shown(world_, "fire_button")) {
        if (game::gun_ready_to_fire(world_)) ++shots_;  // the press moves the tutorial on either way
        tap(fire->center());
      }
      return true;
  }
  return false;
}

void autoplay_bot::sweep_look() {
  const float way = (sweep_frames_ / sweep_half_frames) % 2 == 0 ? 1.0f : -1.0f;
  ++sweep_frames_;
  move_look({way * sweep_pixels, 0});
}

// Every drop of the health the HUD shows, whatever healed it in between: what the mission cost.
void autoplay_bot::count_health_lost() {
  const int health = game::report_mission(world_).player_health;
  if (last_health_ && health < *last_health_) health_lost_ += *last_health_ - health;
  last_health_ = health;
}

// A player under fire patches himself up before the next hit can finish him; the kit's button opens the
// store when none is left, so the bot only taps it while one is.
bool autoplay_bot::heal() {
  constexpr int low_health = 35;
  const game::mission_report report = game::report_mission(world_);
  if (report.player_health > low_health || report.medic_kits <= 0) return false;
  auto button = shown(world_, "medic_kit_button");
  if (!button) return false;
  tap(button->center());
  ++kits_;
  return true;
}

// Many soldiers shooting at once wear a sniper down faster than he can answer them one by one: a player
// who feels it calls the jet in, while a strike is left. One strike clears every soldier on the field, so the next
// waits for a new crowd; and none comes before the agents' car has stopped, nor where one shot at the
// target wins.
bool autoplay_bot::call_air_strike() {
  if (world_.frame_count() < next_strike_frame_) return false;
  const game::mission_report report = game::report_mission(world_);
  if (report.air_strikes <= 0 || report.player_health > strike_health) return false;
  if (game::hits_forbidden_yet(world_) || game::level_won_by_the_target(world_)) return false;
  int alive = 0, firing = 0;
  for (const game::target_head& head : game::living_target_heads(world_)) {
    // The jet kills agents too: only once the agents' rules would allow a shot at each of them.
    if (game::agent_seen(*head.soldier).is_agent && !agent_rules_allow_shot(*head.soldier)) return false;
    ++alive;
    if (game::is_firing_at_player(*head.soldier)) ++firing;
  }
  if (alive < strike_crowd || firing < strike_firing) return false;
  auto button = shown(world_, "air_strike_button");
  if (!button) return false;
  tap(button->center());
  next_strike_frame_ = world_.frame_count() + strike_pause_frames;
  ++strikes_;
  return true;
}

void autoplay_bot::release() {
  if (release_pending_) input_.inject_touch(button_finger, vx::touch_phase::ended, tap_at_);
  release_pending_ = false;
  if (slider_step_ > 0 && stage_ == stage::scope_slider)
    input_.inject_touch(slider_finger, vx::touch_phase::ended, {0, 0});
  lift_look();
}

bool autoplay_bot::mission_over() const {
  const game::mission_outcome state = game::mission_state(world_);
  return state == game::mission_outcome::won || state == game::mission_outcome::lost;
}

autoplay_outcome autoplay_bot::outcome() const {
  autoplay_outcome out;
  out.level = game::current_level();
  const game::mission_report report = game::report_mission(world_);
  if (report.outcome == game::mission_outcome::won) out.result = "won";
  if (report.outcome == game::mission_outcome::lost) out.result = "lost";
  out.kills = game::GameManager::soldier_killed;
  out.head_shots = game::GameManager::head_shot_count;
  out.shots_fired = shots_;
  out.frames = world_.frame_count() - first_frame_;
  out.game_seconds = world_.time() - first_second_;
  out.reward = report.reward;
  out.total_coins = report.total_coins;
  out.levels_unlocked = report.levels_unlocked;
  out.health = report.player_health;
  out.vehicles_destroyed = report.vehicles_destroyed;
  out.rockets_used = report.rockets_used;
  out.air_strikes_used = strikes_;
  out.medic_kits_used = kits_;
  out.health_lost = health_lost_;
  return out;
}

void autoplay_bot::tap(vx::vec2 at) {
  input_.inject_touch(button_finger, vx::touch_phase::began, at);
  tap_at_ = at;
  release_pending_ = true;
}

void autoplay_bot::raise_scope() {
  if (!game::scope_raised()) {
    if (auto button = shown(world_, "zoom_button")) tap(button->center());
  }
  stage_ = stage::scope_slider;
}

// Three frames: press near the bottom of the slider's track, drag up to the chosen value, lift.
void autoplay_bot::push_slider() {
  const std::optional<vx::rect> track = shown(world_, "zoom_slider");
  if (!track) {
    stage_ = stage::hunt;
    return;
  }
  const float x = track->center().x;
  const vx::vec2 target{x, track->min.y + scope_slider_value * track->height()};
  if (slider_step_ == 0) input_.inject_touch(slider_finger, vx::touch_phase::began, {x, track->min.y + 1});
  if (slider_step_ == 1) input_.inject_touch(slider_finger, vx::touch_phase::moved, target);
  if (slider_step_ == 2) {
    input_.inject_touch(slider_finger, vx::touch_phase::ended, target);
    stage_ = stage::hunt;
  }
  ++slider_step_;
}

std::optional<game::target_head> autoplay_bot::choose_target(vx::vec3 eye) {
  const std::vector<game::target_head> heads = game::living_target_heads(world_);
  if (std::optional<game::target_head> agent = agent_rule_target(heads, eye)) return agent;
  std::optional<game::target_head> firing = nearest_head(heads, eye, true);
  for (const game::target_head& head : heads)
    if (head.soldier == target_.get() && (!firing || game::is_firing_at_player(*head.soldier))) return head;
  return firing ? firing : nearest_head(heads, eye, false);
}

vx::vec3 autoplay_bot::track_target(vx::game_object& soldier, vx::vec3 mark) {
  const vx::vec3 before = &soldier == target_.get() ? target_last_ : mark;
  target_ = &soldier;
  target_last_ = mark;
  return before;
}

void autoplay_bot::hunt() {
  vx::camera* cam = game::seeing_camera(world_);
  const std::optional<game::target_head> head = cam ? choose_target(cam->transform().position()) : std::nullopt;
  const float turn_per_pixel = game::degrees_per_drag_pixel(world_);
  if (!head || turn_per_pixel <= 0) {
    lift_look();
    return;
  }
  // In the seeing camera's own pixels: the scope camera draws into its texture, not onto the screen.
  const vx::viewport_rect view = cam->pixel_rect();
  const float w = view.width, h = view.height;
  const aim_mark mark = aim_mark_of(*cam, *head);
  const vx::vec3 p = cam->world_to_screen_point(mark.position);
  vx::vec2 error{p.x - (view.x + w / 2), p.y - (view.y + h / 2)};
  if (p.z <= 0) error = {turn_side(*cam, mark.position) * w, 0};  // behind: turn round, the short way

  const float degrees_per_pixel = cam->field_of_view / h;
  // A moving soldier is led: the look follows his own motion on the screen as well as closing the error.
  if (head->soldier != target_.get() || cam != aim_camera_) aim_bias_ = {};
  aim_camera_ = cam;
  const vx::vec3 was = cam->world_to_screen_point(track_target(*head->soldier, mark.position));
  const vx::vec2 motion = p.z > 0 && was.z > 0 ? vx::vec2{p.x - was.x, p.y - was.y} : vx::vec2{0, 0};
  error = error + motion;
  // The scope sways: an aim error that lingers builds up a steady correction, as a player's hand learns
  // to lean against the drift.
  if (error.length() < max_bias_error) aim_bias_ = aim_bias_ + error * aim_bias_gain;
  vx::vec2 drag = (error * aim_gain + motion + aim_bias_) * (degrees_per_pixel / turn_per_pixel);
  drag.x = std::clamp(drag.x, -max_drag, max_drag);
  drag.y = std::clamp(drag.y, -max_drag, max_drag);
  move_look(drag);

  const float drawn_radius = mark.drawn_radius;
  const bool on_target = p.z > 0 && error.length() < head_share * drawn_radius;
  const bool settled = (error - last_error_).length() < settled_pixels;
  last_error_ = error;
  if (on_target && settled && game::gun_ready_to_fire(world_) && agent_rules_allow_shot(*head->soldier)) {
    if (auto fire = shown(world_, "fire_button")) {
      tap(fire->center());
      ++shots_;
    }
  }
}

namespace {

// The agents on the field as the screen shows them, sorted by what the bot does about them.
struct agents_on_field {
  std::vector<game::target_head> runners, marked_high, unidentified, others;
  /// The search for the target is on: nobody is marked as the target yet and somebody is unidentified.
  bool searching() const { return marked_high.empty() && !unidentified.empty(); }
};

agents_on_field agents_among(const std::vector<game::target_head>& heads) {
  agents_on_field field;
  for (const game::target_head& head : heads) {
    const game::agent_view seen = game::agent_seen(*head.soldier);
    if (!seen.is_agent) continue;
    if (seen.runner)
      field.runners.push_back(head);
    else if (seen.marked_high)
      field.marked_high.push_back(head);
    else if (!seen.marked_low)
      field.unidentified.push_back(head);
    else
      field.others.push_back(head);
  }
  return field;
}

}  // namespace

std::optional<game::target_head> autoplay_bot::agent_rule_target(const std::vector<game::target_head>& heads,
                                                                 vx::vec3 eye) {
  const agents_on_field field = agents_among(heads);
  if (!field.runners.empty()) return nearest_head(field.runners, eye, false);
  if (game::hits_forbidden_yet(world_)) return std::nullopt;
  if (!field.marked_high.empty()) return nearest_head(field.marked_high, eye, false);
  // Once a shot has gone off everyone is alarmed: the fight goes on as with soldiers.
  if (shots_ > 0) return std::nullopt;
  if (field.searching()) {
    // Stays on the man being identified until his arrow shows.
    for (const game::target_head& head : field.unidentified)
      if (head.soldier == target_.get()) return head;
    return nearest_head(field.unidentified, eye, false);
  }
  if (game::level_won_by_the_target(world_)) return std::nullopt;
  return field.others.empty() ? std::nullopt : nearest_head(field.others, eye, false);
}

// The first shot alarms everyone and sends the target running: none goes off until he is found.
bool autoplay_bot::agent_rules_allow_shot(vx::game_object& person) {
  if (game::hits_forbidden_yet(world_)) return false;
  const game::agent_view seen = game::agent_seen(person);
  if (seen.runner || seen.marked_high || shots_ > 0) return true;
  return !agents_among(game::living_target_heads(world_)).searching();
}

// Keeps one finger on the look area, re-planting it before it would reach the controls.
void autoplay_bot::move_look(vx::vec2 drag) {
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

void autoplay_bot::lift_look() {
  if (!look_down_) return;
  input_.inject_touch(look_finger, vx::touch_phase::ended, look_at_);
  look_down_ = false;
}

namespace {

/// Rockets fly at about this speed; the bot holds its next rocket until the last one should have landed.
constexpr float rocket_speed = 130;
/// A vehicle counts as under the crosshair within this share of its drawn size, or this many pixels: the
/// rockets home in on what is near their path, and a moving vehicle never lets the view settle.
constexpr float vehicle_share = 0.4f;
constexpr float vehicle_pixels = 3.0f;
/// Metres within which a rocket goes at a vehicle: its seeker takes hold of what lies within 90 m of it
/// after a third of a second of flight.
constexpr float rocket_reach = 170;
/// Frames a vehicle may stay in sight with no open rocket shot before the gun takes it on instead.
constexpr int rocket_patience_frames = 60 * 10;
/// Share of each frame's measured motion taken into the smoothed velocity of a vehicle.
constexpr float velocity_smoothing = 0.1f;
/// Frames the station stays up after the last vehicle went out of sight.
constexpr uint64_t sight_memory_frames = 120;
/// Frames a vehicle must stay in sight before a rocket goes at it.
constexpr int steady_sight_frames = 20;

// The nearest vehicle still in the fight.
std::optional<game::target_vehicle> nearest_vehicle(vx::runtime& world, vx::vec3 eye) {
  std::optional<game::target_vehicle> best;
  float best_distance = std::numeric_limits<float>::max();
  for (const game::target_vehicle& v : game::living_vehicles(world)) {
    // One in sight comes before any hidden one, however near.
    const float d = (v.position - eye).length() + (v.in_sight ? 0.0f : 1e6f);
    if (d < best_distance) {
      best_distance = d;
      best = v;
    }
  }
  return best;
}

}  // namespace

// The fought vehicle's velocity, smoothed: bodies move in physics steps, so frame to frame it jumps.
void autoplay_bot::track_vehicle(const game::target_vehicle* vehicle) {
  const bool same = vehicle && vehicle->vehicle == vehicle_.get();
  if (same) {
    const vx::vec3 now = (vehicle->position - vehicle_last_) / world_.delta_time();
    vehicle_velocity_ = vehicle_velocity_ * (1 - velocity_smoothing) + now * velocity_smoothing;
  } else {
    vehicle_velocity_ = {};
    rocket_blocked_frames_ = 0;
  }
  vehicle_ = vehicle ? vehicle->vehicle : nullptr;
  if (vehicle) vehicle_last_ = vehicle->position;
}

bool autoplay_bot::station_turn() {
  const game::station_view station = game::weapon_station(world_);
  if (!station.offered) return false;
  vx::camera* cam = vx::camera::main().get();
  const std::optional<game::target_vehicle> vehicle =
      cam ? nearest_vehicle(world_, cam->transform().position()) : std::nullopt;
  if (rocket_wait_ > 0) --rocket_wait_;
  track_vehicle(vehicle ? &*vehicle : nullptr);
  const float distance = vehicle ? (vehicle->position - cam->transform().position()).length() : 0.0f;
  // A vehicle out of sight is no target: the rifle goes on with the soldiers until one shows again, and a
  // vehicle lost for a moment behind cover keeps the station up for a while. While rockets last, one is
  // fought only once a rocket can reach it; one that stays in sight without that is fought with the gun.
  const bool rocket_open = vehicle && station.rockets_left > 0 && rocket_shot_open(*vehicle, distance);
  if (vehicle && vehicle->in_sight && !rocket_open) ++rocket_blocked_frames_;
  if (rocket_open) rocket_blocked_frames_ = 0;
  const bool gun_instead = rocket_blocked_frames_ > rocket_patience_frames;
  const bool in_reach = vehicle && vehicle->in_sight && (station.rockets_left <= 0 || rocket_open || gun_instead);
  if (in_reach) last_sight_frame_ = world_.frame_count();
  sight_streak_ = in_reach ? sight_streak_ + 1 : 0;
  const bool want_station = vehicle && world_.frame_count() - last_sight_frame_ < sight_memory_frames;
  if (want_station != station.up) {
    lift_look();
    if (auto button = shown(world_, "station_button")) tap(button->center());
    if (!station.up) rifle_put_away_ = true;
    if (station.up && rifle_put_away_) {
      rifle_put_away_ = false;
      slider_step_ = 0;
      stage_ = stage::scope_button;
    }
    return true;
  }
  if (!station.up) return false;
  const bool want_rockets = station.rockets_left > 0 && !gun_instead;
  if (want_rockets != station.rockets_active) {
    if (auto button = shown(world_, "launcher_button")) tap(button->center());
    return true;
  }
  // A little above the body's centre: a rocket that comes in low meets the ground first. A rocket is sent
  // where the vehicle will be when it gets there.
  const vx::vec3 lead = want_rockets ? vehicle_velocity_ * (distance / rocket_speed) : vx::vec3{};
  const bool on_target =
      aim_at_vehicle(vehicle->position + lead + vx::vec3{0, vehicle->radius * 0.4f, 0}, vehicle->radius);
  // A rocket only once the vehicle has been in sight long enough for the aim to have caught up with it.
  const bool steady = sight_streak_ >= (want_rockets ? steady_sight_frames : 1);
  if (steady && on_target && station.ready && (!want_rockets || rocket_wait_ == 0)) {
    if (auto fire = shown(world_, "station_fire_button")) {
      tap(fire->center());
      ++shots_;
      if (want_rockets) rocket_wait_ = static_cast<int>(distance / rocket_speed * 60) + 30;
    }
  }
  return true;
}

// Whether a rocket sent now would reach `vehicle`: near enough that its seeker takes hold in time, and
// nothing catching a rocket's width on the way to where the vehicle is, or (a car) to where it will be by
// then, so the rocket that follows it does not meet the wall it drives behind.
bool autoplay_bot::rocket_shot_open(const game::target_vehicle& vehicle, float distance) const {
  if (!vehicle.in_sight || !vehicle.clear_for_rocket || distance > rocket_reach) return false;
  if (vehicle.flies) return true;
  const vx::vec3 ahead = vehicle.position + vehicle_velocity_ * (distance / rocket_speed);
  return game::rocket_path_clear(*vehicle.vehicle, ahead, false);
}

bool autoplay_bot::aim_at_vehicle(const vx::vec3& centre, float radius) {
  vx::camera* cam = vx::camera::main().get();
  const float turn_per_pixel = game::degrees_per_drag_pixel(world_);
  if (!cam || turn_per_pixel <= 0) return false;
  const vx::viewport_rect view = cam->pixel_rect();
  const float w = view.width, h = view.height;
  const vx::vec3 p = cam->world_to_screen_point(centre);
  vx::vec2 error{p.x - (view.x + w / 2), p.y - (view.y + h / 2)};
  // Behind: turn round toward the side it is on, so a look limit on the other side does not hold the view.
  if (p.z <= 0) error = {cam->transform().inverse_transform_point(centre).x >= 0 ? w : -w, 0};
  const float degrees_per_pixel = cam->field_of_view / h;
  vx::vec2 drag = error * (degrees_per_pixel / turn_per_pixel * aim_gain);
  drag.x = std::clamp(drag.x, -max_drag, max_drag);
  drag.y = std::clamp(drag.y, -max_drag, max_drag);
  move_look(drag);
  const float drawn = p.z > 0 ? radius / (p.z * std::tan(cam->field_of_view * 3.14159265f / 360)) * h / 2 : 0;
  last_error_ = error;
  return p.z > 0 && error.length() < std::max(vehicle_pixels, vehicle_share * drawn);
}

autoplay_outcome play_mission(session& run, int frame_limit, const std::function<bool()>& keep_going) {
  autoplay_bot bot(run.world());
  for (int n = 0; n < frame_limit && !bot.mission_over(); ++n) {
    bot.act();
    run.step();
    if (keep_going && !keep_going()) break;
  }
  return bot.outcome();
}

namespace {

/// Frames the bot waits for the result panel's Next and then for the next mission to start.
constexpr int next_level_frame_limit = 60 * 30;

// Answers the success panel with its Next button, as a player does, and waits until the next level's
// mission runs. False when no Next showed or the next mission never started.
bool press_next(session& run, const std::function<bool()>& keep_going) {
  vx::input_system& input = run.world().service<vx::input_system>();
  const int next_level = game::current_level() + 1;
  bool pressed = false;
  for (int n = 0; n < next_level_frame_limit; ++n) {
    if (!pressed) {
      if (auto next = shown(run.world(), "next_button")) {
        input.inject_touch(button_finger, vx::touch_phase::began, next->center());
        run.step();
        input.inject_touch(button_finger, vx::touch_phase::ended, next->center());
        pressed = true;
      }
    } else if (game::current_level() == next_level &&
               game::mission_state(run.world()) == game::mission_outcome::playing) {
      return true;
    }
    run.step();
    if (keep_going && !keep_going()) return false;
  }
  vx::log_error(pressed ? "bot: level " + std::to_string(next_level) + " did not start after Next was pressed"
                        : std::string("bot: the result panel showed no Next button to go on with"));
  return false;
}

}  // namespace

std::vector<autoplay_outcome> play_levels(session& run, int last_level, int frame_limit,
                                          const std::function<bool()>& keep_going) {
  std::vector<autoplay_outcome> played;
  for (;;) {
    autoplay_bot bot(run.world());
    bool going = true;
    for (int n = 0; going && n < frame_limit && !bot.mission_over(); ++n) {
      bot.act();
      run.step();
      going = !keep_going || keep_going();
    }
    played.push_back(bot.outcome());
    bot.release();
    const bool won = played.back().result == "won";
    if (!going || !won || game::current_level() >= last_level || !press_next(run, keep_going)) return played;
  }
}

int autoplay_frame_limit(const options& opts) { return opts.frames_given ? opts.frames : autoplay_default_frames; }

nlohmann::json to_json(const autoplay_outcome& o) {
  return {{"level", o.level},
          {"result", o.result},
          {"kills", o.kills},
          {"head_shots", o.head_shots},
          {"shots_fired", o.shots_fired},
          {"frames", o.frames},
          {"game_seconds", o.game_seconds},
          {"reward", o.reward},
          {"total_coins", o.total_coins},
          {"levels_unlocked", o.levels_unlocked},
          {"health", o.health},
          {"vehicles_destroyed", o.vehicles_destroyed},
          {"rockets_used", o.rockets_used},
          {"air_strikes_used", o.air_strikes_used},
          {"medic_kits_used", o.medic_kits_used},
          {"health_lost", o.health_lost}};
}

}  // namespace app
