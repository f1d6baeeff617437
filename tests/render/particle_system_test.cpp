// Particle systems: how many particles they emit over time and in bursts, how long those live, the cap,
// freezing at time scale 0, world against local simulation, and the camera-facing quads they draw.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

#include "engine/core/log.h"
#include "engine/math/mat4.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "tests/render/render_fixture.h"

namespace render_test {
namespace {

using vx::particle_system;
using vx::vec3;

// Drives particle systems through whole world steps of 1/60 s, then reads the particle list for
// emission, life and motion, or the quad mesh for what is drawn. make_system applies all settings
// before the system awakes and starts from one that emits nothing, so each test turns on just what
// it measures. Counts are taken a frame or more away from a burst or a death where rounding could
// decide the result. Tests that read quads make a main camera first, because the quads are turned
// and sorted for it.
constexpr float frame = 1.0f / 60;

/// Runs `spawn` once from its late update.
class late_spawner : public vx::behaviour {
  VX_COMPONENT(late_spawner)
 public:
  std::function<void()> spawn;
  void late_update() override {
    // `spawn` is emptied before the call, so it runs once although late updates come every frame;
    // an unset one is skipped.
    if (auto f = std::exchange(spawn, nullptr)) f();
  }
};
void late_spawner::describe(vx::type_builder<late_spawner>&) {}
VX_REGISTER_COMPONENT(late_spawner)

class particles : public render_world {
 protected:
  /// A drawn particle system woken like content: its settings are in place before it awakes. By default it
  /// emits nothing by itself and its particles live long and stand still.
  particle_system& make_system(const std::function<void(particle_system&)>& configure, vec3 position = {},
                               vec3 euler = {}, vec3 scale = {1, 1, 1}) {
    // Declared outside the scope because the object is woken after the scope has closed; until
    // then its components can be added and set without awaking.
    vx::game_object* o;
    {
      vx::runtime::build_scope building(world);
      o = &world.create_object("sparks");
      o->transform().set_position_and_rotation(position, vx::quat::euler(euler));
      o->transform().set_local_scale(scale);
      o->add_component<vx::mesh_renderer>();
      particle_system& s = o->add_component<particle_system>();
      // These come before `configure`, so a test can override any of them. A lifetime of 100 s
      // outlasts every test here, which keeps deaths out of the counts unless a test asks for
      // them.
      s.rate_over_time = 0;
      s.start_lifetime = {100, 100};
      s.start_speed = {0, 0};
      configure(s);
    }
    world.awaken_tree(*o);
    return *o->get_component<particle_system>();
  }

  /// A main camera at `position` looking at `target`.
  vx::camera& make_camera(vec3 position, vec3 target) {
    vx::camera& cam = make<vx::camera>("eye", position);
    // No test hands the camera to a particle system; the tag is what marks it as the main one.
    cam.object().set_tag(vx::name("MainCamera"));
    cam.transform().look_at(target);
    return cam;
  }
};

// The expected count is the rate times the time spent emitting: 10 a second for 60 frames gives
// 10. A looping cycle of 0.5 s gives 5, wraps and gives 5 more, while the single cycle stops at 5
// and no longer plays, although the world runs on to a full second.
TEST_F(particles, the_rate_emits_its_count_over_a_cycle_and_wraps_or_ends_it) {
  struct row {
    const char* name;
    float rate, duration;
    bool loop;
    int frames;
    size_t expected;
    bool playing;
  };
  for (const row& r : {row{"ten a second for a second", 10, 5, true, 60, 10, true},
                       row{"ten a second for half a second", 10, 5, true, 30, 5, true},
                       row{"a looping half-second cycle, twice", 10, 0.5f, true, 60, 10, true},
                       row{"a single half-second cycle", 10, 0.5f, false, 60, 5, false},
                       row{"forty a second for two seconds", 40, 5, true, 120, 80, true}}) {
    SCOPED_TRACE(r.name);
    particle_system& s = make_system([&](particle_system& p) {
      p.rate_over_time = r.rate;
      p.duration = r.duration;
      p.loop = r.loop;
    });
    world.step_frames(r.frames, frame);
    EXPECT_EQ(s.particles().size(), r.expected);
    EXPECT_EQ(s.is_playing(), r.playing);
    // The system is removed, with a step for the world to act on it, so that the next row starts
    // alone.
    world.destroy(s.object());
    world.step(frame);
  }
}

TEST_F(particles, bursts_fire_at_their_time_once_per_cycle) {
  particle_system& s = make_system([](particle_system& p) {
    // The later burst is listed first, so firing has to go by time and not by place in the list.
    p.bursts = {{0.5f, 20}, {0, 30}};
    p.duration = 1;
  });
  world.step(frame);
  EXPECT_EQ(s.particles().size(), 30u) << "the burst at 0 fires in the first frame";
  // This makes 29 frames, or 0.483 s, just short of the burst at 0.5 s. Two more reach 0.517 s, so
  // the test never looks at frame 30, where rounding would decide.
  world.step_frames(28, frame);
  EXPECT_EQ(s.particles().size(), 30u);
  world.step_frames(2, frame);
  EXPECT_EQ(s.particles().size(), 50u);
  // 61 frames are just past the 1 s cycle: the burst at 0 has fired again, 50 + 30 = 80, and the
  // one at 0.5 is not due before 1.5 s.
  world.step_frames(30, frame);
  EXPECT_EQ(s.particles().size(), 80u) << "the next cycle fires its bursts again";
}

TEST_F(particles, particles_die_at_the_end_of_their_lifetime_and_a_finished_system_can_remove_itself) {
  particle_system& s = make_system([](particle_system& p) {
    p.bursts = {{0, 10}};
    p.start_lifetime = {1, 1};
    p.duration = 0.5f;
    p.loop = false;
    p.destroy_when_done = true;
  });
  // Reads false once the object is gone. `s` refers to a component of that object, so it must not
  // be used after the removal.
  vx::ref<vx::game_object> effect(s.object());
  world.step_frames(54, frame);  // 0.9 s
  EXPECT_EQ(s.particles().size(), 10u);
  // The 0.5 s cycle is over but the particles live for 1 s, so the system has stopped playing and
  // is still alive. Removal has to wait for the last particle, or effects would vanish in mid-air.
  EXPECT_FALSE(s.is_playing());
  EXPECT_TRUE(s.is_alive());
  world.step_frames(12, frame);  // 1.1 s
  EXPECT_FALSE(effect) << "a finished system with destroy_when_done is removed";
}

TEST_F(particles, the_cap_limits_live_particles_and_freed_places_fill_again) {
  particle_system& s = make_system([](particle_system& p) {
    p.rate_over_time = 1000;
    p.max_particles = 50;
    p.start_lifetime = {0.5f, 0.5f};
  });
  // Uncapped, 20 frames at 1000 a second would give about 333 particles; the cap is reached after
  // about three frames.
  world.step_frames(20, frame);
  EXPECT_EQ(s.particles().size(), 50u);
  // One second has now passed, twice the lifetime, so the first 50 are dead and a full list means
  // their places were filled again. The ages below show that no expired particle is still counted.
  world.step_frames(40, frame);
  EXPECT_EQ(s.particles().size(), 50u) << "new particles take the places of the dead ones";
  for (const vx::particle& p : s.particles()) EXPECT_LT(p.age, 0.5f);
}

TEST_F(particles, time_scale_zero_freezes_emission_motion_and_ageing) {
  particle_system& s = make_system([](particle_system& p) {
    p.rate_over_time = 30;
    p.start_speed = {3, 3};
    p.gravity_modifier = 1;
    p.start_lifetime = {0.5f, 0.5f};
  });
  world.step_frames(10, frame);
  // A copy, so the steps that follow cannot change what the list is compared with. At 30 a second,
  // 10 frames have given about five particles.
  const std::vector<vx::particle> before = s.particles();
  world.set_time_scale(0);
  // Two seconds of frames, four times the lifetime: had the particles aged on unscaled time, these
  // would all be dead.
  world.step_frames(120, frame);
  ASSERT_EQ(s.particles().size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    expect_near(s.particles()[i].position, before[i].position);
    EXPECT_EQ(s.particles()[i].age, before[i].age);
  }
  world.set_time_scale(1);
  // Without this part, a system that had stopped for good would pass as frozen.
  world.step_frames(60, frame);
  EXPECT_NE(s.particles().front().age, before.front().age);
}

TEST_F(particles, world_particles_stay_behind_a_moving_emitter_and_local_ones_travel_with_it) {
  for (const char* space : {"world", "local"}) {
    SCOPED_TRACE(space);
    particle_system& s = make_system(
        [&](particle_system& p) {
          p.bursts = {{0, 1}};
          // A single particle from a point has no spread in its start position, so where it ends
          // up depends on the space and gravity alone.
          p.shape = "point";
          p.simulation_space = space;
          p.gravity_modifier = 1;
        },
        {5, 0, 0}, {0, 0, 90});  // rolled on its side: gravity must still pull down in the world
    world.step(frame);
    // world_position() answers in world space for either setting, which lets both rows share their
    // checks.
    const vec3 born = s.world_position(s.particles().front());
    expect_near(born, {5, 0, 0});
    s.transform().set_position({15, 0, 0});
    world.step_frames(30, frame);
    const vec3 now = s.world_position(s.particles().front());
    // The emitter jumped from x = 5 to x = 15: a world particle stays where it was born, a local
    // one is carried along. The object's own down points along the world's x here, so gravity
    // applied on the wrong axes would also show up in this check.
    EXPECT_NEAR(now.x, std::string(space) == "world" ? 5 : 15, 1e-3f);
    EXPECT_LT(now.y, -1.0f) << "fell under gravity";
    EXPECT_NEAR(now.z, 0, 1e-3f);
    world.destroy(s.object());
    world.step(frame);
  }
}

TEST_F(particles, shapes_aim_particles_out_of_the_emitter) {
  // A narrow cone fires along the object's forward; a sphere throws outward from inside its radius.
  particle_system& cone = make_system(
      [](particle_system& p) {
        p.bursts = {{0, 20}};
        p.shape = "cone";
        // No angle and no radius leave the cone a single direction. The turn of 90 degrees about y
        // takes forward from +z to +x, so a speed of 4 gives exactly (4, 0, 0).
        p.cone_angle = 0;
        p.radius = 0;
        p.start_speed = {4, 4};
        p.simulation_space = "world";
      },
      {}, {0, 90, 0});
  particle_system& sphere = make_system([](particle_system& p) {
    p.bursts = {{0, 20}};
    p.shape = "sphere";
    p.radius = 2;
    p.start_speed = {1, 1};
  });
  world.step(frame);
  for (const vx::particle& p : cone.particles()) expect_near(p.velocity, {4, 0, 0}, 1e-3f);
  // This emitter sits unturned at the origin, so a particle's position is also its direction from
  // the centre, and a positive dot product means it moves away from there.
  for (const vx::particle& p : sphere.particles()) {
    EXPECT_LE(p.position.length(), 2 + 1e-3f);
    EXPECT_GT(dot(p.velocity, p.position), 0) << "a sphere particle flies outward";
  }
}

TEST_F(particles, quads_face_the_camera_farthest_first_at_their_size_in_the_objects_space) {
  const vec3 eye{3, 4, -20};
  make_camera(eye, {0, 0, 0});
  // A turned and unevenly scaled object: the quads must still be true squares facing the camera.
  particle_system& s = make_system(
      [](particle_system& p) {
        p.bursts = {{0, 12}};
        p.shape = "sphere";
        p.radius = 6;
        p.start_size = {0.5f, 2};
        p.start_color = {1, 0.5f, 0, 1};
      },
      {1, 2, 3}, {30, 45, 10}, {2, 1, 3});
  world.step(frame);
  const vx::mesh& m = s.quads();
  // Each particle takes four corners and two triangles, so 12 make 48 vertices and 72 indices. The
  // loop below relies on quad q starting at vertex 4 * q and index 6 * q.
  ASSERT_EQ(m.vertices.size(), 12u * 4);
  ASSERT_EQ(m.indices.size(), 12u * 6);
  ASSERT_EQ(m.colors.size(), m.vertices.size());
  EXPECT_EQ(m.problem(), "");
  ASSERT_EQ(s.object().get_component<vx::mesh_filter>()->mesh().get(), &m) << "the object's filter draws the quads";

  // The mesh is in the object's space, where the scale (2, 1, 3) distorts a quad that is square in
  // the world, so corners are measured only after this transform.
  const vx::mat4 to_world = vx::trs(s.transform().position(), s.transform().rotation(), s.transform().lossy_scale());
  auto corner = [&](size_t i) { return vx::multiply_point(to_world, m.vertices[i]); };
  const vec3 back = normalize(eye);  // the camera looks at the origin; quads lie across its view
  // Infinite, so the first quad passes at any depth.
  float previous_depth = INFINITY;
  for (size_t q = 0; q < 12; ++q) {
    const vec3 a = corner(q * 4), b = corner(q * 4 + 1), c = corner(q * 4 + 2), d = corner(q * 4 + 3);
    const vec3 centre = (a + b + c + d) * 0.25f;
    const float side = (b - a).length();
    EXPECT_NEAR((c - b).length(), side, 1e-3f) << "quad " << q << " is square";
    // Equal sides alone would also fit a leaning rhombus.
    EXPECT_NEAR(dot(b - a, c - b), 0, 1e-3f) << "quad " << q << " has right angles";
    for (size_t t = 0; t < 2; ++t) {
      const uint32_t* tri = &m.indices[q * 6 + t * 3];
      const vec3 p0 = corner(tri[0]), p1 = corner(tri[1]), p2 = corner(tri[2]);
      // The cross product points at a viewer who sees the corners clockwise. Above 0.999 the quad
      // is tilted by less than about 2.6 degrees, and both triangles are held to it.
      EXPECT_GT(dot(normalize(cross(p1 - p0, p2 - p0)), back), 0.999f)
          << "quad " << q << " turns its front to the camera";
    }
    // Depth is measured along the camera's view, not as straight distance from the eye; the small
    // tolerance covers rounding between quads at nearly equal depth.
    const float depth = dot(centre - eye, back * -1.0f);
    EXPECT_LE(depth, previous_depth + 1e-4f) << "quad " << q << " is drawn after a nearer one";
    previous_depth = depth;
    EXPECT_FLOAT_EQ(m.colors[q * 4].g, 0.5f);
  }
}

TEST_F(particles, size_and_colour_follow_the_particles_age) {
  make_camera({0, 0, -10}, {0, 0, 0});
  particle_system& s = make_system([](particle_system& p) {
    p.bursts = {{0, 1}};
    p.start_lifetime = {1, 1};
    p.start_size = {1, 1};
    p.end_size = 3;
    p.start_color = {1, 1, 1, 1};
    p.end_color = {1, 0, 0, 0};
  });
  world.step_frames(31, frame);  // the burst's frame, then half a second
  const vx::mesh& m = s.quads();
  ASSERT_EQ(m.vertices.size(), 4u);
  // Halfway through its life of 1 s, the size between 1 and 3 is 2, and alpha and green, both
  // going from 1 to 0, are at 0.5.
  EXPECT_NEAR((m.vertices[1] - m.vertices[0]).length(), 2, 1e-3f);
  EXPECT_NEAR(m.colors[0].a, 0.5f, 1e-3f);
  EXPECT_NEAR(m.colors[0].g, 0.5f, 1e-3f);
}

TEST_F(particles, a_system_spawned_late_in_a_frame_draws_its_first_burst_in_that_frame) {
  // After the service stepped the frame, like a muzzle flash spawned by a delayed call: a flash lives a
  // frame or two, so it must not wait for the next frame to show.
  make_camera({0, 0, -10}, {0, 0, 0});
  particle_system* flash = nullptr;
  // The lambda runs inside world.step below, during the late update, and leaves the new system's
  // address in `flash`.
  world.create_object("gun").add_component<late_spawner>().spawn = [&] {
    flash = &make_system([](particle_system& p) { p.bursts = {{0, 5}}; });
  };
  world.step(frame);
  ASSERT_TRUE(flash);
  // Five particles at four corners each, after the one step in which the system was made.
  EXPECT_EQ(flash->quads().vertices.size(), 20u);
}

TEST_F(particles, unknown_shape_and_space_words_are_reported_with_the_object_and_fall_back) {
  // make_system awakes the system, and the bad words are reported by the time it returns, so the
  // capture has to come first.
  vx::log_capture log;
  particle_system& s = make_system([](particle_system& p) {
    p.shape = "ring";
    p.simulation_space = "galaxy";
    p.bursts = {{0, 3}};
    // With no angle and no radius a cone sends everything along +z from an unturned object, which
    // makes the fallback shape recognisable by its velocity.
    p.cone_angle = 0;
    p.radius = 0;
    p.start_speed = {1, 1};
  });
  EXPECT_TRUE(log.contains("particle_system on \"sparks\": shape \"ring\""));
  EXPECT_TRUE(log.contains("simulation_space \"galaxy\""));
  world.step(frame);
  for (const vx::particle& p : s.particles()) expect_near(p.velocity, {0, 0, 1}, 1e-3f);  // the cone fallback
}

}  // namespace
}  // namespace render_test
