// The built-in shapes. Every generator lays its vertices out on a (u, v) grid whose axes, crossed as
// v x u, point out of the shape; quads then wind clockwise seen from outside, the front-face rule.
#include <array>
#include <cmath>
#include <vector>

#include "engine/render/detail/primitives.h"

namespace vx {
namespace {

// How finely round shapes are cut: segments round the y axis and from pole to pole (even, so the
// equator is a ring; a multiple of 4 round, so the widest points sit on the x and z axes).
struct fineness {
  int around;
  int rows;
};

constexpr fineness fineness_of(primitive_detail detail) {
  switch (detail) {
    case primitive_detail::full: return {24, 16};
    case primitive_detail::medium: return {12, 8};
    case primitive_detail::low: return {8, 4};
  }
  return {24, 16};
}

class builder {
 public:
  builder(mesh& m, fineness f) : around(f.around), sphere_rows(f.rows), m_(m) {}

  const int around, sphere_rows;

  uint32_t vertex(vec3 position, vec3 normal, vec2 uv) {
    m_.vertices.push_back(position);
    m_.normals.push_back(normal);
    m_.uvs.push_back(uv);
    return static_cast<uint32_t>(m_.vertices.size() - 1);
  }
  void triangle(uint32_t a, uint32_t b, uint32_t c) { m_.indices.insert(m_.indices.end(), {a, b, c}); }
  /// Corners in grid order: (u, v), (u + 1, v), (u + 1, v + 1), (u, v + 1).
  void quad(uint32_t c00, uint32_t c10, uint32_t c11, uint32_t c01) {
    triangle(c00, c01, c11);
    triangle(c00, c11, c10);
  }
  uint32_t next_index() const { return static_cast<uint32_t>(m_.vertices.size()); }

 private:
  mesh& m_;
};

// A flat rectangle facing `normal`, `up` pointing up its face and `half_size` from its centre to each edge.
void flat(builder& b, vec3 centre, vec3 normal, vec3 up, float half_size, int segments) {
  const vec3 right = cross(normal, up);  // as seen by someone looking at the front
  const uint32_t first = b.next_index();
  for (int j = 0; j <= segments; ++j)
    for (int i = 0; i <= segments; ++i) {
      const float s = float(i) / float(segments), t = float(j) / float(segments);
      b.vertex(centre + (right * (2 * s - 1) + up * (2 * t - 1)) * half_size, normal, {s, t});
    }
  auto at = [&](int i, int j) { return first + static_cast<uint32_t>(j * (segments + 1) + i); };
  for (int j = 0; j < segments; ++j)
    for (int i = 0; i < segments; ++i) b.quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
}

// One ring of a round shape: its polar angle from +y (0 top pole, pi bottom pole) and how far its
// centre sits above the origin.
struct ring {
  float polar;
  float lift;
};

bool at_pole(const ring& r) { return std::fabs(std::sin(r.polar)) < 1e-4f; }

// Rings joined top to bottom into a surface of revolution with spherical normals; a ring at a pole
// collapses to a point, so the strip next to it keeps only its non-degenerate triangles.
void revolve(builder& b, const std::vector<ring>& rings, float radius, float height) {
  const uint32_t first = b.next_index();
  for (const ring& r : rings)
    for (int i = 0; i <= b.around; ++i) {
      const float azimuth = 2 * pi * float(i) / float(b.around);
      // Azimuth turns from +x towards -z, which makes v x u point outwards.
      const vec3 out{std::sin(r.polar) * std::cos(azimuth), std::cos(r.polar), -std::sin(r.polar) * std::sin(azimuth)};
      const vec3 p = out * radius + vec3{0, r.lift, 0};
      // The azimuth runs right to left seen from outside, so u runs against it to read unmirrored.
      b.vertex(p, out, {1 - float(i) / float(b.around), p.y / height + 0.5f});
    }
  auto at = [&](int i, size_t j) { return first + static_cast<uint32_t>(j * (b.around + 1) + static_cast<size_t>(i)); };
  for (size_t j = 0; j + 1 < rings.size(); ++j) {
    const bool top_pole = at_pole(rings[j]);
    const bool bottom_pole = at_pole(rings[j + 1]);
    for (int i = 0; i < b.around; ++i) {
      const uint32_t c00 = at(i, j), c10 = at(i + 1, j), c11 = at(i + 1, j + 1), c01 = at(i, j + 1);
      if (!bottom_pole) b.triangle(c00, c01, c11);
      if (!top_pole) b.triangle(c00, c11, c10);
    }
  }
}

// A flat disc at height y facing straight up (+1) or down (-1).
void cap(builder& b, float y, float facing, float radius) {
  const vec3 normal{0, facing, 0};
  const uint32_t centre = b.vertex({0, y, 0}, normal, {0.5f, 0.5f});
  for (int i = 0; i < b.around; ++i) {
    const float azimuth = 2 * pi * float(i) / float(b.around);
    const float x = std::cos(azimuth), z = -std::sin(azimuth);
    // Seen from below, +x is on the left: the bottom cap's u runs the other way so it reads unmirrored.
    b.vertex({x * radius, y, z * radius}, normal, {0.5f + facing * x * 0.5f, 0.5f + z * 0.5f});
  }
  for (int i = 0; i < b.around; ++i) {
    const uint32_t rim = centre + 1 + static_cast<uint32_t>(i),
                   next = centre + 1 + static_cast<uint32_t>((i + 1) % b.around);
    // The azimuth runs clockwise seen from above, so the top keeps that order and the bottom reverses it.
    if (facing > 0)
      b.triangle(centre, rim, next);
    else
      b.triangle(centre, next, rim);
  }
}

std::vector<ring> sphere_rings(int rows, float from, float to, float lift) {
  std::vector<ring> out;
  for (int j = 0; j <= rows; ++j) out.push_back({from + (to - from) * float(j) / float(rows), lift});
  return out;
}

void build(mesh& m, primitive_kind kind, primitive_detail detail) {
  builder b(m, fineness_of(detail));
  switch (kind) {
    case primitive_kind::sphere: revolve(b, sphere_rings(b.sphere_rows, 0, pi, 0), 0.5f, 1); break;
    case primitive_kind::capsule: {
      std::vector<ring> rings = sphere_rings(b.sphere_rows / 2, 0, pi / 2, 0.5f);
      std::vector<ring> lower = sphere_rings(b.sphere_rows / 2, pi / 2, pi, -0.5f);
      rings.insert(rings.end(), lower.begin(), lower.end());
      revolve(b, rings, 0.5f, 2);
      break;
    }
    case primitive_kind::cylinder:
      revolve(b, {{pi / 2, 1}, {pi / 2, -1}}, 0.5f, 2);
      cap(b, 1, 1, 0.5f);
      cap(b, -1, -1, 0.5f);
      break;
    case primitive_kind::cube: {
      const std::array<std::pair<vec3, vec3>, 6> faces = {{{vec3::right(), vec3::up()},
                                                           {vec3::left(), vec3::up()},
                                                           {vec3::up(), vec3::forward()},
                                                           {vec3::down(), vec3::forward()},
                                                           {vec3::forward(), vec3::up()},
                                                           {vec3::back(), vec3::up()}}};
      for (const auto& [normal, up] : faces) flat(b, normal * 0.5f, normal, up, 0.5f, 1);
      break;
    }
    case primitive_kind::plane: flat(b, {}, vec3::up(), vec3::forward(), 5, 10); break;
    case primitive_kind::quad: flat(b, {}, vec3::back(), vec3::up(), 0.5f, 1); break;
  }
  m.recalculate_bounds();
}

bool is_round(primitive_kind kind) {
  return kind == primitive_kind::sphere || kind == primitive_kind::capsule || kind == primitive_kind::cylinder;
}

}  // namespace

namespace render_detail {

std::shared_ptr<mesh> shared_primitive(primitive_kind kind, primitive_detail detail) {
  constexpr size_t kinds = 6, details = 3;
  // Flat shapes have one detail: every level shares the full one.
  static const std::array<std::array<std::shared_ptr<mesh>, details>, kinds> made = [] {
    std::array<std::array<std::shared_ptr<mesh>, details>, kinds> all;
    for (size_t i = 0; i < kinds; ++i) {
      auto kind_i = static_cast<primitive_kind>(i);
      for (size_t d = 0; d < details; ++d) {
        auto detail_d = static_cast<primitive_detail>(d);
        if (d > 0 && !is_round(kind_i)) {
          all[i][d] = all[i][0];
          continue;
        }
        all[i][d] = std::make_shared<mesh>();
        all[i][d]->key = std::string(mesh::asset_kind) + ":primitive/" + std::string(primitive_name(kind_i)) +
                         (d == 0   ? ""
                          : d == 1 ? "@medium"
                                   : "@low");
        build(*all[i][d], kind_i, detail_d);
      }
    }
    return all;
  }();
  return made[static_cast<size_t>(kind)][static_cast<size_t>(detail)];
}

}  // namespace render_detail

asset_ref<mesh> mesh::primitive(primitive_kind kind, primitive_detail detail) {
  return asset_ref<mesh>(render_detail::shared_primitive(kind, detail));
}

primitive_detail primitive_detail_for(float pixels_across) {
  if (pixels_across >= 48) return primitive_detail::full;
  if (pixels_across >= 16) return primitive_detail::medium;
  return primitive_detail::low;
}

}  // namespace vx
