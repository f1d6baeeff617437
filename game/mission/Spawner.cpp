/*
 * Tests each frame whether another object is due and, if so, creates one above a random point
 * around the spawner. The tests go from template to population to time. The population is counted
 * by tag across the world, so tagged objects from elsewhere also hold the spawner back.
 */
#include "game/mission/Spawner.h"

#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/render/renderer.h"
#include "game/profile/vocabulary.h"

namespace game {

namespace {
// A whole number from -radius to radius - 1; a spawner without a radius spawns straight above itself.
float offset_within(int radius) { return radius > 0 ? static_cast<float>(vx::rng().range(-radius, radius - 1)) : 0.0f; }
}  // namespace

void Spawner::describe(vx::type_builder<Spawner>& t) {
  t.field<&Spawner::ObjectSpawn>("ObjectSpawn")
      .field<&Spawner::parent>("parent")
      .field<&Spawner::TimeSpawn>("TimeSpawn")
      .field<&Spawner::ObjectCount>("ObjectCount")
      .field<&Spawner::Radiun>("Radiun");
}

void Spawner::start() {
  if (auto* own = object().get_component<vx::renderer>()) own->set_enabled(false);
}

void Spawner::update() {
  if (!ObjectSpawn) return;
  world().find_all_with_tag(tags::Enemy, counted_);
  // ObjectCount may be fractional: at 2.5 a population of 2 still lets a third object come.
  if (static_cast<float>(counted_.size()) >= ObjectCount) return;
  // timeSpawnTemp starts at 0, so with the default 20 seconds nothing comes before game time 20.
  if (world().time() < timeSpawnTemp + TimeSpawn) return;
  float a = offset_within(Radiun);
  float b = offset_within(Radiun);
  vx::vec3 at = transform().position() + vx::vec3{a, drop_height, b};
  vx::game_object& made = vx::instantiate(world(), ObjectSpawn, at, vx::quat::identity());
  if (parent) made.transform().set_parent(&parent->transform());
  // One draw serves all three axes, which keeps the proportions; both 5 and 19 can come up.
  float scale = static_cast<float>(vx::rng().range(smallest_scale, largest_scale));
  made.transform().set_local_scale({scale, scale, scale});
  timeSpawnTemp = world().time();
}

VX_REGISTER_COMPONENT(Spawner)

}  // namespace game
