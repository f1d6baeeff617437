// Draw order and batching of a camera's surfaces.
#include "engine/render/draw_batches.h"

#include <algorithm>
#include <functional>

namespace vx {
namespace {

int phase(blend_mode b) {
  switch (b) {
    case blend_mode::opaque: return 0;
    case blend_mode::alpha: return 1;
    case blend_mode::additive: return 2;
  }
  return 0;
}

// Pointers only need some fixed order to group by; std::less gives one even between unrelated objects.
bool key_before(const batch_key& a, const batch_key& b) {
  if (a.unlit != b.unlit) return a.unlit < b.unlit;
  if (a.mirrored != b.mirrored) return a.mirrored < b.mirrored;
  if (a.shape != b.shape) return std::less<const mesh*>()(a.shape, b.shape);
  return std::less<const texture*>()(a.image, b.image);
}

bool draws_before(const draw_entry& a, const draw_entry& b) {
  const int pa = phase(a.key.blend), pb = phase(b.key.blend);
  if (pa != pb) return pa < pb;
  if (a.key.blend == blend_mode::alpha && a.distance != b.distance) return a.distance > b.distance;
  if (!(a.key == b.key)) return key_before(a.key, b.key);
  if (a.key.blend == blend_mode::opaque && a.distance != b.distance) return a.distance < b.distance;
  return a.item < b.item;
}

}  // namespace

std::vector<draw_batch> plan_draws(std::vector<draw_entry>& entries) {
  std::sort(entries.begin(), entries.end(), draws_before);
  std::vector<draw_batch> batches;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!batches.empty() && batches.back().key == entries[i].key)
      ++batches.back().count;
    else
      batches.push_back({entries[i].key, i, 1});
  }
  return batches;
}

}  // namespace vx
