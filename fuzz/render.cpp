// Hostile materials, meshes, texture descriptions and PNG files through the render module's readers, as
// the asset database loads them for the game. A content_error is the one right answer to a bad file.
#include "content_files.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quiet_log();
  const auto [kind, text] = fuzz::split_kind(data, size);
  vx::asset_db db;
  try {
    fuzz::load_as(db, kind, text, "material mesh texture png");
  } catch (const vx::content_error&) {
  }
  return 0;
}
