// A texture on the CPU side: RGBA8 pixels decoded from a PNG, or a render target a camera draws into.
// Referred to as "texture:<key>": content/textures/<key>.png (with an optional <key>.json beside it giving
// {"repeat": false, "smooth": false}), or content/textures/<key>.json alone holding
// {"render_target": true, "width": W, "height": H}.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/asset.h"

namespace vx {

/// Pixels and sampling settings of one image; the render backend uploads it and keeps the GL side.
class texture : public asset {
 public:
  /// References to textures read "texture:<key>".
  static constexpr const char* asset_kind = "texture";

  /// Size in pixels.
  int width = 0, height = 0;
  /// RGBA8, bottom row first (GL order); empty for a render target.
  std::vector<uint8_t> pixels;
  /// A camera draws into it; pixels stay empty.
  bool render_target = false;
  /// Wrap mode (false = clamp to edge).
  bool repeat = true;
  /// Linear filtering + mipmaps (false = nearest, no mipmaps).
  bool smooth = true;

  /// Bumped by mark_changed() after pixels change, so an uploaded copy knows it is stale.
  uint32_t revision() const { return revision_; }
  /// Call after changing `pixels` (or the size) so the backend uploads again.
  void mark_changed() { ++revision_; }

 private:
  uint32_t revision_ = 0;
};

/// "units/camo" -> texture:units/camo from the process-wide asset database; an empty name or a missing
/// file gives an empty ref (warned once per name). A file that exists but is broken is warned too.
asset_ref<texture> find_texture(std::string_view name);

}  // namespace vx
