#include "engine/physics/character_controller.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/detail/physics_scene.h"
#include "engine/physics/physics_world.h"

namespace vx {
namespace {

constexpr int max_slides = 4;

/// One move() in progress: sweeps the capsule from `pos` and remembers what it touched.
struct mover {
  physics_detail::physics_scene& scene;
  physics_detail::collider_entry& entry;
  float skin;
  float ground_cos;
  vec3 pos;
  uint32_t flags = collision_flags::none;

  // Moves pos along `motion`, stopping `skin` short of the first thing hit; a hit up to `probe` past the
  // end of the motion is reported too (so standing on the ground counts as touching it).
  bool cast(vec3 motion, float probe, physics_detail::sweep_result& hit) {
    float length = motion.length();
    vec3 dir = motion / length;
    scene.place_controller(entry, pos);
    float reach = length + probe;
    bool blocked = scene.sweep_controller(entry, dir * reach, hit);
    float hit_at = blocked ? hit.fraction * reach : std::numeric_limits<float>::infinity();
    pos += dir * std::min(length, std::max(0.0f, hit_at - skin));
    return blocked;
  }

  void note(vec3 normal) {
    if (normal.y > ground_cos)
      flags |= collision_flags::below;
    else if (normal.y < -0.5f)
      flags |= collision_flags::above;
    else
      flags |= collision_flags::sides;
  }

  // Moves along `motion`, turning along each surface hit; slopes too steep to walk act as walls.
  void slide(vec3 motion) {
    for (int i = 0; i < max_slides && motion.sqr_length() > 1e-10f; ++i) {
      vec3 before = pos;
      physics_detail::sweep_result hit;
      if (!cast(motion, 0, hit)) return;
      note(hit.normal);
      vec3 n = hit.normal;
      if (n.y > 0 && n.y <= ground_cos) n = normalize(vec3{n.x, 0, n.z});
      vec3 rest = motion - (pos - before);
      motion = rest - n * dot(rest, n);
    }
  }

  /// How a drop ended; `steep` means it met a surface too steep to stand on on its way.
  enum class landing { ground, steep, air };

  // Moves down by `depth`, landing on walkable ground or sliding down slopes too steep to stand on.
  landing drop(float depth) {
    vec3 motion{0, -depth, 0};
    landing result = landing::air;
    for (int i = 0; i < max_slides && motion.sqr_length() > 1e-10f; ++i) {
      vec3 before = pos;
      physics_detail::sweep_result hit;
      if (!cast(motion, 2 * skin, hit)) return result;
      note(hit.normal);
      if (hit.normal.y > ground_cos) return result == landing::steep ? result : landing::ground;
      result = landing::steep;
      vec3 rest = motion - (pos - before);
      motion = rest - hit.normal * dot(rest, hit.normal);
    }
    return result;
  }

  // The whole move: climb by `lift` first (so low steps are stepped over), go sideways, come back down.
  landing run(vec3 motion, float lift) {
    vec3 sideways{motion.x, 0, motion.z};
    float lifted = 0;
    if (lift > 0) {
      vec3 below = pos;
      physics_detail::sweep_result hit;
      cast({0, lift, 0}, 0, hit);
      lifted = pos.y - below.y;
    }
    slide(sideways + vec3{0, std::max(motion.y, 0.0f), 0});
    // Even a move without a downward part probes a little, so a controller at rest still finds its ground.
    if (motion.y > 0) return landing::air;
    return drop(std::max(lifted - motion.y, 1e-4f));
  }
};

bool finite(vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void character_controller::describe(type_builder<character_controller>& t) {
  t.field<&character_controller::center>("center")
      .field<&character_controller::height>("height")
      .field<&character_controller::radius>("radius")
      .field<&character_controller::slope_limit>("slope_limit")
      .field<&character_controller::step_offset>("step_offset")
      .field<&character_controller::skin_width>("skin_width");
}

collider_shape character_controller::shape() const { return {shape_kind::capsule, vec3::one(), radius, height, 1}; }

uint32_t character_controller::move(vec3 motion) {
  velocity_ = {};
  flags_ = collision_flags::none;
  if (!entry()) {
    report_misuse(
        "character_controller on \"" + object().name() + "\": move() needs the controller enabled on an active object",
        "enable the controller and its object first");
    return flags_;
  }
  if (!finite(motion)) {
    report_misuse("character_controller on \"" + object().name() + "\": move() was given a motion that is not finite",
                  "pass a finite motion");
    return flags_;
  }
  vx::transform& t = transform();
  vec3 start = t.position() + scale(t.lossy_scale(), center);
  float skin = std::max(skin_width, 1e-4f);
  mover m{world().service<physics_world>().scene(), *entry(), skin, std::cos(slope_limit * deg2rad), start};

  bool sideways = motion.x * motion.x + motion.z * motion.z > 1e-12f;
  if (m.run(motion, sideways ? step_offset : 0) == mover::landing::steep && sideways && step_offset > 0) {
    // The step was too high: the lift only put us on its edge. Move again without climbing.
    m.pos = start;
    m.flags = collision_flags::none;
    m.run(motion, 0);
  }

  vec3 moved = m.pos - start;
  t.set_position(t.position() + moved);
  m.scene.place_controller(*entry(), m.pos);
  float dt = world().delta_time();
  velocity_ = dt > 0 ? moved / dt : vec3{};
  flags_ = m.flags;
  return flags_;
}

VX_REGISTER_COMPONENT(character_controller)

}  // namespace vx
