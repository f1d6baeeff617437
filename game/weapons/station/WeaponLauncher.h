// One launcher of the weapon station: fire rate and spread, bullets or missiles, the mission's rocket
// budget, a magazine that reloads, optional lock-on, cartridge cases, muzzle flash and sounds.
#pragma once
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/prefab.h"
#include "engine/core/reflect.h"
#include "game/weapons/station/WeaponBase.h"

namespace game {

class InGameGUI;

/// On each launcher object of the station.
class WeaponLauncher : public WeaponBase {
  VX_COMPONENT(WeaponLauncher)

 public:
  /// Muzzle points, used in turn.
  std::vector<vx::ref<vx::transform>> MissileOuter;
  /// The missile body (used when no bullet template applies).
  vx::asset_ref<vx::prefab> Missile;
  float FireRate = 0.1f;
  /// Random spread per axis, in hundredths.
  float Spread = 1;
  float ForceShoot = 8000;
  int NumBullet = 1;
  int Ammo = 10;
  int AmmoMax = 10;
  bool InfinityAmmo = false;
  /// Seconds; 0 reloads at once.
  float ReloadTime = 1;
  float DistanceLock = 200;
  float TimeToLock = 2;
  float AimDirection = 0.8f;
  bool Seeker = false;
  /// The cartridge case; optional.
  vx::asset_ref<vx::prefab> Shell;
  float ShellLifeTime = 4;
  std::vector<vx::ref<vx::transform>> ShellOuter;
  int ShellOutForce = 300;
  /// The muzzle flash; optional.
  vx::asset_ref<vx::prefab> Muzzle;
  float MuzzleLifeTime = 0.02f;
  std::vector<vx::asset_ref<vx::audio_clip>> SoundGun;
  vx::asset_ref<vx::audio_clip> SoundReloading;
  vx::asset_ref<vx::audio_clip> SoundReloaded;
  bool Reloading = false;
  /// The share of the reload still to run, 1 to 0.
  float ReloadingProcess = 0;
  /// Uses the rocket budget and never fires bullets.
  bool is_rocket_launcher = false;
  /// The machine-gun bullet.
  vx::asset_ref<vx::prefab> player_bullet;

  void start() override;
  void update() override;
  /// One shot, when the budget, the magazine and the fire rate allow it.
  void Shoot();
  void increase_rockets(int n);
  /// Drops the locked target and restarts the lock delay.
  void Unlock();

  int rockets() const { return rockets_remaining; }
  /// The budget has been taken from the spawner (the launcher has started).
  bool budget_taken() const { return budget_taken_; }
  /// A `Shoot` now would fire.
  bool ready_to_shoot() const;
  vx::game_object* locked_target() const { return target.get(); }

 private:
  /// The cosine between the launcher's forward and the direction to `o`.
  float facing(const vx::game_object& o) const;
  void spawn_projectile(vx::vec3 at, vx::quat rotation);
  void eject_shell();
  void play(const vx::asset_ref<vx::audio_clip>& clip);

  float timetolockcount = 0;
  float nextFireTime = 0;
  vx::ref<vx::game_object> target;
  vx::vec3 torqueTemp;
  float reloadTimeTemp = 0;
  vx::ref<vx::audio_source> audio;
  int rockets_remaining = 0;
  vx::ref<InGameGUI> gui_script;
  float screen_width_mid = 0;
  float screen_height_mid = 0;
  int muzzle_waiter = 0;
  int shell_waiter = 0;
  int currentOuter = 0;
  bool budget_taken_ = false;
};

}  // namespace game
