// Keeps a number of hostile objects of one kind topped up around a point, one every few seconds.
#pragma once
#include <vector>

#include "engine/content/prefab.h"
#include "engine/core/asset.h"
#include "engine/core/reflect.h"

namespace game {

/// Spawns `ObjectSpawn` 20 units above a random spot within `Radiun` of its object while fewer than
/// `ObjectCount` objects tagged "Enemy" exist, at most once every `TimeSpawn` seconds.
class Spawner : public vx::behaviour {
  VX_COMPONENT(Spawner)

 public:
  /// Height above the spawner at which objects appear.
  static constexpr float drop_height = 20;
  /// Range of the random whole-number uniform scale given to each object.
  static constexpr int smallest_scale = 5;
  static constexpr int largest_scale = 19;

  /// The template spawned; nothing is spawned while it is empty.
  vx::asset_ref<vx::prefab> ObjectSpawn;
  /// Parent of the spawned objects; optional.
  vx::ref<vx::game_object> parent;
  /// Seconds of game time between spawns.
  float TimeSpawn = 20;
  /// Spawns while fewer objects tagged "Enemy" than this exist.
  float ObjectCount = 0;
  /// Half the side of the square spawned in.
  int Radiun = 0;
  /// Game time of the last spawn.
  float timeSpawnTemp = 0;

  /// Hides the spawner's own renderer.
  void start() override;
  /// Spawns one object when one is due.
  void update() override;

 private:
  /// Reused by the per-frame count so it does not allocate.
  std::vector<vx::game_object*> counted_;
};

}  // namespace game
