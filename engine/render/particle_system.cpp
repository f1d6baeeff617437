// The particle emitter: emission over its cycle, the particles' motion and the quads it draws.
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "engine/math/scalar.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_world.h"

namespace vx {
namespace {

// Emits particles over a timed cycle, moves them, and turns them into quads in a mesh shared with
// the object's mesh_filter. awake() has to run first: it turns the setting strings into shape_ and
// world_space_ and hands the mesh over. on_enable() then joins particle_world and may start a
// cycle. simulate() moves the live particles before run_emission() adds new ones through
// emit_between(), emit() and spawn_one(). build_mesh() reads particles_ without changing them, so
// it can follow any number of steps.
constexpr vec3 world_gravity{0, -9.81f, 0};

// A unit direction within `half_angle` degrees of +z, spread evenly over the solid angle.
vec3 direction_in_cone(float half_angle) {
  // Picking the cosine evenly, not the angle, is what spreads directions evenly; even angles would
  // crowd around +z. A half angle of 25 gives z between about 0.906 and 1, and 180 covers the
  // whole sphere.
  const float cos_max = std::cos(clamp(half_angle, 0.0f, 180.0f) * deg2rad);
  const float cos_theta = effects_rng().range(cos_max, 1.0f);
  // The max keeps a rounding error from passing a negative number to sqrt.
  const float sin_theta = std::sqrt(std::max(0.0f, 1 - cos_theta * cos_theta));
  const float phi = effects_rng().range(0.0f, 360.0f) * deg2rad;
  return {sin_theta * std::cos(phi), sin_theta * std::sin(phi), cos_theta};
}

float between(vec2 range) { return effects_rng().range(range.x, range.y); }

}  // namespace

void particle_system::describe(type_builder<particle_system>& t) {
  t.field<&particle_system::duration>("duration")
      .field<&particle_system::loop>("loop")
      .field<&particle_system::play_on_awake>("play_on_awake")
      .field<&particle_system::rate_over_time>("rate_over_time")
      .field<&particle_system::bursts>("bursts")
      .field<&particle_system::start_lifetime>("start_lifetime")
      .field<&particle_system::start_speed>("start_speed")
      .field<&particle_system::start_size>("start_size")
      .field<&particle_system::end_size>("end_size")
      .field<&particle_system::start_color>("start_color")
      .field<&particle_system::end_color>("end_color")
      .field<&particle_system::gravity_modifier>("gravity_modifier")
      .field<&particle_system::drag>("drag")
      .field<&particle_system::shape>("shape")
      .field<&particle_system::shape_position>("shape_position")
      .field<&particle_system::radius>("radius")
      .field<&particle_system::cone_angle>("cone_angle")
      .field<&particle_system::max_particles>("max_particles")
      .field<&particle_system::simulation_space>("simulation_space")
      .field<&particle_system::destroy_when_done>("destroy_when_done")
      .message<&particle_system::play>("play")
      .message<&particle_system::stop>("stop")
      .message<&particle_system::clear>("clear")
      .message<&particle_system::emit>("emit");
}

// Settings are checked once: a wrong word falls back to the default with an error naming the object.
void particle_system::awake() {
  const std::string where = "particle_system on \"" + object().name() + "\": ";
  if (shape == "point") {
    shape_ = emit_shape::point;
  } else if (shape == "sphere") {
    shape_ = emit_shape::sphere;
  } else if (shape == "cone") {
    shape_ = emit_shape::cone;
  } else {
    log_error(where + "shape \"" + shape + "\" is not \"point\", \"sphere\" or \"cone\"; using \"cone\"");
    shape_ = emit_shape::cone;
  }
  if (simulation_space == "world" || simulation_space == "local") {
    world_space_ = simulation_space == "world";
  } else {
    log_error(where + "simulation_space \"" + simulation_space + "\" is not \"world\" or \"local\"; using \"local\"");
    world_space_ = false;
  }
  // run_emission() subtracts the duration on each pass, so a looping cycle of length 0 would use
  // up no time and spin to its pass limit.
  if (duration <= 0) {
    log_error(where + "duration must be positive, not " + std::to_string(duration) + "; using 1");
    duration = 1;
  }
  if (max_particles < 0) {
    log_error(where + "max_particles must not be negative; using 0");
    max_particles = 0;
  }
  mesh_filter* filter = object().get_component<mesh_filter>();
  if (!filter) filter = &object().add_component<mesh_filter>();
  // The filter shares ownership of mesh_ itself, so later rebuilds show up without assigning it
  // again. This replaces a mesh asset set on the filter.
  filter->shared_mesh = asset_ref<vx::mesh>(std::shared_ptr<const vx::mesh>(mesh_));
  if (!object().get_component<mesh_renderer>())
    log_warning(where + "no mesh_renderer on the object, so its particles are not drawn");
}

void particle_system::on_enable() {
  if (!registered_) world().service<particle_world>().add(*this);
  registered_ = true;
  if (play_on_awake) play();
}

// Clearing registered_ here keeps a following on_destroy() from removing the system twice. clear()
// also empties the mesh, so no old quads remain in the filter.
void particle_system::on_disable() {
  if (registered_) world().service<particle_world>().remove(*this);
  registered_ = false;
  playing_ = false;
  clear();
}

void particle_system::on_destroy() {
  if (registered_) world().service<particle_world>().remove(*this);
  registered_ = false;
}

// Calling this during a cycle changes nothing; after stop() it starts again from time 0 instead of
// resuming.
void particle_system::play() {
  if (playing_) return;
  playing_ = true;
  elapsed_ = 0;
  rate_emitted_ = 0;
  next_burst_ = 0;
  // The sorted copy lets emit_between() walk forward with one index. It is reused when the cycle
  // loops, so edits to bursts wait for the next play() that starts a cycle.
  burst_order_ = bursts;
  std::stable_sort(burst_order_.begin(), burst_order_.end(), [](vec2 a, vec2 b) { return a.x < b.x; });
}

void particle_system::stop() { playing_ = false; }

void particle_system::clear() {
  particles_.clear();
  mesh_->vertices.clear();
  mesh_->normals.clear();
  mesh_->uvs.clear();
  mesh_->colors.clear();
  mesh_->indices.clear();
  mesh_->mark_changed();
}

// The cap is tested before each spawn, so with 998 of 1000 alive a request for 5 adds 2. A zero or
// negative count adds none.
void particle_system::emit(int count) {
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < max_particles; ++i) spawn_one();
}

mat4 particle_system::object_matrix() const {
  const vx::transform& t = transform();
  return trs(t.position(), t.rotation(), t.lossy_scale());
}

vec3 particle_system::world_position(const particle& p) const {
  return world_space_ ? p.position : multiply_point(object_matrix(), p.position);
}

void particle_system::spawn_one() {
  vec3 offset, direction;
  switch (shape_) {
    case emit_shape::point: direction = effects_rng().on_unit_sphere(); break;
    case emit_shape::sphere:
      offset = effects_rng().inside_unit_sphere() * radius;
      // An offset almost at the centre has no usable direction to normalize, so a random one
      // stands in.
      direction = offset.length() > 1e-6f ? normalize(offset) : effects_rng().on_unit_sphere();
      break;
    case emit_shape::cone: {
      const vec2 disc = effects_rng().inside_unit_circle() * radius;
      offset = {disc.x, disc.y, 0};
      direction = direction_in_cone(cone_angle);
      break;
    }
  }
  // Added after the direction is chosen, so sphere particles fly away from the shape's centre, not
  // from the object's origin.
  offset += shape_position;
  particle p;
  // The lower limit keeps build_mesh() from dividing by zero when it works out age / lifetime.
  p.lifetime = std::max(between(start_lifetime), 1e-4f);
  p.start_size = between(start_size);
  const vec3 velocity = direction * between(start_speed);
  // In world space the start point takes the object's full matrix, but the velocity takes just its
  // rotation, so scaling the object doesn't change the launch speed.
  if (world_space_) {
    p.position = multiply_point(object_matrix(), offset);
    p.velocity = transform().rotation() * velocity;
  } else {
    p.position = offset;
    p.velocity = velocity;
  }
  particles_.push_back(p);
}

void particle_system::emit_between(double to) {
  // Bursts due at the same time fire in one call, in their listed order. The count loses its
  // fraction: 2.9 emits 2.
  while (next_burst_ < burst_order_.size() && burst_order_[next_burst_].x <= to) {
    emit(static_cast<int>(burst_order_[next_burst_].y));
    ++next_burst_;
  }
  // Counting from the cycle start rather than adding up fractions keeps a fixed step exact:
  // 10 per second over 60 steps of 1/60 s is 10, not 9.
  const auto due = static_cast<int64_t>(std::floor(static_cast<double>(rate_over_time) * to + 1e-6));
  if (due > rate_emitted_) {
    emit(static_cast<int>(due - rate_emitted_));
    rate_emitted_ = due;  // particles over the cap are dropped, not owed
  }
}

void particle_system::run_emission(float dt) {
  double left = dt;
  // A step may cross the end of one cycle (or several short ones): emit up to each end, then wrap.
  for (int guard = 0; playing_ && guard < 64; ++guard) {
    // With duration 1, 0.75 elapsed and a step of 0.5, this is 1.25: the first pass emits up to 1,
    // and the second covers the remaining 0.25 of a new cycle.
    const double to = elapsed_ + left;
    if (to < duration) {
      emit_between(to);
      elapsed_ = to;
      return;
    }
    emit_between(duration);
    left = to - duration;
    if (!loop) {
      playing_ = false;
      elapsed_ = duration;
      return;
    }
    elapsed_ = 0;
    rate_emitted_ = 0;
    next_burst_ = 0;
    // A step that lands exactly on the cycle's end stops here, leaving a burst at time 0 for the
    // next step.
    if (left <= 0) return;
  }
}

void particle_system::simulate(float dt) {
  if (dt > 0) {
    // Local velocities are turned by the object's rotation when drawn, so gravity is turned the
    // opposite way first to keep pulling down in the world.
    const vec3 gravity = world_space_ ? world_gravity * gravity_modifier
                                      : inverse(transform().rotation()) * (world_gravity * gravity_modifier);
    // Dividing slows a particle without reversing it, however large the step: drag 2 over 0.5 s
    // gives 1 / (1 + 1), half the speed.
    const float damping = drag > 0 ? 1 / (1 + drag * dt) : 1.0f;
    for (particle& p : particles_) {
      p.age += dt;
      p.velocity = (p.velocity + gravity * dt) * damping;
      p.position += p.velocity * dt;
    }
    // Erasing keeps the survivors in order, which particles() relies on to list the oldest first.
    std::erase_if(particles_, [](const particle& p) { return p.age >= p.lifetime; });
  }
  // Emission follows the motion loop, so new particles are first drawn at their spawn point with
  // age 0.
  run_emission(dt);
  // Tested after emission, so particles born in the final step of a cycle still keep the object
  // alive.
  if (destroy_when_done && !is_alive() && !object().is_destroying()) world().destroy(object());
}

void particle_system::build_mesh(const billboard_view& view) {
  billboards_.clear();
  const mat4 to_world = object_matrix();
  const std::optional<mat4> to_local = try_inverse(to_world);
  if (!to_local) {  // a zero scale draws nothing
    billboards_.clear();
  } else {
    for (const particle& p : particles_) {
      const float t = clamp(p.age / p.lifetime, 0.0f, 1.0f);
      // build_billboards() expects world centres, so local positions are converted here and
      // brought back by to_local. At age 1 of 4, with start_size 2 and end_size 0, t is 0.25 and
      // the size 1.5.
      billboards_.push_back({world_space_ ? p.position : multiply_point(to_world, p.position),
                             p.start_size * lerp(1.0f, end_size, t), lerp(start_color, end_color, t)});
    }
  }
  // Runs even with no quads, which empties the mesh of the previous frame's; the identity then has
  // no vertices to act on.
  build_billboards(*mesh_, billboards_, view, to_local.value_or(mat4::identity()));
}

VX_REGISTER_COMPONENT(particle_system)

}  // namespace vx
