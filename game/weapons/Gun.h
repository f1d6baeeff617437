// One weapon model of the player: its magazine, the hit-scan shot through the screen centre and what the
// shot hit, the alarm and the miss penalty, the golden shot at the last soldier, the bolt and reload
// cycle, the scope (overlay, field of view, zoomed sensitivity) and the sway of the model. Flags turn the
// same component into the semi-automatic rifle, the machine gun and the rocket launcher.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/prefab.h"
#include "engine/core/reflect.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_slider.h"
#include "game/mission/InGameGUI.h"
#include "game/weapons/FPSController.h"
#include "game/weapons/rotate.h"

namespace game {

/// On each weapon model (tagged "gun") below the player; `GunHanddle` activates one and forwards the
/// controls to it.
class Gun : public vx::behaviour {
  VX_COMPONENT(Gun)

 public:
  /// Ray length of a shot.
  static constexpr float shot_range = 1500;
  /// The physics layer shots pass through (the player's own colliders).
  static constexpr int ignored_layer = 8;

  /// The states of `gunState`.
  enum state : int { ready = 0, cooling_down = 1, cycling_bolt = 2, reload_requested = 3, reloading = 4 };

  // ---- shared by all guns
  /// Current zoom step, an index into `ZoomFOVLists`; 0 at start and whenever a gun is (de)activated.
  static inline int IndexZoom = 0;
  /// The player is looking through the scope.
  static inline bool Zooming = false;
  /// The enemies were alarmed by a rifle hit; reset at gun start-up.
  static inline bool flag_alarmed = false;

  // ---- editor data
  /// Machine-gun variant: spinning barrel, no scope overlay.
  bool is_machine_gun = false;
  /// Rocket-launcher variant: one rocket per load, rocket count reported to the HUD.
  bool is_rocket_launcher = false;
  /// Fire, zoom steps and the per-frame work run only while set.
  bool Active = true;
  /// Tracer spawned when a shot hits nothing (optional).
  vx::asset_ref<vx::prefab> Bullets;
  /// Seconds before a tracer is removed.
  float LifeTimeBullet = 5;
  /// Ejected cartridge case (optional).
  vx::asset_ref<vx::prefab> Shell;
  /// Where cases are ejected (optional).
  vx::ref<vx::transform> ShellSpawn;
  /// The player's view camera when not zoomed; `GunHanddle` sets it at start.
  vx::ref<vx::camera> NormalCamera;
  /// Minimum seconds between shots.
  float FireRate = 0.2f;
  /// Pitch kick given to the rig per shot.
  float KickPower = 10;
  /// Per zoom step, a factor for the look sensitivity while zoomed.
  std::vector<float> ZoomFOVLists;
  /// Seconds of cool-down after a shot of a gun that is not semi-automatic.
  float CooldownTime = 0.8f;
  /// Normalized time of the bolt clip at which the case is ejected.
  float BoltTime = 0.35f;
  /// One-shot sounds of firing, start and end of the bolt cycle, start of a reload (optional).
  vx::asset_ref<vx::audio_clip> SoundGunFire;
  vx::asset_ref<vx::audio_clip> SoundBoltStart;
  vx::asset_ref<vx::audio_clip> SoundBoltEnd;
  vx::asset_ref<vx::audio_clip> SoundReloadStart;
  /// Look-sensitivity multiplier while not zoomed.
  float MouseSensitive = 1;
  /// Every shot takes one bullet from `Clip`; no cool-down state.
  bool SemiAuto = false;
  /// Reloads never consume `AmmoPack`.
  bool InfinityAmmo = true;
  /// Bullets (semi-automatic) or magazines (others) left before a reload.
  int Clip = 30;
  /// What a reload refills `Clip` to.
  int ClipSize = 30;
  /// Bullets in the magazine ready to fire.
  int AmmoIn = 1;
  /// Reserve used by reloads without `InfinityAmmo`; the launcher's rocket count.
  int AmmoPack = 90;
  /// The normal view camera's field of view at start-up.
  float fovTemp = 60;
  /// Names of the fire, reload and bolt clips of the model's animation.
  std::string ShootPose = "Shoot";
  std::string ReloadPose = "Reload";
  std::string BoltPose = "Bolt";
  /// The rig (found at start among the descendants of the model's root).
  vx::ref<FPSController> FPSmotor;
  /// Scope overlay.
  vx::ref<vx::game_object> zoom_panel;
  /// UI shown while not looking through the scope.
  vx::ref<vx::game_object> non_zoom_panel;
  /// Where the golden bullet is spawned.
  vx::ref<vx::transform> golden_bullet_pos;
  /// The golden bullet template.
  vx::asset_ref<vx::prefab> golden_bullet_obj;
  /// The zoom slider of the controls; its value 0..1 sets the scope's field of view.
  vx::ref<vx::ui_slider> zoom_slider;
  /// Carries the HUD's magazine display (`clip_size_manager`).
  vx::ref<vx::game_object> clip_size_panel;
  /// Head-shot notice shown on a head hit (optional).
  vx::ref<vx::game_object> head_shot_obj;
  /// The mission music object (optional).
  vx::ref<vx::game_object> ingame_music;
  /// Damage per hit from level 100 on.
  float gun_damage = 100;
  /// The camera that renders the scope view; replaced by "scope_cam".
  vx::ref<vx::camera> scope_cam_to_zoom;

  // ---- run-time state
  /// Barrel spin speed at full spin-up (500 for the machine gun).
  float gun_assign_speed = 0;
  /// The barrel spinner (machine gun only).
  vx::ref<rotate> rot;
  /// Look-sensitivity multiplier while zoomed; recomputed every zoomed frame.
  float MouseSensitiveZoom = 0.5f;
  /// The case of this cycle has been ejected.
  bool boltout = false;
  /// Game time of the last shot.
  float timefire = 0;
  /// One of `state`.
  int gunState = ready;
  /// The model's own audio source, when it has one.
  vx::ref<vx::audio_source> audiosource;
  /// Game time of the last shot, the start of the cool-down.
  float cooldowntime = 0;
  /// The model's local rotation and position at creation: the rest pose of the sway.
  vx::quat rotationTemp;
  vx::vec3 positionTemp;
  /// Half the screen size in pixels (integer halving): where shots go.
  float screen_width_mid = 0;
  float screen_height_mid = 0;
  /// Barrel spin-up, 0..1.
  float lerper = 0;
  /// The HUD on the object tagged "ingamegui".
  vx::ref<InGameGUI> gui_script;
  /// The bolt may be cycled after the current fire clip.
  bool can_bolt = false;
  /// Consecutive misses.
  int cons_bullet_miss = 0;
  /// Last value of the radial zoom dial (stored only).
  float value_radial_slider = 0;
  /// Field-of-view range of the zoom slider: 3 x zoom level + 15.
  float zoom_threshold = 18;
  /// Bullets per magazine.
  int clip_size_bullets = 1;
  /// The model's animator (bool "aim", state "scope").
  vx::ref<vx::animator> anim_controller;

  // ---- operations
  /// Fires one shot when ready (active, past the fire rate, state ready, a bullet loaded).
  void Shoot();
  /// Whether `Shoot` would fire now.
  bool ready_to_shoot() const;
  /// Raises or lowers the scope.
  void Zoom();
  /// Asks for a reload when the gun is ready.
  void Reload();
  /// One zoom step up (plus > 0) or down, within `ZoomFOVLists`; only while active.
  void ZoomDelta(int plus);
  /// Shows or hides the gun; ends zooming, hides the overlay, resets the zoom step and the view's field of view.
  void SetActive(bool value);
  /// Takes the camera on that object as the scope camera.
  void scope_cam(vx::ref<vx::game_object> cam);
  /// Stores the radial zoom dial's value.
  void fov_radial_slider_value(float value);
  /// Alarms every enemy of the scene and switches the music.
  void alarm_enemies();
  /// Reports the bullets in the magazine to the magazine display.
  void bullet_fired();
  /// Cycles the bolt between shots of the bolt-action rifle.
  void go_for_bolt();

  /// The sensitivity factor of the current zoom step; a step past the end reads the last entry.
  float zoom_factor() const;
  /// The scope camera's field of view for a slider value on this level.
  float scope_field_of_view(float slider_value) const;
  /// The bolt-action rifle: the only gun that pays for misses and cycles a bolt.
  bool is_bolt_action() const { return !is_machine_gun && !SemiAuto && InfinityAmmo; }

  /// Remembers the rest pose of the model.
  void awake() override;
  /// Finds the rig, the HUD and the animator, sizes the magazine and resets the shared state.
  void start() override;
  /// A rocket launcher reports its rockets to the HUD each time it becomes active.
  void on_enable() override;
  /// Bolt, overlay, barrel, state machine, rig sensitivity, field of view and sound pitch.
  void update() override;
  /// The weapon sway.
  void fixed_update() override;

 private:
  vx::animation* clips() const { return anim_.get(); }
  bool has_clip(const std::string& clip_name) const;
  /// Normalized time of the named clip; 0 when the model has no such clip.
  float clip_time(const std::string& clip_name) const;
  /// Makes the clip current with a cross-fade, from its start when `rewind`; nothing when it is missing.
  void fade_to(const std::string& clip_name, float fade_length, bool rewind = false);
  void play_sound(const vx::asset_ref<vx::audio_clip>& sound);

  void step_state();
  void step_ready();
  void step_bolt();
  void step_reload_request();
  void step_reloading();
  void show_overlay_when_raised();
  void spin_barrel();
  void feed_rig();
  void update_field_of_view();

  /// The camera shots are cast from: the main camera, else the normal view camera.
  vx::camera* aiming_camera() const;
  void classify(const vx::raycast_hit& hit);
  void hit_enemy(vx::game_object& obj);
  /// Starts the golden bullet toward the hit; false when there is no template to start.
  bool golden_shot(vx::game_object& obj, vx::vec3 point);
  void count_miss();
  void spawn_tracer();
  void eject_shell();
  void send_to_tagged(vx::name tag, vx::name message);
  void send_to_all_tagged(vx::name tag, vx::name message);

  /// The model's clip-based animation, taken when created.
  vx::ref<vx::animation> anim_;
};

}  // namespace game
