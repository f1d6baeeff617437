// Draw order and batching of a camera's surfaces.
#include "engine/render/draw_batches.h"

#include <algorithm>
#include <functional>
#include <map>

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

struct key_order {
  bool operator()(const batch_key& a, const batch_key& b) const {
    if (a.blend != b.blend) return a.blend < b.blend;
    return key_before(a, b);
  }
};

// The nearest distance of each opaque key's surfaces: groups go near to far by it, so the depth test
// rejects most hidden pixels before they are shaded, which is what a software rasterizer spends on.
using nearest_by_key = std::map<batch_key, float, key_order>;

bool draws_before(const draw_entry& a, const draw_entry& b, const nearest_by_key& nearest) {
  const int pa = phase(a.key.blend), pb = phase(b.key.blend);
  if (pa != pb) return pa < pb;
  if (a.key.blend == blend_mode::alpha && a.distance != b.distance) return a.distance > b.distance;
  if (!(a.key == b.key)) {
    if (a.key.blend == blend_mode::opaque) {
      const float na = nearest.at(a.key), nb = nearest.at(b.key);
      if (na != nb) return na < nb;
    }
    return key_before(a.key, b.key);
  }
  if (a.key.blend == blend_mode::opaque && a.distance != b.distance) return a.distance < b.distance;
  return a.item < b.item;
}

}  // namespace

std::vector<draw_batch> plan_draws(std::vector<draw_entry>& entries) {
  nearest_by_key nearest;
  for (const draw_entry& e : entries) {
    if (e.key.blend != blend_mode::opaque) continue;
    auto [at, added] = nearest.emplace(e.key, e.distance);
    if (!added) at->second = std::min(at->second, e.distance);
  }
  std::sort(entries.begin(), entries.end(),
            [&nearest](const draw_entry& a, const draw_entry& b) { return draws_before(a, b, nearest); });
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
