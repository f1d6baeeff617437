/*
 * Registers a single flag as scene data, with no behaviour.
 */
#include "game/mission/AudioPause.h"

namespace game {

void AudioPause::describe(vx::type_builder<AudioPause>& t) { t.field<&AudioPause::isMusic>("isMusic"); }

VX_REGISTER_COMPONENT(AudioPause)

}  // namespace game
