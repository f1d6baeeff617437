/*
 * Decides whether a soldier is firing from the fighting component he carries, asked in a fixed
 * order where the first one that applies settles the answer.
 */
#include "game/enemies/soldier_queries.h"

#include "engine/core/game_object.h"
#include "game/enemies/enemy_attacking_1.h"
#include "game/enemies/enemy_attacking_static.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_movement1.h"
#include "game/profile/vocabulary.h"

namespace game {

bool is_firing_at_player(const vx::game_object& soldier) {
  if (!soldier.compare_tag(tags::enemy_soldier)) return false;
  // A disabled attack component does not answer; the question then passes on to the ones below,
  // which are read whether enabled or not.
  if (const auto* a = soldier.get_component<enemy_attacking_1>(); a && a->enabled()) return !a->is_running;
  if (const auto* a = soldier.get_component<enemy_attacking_static>(); a && a->enabled()) return true;
  if (const auto* w = soldier.get_component<enemy_movement1>()) return w->firing_mode_activated;
  if (const auto* c = soldier.get_component<enemy_controller>()) return !c->is_running;
  return false;
}

}  // namespace game
