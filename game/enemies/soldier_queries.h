// What a player can see of a soldier from the vantage: whether he is shooting at the player now (his
// muzzle flashes), for the bot that answers the soldier firing at it first.
#pragma once

namespace vx {
class game_object;
}

namespace game {

/// The soldier is alive and in his fight: bursts from his attack point, stands at cover, or a clip-driven
/// soldier's shooting loop.
bool is_firing_at_player(const vx::game_object& soldier);

}  // namespace game
