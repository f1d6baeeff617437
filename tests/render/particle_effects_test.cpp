// The effect templates as the game spawns them: each loads cleanly, shows something in its first frame
// and is gone by the time it should be (the explosion before the game takes it away after 3 s), and the
// tracer flies along the direction it was spawned in.
#include <gtest/gtest.h>

#include "engine/content/asset_db.h"
#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "engine/render/particle_system.h"
#include "tests/render/render_fixture.h"

namespace render_test {
namespace {

using vx::vec3;

constexpr float frame = 1.0f / 60;

using particle_effects = render_world;

/// Live particles in an effect and all its parts.
size_t live_particles(vx::game_object& root) {
  size_t n = 0;
  for (vx::particle_system* s : root.get_components_in_children<vx::particle_system>()) n += s->particles().size();
  return n;
}

TEST_F(particle_effects, every_effect_shows_at_once_and_removes_itself_in_time) {
  struct row {
    const char* key;
    float gone_by;  // seconds
  };
  for (const row& r : {row{"effects/muzzle_flash", 0.2f}, row{"effects/blood", 1.5f}, row{"effects/explosion", 3.0f},
                       row{"effects/smoke", 40}, row{"effects/dust", 2}, row{"effects/sparks", 0.5f}}) {
    SCOPED_TRACE(r.key);
    vx::log_capture log;
    vx::game_object& effect =
        vx::instantiate(world, vx::assets().get<vx::prefab>(r.key), {3, 0, 7}, vx::quat::identity());
    vx::ref<vx::game_object> alive(effect);
    world.step(frame);
    EXPECT_GT(live_particles(effect), 0u) << "nothing to see in the first frame";
    world.step_frames(static_cast<int>(r.gone_by / frame), frame);
    EXPECT_FALSE(alive) << "still there after " << r.gone_by << " s";
    EXPECT_EQ(log.count(vx::log_level::error) + log.count(vx::log_level::warning), 0);
  }
}

TEST_F(particle_effects, the_tracer_flies_along_the_shot_on_game_time) {
  const vx::quat aim = vx::quat::euler(-10, 35, 0);
  vx::game_object& tracer = vx::instantiate(world, vx::assets().get<vx::prefab>("effects/tracer"), {1, 2, 3}, aim);
  world.step_frames(30, frame);
  const vec3 flown = tracer.transform().position() - vec3{1, 2, 3};
  EXPECT_GT(flown.length(), 50.0f);
  expect_near(normalize(flown), aim * vec3::forward(), 1e-3f);
  world.set_time_scale(0);
  const vec3 held = tracer.transform().position();
  world.step_frames(30, frame);
  expect_near(tracer.transform().position(), held);
}

}  // namespace
}  // namespace render_test
