/*
 * Puts an input's text into the asset database under a fixed path for its kind, then loads it by
 * the matching reference, so the database picks the reader. The caller's list limits which kinds
 * are tried.
 */
#include "content_files.h"

#include <string>

namespace fuzz {
namespace {

struct file_kind {
  std::string_view kind;
  std::string_view file;
  std::string_view reference;
};

// Every content file a loader reads, under a key no committed file uses.
constexpr file_kind file_kinds[] = {
    {"prefab", "prefabs/fuzz.json", "prefab:fuzz"},
    {"controller", "controllers/fuzz.json", "controller:fuzz"},
    {"clip", "anim/fuzz.json", "anim:fuzz"},
    {"pose", "poses/fuzz.json", "pose:fuzz"},
    {"material", "materials/fuzz.json", "material:fuzz"},
    {"mesh", "meshes/fuzz.json", "mesh:fuzz"},
    {"texture", "textures/fuzz.json", "texture:fuzz"},
    {"png", "textures/fuzz.png", "texture:fuzz"},
};

// Compares whole space-separated words, so "mesh" does not match inside a longer word. After the
// last word, at becomes size + 1 and ends the loop.
bool listed(std::string_view kinds, std::string_view kind) {
  for (size_t at = 0; at <= kinds.size();) {
    size_t end = kinds.find(' ', at);
    if (end == std::string_view::npos) end = kinds.size();
    if (kinds.substr(at, end - at) == kind) return true;
    at = end + 1;
  }
  return false;
}

}  // namespace

std::shared_ptr<const vx::asset> load_as(vx::asset_db& db, std::string_view kind, std::string_view text,
                                         std::string_view kinds) {
  // The empty check comes first because listed would match an empty kind against an empty list.
  if (kind.empty() || !listed(kinds, kind)) return nullptr;
  for (const file_kind& k : file_kinds)
    if (k.kind == kind) {
      // The text must be added before the load, which names it only by reference.
      db.add_text(std::string(k.file), std::string(text));
      return db.load(k.reference);
    }
  return nullptr;
}

}  // namespace fuzz
