/*
 * Runs a gun from trigger to reload. A shot casts a ray through the middle of the screen, sorts
 * what it hit into barrel, cover, enemy or miss, and then puts the gun into a small state machine
 * that the frame update steps through cooldown, bolt and reload. `AmmoIn` is what can be fired
 * now, `Clip` is what refills it, and `AmmoPack` is what refills `Clip`. Zooming is a shared flag
 * that drives the scope overlay, the cameras and the sensitivity and sway handed to the camera
 * rig. Animation clip progress, not a timer, ends the bolt and reload states.
 */
#include "game/weapons/Gun.h"

#include <algorithm>
#include <cmath>

#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/math/scalar.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/screen.h"
#include "game/mission/GameManager.h"
#include "game/profile/game_data.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/bullet_manager.h"
#include "game/weapons/golden_effect_controller.h"

namespace game {

namespace {

/// The animator bool that raises the scope to the eye, and the state it ends in.
const vx::name aim_parameter{"aim"};
const vx::name scope_state{"scope"};

/// Normalized clip time past which a fire, bolt or reload clip counts as played.
constexpr float clip_done = 0.9f;
/// Zoom slider value from which the tutorial's zoom step counts as done.
constexpr float tutorial_zoom_value = 0.6f;
/// The tutorial steps the rifle reports to.
constexpr int tut_set_zoom = 3;
constexpr int tut_aim_and_shoot = 4;

// Read afresh on each call, so a step completed elsewhere counts at once.
int tutorial_step() { return vx::player_prefs::current().get_int(keys::tut); }

bool is_enemy(const vx::game_object& o) { return o.compare_tag(tags::Enemy) || o.compare_tag(tags::enemy_soldier); }

}  // namespace

void Gun::describe(vx::type_builder<Gun>& t) {
  t.field<&Gun::is_machine_gun>("is_machine_gun")
      .field<&Gun::is_rocket_launcher>("is_rocket_launcher")
      .field<&Gun::Active>("Active")
      .field<&Gun::Bullets>("Bullets")
      .field<&Gun::LifeTimeBullet>("LifeTimeBullet")
      .field<&Gun::Shell>("Shell")
      .field<&Gun::ShellSpawn>("ShellSpawn")
      .field<&Gun::NormalCamera>("NormalCamera")
      .field<&Gun::FireRate>("FireRate")
      .field<&Gun::KickPower>("KickPower")
      .field<&Gun::ZoomFOVLists>("ZoomFOVLists")
      .field<&Gun::CooldownTime>("CooldownTime")
      .field<&Gun::BoltTime>("BoltTime")
      .field<&Gun::SoundGunFire>("SoundGunFire")
      .field<&Gun::SoundBoltStart>("SoundBoltStart")
      .field<&Gun::SoundBoltEnd>("SoundBoltEnd")
      .field<&Gun::SoundReloadStart>("SoundReloadStart")
      .field<&Gun::MouseSensitive>("MouseSensitive")
      .field<&Gun::SemiAuto>("SemiAuto")
      .field<&Gun::InfinityAmmo>("InfinityAmmo")
      .field<&Gun::Clip>("Clip")
      .field<&Gun::ClipSize>("ClipSize")
      .field<&Gun::AmmoIn>("AmmoIn")
      .field<&Gun::AmmoPack>("AmmoPack")
      .field<&Gun::fovTemp>("fovTemp")
      .field<&Gun::ShootPose>("ShootPose")
      .field<&Gun::ReloadPose>("ReloadPose")
      .field<&Gun::BoltPose>("BoltPose")
      .field<&Gun::FPSmotor>("FPSmotor")
      .field<&Gun::zoom_panel>("zoom_panel")
      .field<&Gun::non_zoom_panel>("non_zoom_panel")
      .field<&Gun::golden_bullet_pos>("golden_bullet_pos")
      .field<&Gun::golden_bullet_obj>("golden_bullet_obj")
      .field<&Gun::zoom_slider>("zoom_slider")
      .field<&Gun::clip_size_panel>("clip_size_panel")
      .field<&Gun::head_shot_obj>("head_shot_obj")
      .field<&Gun::ingame_music>("ingame_music")
      .field<&Gun::gun_damage>("gun_damage")
      .field<&Gun::scope_cam_to_zoom>("scope_cam_to_zoom")
      .message<&Gun::Shoot>(msg::Shoot.str())
      .message<&Gun::Zoom>(msg::Zoom.str())
      .message<&Gun::Reload>(msg::Reload.str())
      .message<&Gun::ZoomDelta>(msg::ZoomDelta.str())
      .message<&Gun::SetActive>(msg::SetActive.str())
      .message<&Gun::scope_cam>(msg::scope_cam.str())
      .message<&Gun::fov_radial_slider_value>(msg::fov_radial_slider_value.str())
      .message<&Gun::alarm_enemies>(msg::alarm_enemies.str())
      .message<&Gun::bullet_fired>(msg::bullet_fired.str())
      .message<&Gun::go_for_bolt>(msg::go_for_bolt.str());
}

// ---------------------------------------------------------------- life cycle

void Gun::awake() {
  // The rest pose must be captured before `fixed_update()` starts to move the model, since bob and
  // lag are measured from it.
  rotationTemp = transform().local_rotation();
  positionTemp = transform().local_position();
  anim_ = object().get_component<vx::animation>();
}

void Gun::start() {
  flag_alarmed = false;
  IndexZoom = 0;
  Zooming = false;
  if (clips()) clips()->animate_when_off_screen = true;

  // The gun and the rig share a root object, so the search starts there and not at the gun.
  FPSmotor = transform().root().object().get_component_in_children<FPSController>();
  if (zoom_panel) zoom_panel->set_active(false);
  audiosource = object().get_component<vx::audio_source>();
  // The unzoomed view to which `update_field_of_view()` eases back and which `SetActive()`
  // restores.
  if (NormalCamera) fovTemp = NormalCamera->field_of_view;

  const game_data& data = game_data::Instance();
  int bullets = data.ist_clip_size;
  // A semi-automatic gun with endless ammunition gets a far larger magazine: a clip size of 5
  // gives 5 * 5 + 40 = 65.
  if (SemiAuto && InfinityAmmo) bullets = 5 * data.ist_clip_size + 40;
  clip_size_bullets = ClipSize = AmmoIn = Clip = bullets;
  // A launcher starts with one rocket loaded, none in `Clip` and four spare. After the first shot
  // the reload moves one spare into `Clip`, leaving three, and the bolt cycle then loads it.
  if (is_rocket_launcher) {
    clip_size_bullets = 1;
    Clip = 0;
    ClipSize = 1;
    AmmoIn = 1;
    AmmoPack = 4;
  }

  // Measured once, here; every shot aims through this point.
  screen_width_mid = static_cast<float>(vx::screen::width() / 2);
  screen_height_mid = static_cast<float>(vx::screen::height() / 2);
  // The range the zoom slider covers in degrees: a `zoom` of 3 gives 24, so the full slider
  // narrows the scope from 35 to 11.
  zoom_threshold = 3.0f * static_cast<float>(data.zoom) + 15.0f;

  if (is_machine_gun) {
    rot = object().get_component_in_children<rotate>();
    gun_assign_speed = 500;
  }
  anim_controller = object().get_component<vx::animator>();
  if (scope_cam_to_zoom) scope_cam_to_zoom->orthographic = true;
  // Until this has run, `on_enable()` finds no HUD and sends no rocket count.
  if (vx::game_object* hud = world().find_with_tag(tags::ingamegui)) gui_script = hud->get_component<InGameGUI>();
}

void Gun::on_enable() {
  if (is_rocket_launcher && gui_script)
    world().send_message(gui_script->object(), msg::update_rocket_value, AmmoPack,
                         vx::send_mode::dont_require_receiver);
}

void Gun::update() {
  // `Shoot()` clears `can_bolt`, which arms this test for the next fire clip. For guns that
  // `go_for_bolt()` turns away the flag then stays set, so the call is not repeated.
  if (clips() && clip_time(ShootPose) > clip_done && !can_bolt) {
    can_bolt = true;
    go_for_bolt();
  }
  // The kill camera is only seen while the opaque overlay is down; the golden bullet hands it back.
  if (Zooming && !golden_effect_controller::is_golden_bullet) show_overlay_when_raised();
  if (!clips() || !Active) return;
  if (is_machine_gun) spin_barrel();
  // The state goes first because a reload request may end the zoom; the rig and the field of view
  // then see the new value in the same frame.
  step_state();
  feed_rig();
  update_field_of_view();
  // The sound slows with the game but not below half pitch: a time scale of 0.2 plays at 0.5.
  if (audiosource) audiosource->pitch = std::max(world().time_scale(), 0.5f);
}

// Makes the model lag behind fast turns and bob a little, so it reads as held in hands.
void Gun::fixed_update() {
  if (!FPSmotor || !Active) return;
  FPSController& rig = *FPSmotor;
  const float speed = rig.motor ? rig.motor->velocity().length() : 0.0f;
  // Half the real speed, capped at 10, so the stronger bob starts above a speed of 4 and the
  // weaker one at 2.
  const float s = vx::clamp(speed * 0.5f, 0.0f, 10.0f);
  float f = 0, a = 0.05f;
  if (s > 2) {
    f = 1.4f;
    a = 0.2f;
  } else if (s >= 1) {
    f = 1;
    a = 0.1f;
  }
  const float t = world().time();
  const float step = world().clock().fixed_delta_time();
  const vx::vec3 rest = positionTemp + vx::vec3{a * std::sin(f * 5 * t) * 0.2f, a * std::cos(f * 10 * t) * 0.3f, 0};
  transform().set_local_position(vx::lerp(transform().local_position(), rest, 4 * step));
  const vx::vec3 base = vx::euler_angles(rotationTemp);
  // The rig's turn of the last frame is added to the rest angles, and sideways movement rolls the
  // model by 7 degrees per unit. The slow slerp below turns these jumps into a soft lag.
  const vx::quat lagged =
      vx::quat::euler(base.x + rig.rotationDif.x, base.y + rig.rotationDif.y, base.z + 7 * rig.direction.x);
  transform().set_local_rotation(vx::slerp(transform().local_rotation(), lagged, 3 * step));
}

// ---------------------------------------------------------------- operations

bool Gun::ready_to_shoot() const {
  // The wait counts from the last shot. Any state other than `ready` blocks fire, so a running
  // cooldown, bolt cycle or reload has to finish first.
  return Active && world().time() > timefire + FireRate && gunState == ready && AmmoIn > 0;
}

// Does nothing unless the gun is ready. The hit is resolved before the ammunition is counted, and
// the new state takes effect in the next `step_state()`.
void Gun::Shoot() {
  if (!ready_to_shoot()) return;
  if (FPSmotor) FPSmotor->stunY = KickPower;
  play_sound(SoundGunFire);

  vx::raycast_hit hit;
  bool hit_something = false;
  // With no camera to aim through, the shot counts as hitting nothing and only shows a tracer.
  if (vx::camera* aim = aiming_camera()) {
    const vx::ray r = aim->screen_point_to_ray({screen_width_mid, screen_height_mid, 0});
    hit_something = vx::physics::raycast(r.origin, r.direction, shot_range, vx::layers::all_except(ignored_layer), hit);
  }
  if (hit_something && hit.object)
    classify(hit);
  else
    spawn_tracer();

  if (is_machine_gun) {
    if (rot) rot->speed = gun_assign_speed * lerper;
    // At a frame of 0.02 s the step is 50 * 0.02 = 1, so a single shot brings the barrel factor to
    // full.
    lerper = vx::move_towards(lerper, 1, 50 * world().delta_time());
  }

  // Lets the coming bolt cycle throw out one shell again.
  boltout = false;
  if (clips()) {
    // Stopping first lets a quick second shot play the fire clip anew rather than carry on with
    // the old one.
    clips()->stop();
    if (has_clip(ShootPose)) clips()->play(ShootPose);
  }
  timefire = cooldowntime = world().time();
  can_bolt = false;

  // A semi-automatic gun stays `ready`, keeps `AmmoIn` full and counts down `Clip`. With `Clip` at
  // 2, two shots bring it to 0 and the third still fires, then asks for a reload.
  if (SemiAuto) {
    eject_shell();
    if (Clip <= 0) {
      gunState = reload_requested;
    } else {
      AmmoIn = clip_size_bullets;
      bullet_fired();
      Clip -= 1;
    }
  } else {
    // Other guns use up the loaded round; once the cooldown ends, `step_ready()` sees the empty
    // chamber and starts the bolt or a reload.
    gunState = cooling_down;
    AmmoIn -= 1;
  }
  bullet_fired();
}

// Lowering the scope swaps the panels at once, but raising it leaves them to
// `show_overlay_when_raised()`.
void Gun::Zoom() {
  Zooming = !Zooming;
  if (anim_controller) anim_controller->set_bool(aim_parameter, Zooming);
  if (Zooming) {
    // Field of view has an effect only on a perspective camera, so the scope camera must leave
    // orthographic mode before it can zoom.
    if (scope_cam_to_zoom) scope_cam_to_zoom->orthographic = false;
    return;
  }
  if (zoom_panel) zoom_panel->set_active(false);
  if (non_zoom_panel) non_zoom_panel->set_active(true);
  if (scope_cam_to_zoom) scope_cam_to_zoom->orthographic = true;
}

// Ignored outside `ready`, so a press cannot cut off a bolt cycle or restart a running reload.
void Gun::Reload() {
  if (gunState == ready) gunState = reload_requested;
}

// Only the sign matters: above 0 goes one step up, 0 or less one step down. With an empty list
// `last` is -1, so the index never rises.
void Gun::ZoomDelta(int plus) {
  if (!Active) return;
  const int last = static_cast<int>(ZoomFOVLists.size()) - 1;
  if (plus > 0) {
    if (IndexZoom < last) ++IndexZoom;
  } else if (IndexZoom > 0) {
    --IndexZoom;
  }
}

void Gun::SetActive(bool value) {
  Active = value;
  object().set_active(value);
  Zooming = false;
  if (zoom_panel) zoom_panel->set_active(false);
  IndexZoom = 0;
  // Set outright, because `update()` eases the view back only while the gun is active.
  if (NormalCamera) NormalCamera->field_of_view = fovTemp;
}

// A null object keeps the current scope camera; an object without a camera component leaves the
// gun with none.
void Gun::scope_cam(vx::ref<vx::game_object> cam) {
  if (cam) scope_cam_to_zoom = cam->get_component<vx::camera>();
}

void Gun::fov_radial_slider_value(float value) { value_radial_slider = value; }

void Gun::alarm_enemies() {
  send_to_all_tagged(tags::enemy_soldier, msg::start_shooting);
  send_to_all_tagged(tags::Enemy, msg::start_shooting);
  if (ingame_music) world().send_message(*ingame_music, msg::change_music, 2);
}

// Reports `AmmoIn`, so call it after that count has changed.
void Gun::bullet_fired() {
  if (clip_size_panel)
    world().send_message(*clip_size_panel, msg::set_bullet_active, AmmoIn, vx::send_mode::dont_require_receiver);
}

// Plays the bolt clip after a shot without touching the gun state; the cycle that loads a round
// belongs to `step_ready()` and `step_bolt()`.
void Gun::go_for_bolt() {
  if (SemiAuto || !InfinityAmmo) return;
  // With nothing left in the chamber, `step_ready()` starts this clip itself, rewound.
  if (AmmoIn > 0) fade_to(BoltPose, 0.5f);
  can_bolt = false;
}

float Gun::zoom_factor() const {
  if (ZoomFOVLists.empty()) return 0;
  // The zoom-step buttons allow steps beyond a short list; such a step reads the last entry.
  const int last = static_cast<int>(ZoomFOVLists.size()) - 1;
  return ZoomFOVLists[static_cast<size_t>(std::clamp(IndexZoom, 0, last))];
}

// The first level ignores the slider. Elsewhere, a threshold of 24 gives 35 at slider 0 and 23 at
// one half; a threshold of 33 would reach 2 at the full slider, which is lifted to 3.
float Gun::scope_field_of_view(float slider_value) const {
  if (GameManager::level_no == 1) return 20;
  const float fov = 35 - slider_value * zoom_threshold;
  return fov <= 2 ? 3 : fov;
}

// ---------------------------------------------------------------- per frame

void Gun::step_state() {
  // One state is handled per frame, so a change made here is acted on in the next frame.
  switch (gunState) {
    case ready: step_ready(); break;
    case cooling_down:
      if (world().time() >= cooldowntime + CooldownTime) gunState = ready;
      break;
    case cycling_bolt: step_bolt(); break;
    case reload_requested: step_reload_request(); break;
    case reloading: step_reloading(); break;
    default: break;
  }
}

void Gun::step_ready() {
  fade_to(ShootPose, 1);
  if (AmmoIn > 0) return;
  // With nothing left to load, a bolt cycle would be pointless, so the gun goes straight to the
  // reload request.
  if (Clip <= 0) {
    gunState = reload_requested;
    return;
  }
  fade_to(BoltPose, 0.5f, true);
  gunState = cycling_bolt;
  if (FPSmotor && Zooming) {
    // While zoomed, opening the bolt rolls the view by 20 degrees with a slight kick;
    // `step_bolt()` answers with a small roll the other way.
    FPSmotor->localCameraRotationOffset = {0, 0, 20};
    FPSmotor->stunY = 0.2f;
  }
  play_sound(SoundBoltStart);
  // The round leaves `Clip` when the cycle starts and reaches `AmmoIn` only when it ends, so the
  // gun cannot fire in between.
  Clip -= 1;
}

void Gun::step_bolt() {
  // A model without a bolt clip would never finish the cycle; it counts as cycled at once.
  const float progress = has_clip(BoltPose) ? clip_time(BoltPose) : 1.0f;
  // `boltout` limits this to one shell per cycle, as the progress stays past `BoltTime` for many
  // frames. `BoltTime` has to lie below `clip_done`, or the cycle may end before the shell is
  // thrown.
  if (progress > BoltTime && Shell && ShellSpawn && !boltout) {
    eject_shell();
    boltout = true;
    if (FPSmotor && Zooming) {
      FPSmotor->localCameraRotationOffset = {0, 0, -5};
      FPSmotor->stunY = 0.1f;
    }
  }
  if (progress > clip_done) {
    gunState = ready;
    AmmoIn = clip_size_bullets;
    bullet_fired();
    play_sound(SoundBoltEnd);
  }
}

void Gun::step_reload_request() {
  // Goes through `Zoom()` so that the animator, the panels and the scope camera are all lowered
  // together.
  if (Zooming) Zoom();
  // Without a reload clip or spare ammunition the gun waits in this state and cannot fire. This
  // holds for endless ammunition too: `AmmoPack` must be above 0 even though it is not used up.
  if (!has_clip(ReloadPose) || AmmoPack <= 0) return;
  fade_to(ReloadPose, 1, true);
  gunState = reloading;
  Zooming = false;
  play_sound(SoundReloadStart);
}

void Gun::step_reloading() {
  if (!has_clip(ReloadPose) || clip_time(ReloadPose) < clip_done) return;
  // Only `Clip` is filled below. If `AmmoIn` is empty, the next `step_ready()` runs a bolt cycle
  // to load it.
  gunState = ready;
  if (InfinityAmmo) {
    Clip = ClipSize;
    return;
  }
  // `AmmoPack` counts single rounds. With 7 left and a `ClipSize` of 5, this reload gives 5 and
  // leaves 2; the next gives 2 and leaves 0. `Clip` must be set first, from the count before the
  // deduction.
  Clip = std::min(AmmoPack, ClipSize);
  AmmoPack = AmmoPack < ClipSize ? 0 : AmmoPack - ClipSize;
  if (is_rocket_launcher)
    if (vx::game_object* hud = world().find_with_tag(tags::ingamegui))
      world().send_message(*hud, msg::update_rocket_value, AmmoPack, vx::send_mode::dont_require_receiver);
}

// The overlay waits for the raise-to-eye animation, so the view does not jump into the scope.
void Gun::show_overlay_when_raised() {
  if (!anim_controller || is_machine_gun) return;
  const vx::animator_state_info state = anim_controller->current_state();
  // Both tests are needed: the animator must have reached the scope state and have played most of
  // it.
  if (!state.is_name(scope_state) || state.normalized_time < clip_done) return;
  if (non_zoom_panel) non_zoom_panel->set_active(false);
  if (zoom_panel) zoom_panel->set_active(true);
}

void Gun::spin_barrel() {
  if (rot) rot->speed = vx::lerp(0.0f, gun_assign_speed, lerper);
  // The barrel reaches full speed almost at once while the key is held, and takes a full second to
  // run down after release.
  const float dt = world().delta_time();
  if (vx::input::get_key(vx::key::f))
    lerper = vx::move_towards(lerper, 1, 50 * dt);
  else
    lerper = vx::move_towards(lerper, 0, dt);
}

void Gun::feed_rig() {
  if (!FPSmotor) return;
  // The zoomed value is worked out later in the frame, by `update_field_of_view()`, so the rig
  // gets the one from the frame before.
  const float mult = Zooming ? MouseSensitiveZoom : MouseSensitive;
  FPSmotor->sensitivityXMult = mult;
  FPSmotor->sensitivityYMult = mult;
  FPSmotor->Noise = Zooming;
}

void Gun::update_field_of_view() {
  if (!Zooming) {
    // Covers a tenth of the gap each frame: from 20 toward 60 the first step gives 24.
    if (NormalCamera) NormalCamera->field_of_view += (fovTemp - NormalCamera->field_of_view) / 10;
    return;
  }
  // An empty list keeps the last scope settings.
  if (ZoomFOVLists.empty()) return;
  // The look slows with the zoom entry: an entry of 10 and a sensitivity of 1 give 0.16.
  MouseSensitiveZoom = zoom_factor() * MouseSensitive * 0.16f / 10;
  const float v = zoom_slider ? zoom_slider->value() : 0.0f;
  // Sent again each frame until the stored tutorial step moves on from 3.
  if (v >= tutorial_zoom_value && tutorial_step() == tut_set_zoom) send_to_tagged(tags::tutorial, msg::shoot_tut);
  if (scope_cam_to_zoom) scope_cam_to_zoom->field_of_view = scope_field_of_view(v);
}

// ---------------------------------------------------------------- the shot

vx::camera* Gun::aiming_camera() const {
  // The main camera is asked for at each shot, so the ray follows whichever camera holds that role
  // at the time.
  if (vx::ref<vx::camera> main = vx::camera::main()) return main.get();
  return NormalCamera.get();
}

// The order of the tests matters: a head hit is first traced to its root object, and the tests
// after it judge that root. Cover and barrels are settled before enemies.
void Gun::classify(const vx::raycast_hit& hit) {
  // During this tutorial step a hit on anything completes it, even one counted as a miss below.
  if (tutorial_step() == tut_aim_and_shoot) send_to_tagged(tags::tutorial, msg::complete_tut);
  vx::game_object* obj = hit.object;
  const vx::vec3 point = hit.point;

  if (obj->compare_tag(tags::head)) {
    GameManager::head_shot_count += 1;
    if (head_shot_obj) {
      head_shot_obj->set_active(true);
      send_to_tagged(tags::interactive_sound, msg::play_head_shot);
    } else {
      vx::log_warning("head shot blip is missing");
    }
    // From here on the whole figure is judged, since the head part carries its own tag and not the
    // enemy's.
    obj = &obj->transform().root().object();
    cons_bullet_miss = 0;
  }

  if (obj->compare_tag(tags::barrel)) {
    // A barrel hit is no miss: the barrel goes off and the blast does the damage.
    world().send_message(*obj, msg::explode_barrel);
    cons_bullet_miss = 0;
  } else if (obj->compare_tag(tags::blocker)) {
    count_miss();
  } else if (is_enemy(*obj) && bullet_manager::mInstance().should_golden_bullet(obj->self()) &&
             golden_shot(*obj, point)) {
    // Reached only if the golden bullet was really launched; when `golden_shot()` returns false,
    // the enemy falls through to the ordinary hit below.
    cons_bullet_miss = 0;
  } else if (!is_enemy(*obj)) {
    count_miss();
  } else {
    hit_enemy(*obj);
  }
}

void Gun::hit_enemy(vx::game_object& obj) {
  // Below level 100 each hit deals a flat 100; from level 100 on the gun's own damage counts.
  const float damage = GameManager::level_no < 100 ? 100.0f : gun_damage;
  world().send_message(obj.transform().root().object(), msg::damage_is, damage);
  // The first ordinary hit on an enemy raises the alarm, and later hits do not repeat it.
  if (!flag_alarmed) {
    flag_alarmed = true;
    alarm_enemies();
  }
  cons_bullet_miss = 0;
}

// The last soldier's shot is resolved by the golden bullet, which brings the damage when it arrives.
bool Gun::golden_shot(vx::game_object& obj, vx::vec3 point) {
  // Without a template nothing could deliver the damage, and the last soldier would be unkillable.
  if (!golden_bullet_obj) return false;
  send_to_all_tagged(tags::enemy_soldier, msg::golden_shot_stop_navmesh_agent);
  // Starts from the gun itself when no launch point is set.
  const vx::vec3 at = golden_bullet_pos ? golden_bullet_pos->position() : transform().position();
  const vx::ref<vx::game_object> target = obj.self();
  vx::game_object& bullet = vx::instantiate(world(), golden_bullet_obj, at, vx::quat::identity());
  world().send_message(bullet, msg::set_final_target, point);
  world().send_message(bullet, msg::set_final_gb, target);
  return true;
}

// Two misses in a row once the enemy knows where the sniper is cost the bolt-action sniper health.
void Gun::count_miss() {
  cons_bullet_miss += 1;
  // Misses before the alarm may run past 2, but the hit that raises the alarm resets the count, so
  // the pair is counted afresh from there.
  if (cons_bullet_miss != 2 || !flag_alarmed) return;
  cons_bullet_miss = 0;
  // The count is already cleared, so guns of other kinds also start a new pair, without the
  // penalty. It is 12 below level 8 and 6 from there on.
  if (!is_bolt_action()) return;
  // The player's health may be absent from the rig; the miss still counts, nobody is hurt and nothing is wrong.
  if (vx::game_object* player = world().find_with_tag(tags::Player))
    world().send_message(*player, msg::make_damage, GameManager::level_no < 8 ? 12.0f : 6.0f,
                         vx::send_mode::dont_require_receiver);
}

void Gun::spawn_tracer() {
  if (!Bullets || !NormalCamera) return;
  const vx::camera& view = *NormalCamera;
  const vx::vec3 at = view.screen_to_world_point({0, 0, view.near_clip});
  vx::game_object& tracer = vx::instantiate(world(), Bullets, at, view.transform().rotation());
  tracer.transform().set_rotation(vx::quat::look_rotation(view.transform().forward()));
  // Each tracer is removed after its lifetime, so missed shots do not fill the scene.
  world().destroy(tracer, LifeTimeBullet);
}

void Gun::eject_shell() {
  if (!Shell || !ShellSpawn) return;
  const vx::transform& spawn = *ShellSpawn;
  vx::game_object& shell = vx::instantiate(world(), Shell, spawn.position(), spawn.rotation());
  if (auto* body = shell.get_component<vx::rigid_body>()) {
    // The push follows the spawn point's right axis, so turning that object changes where the
    // shells fly.
    body->add_force(spawn.right() * 2);
    vx::random_source& r = vx::rng();
    const vx::quat tumble = vx::quat::euler(r.range(0.0f, 360.0f), r.range(0.0f, 360.0f), r.range(0.0f, 360.0f));
    body->add_torque(vx::euler_angles(tumble) * 10);
  }
  world().destroy(shell, 5);
}

// ---------------------------------------------------------------- helpers

bool Gun::has_clip(const std::string& clip_name) const { return clips() && clips()->has_clip(clip_name); }

// A missing clip reads as 0 and so never counts as played; callers that must not wait for it have
// to check `has_clip()` first.
float Gun::clip_time(const std::string& clip_name) const {
  return has_clip(clip_name) ? clips()->normalized_time(clip_name) : 0.0f;
}

// The bolt and reload steps pass `rewind` because they end on clip progress: a clip still resting
// at its end would finish the new cycle at once.
void Gun::fade_to(const std::string& clip_name, float fade_length, bool rewind) {
  if (!has_clip(clip_name)) return;
  // Clips hold their last frame, so a cycle that starts again must start from the clip's beginning.
  if (rewind) clips()->stop(clip_name);
  clips()->cross_fade(clip_name, fade_length);
}

void Gun::play_sound(const vx::asset_ref<vx::audio_clip>& sound) {
  if (audiosource && sound) audiosource->play_one_shot(sound);
}

void Gun::send_to_tagged(vx::name tag, vx::name message) {
  if (vx::game_object* target = world().find_with_tag(tag)) world().send_message(*target, message);
}

void Gun::send_to_all_tagged(vx::name tag, vx::name message) {
  // Handles: a receiver may retag or remove soldiers while the list is walked.
  std::vector<vx::ref<vx::game_object>> targets;
  // The list is complete before the first message goes out, and each handle is checked again just
  // before its own message.
  for (vx::game_object* o : world().find_all_with_tag(tag)) targets.emplace_back(o);
  for (const auto& o : targets)
    if (vx::game_object* live = o.get()) world().send_message(*live, message, {}, vx::send_mode::dont_require_receiver);
}

VX_REGISTER_COMPONENT(Gun)

}  // namespace game
