/*
 * Shares out firing points under one reservation flag each, and looks up attack points by spawn
 * id. A draw lets draw_free_point choose from the flags and the point already held, then passes
 * the point and its index to the soldier; that index is what release later needs to free it.
 */
#include "game/enemies/dest_positions.h"

#include "game/enemies/enemy_movement1.h"
#include "game/enemies/point_draw.h"
#include "game/mission/class_of_trans.h"

namespace game {

void dest_positions::describe(vx::type_builder<dest_positions>& t) {
  t.field<&dest_positions::array_class_of_trans>("array_class_of_trans").field<&dest_positions::dest_pos>("dest_pos");
}

// All free at start-up; a draw made earlier in the same frame keeps its reservation.
void dest_positions::start() { pos_free_lock_fired.resize(dest_pos.size(), false); }

void dest_positions::draw_firing_point(enemy_movement1& soldier, int held) {
  // A draw can come before start has sized the flags, and they must match the points index for
  // index.
  if (pos_free_lock_fired.size() != dest_pos.size()) pos_free_lock_fired.resize(dest_pos.size(), false);
  const int drawn = draw_free_point(pos_free_lock_fired, held);
  // A negative result means no point was drawn: the soldier is told nothing and counter_fired
  // stays.
  if (drawn < 0) return;
  counter_fired = drawn;
  if (vx::transform* point = dest_pos[static_cast<size_t>(drawn)].get()) soldier.receive_firing_point(*point, drawn);
}

// An index of -1, held by a soldier without a point, is ignored.
void dest_positions::release(int index) {
  if (index >= 0 && index < static_cast<int>(pos_free_lock_fired.size()))
    pos_free_lock_fired[static_cast<size_t>(index)] = false;
}

vx::transform* dest_positions::attack_point(int id) const {
  if (id < 0 || id >= static_cast<int>(array_class_of_trans.size())) return nullptr;
  const class_of_trans* list = array_class_of_trans[static_cast<size_t>(id)].get();
  if (!list || list->trasn.empty()) return nullptr;
  return list->trasn.front().get();
}

VX_REGISTER_COMPONENT(dest_positions)

}  // namespace game
