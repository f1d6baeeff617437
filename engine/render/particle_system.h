// A particle emitter: how many particles it gives off and when, how they start (lifetime, speed, size,
// direction from an emit shape), how they change while they live (gravity, drag, size and colour over
// their life), and the camera-facing quads it draws them with through its object's mesh renderer.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/math/mat4.h"
#include "engine/math/vec.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_billboards.h"

namespace vx {

/// One live particle. Its position and velocity are in the system's simulation space: world
/// coordinates for a "world" system, its object's local coordinates for a "local" one.
struct particle {
  vec3 position;
  vec3 velocity;
  /// Seconds of game time lived so far.
  float age = 0;
  /// Seconds it lives in all.
  float lifetime = 1;
  /// Size at birth, before the size-over-life multiplier.
  float start_size = 1;
};

/// Emits, moves and draws particles on game time (a time scale of 0 freezes it). Drawn by the
/// mesh_renderer on the same object: the system puts its own mesh into the object's mesh_filter (adding
/// one if there is none) and rebuilds it every frame to face the main camera. `shape` and
/// `simulation_space` are read when the component wakes, `bursts` when a cycle starts with play().
class particle_system : public component {
  VX_COMPONENT(particle_system)

 public:
  /// Length of one emission cycle in seconds.
  float duration = 5;
  /// Starts a new cycle when one ends; otherwise the system stops emitting after `duration`.
  bool loop = true;
  /// Plays as soon as the component is enabled.
  bool play_on_awake = true;
  /// Particles emitted per second while a cycle runs.
  float rate_over_time = 10;
  /// Extra emissions as [time in the cycle, count] pairs.
  std::vector<vec2> bursts;
  /// Lifetime, speed and size of a new particle: a random value between x and y (both included).
  vec2 start_lifetime{5, 5};
  vec2 start_speed{5, 5};
  vec2 start_size{1, 1};
  /// Size multiplier at the end of a particle's life; the size goes linearly from 1x to this.
  float end_size = 1;
  /// Colour at birth and at the end of life; the colour goes linearly between them (fade with alpha).
  vx::color start_color = vx::color::white();
  vx::color end_color = vx::color::white();
  /// Multiplies the world's gravity (9.81 down); negative values make particles rise.
  float gravity_modifier = 0;
  /// Velocity falls by the factor 1 / (1 + drag * dt) every step.
  float drag = 0;
  /// Where particles start and which way they fly: "point" (from the centre in every direction),
  /// "sphere" (inside `radius`, outwards) or "cone" (from a disc of `radius`, along +z within `cone_angle`).
  std::string shape = "cone";
  /// Centre of the emit shape in the object's local space (lifts a ground-level effect off the ground).
  vec3 shape_position;
  /// Radius of the sphere or of the cone's base disc.
  float radius = 1;
  /// Half the cone's opening angle in degrees.
  float cone_angle = 25;
  /// No more particles live at once than this.
  int max_particles = 1000;
  /// "world": particles stay where they were emitted as the object moves; "local": they move with it.
  std::string simulation_space = "local";
  /// Destroys the object once a non-looping system has finished its cycle and its last particle died.
  bool destroy_when_done = false;

  /// Starts a cycle from its beginning, unless the system is already playing.
  void play();
  /// Stops emitting; live particles finish their lives.
  void stop();
  /// Removes every live particle at once.
  void clear();
  /// Emits `count` particles now (within the particle cap), playing or not.
  void emit(int count);
  /// Whether a cycle is running.
  bool is_playing() const { return playing_; }
  /// Whether it is still emitting or any particle still lives.
  bool is_alive() const { return playing_ || !particles_.empty(); }
  /// The live particles, oldest first.
  const std::vector<particle>& particles() const { return particles_; }
  /// Where a live particle is in the world.
  vec3 world_position(const particle& p) const;
  /// The mesh of quads it draws with (rebuilt every frame by the runtime's particle service).
  const vx::mesh& quads() const { return *mesh_; }

  /// Advances emission and every particle by `dt` seconds of game time.
  void simulate(float dt);
  /// Rebuilds the quads to face a camera at `view`, farthest first.
  void build_mesh(const billboard_view& view);

  /// Checks the settings and puts its mesh into the object's mesh_filter.
  void awake() override;
  /// Joins the runtime's particle service and plays if `play_on_awake`.
  void on_enable() override;
  /// Leaves the service, stops and clears (re-enabling starts afresh).
  void on_disable() override;
  /// Leaves the service.
  void on_destroy() override;

 private:
  enum class emit_shape { point, sphere, cone };

  /// Runs emission over [elapsed_, elapsed_ + dt), wrapping or ending cycles at `duration`.
  void run_emission(float dt);
  /// Emits the bursts and the rate's particles due up to the cycle time `to`.
  void emit_between(double to);
  /// One new particle from the emit shape, in the simulation space.
  void spawn_one();
  /// The object's world matrix (position, rotation, scale), as the renderer draws it.
  mat4 object_matrix() const;

  std::vector<particle> particles_;
  std::vector<billboard> billboards_;
  std::shared_ptr<vx::mesh> mesh_ = std::make_shared<vx::mesh>();
  emit_shape shape_ = emit_shape::cone;
  bool world_space_ = false;
  bool playing_ = false;
  /// Seconds into the current cycle.
  double elapsed_ = 0;
  /// Particles the rate has emitted this cycle.
  int64_t rate_emitted_ = 0;
  /// The bursts sorted by time, with `next_burst_` the first not yet fired this cycle.
  std::vector<vec2> burst_order_;
  size_t next_burst_ = 0;
  bool registered_ = false;
};

}  // namespace vx
