/*
 * Keeps a reservation flag beside each wandering point and hands drawn points to soldiers. A
 * soldier passes in the index it holds, which the draw frees when it finds another.
 */
#include "game/enemies/position_distributor.h"

#include "game/enemies/enemy_movement1.h"
#include "game/enemies/point_draw.h"

namespace game {

void position_distributor::describe(vx::type_builder<position_distributor>& t) {
  t.field<&position_distributor::wandering_pos>("wandering_pos");
}

// All free at start-up; a draw made earlier in the same frame keeps its reservation.
void position_distributor::start() { pos_free_lock_wand.resize(wandering_pos.size(), false); }

// Lets a draw work before start has run; resizing keeps the flags already set.
void position_distributor::size_locks() {
  if (pos_free_lock_wand.size() != wandering_pos.size()) pos_free_lock_wand.resize(wandering_pos.size(), false);
}

void position_distributor::draw_wandering_point(enemy_movement1& soldier, int held) {
  size_locks();
  const int drawn = draw_free_point(pos_free_lock_wand, held);
  // Negative means no point was free and the soldier held none, so it receives nothing.
  if (drawn < 0) return;
  counter_wand = drawn;
  if (vx::transform* point = wandering_pos[static_cast<size_t>(drawn)].get())
    soldier.receive_wandering_point(*point, drawn);
}

void position_distributor::release(int index) {
  // The range check lets a soldier without a point pass -1 harmlessly.
  if (index >= 0 && index < static_cast<int>(pos_free_lock_wand.size()))
    pos_free_lock_wand[static_cast<size_t>(index)] = false;
}

VX_REGISTER_COMPONENT(position_distributor)

}  // namespace game
