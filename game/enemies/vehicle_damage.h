// What a hit does to either vehicle: its health goes down, and below zero it goes down itself, the
// explosion (when set) left where it was.
#pragma once
#include "engine/content/instantiate.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace game {

/// `amount` off `vehicle`'s health; a helicopter and an armoured car differ only in how they go down.
template <class V, class GoDown>
void take_vehicle_damage(V& vehicle, int amount, GoDown go_down) {
  if (vehicle.is_destroyed) return;
  vehicle.total_health -= amount;
  if (vehicle.total_health >= 0) return;
  const vx::vec3 at = vehicle.transform().position();
  go_down();
  if (vehicle.air_strike_explosion)
    vx::instantiate(vehicle.world(), vehicle.air_strike_explosion, at, vx::quat::identity());
}

}  // namespace game
