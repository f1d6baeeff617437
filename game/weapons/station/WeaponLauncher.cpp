/*
 * Fires bullets or missiles from one launcher and looks after its lock, reload and barrel spin.
 * Shoot() checks rockets, ammunition and time, pays for the shot, picks a muzzle and calls
 * spawn_projectile(), which hands over the owner and the locked target. update() runs each frame
 * to choose or drop that target and to refill Ammo once it is used up. Both work against world
 * time through nextFireTime, timetolockcount and reloadTimeTemp. start() must come first, because
 * it sets the owner, the sound source, the rocket budget and the screen centre.
 */
#include "game/weapons/station/WeaponLauncher.h"

#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/mission/GameManager1.h"
#include "game/mission/InGameGUI.h"
#include "game/mission/enemy_spawner.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/station/DamageBase.h"
#include "game/weapons/station/player_bullet_mover.h"

namespace game {
namespace {

/// The aim ray through the screen centre.
constexpr float aim_range = 1500;
/// A shot into the sky goes this far ahead of the camera.
constexpr float sky_distance = 150;

}  // namespace

void WeaponLauncher::describe(vx::type_builder<WeaponLauncher>& t) {
  t.inherits<WeaponBase>()
      .field<&WeaponLauncher::MissileOuter>("MissileOuter")
      .field<&WeaponLauncher::Missile>("Missile")
      .field<&WeaponLauncher::FireRate>("FireRate")
      .field<&WeaponLauncher::Spread>("Spread")
      .field<&WeaponLauncher::ForceShoot>("ForceShoot")
      .field<&WeaponLauncher::NumBullet>("NumBullet")
      .field<&WeaponLauncher::Ammo>("Ammo")
      .field<&WeaponLauncher::AmmoMax>("AmmoMax")
      .field<&WeaponLauncher::InfinityAmmo>("InfinityAmmo")
      .field<&WeaponLauncher::ReloadTime>("ReloadTime")
      .field<&WeaponLauncher::DistanceLock>("DistanceLock")
      .field<&WeaponLauncher::TimeToLock>("TimeToLock")
      .field<&WeaponLauncher::AimDirection>("AimDirection")
      .field<&WeaponLauncher::Seeker>("Seeker")
      .field<&WeaponLauncher::Shell>("Shell")
      .field<&WeaponLauncher::ShellLifeTime>("ShellLifeTime")
      .field<&WeaponLauncher::ShellOuter>("ShellOuter")
      .field<&WeaponLauncher::ShellOutForce>("ShellOutForce")
      .field<&WeaponLauncher::Muzzle>("Muzzle")
      .field<&WeaponLauncher::MuzzleLifeTime>("MuzzleLifeTime")
      .field<&WeaponLauncher::SoundGun>("SoundGun")
      .field<&WeaponLauncher::SoundReloading>("SoundReloading")
      .field<&WeaponLauncher::SoundReloaded>("SoundReloaded")
      .field<&WeaponLauncher::Reloading>("Reloading")
      .field<&WeaponLauncher::ReloadingProcess>("ReloadingProcess")
      .field<&WeaponLauncher::is_rocket_launcher>("is_rocket_launcher")
      .field<&WeaponLauncher::player_bullet>("player_bullet")
      .message<&WeaponLauncher::Shoot>(msg::Shoot.str())
      .message<&WeaponLauncher::increase_rockets>(msg::increase_rockets.str())
      .message<&WeaponLauncher::Unlock>(msg::Unlock.str());
}

// gui_script is looked up for a rocket launcher alone, so the Mode test in update() never holds
// back the other launchers. A rocket launcher that finds no HUD keeps a budget of 0 and does not
// fire.
void WeaponLauncher::start() {
  if (!Owner) Owner = transform().root().object().self();
  audio = object().get_component<vx::audio_source>();
  if (is_rocket_launcher) {
    if (vx::game_object* hud = world().find_with_tag(tags::ingamegui)) {
      gui_script = hud->get_component<InGameGUI>();
      if (gui_script) {
        gui_script->rocket_remaining = enemy_spawner::max_rockets;
        // This overwrites the count, so rockets added before start() are lost; budget_taken()
        // tells a caller when adding will last.
        rockets_remaining = enemy_spawner::max_rockets;
      }
    }
  }
  screen_width_mid = static_cast<float>(vx::screen::width() / 2);
  screen_height_mid = static_cast<float>(vx::screen::height() / 2);
  budget_taken_ = true;
}

// Repeats the tests of Shoot() without changing anything. The two must be kept in step, or callers
// will be told of shots that Shoot() refuses.
bool WeaponLauncher::ready_to_shoot() const {
  if (is_rocket_launcher && rockets_remaining < 1) return false;
  if (!InfinityAmmo && Ammo < 1) return false;
  return world().time() > nextFireTime + FireRate;
}

float WeaponLauncher::facing(const vx::game_object& o) const {
  // Both vectors have length 1, so the result runs from 1 (dead ahead) through 0 (abeam) to -1
  // (behind). The default AimDirection of 0.8 is a cone of about 37 degrees around the forward
  // axis.
  return vx::dot(vx::normalize(o.transform().position() - transform().position()), transform().forward());
}

void WeaponLauncher::update() {
  if (gui_script && gui_script->Mode != 0) return;
  const float now = world().time();
  const float dt = world().delta_time();
  if (TorqueObject) {
    TorqueObject->transform().rotate(torqueTemp * dt);
    // The spin dies away by the share dt each frame: 360 degrees per second at a dt of 0.02
    // becomes 352.8.
    torqueTemp = vx::lerp(torqueTemp, vx::vec3{}, dt);
  }
  if (Seeker) {
    for (const std::string& tag : TargetTag) {
      for (vx::game_object* o : world().find_all_with_tag(vx::name(tag))) {
        // When several objects qualify, the last one found wins. Distance is not looked at here
        // but in the next test, which drops a target that is too far away.
        if (facing(*o) >= AimDirection && now - timetolockcount > TimeToLock) target = o->self();
      }
    }
  }
  if (target && (vx::distance(target->transform().position(), transform().position()) > DistanceLock ||
                 facing(*target) <= AimDirection)) {
    // Losing a target restarts the delay: with TimeToLock 2, a loss at second 10 allows no new
    // lock until after second 12.
    timetolockcount = now;
    target = nullptr;
  }
  if (Reloading) {
    // With ReloadTime 1 and a start at second 10, second 10.25 gives 0.75. A ReloadTime of 0 must
    // not reach the division.
    ReloadingProcess = ReloadTime > 0 ? (reloadTimeTemp + ReloadTime - now) / ReloadTime : 0;
    if (now >= reloadTimeTemp + ReloadTime) {
      Reloading = false;
      play(SoundReloaded);
      Ammo = AmmoMax;
    }
  } else if (Ammo <= 0) {
    // An empty magazine also gives up the lock, so the delay runs again from here.
    Unlock();
    Reloading = true;
    reloadTimeTemp = now;
    play(SoundReloading);
  }
}

void WeaponLauncher::Shoot() {
  if (is_rocket_launcher && rockets_remaining < 1) return;
  // Must come before the ammunition test: it lets a launcher with endless ammunition fire even
  // while a reload is running. For the others Ammo stays below 1 until the reload ends, which is
  // what blocks them.
  if (InfinityAmmo) Ammo = 1;
  if (Ammo < 1) return;
  const float now = world().time();
  // Together with the addition at the end of Shoot(), this spaces shots by more than twice
  // FireRate: at 0.1, a shot at second 10 leaves nextFireTime at 10.1, and the next needs a time
  // after 10.2.
  if (now <= nextFireTime + FireRate) return;

  // Paid only after every test has passed, so a refused call costs nothing. One call costs one
  // rocket and one round, whatever NumBullet is.
  if (is_rocket_launcher) {
    --rockets_remaining;
    if (gui_script) gui_script->rocket_remaining = rockets_remaining;
  }
  nextFireTime = now;
  torqueTemp = TorqueSpeedAxis;
  --Ammo;

  vx::vec3 at = transform().position();
  vx::quat rotation = transform().rotation();
  vx::transform* outer = nullptr;
  if (!MissileOuter.empty()) {
    // Brings the index back into range in case the list has become shorter. An empty slot leaves
    // the launcher's own position and rotation in use.
    currentOuter %= static_cast<int>(MissileOuter.size());
    if (vx::transform* point = MissileOuter[static_cast<size_t>(currentOuter)].get()) {
      at = point->position();
      rotation = point->rotation();
    }
    currentOuter = (currentOuter + 1) % static_cast<int>(MissileOuter.size());
    outer = MissileOuter[static_cast<size_t>(currentOuter)].get();
  }

  // Only every third shot shows a flash: the 3rd, 6th, 9th and so on.
  if (++muzzle_waiter >= 3) {
    muzzle_waiter = 0;
    if (Muzzle) {
      vx::game_object& flash = vx::instantiate(world(), Muzzle, at, rotation, &transform());
      world().destroy(flash, MuzzleLifeTime);
      if (outer) flash.transform().set_parent(outer);
    }
  }

  // Each projectile draws its own spread. With NumBullet 0 the shot is still paid for but nothing
  // leaves.
  for (int i = 0; i < NumBullet; ++i) spawn_projectile(at, rotation);

  // Cases leave on every fourth shot, counted apart from the flashes.
  if (++shell_waiter >= 4) {
    shell_waiter = 0;
    eject_shell();
  }
  if (!SoundGun.empty()) play(SoundGun[static_cast<size_t>(vx::rng().range(0, static_cast<int>(SoundGun.size()) - 1))]);
  nextFireTime += FireRate;
}

void WeaponLauncher::spawn_projectile(vx::vec3 at, vx::quat rotation) {
  vx::random_source& r = vx::rng();
  // Spread is divided by 100, so a Spread of 1 shifts each axis by at most 0.01. The sum is not
  // brought back to length 1. Only missiles use this direction; a bullet flies to its aim point.
  const vx::vec3 direction =
      transform().forward() +
      vx::vec3{r.range(-Spread, Spread), r.range(-Spread, Spread), r.range(-Spread, Spread)} / 100.0f;
  vx::vec3 aim;
  bool aimed = false;
  vx::ref<vx::camera> cam = vx::camera::main();
  if (!is_rocket_launcher && cam) {
    // The ray starts at the camera, not at the muzzle, so bullets meet what lies under the screen
    // centre.
    const vx::ray ray = cam->screen_point_to_ray({screen_width_mid, screen_height_mid, 0});
    vx::raycast_hit hit;
    if (vx::physics::raycast(ray.origin, ray.direction * 1000.0f, hit, aim_range)) {
      aim = hit.point;
      aimed = true;
    }
  }
  if (!is_rocket_launcher && player_bullet) {
    vx::game_object& bullet = vx::instantiate(world(), player_bullet, at, rotation);
    if (auto* mover = bullet.get_component<player_bullet_mover>()) {
      // When the ray hits nothing, the target lies sky_distance along the launcher's forward axis,
      // measured from the camera, or from the muzzle if there is no camera.
      mover->target = aimed ? aim : (cam ? cam->transform().position() : at) + transform().forward() * sky_distance;
    }
    // With a bullet template set, Missile is used by rocket launchers only.
    return;
  }
  if (!Missile) return;
  vx::game_object& missile = vx::instantiate(world(), Missile, at, rotation);
  if (auto* warhead = missile.get_component<DamageBase>(); warhead && Owner) warhead->Owner = Owner;
  if (auto* body = missile.get_component<WeaponBase>()) {
    if (Owner) body->Owner = Owner;
    if (target) body->Target = target;
  }
  // Replaces the muzzle's rotation, so a missile points along the launcher's forward axis plus
  // spread.
  if (direction.sqr_length() > 1e-6f) missile.transform().set_rotation(vx::quat::look_rotation(direction));
  if (RigidbodyProjectile) {
    if (auto* rb = missile.get_component<vx::rigid_body>()) {
      if (Owner) {
        // The missile starts with its owner's velocity, so one fired from a moving vehicle shares
        // that motion before the push is added.
        if (auto* owner_body = Owner->get_component<vx::rigid_body>()) rb->set_velocity(owner_body->velocity());
      }
      rb->add_force(direction * ForceShoot);
    }
  }
}

// The case list is indexed within its size; without one the case leaves from the launcher.
void WeaponLauncher::eject_shell() {
  if (!Shell) return;
  vx::transform* point = &transform();
  if (!ShellOuter.empty()) {
    // currentOuter belongs to the muzzle list, whose length may differ, hence the remainder: index
    // 3 with two case points gives point 1. An empty slot falls back to the launcher.
    if (vx::transform* p = ShellOuter[static_cast<size_t>(currentOuter) % ShellOuter.size()].get()) point = p;
  }
  vx::random_source& r = vx::rng();
  const vx::quat spin = vx::quat::euler(r.range(0.0f, 360.0f), r.range(0.0f, 360.0f), r.range(0.0f, 360.0f));
  vx::game_object& shell = vx::instantiate(world(), Shell, point->position(), spin);
  world().destroy(shell, ShellLifeTime);
  // The push follows the point's forward axis; the random spin only changes how the case lies in
  // the air.
  if (auto* body = shell.get_component<vx::rigid_body>())
    body->add_force(point->forward() * static_cast<float>(ShellOutForce));
}

// Stays silent without a clip, without a sound source on this object, or while the game is muted.
void WeaponLauncher::play(const vx::asset_ref<vx::audio_clip>& clip) {
  if (clip && audio && !GameManager1::isSoundMute) audio->play_one_shot(clip);
}

// Changes the launcher's own count; the HUD's number is written in start() and Shoot().
void WeaponLauncher::increase_rockets(int n) { rockets_remaining += n; }

// Also called by update() when the magazine runs empty. Resetting the time matters: otherwise a
// seeking launcher could lock again in the next frame.
void WeaponLauncher::Unlock() {
  timetolockcount = world().time();
  target = nullptr;
}

VX_REGISTER_COMPONENT(WeaponLauncher)

}  // namespace game
