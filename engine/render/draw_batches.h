// How a camera's surfaces are ordered and merged into instanced draws: what surfaces must share to be
// drawn by one call, and the order blending needs (opaque, then see-through far to near, then glows).
#pragma once
#include <cstddef>
#include <vector>

#include "engine/render/material.h"

namespace vx {

class mesh;
class texture;

/// What surfaces must share to be drawn by one instanced call.
struct batch_key {
  const mesh* shape = nullptr;
  /// Null draws untextured (white).
  const texture* image = nullptr;
  blend_mode blend = blend_mode::opaque;
  bool unlit = false;
  /// A negative scale turns the winding round, and with it which side is the front.
  bool mirrored = false;
  bool operator==(const batch_key&) const = default;
};

/// One surface a camera sees.
struct draw_entry {
  batch_key key;
  /// From the camera to the surface's centre.
  float distance = 0;
  /// The caller's index of the surface (where its per-instance data is).
  size_t item = 0;
};

/// A run of consecutive entries of the planned order, drawn by one call.
struct draw_batch {
  batch_key key;
  size_t first = 0, count = 0;
  bool operator==(const draw_batch&) const = default;
};

/// Sorts `entries` into draw order and cuts that order into batches. Opaque surfaces come first, grouped
/// by key, near to far inside a group and the groups near to far by their nearest surface, so the depth
/// test throws hidden pixels away early; then alpha ones far to near, where only neighbours with the same
/// key share a batch, because order beats batching for see-through surfaces; then additive ones grouped
/// by key, since adding does not care about order. Ties keep `item` order, so the same scene plans the
/// same way every frame.
std::vector<draw_batch> plan_draws(std::vector<draw_entry>& entries);

}  // namespace vx
