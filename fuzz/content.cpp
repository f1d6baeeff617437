// Hostile prefab and scene files through the content parser and builder: a prefab is loaded and built
// into a world, a scene is read, validated and switched to, so every check between the bytes and live
// objects runs. Refusing the file with a content_error is the one right answer; anything else is a fault.
#include <string>

#include "content_files.h"
#include "engine/content/instantiate.h"
#include "engine/content/scene_manager.h"
#include "engine/core/runtime.h"
#include "fuzz_input.h"
#include "game/mission/shared_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quiet_log();
  const auto [kind, text] = fuzz::split_kind(data, size);
  game::reset_shared_state();
  vx::runtime world(1);
  vx::asset_db db;
  vx::scene_manager scenes(world, &db);
  try {
    if (kind == "scene") {
      if (!text.starts_with('{')) return 0;  // anything else names a file to read
      scenes.register_scene("fuzz", 0, std::string(text));
      scenes.load_scene("fuzz");
    } else if (auto loaded = fuzz::load_as(db, kind, text, "prefab")) {
      vx::instantiate(world, dynamic_cast<const vx::prefab&>(*loaded));
    }
  } catch (const vx::content_error&) {
  }
  return 0;
}
