// Laying out the per-instance attributes of the lit shader.
#include "engine/render/backend_gl/gl_instances.h"

#include <epoxy/gl.h>

#include <cstdint>

namespace vx::gl_detail {
namespace {

// One float attribute of an instance: its shader location, its component count and its byte offset
// in the struct. Both functions below walk the same table, so every location enabled is also
// pointed.
struct slot {
  unsigned location;
  int size;
  size_t offset;
};

// Matrices go in as one attribute per column.
constexpr slot slots[] = {
    {attribute::model + 0, 4, offsetof(instance, model) + 0 * sizeof(float)},
    {attribute::model + 1, 4, offsetof(instance, model) + 4 * sizeof(float)},
    {attribute::model + 2, 4, offsetof(instance, model) + 8 * sizeof(float)},
    {attribute::model + 3, 4, offsetof(instance, model) + 12 * sizeof(float)},
    {attribute::normal_matrix + 0, 3, offsetof(instance, normal_matrix) + 0 * sizeof(float)},
    {attribute::normal_matrix + 1, 3, offsetof(instance, normal_matrix) + 3 * sizeof(float)},
    {attribute::normal_matrix + 2, 3, offsetof(instance, normal_matrix) + 6 * sizeof(float)},
    {attribute::instance_colour, 4, offsetof(instance, colour)},
    {attribute::uv_transform, 4, offsetof(instance, uv_transform)},
};

}  // namespace

void enable_instance_attributes() {
  for (const slot& s : slots) {
    glEnableVertexAttribArray(s.location);
    // Steps the attribute once per instance instead of once per vertex. The vertex array remembers
    // this, so later re-pointing leaves it alone.
    glVertexAttribDivisor(s.location, 1);
  }
}

void point_instance_attributes(size_t first) {
  // Counted in bytes: an instance is 33 floats, 132 bytes, so `first` = 2 gives 264, and colour,
  // 100 bytes in, is read from 364.
  const size_t base = first * sizeof(instance);
  for (const slot& s : slots)
    glVertexAttribPointer(s.location, s.size, GL_FLOAT, GL_FALSE, sizeof(instance),
                          reinterpret_cast<const void*>(static_cast<uintptr_t>(base + s.offset)));
}

}  // namespace vx::gl_detail
