/*
 * Turns keys and messages into shots from one of two launchers and keeps the models and the HUD's
 * crosshair in step. CurrentWeapon is the shared state: it indexes both WeaponLists and
 * weapon_models, so the two lists must be in the same order. start() has to run first, since it
 * finds the HUD and the screen centre that update() uses. Rate of fire, ammunition and rockets are
 * left to the launcher's Shoot().
 */
#include "game/weapons/station/WeaponController.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/mission/InGameGUI.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/station/WeaponLauncher.h"

namespace game {
namespace {

constexpr float aim_range = 1500;

}  // namespace

// LaunchWeapon is overloaded, so the cast picks the version without an argument for the message.
void WeaponController::describe(vx::type_builder<WeaponController>& t) {
  t.field<&WeaponController::weapon_models>("weapon_models")
      .field<&WeaponController::WeaponLists>("WeaponLists")
      .field<&WeaponController::CurrentWeapon>("CurrentWeapon")
      .field<&WeaponController::play_anim>("play_anim")
      .message<static_cast<void (WeaponController::*)()>(&WeaponController::LaunchWeapon)>(msg::LaunchWeapon.str())
      .message<&WeaponController::finish_delay>(msg::finish_delay.str())
      .message<&WeaponController::switch_launcher>(msg::switch_launcher.str());
}

void WeaponController::start() {
  // Set here whatever value the field held before, so the models and the crosshair below start
  // from a known choice.
  CurrentWeapon = 1;
  for (size_t i = 0; i < weapon_models.size(); ++i)
    show_model(static_cast<int>(i), static_cast<int>(i) == CurrentWeapon);
  play_anim = false;
  vx::game_object* hud = world().find_with_tag(tags::ingamegui);
  gui_script = hud ? hud->get_component<InGameGUI>() : nullptr;
  if (gui_script && CurrentWeapon == 1) gui_script->should_show_crosshair = true;
  screen_width_mid = static_cast<float>(vx::screen::width() / 2);
  screen_height_mid = static_cast<float>(vx::screen::height() / 2);
  raycasting_screen_vector = {screen_width_mid, screen_height_mid, 0};
}

void WeaponController::update() {
  // While the HUD blocks firing, the crosshair colour also stays as it was. Without a HUD nothing
  // is blocked.
  if (gui_script && (gui_script->Mode != 0 || !gui_script->can_fire)) return;
  if (CurrentWeapon == 1 && gui_script) {
    // Starts false each frame, so a missing camera or a ray that hits nothing turns the crosshair
    // back from red.
    bool on_enemy = false;
    if (vx::ref<vx::camera> cam = vx::camera::main()) {
      const vx::ray ray = cam->screen_point_to_ray(raycasting_screen_vector);
      vx::raycast_hit hit;
      if (vx::physics::raycast(ray.origin, ray.direction * 1000.0f, hit, aim_range) && hit.object)
        on_enemy = hit.object->compare_tag(tags::Enemy) || hit.object->compare_tag(tags::enemy_soldier);
    }
    gui_script->red_cross_hair = on_enemy;
  }
  // F is read as held, so Shoot() is called every frame and the launcher's fire rate spaces the
  // shots. G counts only on the frame it goes down, and not while F is held.
  if (vx::input::get_key(vx::key::f)) {
    LaunchWeapon();
  } else if (vx::input::get_key_down(vx::key::g)) {
    switch_launcher();
  }
}

WeaponLauncher* WeaponController::current_launcher() const {
  // An index outside the list or an empty slot gives null, and LaunchWeapon() then does nothing.
  if (CurrentWeapon < 0 || CurrentWeapon >= static_cast<int>(WeaponLists.size())) return nullptr;
  const vx::ref<vx::game_object>& launcher = WeaponLists[static_cast<size_t>(CurrentWeapon)];
  return launcher ? launcher->get_component<WeaponLauncher>() : nullptr;
}

void WeaponController::LaunchWeapon() {
  if (WeaponLauncher* launcher = current_launcher()) launcher->Shoot();
}

// Changes the index alone: the models and the crosshair flag are updated in switch_launcher().
void WeaponController::LaunchWeapon(int index) {
  CurrentWeapon = index;
  LaunchWeapon();
}

void WeaponController::finish_delay() { start_delay_ = false; }

void WeaponController::switch_launcher() {
  show_model(CurrentWeapon, false);
  // Swaps 0 and 1. The old model must be hidden before this line, while CurrentWeapon still names
  // it.
  CurrentWeapon = 1 - CurrentWeapon;
  show_model(CurrentWeapon, true);
  if (gui_script) gui_script->should_show_crosshair = CurrentWeapon == 1;
}

// Any index is checked against the list: a station with fewer models than launchers still switches.
void WeaponController::show_model(int index, bool shown) {
  if (index < 0 || index >= static_cast<int>(weapon_models.size())) return;
  if (const vx::ref<vx::game_object>& model = weapon_models[static_cast<size_t>(index)]) model->set_active(shown);
}

VX_REGISTER_COMPONENT(WeaponController)

}  // namespace game
