/*
 * Routes the player's weapon controls to one current gun out of a list. Start hands each gun the
 * view camera and its field of view, then selects the weapon stored in the game data. Selection
 * sets CurrentGun, and the control handlers do nothing while it is null.
 */
#include "game/weapons/GunHanddle.h"

#include "engine/core/game_object.h"
#include "game/profile/game_data.h"
#include "game/profile/vocabulary.h"

namespace game {

void GunHanddle::describe(vx::type_builder<GunHanddle>& t) {
  // The cast picks the overload that takes an index, since the bare name would be ambiguous.
  t.field<&GunHanddle::FPScamera>("FPScamera")
      .field<&GunHanddle::Guns>("Guns")
      .field<&GunHanddle::GunIndex>("GunIndex")
      .field<&GunHanddle::CurrentGun>("CurrentGun")
      .message<static_cast<void (GunHanddle::*)(int)>(&GunHanddle::SwitchGun)>(msg::SwitchGun.str())
      .message<&GunHanddle::Shoot>(msg::Shoot.str())
      .message<&GunHanddle::Zoom>(msg::Zoom.str())
      .message<&GunHanddle::Reload>(msg::Reload.str())
      .message<&GunHanddle::ZoomAdjust>(msg::ZoomAdjust.str())
      .message<&GunHanddle::HoldBreath>(msg::HoldBreath.str())
      .message<&GunHanddle::hide_gun>(msg::hide_gun.str());
}

void GunHanddle::start() {
  if (Guns.empty())
    for (Gun* g : object().get_components_in_children<Gun>(true)) Guns.emplace_back(g);
  for (const vx::ref<Gun>& g : Guns) {
    if (!g || !FPScamera) continue;
    g->NormalCamera = FPScamera;
    g->fovTemp = FPScamera->field_of_view;
  }
  // Comes after the loop so that the guns hold their camera and field of view before SetActive
  // reaches them.
  SwitchGun(game_data::Instance().ist_weapon_no());
}

void GunHanddle::SwitchGun(int index) {
  if (!FPScamera || !FPScamera->enabled()) return;
  for (const vx::ref<Gun>& g : Guns)
    if (g) g->SetActive(false);
  // By now the guns are off, so a bad index or empty slot leaves none active.
  if (index < 0 || index >= static_cast<int>(Guns.size()) || !Guns[static_cast<size_t>(index)]) return;
  GunIndex = index;
  CurrentGun = Guns[static_cast<size_t>(index)];
  CurrentGun->SetActive(true);
}

void GunHanddle::SwitchGun() {
  const int next = GunIndex + 1;
  // With three guns, index 2 gives 3, which wraps to 0.
  SwitchGun(next < static_cast<int>(Guns.size()) ? next : 0);
}

void GunHanddle::Shoot() {
  if (CurrentGun) CurrentGun->Shoot();
}

void GunHanddle::Zoom() {
  if (CurrentGun) CurrentGun->Zoom();
}

void GunHanddle::Reload() {
  // Any other state ignores the request, so a running bolt cycle or reload is not restarted.
  if (CurrentGun && CurrentGun->gunState == Gun::ready) CurrentGun->gunState = Gun::reload_requested;
}

void GunHanddle::ZoomAdjust(int value) {
  if (CurrentGun) CurrentGun->ZoomDelta(value);
}

void GunHanddle::HoldBreath(int value) {
  if (CurrentGun && CurrentGun->FPSmotor) CurrentGun->FPSmotor->breathHolderValtarget = static_cast<float>(value);
}

void GunHanddle::hide_gun() {
  Gun::Zooming = false;
  if (CurrentGun) CurrentGun->object().set_active(false);
}

VX_REGISTER_COMPONENT(GunHanddle)

}  // namespace game
