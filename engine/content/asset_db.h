// The asset database: turns references such as "prefab:soldier" or "clip:voice/head_shot" into assets,
// loading each once from the content directory and sharing it afterwards.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/content/content_error.h"
#include "engine/core/asset.h"

namespace vx {

class asset_db {
 public:
  /// Builds the asset of one kind for a key; reads its files through `db.read_text` and throws
  /// content_error (or missing_asset when the key names nothing).
  using loader = std::function<std::shared_ptr<asset>(asset_db& db, const std::string& key)>;

  /// The content directory databases read from unless told otherwise: the one set_default_root chose,
  /// else "content" below the working directory.
  static std::filesystem::path default_root();
  /// The program decides where its content lives (next to its executable, a command-line choice); set it
  /// before the first database is made.
  static void set_default_root(std::filesystem::path root);
  /// A database reading below `content_root`, with the "prefab" loader (content/prefabs/<key>.json) built in.
  explicit asset_db(std::filesystem::path content_root = default_root());
  asset_db(const asset_db&) = delete;
  asset_db& operator=(const asset_db&) = delete;

  const std::filesystem::path& root() const { return root_; }

  /// Installs or replaces the loader for references "kind:..." in this database.
  void register_loader(std::string kind, loader load);
  /// Makes every database built from now on carry this loader; engine modules call it at program start
  /// (see VX_ASSET_LOADER) so a fresh database knows clips, controllers and materials without set-up.
  static void register_default_loader(std::string kind, loader load);
  bool has_loader(std::string_view kind) const { return loaders_.count(std::string(kind)) != 0; }

  /// The asset for "kind:key", loaded on first use and cached; throws content_error.
  std::shared_ptr<const asset> load(std::string_view reference);
  /// Same, with the kind and the key apart.
  std::shared_ptr<const asset> load(std::string_view kind, std::string_view key);
  /// Typed form: throws content_error when the asset under that key is not an A.
  template <class A>
  asset_ref<A> get(std::string_view key);
  /// Whether "kind:key" is in the cache already.
  bool is_loaded(std::string_view reference) const { return cache_.count(std::string(reference)) != 0; }

  /// Places a ready-made asset under "kind:key" (tests, generated content), replacing any cached one;
  /// null forgets the cached one.
  void add(std::string reference, std::shared_ptr<asset> value);
  /// Overlays the content file at `relative_path` (e.g. "prefabs/soldier.json") with text held in memory.
  void add_text(std::string relative_path, std::string text);
  /// A content file's text, from the in-memory overlay first, else from disk; throws missing_asset.
  std::string read_text(std::string_view relative_path) const;

 private:
  std::filesystem::path root_;
  std::map<std::string, loader, std::less<>> loaders_;
  std::map<std::string, std::shared_ptr<const asset>, std::less<>> cache_;
  std::map<std::string, std::string, std::less<>> overlay_;
  /// References being loaded right now, to turn a reference cycle into an error instead of endless recursion.
  std::set<std::string, std::less<>> loading_;
};

/// In a module's .cpp: makes `fn` the default loader of `kind` when the program starts.
#define VX_ASSET_LOADER(kind, fn) VX_ASSET_LOADER_AT(kind, fn, __LINE__)
#define VX_ASSET_LOADER_AT(kind, fn, line) \
  VX_ASSET_LOADER_NAMED(kind, fn, VX_ASSET_LOADER_CAT(vx_default_loader_, line))
#define VX_ASSET_LOADER_CAT(a, b) VX_ASSET_LOADER_CAT2(a, b)
#define VX_ASSET_LOADER_CAT2(a, b) a##b
#define VX_ASSET_LOADER_NAMED(kind, fn, id) \
  [[maybe_unused]] static const bool id = (::vx::asset_db::register_default_loader(kind, fn), true);

/// The process-wide database; one rooted at the default content directory is made on first use.
asset_db& assets();
/// Makes `db` the process-wide database (nullptr: back to a default one made on next use).
void install_assets(std::unique_ptr<asset_db> db);

template <class A>
asset_ref<A> asset_db::get(std::string_view key) {
  std::shared_ptr<const asset> found = load(A::asset_kind, key);
  auto typed = std::dynamic_pointer_cast<const A>(found);
  if (!typed)
    throw content_error(std::string(A::asset_kind) + ":" + std::string(key), "", "",
                        "the asset is not of the expected type");
  return asset_ref<A>(std::move(typed));
}

}  // namespace vx
