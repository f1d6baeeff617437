// Teaches an asset database to load "clip:<key>" references from content/audio/<key>.wav.
#pragma once

namespace vx {

class asset_db;

/// Installs the "clip" loader; a missing file is a missing_asset and an unreadable one a content_error,
/// both naming the file.
void register_clip_loader(asset_db& db);

}  // namespace vx
