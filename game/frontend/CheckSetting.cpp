/*
 * Passes the two static mute flags through the menu's own click handlers each time the panel is
 * enabled; without a menu it does nothing.
 */
#include "game/frontend/CheckSetting.h"

#include "game/frontend/main_menu_1.h"
#include "game/mission/GameManager1.h"

namespace game {

void CheckSetting::describe(vx::type_builder<CheckSetting>& t) { t.field<&CheckSetting::menu>("menu"); }

void CheckSetting::on_enable() {
  if (!menu) return;
  menu->sound_clicked(GameManager1::isSoundMute);
  menu->music_clicked(GameManager1::isMusicMute);
}

VX_REGISTER_COMPONENT(CheckSetting)

}  // namespace game
