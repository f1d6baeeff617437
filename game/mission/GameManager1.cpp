/*
 * Copies the music and sound mutes from the profile into two static flags; a missing key or a
 * value other than keys::yes reads as unmuted.
 */
#include "game/mission/GameManager1.h"

#include "engine/platform/player_prefs.h"
#include "game/profile/vocabulary.h"

namespace game {

void GameManager1::describe(vx::type_builder<GameManager1>&) {}

void GameManager1::awake() {
  isMusicMute = muted_in_profile(keys::Music);
  isSoundMute = muted_in_profile(keys::Sound);
}

bool GameManager1::muted_in_profile(std::string_view key) {
  return vx::player_prefs::current().get_string(key, keys::no) == keys::yes;
}

VX_REGISTER_COMPONENT(GameManager1)

}  // namespace game
