// Physics layers and layer masks: every object sits on one of 32 layers, and queries take a mask of the
// layers they may see (bit n set = layer n is seen).
#pragma once
#include <cstdint>

namespace vx {

namespace layers {

/// Number of physics layers; a layer is 0..count-1.
inline constexpr int count = 32;
/// The layer new objects sit on.
inline constexpr int default_layer = 0;
/// Objects on this layer are skipped by queries that use the default mask.
inline constexpr int ignore_raycast = 2;
/// A mask that sees every layer.
inline constexpr uint32_t all_layers = ~0u;
/// The mask queries use when the caller gives none: every layer except ignore_raycast.
inline constexpr uint32_t default_raycast = ~(1u << ignore_raycast);

/// Whether `layer` names one of the 32 layers.
constexpr bool valid(int layer) { return layer >= 0 && layer < count; }

/// Logs that a layer number is out of range; the callers below then use an empty mask.
void report_bad_layer(int layer, const char* where);

/// The mask that sees only `layer` (empty, with an error logged, for a layer outside 0..31).
constexpr uint32_t mask(int layer) {
  if (!valid(layer)) {
    report_bad_layer(layer, "layers::mask");
    return 0;
  }
  return 1u << layer;
}

/// The mask that sees every layer except `layer`, e.g. all_except(8) == ~(1u << 8).
constexpr uint32_t all_except(int layer) { return ~mask(layer); }

/// Whether `layer_mask` sees `layer`.
constexpr bool contains(uint32_t layer_mask, int layer) { return valid(layer) && ((layer_mask >> layer) & 1u); }

}  // namespace layers

}  // namespace vx
