#include "engine/audio/clip_loader.h"

#include "engine/audio/audio_clip.h"
#include "engine/content/asset_db.h"

namespace vx {
namespace {

// Reading through the database keeps its path checks and lets tests overlay files held in memory.
std::shared_ptr<asset> load_clip(asset_db& db, const std::string& key) {
  const std::string file = "audio/" + key + ".wav";
  return audio_clip::from_wav(db.read_text(file), file);
}

}  // namespace

void register_clip_loader(asset_db& db) { db.register_loader(audio_clip::asset_kind, &load_clip); }

VX_ASSET_LOADER(audio_clip::asset_kind, &load_clip)

}  // namespace vx
