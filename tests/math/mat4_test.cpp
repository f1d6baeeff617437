// Matrices: composition, transforms, inversion and camera projections.
#include "engine/math/mat4.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vx {
namespace {

void expect_near(vec3 actual, vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Tolerant on purpose: a matrix times its computed inverse carries rounding error, so exact
// equality with identity() would be too strict.
void expect_identity(const mat4& m, float tolerance = 1e-4f) {
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col)
      EXPECT_NEAR(m(row, col), row == col ? 1.0f : 0.0f, tolerance) << row << "," << col;
}

TEST(Mat4, StorageIsColumnMajor) {
  mat4 t = trs({7, 8, 9}, quat::identity(), vec3::one());
  // In column-major order an element sits at column * 4 + row, so row 0 of the fourth column is 3
  // * 4 + 0 = 12.
  EXPECT_EQ(t.data()[12], 7);  // translation lives in the fourth column
  EXPECT_EQ(t.data()[13], 8);
  EXPECT_EQ(t.data()[14], 9);
  EXPECT_EQ(t(0, 3), 7);
  EXPECT_EQ(mat4{}, mat4::identity());
}

TEST(Mat4, TrsScalesThenRotatesThenMoves) {
  // Unequal scales make the order visible. Right (1,0,0) is scaled to (2,0,0), turned to (0,0,-2),
  // then moved to (10,0,-2). Turning first would pick up the z scale and give -4.
  mat4 m = trs({10, 0, 0}, quat::euler(0, 90, 0), {2, 3, 4});
  expect_near(multiply_point(m, vec3::right()), {10, 0, -2});
  expect_near(multiply_point(m, vec3::up()), {10, 3, 0});
  expect_near(multiply_point(m, vec3::forward()), {14, 0, 0});
  expect_near(multiply_direction(m, vec3::forward()), {4, 0, 0});  // no translation
}

TEST(Mat4, ProductAppliesTheRightFactorFirst) {
  mat4 move = trs({0, 5, 0}, quat::identity(), vec3::one());
  mat4 turn = trs(vec3::zero(), quat::euler(0, 0, 90), vec3::one());
  vec3 p{1, 0, 0};
  // Turn comes first here: (1,0,0) becomes (0,1,0), then moves up to (0,6,0). In the other order
  // it moves to (1,5,0) and then turns to (-5,1,0).
  expect_near(multiply_point(move * turn, p), {0, 6, 0});
  expect_near(multiply_point(turn * move, p), {-5, 1, 0});
  mat4 m = trs({1, 2, 3}, quat::euler(10, 20, 30), {1, 2, 3});
  // Exact comparison is fine because transposing only moves elements and does no arithmetic.
  EXPECT_EQ(transpose(transpose(m)), m);
  EXPECT_EQ(transpose(m)(0, 3), m(3, 0));
}

TEST(Mat4, InverseUndoesTransformsAndGeneralMatrices) {
  struct trs_case {
    vec3 position;
    vec3 euler;
    vec3 scale;
  };
  // From the plain identity to negative and large angles, a 90 degree pitch, and scales from 0.01
  // to 100 within one matrix.
  const trs_case cases[] = {
      {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
      {{3, -4, 5}, {30, 45, 60}, {1, 1, 1}},
      {{-100, 20, 0.5f}, {-80, 190, 5}, {2, 0.5f, 3}},
      {{1, 2, 3}, {90, 0, 0}, {0.01f, 100, 1}},
  };
  for (const auto& c : cases) {
    mat4 m = trs(c.position, quat::euler(c.euler), c.scale);
    mat4 inv = inverse(m);
    expect_identity(inv * m);
    expect_identity(m * inv);
    vec3 p{0.3f, -7, 2};
    // The point goes through two transforms, so the rounding of both adds up and the tolerance is
    // wider.
    expect_near(multiply_point(inv, multiply_point(m, p)), p, 1e-3f);
  }
  mat4 general;
  // With no row or column of the form 0, 0, 0, 1, this matrix defeats an inverse that assumes a
  // rigid or affine transform.
  const float values[16] = {2, 1, 0.5f, 3, -1, 4, 2, 0.25f, 0.5f, -2, 3, 1, 1, 2, -2, 5};  // no zeros
  for (int i = 0; i < 16; ++i) general.m[i] = values[i];
  expect_identity(inverse(general) * general);
  expect_identity(general * inverse(general));
  mat4 proj = perspective_lh(60, 16.0f / 9.0f, 0.3f, 1000);
  expect_identity(inverse(proj) * proj);
}

TEST(Mat4, SingularMatrixHasNoInverse) {
  // A y scale of 0 flattens space onto a plane, so the determinant is 0 and points cannot be
  // mapped back. try_inverse reports that as an empty optional, inverse as an exception.
  mat4 flat = trs({1, 2, 3}, quat::euler(10, 20, 30), {1, 0, 1});
  EXPECT_FALSE(try_inverse(flat).has_value());
  EXPECT_THROW(inverse(flat), std::domain_error);
}

TEST(Mat4, PerspectiveMapsNearAndFarToClipEnds) {
  const float fov = 60, aspect = 2, near_z = 0.5f, far_z = 200;
  mat4 p = perspective_lh(fov, aspect, near_z, far_z);
  // The field of view is vertical and in degrees: half of 60 gives tan 30, about 0.577 units of
  // height per unit of depth. The aspect widens x only.
  float half_height = std::tan(fov * 0.5f * deg2rad);
  // multiply_point has to divide by w for these results, since depth runs from -1 at the near
  // plane to 1 at the far one.
  expect_near(multiply_point(p, {0, 0, near_z}), {0, 0, -1});
  expect_near(multiply_point(p, {0, 0, far_z}), {0, 0, 1});
  // Frustum edges land on the clip square's edges; +x stays right and +y stays up.
  expect_near(multiply_point(p, {0, near_z * half_height, near_z}), {0, 1, -1});
  // The point lies about 231 units to the right at depth 200, so a looser tolerance absorbs the
  // rounding.
  expect_near(multiply_point(p, {aspect * far_z * half_height, 0, far_z}), {1, 0, 1}, 1e-3f);
  // Depth increases monotonically with distance.
  EXPECT_LT(multiply_point(p, {0, 0, 10}).z, multiply_point(p, {0, 0, 20}).z);
  EXPECT_GT((p * vec4{0, 0, 5, 1}).w, 0);  // in front of the camera means positive w
}

TEST(Mat4, ProjectionsRejectBadParameters) {
  // Each call spoils one thing: angle 0, angle 180, aspect 0, near plane 0, near equal to far, and
  // last a box of zero width.
  EXPECT_THROW(perspective_lh(0, 1, 0.1f, 10), std::invalid_argument);
  EXPECT_THROW(perspective_lh(180, 1, 0.1f, 10), std::invalid_argument);
  EXPECT_THROW(perspective_lh(60, 0, 0.1f, 10), std::invalid_argument);
  EXPECT_THROW(perspective_lh(60, 1, 0, 10), std::invalid_argument);
  EXPECT_THROW(perspective_lh(60, 1, 10, 10), std::invalid_argument);
  EXPECT_THROW(orthographic_lh(1, 1, 0, 1, 0, 1), std::invalid_argument);
}

TEST(Mat4, OrthographicMapsTheBoxOntoClipSpace) {
  mat4 o = orthographic_lh(-8, 8, -4.5f, 4.5f, 0.1f, 100);
  expect_near(multiply_point(o, {-8, -4.5f, 0.1f}), {-1, -1, -1});
  expect_near(multiply_point(o, {8, 4.5f, 100}), {1, 1, 1});
  // Depth is linear here, so the midpoint (0.1 + 100) / 2 = 50.05 lands on 0, unlike in a
  // perspective projection.
  expect_near(multiply_point(o, {0, 0, 50.05f}), {0, 0, 0});
}

TEST(Mat4, LookAtIsTheInverseOfTheCameraTransform) {
  const vec3 eye{3, 4, -5}, target{-2, 1, 10};
  mat4 view = look_at_lh(eye, target);
  expect_near(multiply_point(view, eye), vec3::zero());
  // The target must end up straight ahead on +z, with its distance kept: the square root of 25 + 9
  // + 225, about 16.09.
  expect_near(multiply_point(view, target), {0, 0, distance(eye, target)});
  // Comparing the whole matrix also pins the roll, which the two points above leave open, because
  // both lie on the viewing axis.
  mat4 camera = trs(eye, quat::look_rotation(target - eye), vec3::one());
  expect_identity(view * camera);

  // A camera at the origin looking along +x sees the world's -z on its right.
  mat4 side = look_at_lh(vec3::zero(), vec3::right());
  expect_near(multiply_point(side, {0, 0, -1}), {1, 0, 0});
  expect_near(multiply_point(side, {0, 1, 0}), {0, 1, 0});
}

}  // namespace
}  // namespace vx
