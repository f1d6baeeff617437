// Cameras: rays through screen points, conversions between the screen and the world, agreement of the
// projection matrix with those conversions.
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/core/transform.h"
#include "tests/render/render_fixture.h"

namespace render_test {
namespace {

using vx::camera;
using vx::vec3;

// Checks camera geometry on a 1280 by 720 screen against values worked out independently from the
// pose, the field of view and the viewport. Rays are tested first, in perspective and orthographic
// form, then the conversions between screen and world as a round trip, and last the projection
// matrix against those conversions. Each case makes its own camera and sets its fields before
// asking it anything, and most comparisons allow for float rounding.
struct pose {
  vec3 position;
  vec3 euler;
};

// Level, turned, and turned upside down with a roll, so no axis is spared.
const pose poses[] = {{{0, 0, 0}, {0, 0, 0}}, {{1, 2, -3}, {10, 30, 0}}, {{-5, 1, 7}, {-20, 200, 15}}};

using camera_rays = render_world;

TEST_F(camera_rays, the_ray_through_the_screen_centre_runs_along_the_forward_from_the_near_plane) {
  for (bool orthographic : {false, true})
    for (const pose& p : poses) {
      SCOPED_TRACE(testing::Message() << "orthographic " << orthographic << ", euler " << p.euler.x << " " << p.euler.y
                                      << " " << p.euler.z);
      camera& cam = make<camera>("eye", p.position, p.euler);
      cam.orthographic = orthographic;
      vx::ray r = cam.screen_point_to_ray({640, 360, 0});
      expect_near(r.direction, cam.transform().forward());
      // The ray starts on the near plane, not at the eye, so its origin lies near_clip along the
      // forward in both projections.
      expect_near(r.origin, p.position + cam.transform().forward() * cam.near_clip);
    }
}

// The ray's slope in camera space (x / z and y / z) is what the field of view and the aspect fix.
struct corner_case {
  float fov;
  // The rectangle is in fractions of the screen: {0.5, 0, 0.5, 1} covers pixels 640 to 1280 across
  // and the full height.
  vx::viewport_rect rect;
  // In pixels, with y growing upward: (0, 0) is the bottom left corner, where both slopes are
  // negative.
  vec3 screen_point;
  float slope_x, slope_y;
};

TEST_F(camera_rays, rays_through_the_viewport_edges_open_by_the_field_of_view_and_the_aspect) {
  // The field of view is the full vertical angle, so 60 degrees gives tan 30 = 0.577 up and 0.577
  // * 1.778 = 1.026 sideways at the screen's edge.
  const float t30 = std::tan(30 * vx::deg2rad), t10 = std::tan(10 * vx::deg2rad), wide = 1280.0f / 720.0f;
  const corner_case cases[] = {
      {60, {}, {1280, 720, 0}, t30 * wide, t30},
      {60, {}, {0, 0, 0}, -t30 * wide, -t30},
      {20, {}, {1280, 0, 0}, t10 * wide, -t10},
      {20, {}, {640, 720, 0}, 0, t10},
      // The right half of the screen: a narrower aspect, and its own centre looks straight ahead.
      {90, {0.5f, 0, 0.5f, 1}, {1280, 720, 0}, 640.0f / 720.0f, 1},
      {90, {0.5f, 0, 0.5f, 1}, {960, 360, 0}, 0, 0},
  };
  for (const corner_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "fov " << c.fov << " at " << c.screen_point.x << ", " << c.screen_point.y);
    camera& cam = make<camera>("eye", {4, 5, 6}, {15, -40, 5});
    cam.field_of_view = c.fov;
    cam.rect = c.rect;
    vx::ray r = cam.screen_point_to_ray(c.screen_point);
    // Turning the direction back by the camera's rotation leaves slopes that depend only on the
    // lens and the viewport, whatever pose was chosen.
    vec3 seen = vx::inverse(cam.transform().rotation()) * r.direction;
    // A ray pointing backwards would give the same ratios with both signs flipped, so the sign of
    // z is settled before dividing.
    ASSERT_GT(seen.z, 0);
    EXPECT_NEAR(seen.x / seen.z, c.slope_x, 1e-4f);
    EXPECT_NEAR(seen.y / seen.z, c.slope_y, 1e-4f);
    // The slopes are ratios and would not notice a direction that is not of unit length.
    EXPECT_NEAR(r.direction.length(), 1, 1e-5f);
  }
}

TEST_F(camera_rays, orthographic_rays_are_parallel_and_start_across_the_view_box) {
  camera& cam = make<camera>("scope", {3, 1, -2}, {5, 70, 0});
  cam.orthographic = true;
  cam.orthographic_size = 5;
  const vx::transform& t = cam.transform();
  // Orthographic rays start on the near plane too, shifted sideways and up from this centre by the
  // pixel's place in the view box.
  const vec3 near_centre = t.position() + t.forward() * cam.near_clip;
  struct {
    // orthographic_size is half the height of the view: the top edge lies 5 units up, and the
    // right edge 5 * 1280 / 720 = 8.89 units across.
    vec3 screen_point, origin;
  } const cases[] = {
      {{640, 720, 0}, near_centre + t.up() * 5},
      {{1280, 360, 0}, near_centre + t.right() * (5 * 1280.0f / 720.0f)},
      {{0, 0, 0}, near_centre - t.up() * 5 - t.right() * (5 * 1280.0f / 720.0f)},
  };
  for (const auto& c : cases) {
    vx::ray r = cam.screen_point_to_ray(c.screen_point);
    expect_near(r.direction, t.forward());
    expect_near(r.origin, c.origin);
  }
}

using camera_conversions = render_world;

TEST_F(camera_conversions, world_to_screen_point_undoes_screen_to_world_point) {
  // Here z is the depth in world units, while x and y are pixels.
  const vec3 screen_points[] = {{0, 0, 0.3f}, {640, 360, 10}, {1280, 720, 500}, {100, 600, 3}, {1000, 50, 999}};
  for (bool orthographic : {false, true})
    for (const pose& p : poses) {
      camera& cam = make<camera>("eye", p.position, p.euler);
      cam.orthographic = orthographic;
      // This viewport covers pixels 320 to 960 across and 72 to 648 up, so the corner points (0,
      // 0) and (1280, 720) fall outside it.
      cam.rect = {0.25f, 0.1f, 0.5f, 0.8f};  // conversions hold outside the viewport too
      for (vec3 s : screen_points) {
        SCOPED_TRACE(testing::Message() << "orthographic " << orthographic << ", screen " << s.x << " " << s.y << " "
                                        << s.z);
        vec3 world_point = cam.screen_to_world_point(s);
        // The tolerance grows with depth, as float error does: 0.002 up to a depth of 1, and 1.0
        // at a depth of 500.
        expect_near(cam.world_to_screen_point(world_point), s, 2e-3f * std::max(1.0f, s.z));
        // The depth is measured along the forward, not along the ray.
        EXPECT_NEAR(vx::dot(world_point - p.position, cam.transform().forward()), s.z, 1e-3f * s.z);
      }
    }
}

TEST_F(camera_conversions, the_projection_matrix_puts_points_where_the_conversions_say) {
  for (bool orthographic : {false, true}) {
    camera& cam = make<camera>("eye", {1, 2, -3}, {10, 30, 0});
    cam.orthographic = orthographic;
    // Both clip distances reappear as depths in the cases below, which puts those points exactly
    // on the near and far planes.
    cam.near_clip = 0.5f;
    cam.far_clip = 200;
    // The right-hand matrix applies first: the world point moves into camera space and is then
    // projected.
    const vx::mat4 view_projection = cam.projection_matrix() * cam.world_to_camera_matrix();
    struct {
      vec3 viewport_point;
      // Depth runs from -1 on the near plane to 1 on the far plane.
      float clip_depth;
    } const cases[] = {{{0.5f, 0.5f, 0.5f}, -1}, {{0.1f, 0.9f, 200}, 1}, {{1, 0, 0.5f}, -1}, {{0.7f, 0.2f, 200}, 1}};
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "orthographic " << orthographic << ", depth " << c.viewport_point.z);
      vec3 ndc = vx::multiply_point(view_projection, cam.viewport_to_world_point(c.viewport_point));
      // Viewport coordinates from 0 to 1 stretch to -1 to 1, so (0.1, 0.9) is expected at (-0.8,
      // 0.8).
      expect_near(ndc, {2 * c.viewport_point.x - 1, 2 * c.viewport_point.y - 1, c.clip_depth}, 1e-3f);
    }
  }
}

TEST_F(camera_conversions, a_camera_without_a_depth_range_says_which_camera_it_is) {
  camera& cam = make<camera>("scope_cam");
  cam.near_clip = 0;
  try {
    (void)cam.projection_matrix();
    // Reached only when nothing was thrown; an exception of another type passes the handler and is
    // reported by the test framework.
    ADD_FAILURE() << "a zero near plane was accepted";
  } catch (const std::invalid_argument& e) {
    // The message must carry the object's name, so that a faulty camera can be found in a scene
    // with several.
    EXPECT_NE(std::string(e.what()).find("scope_cam"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace render_test
