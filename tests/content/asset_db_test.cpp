// The asset database: one load per reference, files from the content directory or from memory, clear
// errors for references that name nothing, and a replaceable process-wide instance.
#include "engine/content/asset_db.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/content/prefab.h"
#include "tests/content/test_components.h"

namespace vx::content_test {
namespace {

namespace fs = std::filesystem;

// Checks how a reference becomes a shared asset and where its text comes from. The kind before the
// colon picks the loader, and the result is kept under the full reference, so a later lookup in
// either form returns the same pointer. Text added in memory is found before a file below the
// root. The last two tests change process-wide state, the installed database and the default root,
// and reset it before they end.
TEST(AssetDb, LoadsEachReferenceOnceAndSharesIt) {
  asset_db db("/nonexistent");
  int loads = 0;
  db.register_loader("clip", [&](asset_db&, const std::string&) -> std::shared_ptr<asset> {
    ++loads;
    return std::make_shared<test_clip>();
  });
  auto a = db.load("clip:voice/head_shot");
  EXPECT_EQ(db.load("clip", "voice/head_shot"), a);
  EXPECT_EQ(db.get<test_clip>("voice/head_shot").get(), a.get());
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(a->key, "clip:voice/head_shot");
  // The kind is part of the cache key, so the clip already loaded under this name does not answer
  // a prefab lookup.
  EXPECT_THROW(db.get<prefab>("voice/head_shot"), missing_asset);  // no prefab file of that name
}

TEST(AssetDb, ReadsPrefabsBelowItsRootWithTheMemoryOverlayFirst) {
  fs::path root = fs::temp_directory_path() / ("vx_asset_db_" + std::to_string(getpid()));
  fs::create_directories(root / "prefabs");
  std::ofstream(root / "prefabs/crate.json") << R"({"children": [{"name": "lid"}]})";
  std::ofstream(root / "prefabs/shadowed.json") << R"({"name": "from_disk"})";
  asset_db db(root);
  // Has the same relative path as the file on disk, so the root name found later tells which of
  // the two was read.
  db.add_text("prefabs/shadowed.json", R"({"name": "from_memory"})");
  auto crate = db.get<prefab>("crate");
  // The file gives no name, so the root is called after the reference; the count of 2 is that root
  // plus "lid".
  EXPECT_EQ(crate->root_name(), "crate");
  EXPECT_EQ(crate->object_count(), 2u);
  EXPECT_EQ(db.get<prefab>("shadowed")->root_name(), "from_memory");
  fs::remove_all(root);
}

TEST(AssetDb, ReferencesThatNameNothingAreMissingAssets) {
  asset_db db("/nonexistent");
  // Covers a missing file, a kind without a loader, a reference without a colon, a kind without a
  // name, and two paths that would lead out of the root.
  const char* const bad[] = {
      "prefab:nothing_here", "sound:boom", "no_kind", "prefab:", "prefab:../../etc/passwd", "prefab:/etc/passwd"};
  for (const char* reference : bad) {
    SCOPED_TRACE(reference);
    EXPECT_THROW(db.load(reference), missing_asset);
    EXPECT_FALSE(db.is_loaded(reference));
  }
}

TEST(AssetDb, TheProcessWideDatabaseCanBeReplaced) {
  auto mine = memory_assets();
  mine->add_text("prefabs/marker.json", "{}");
  install_assets(std::move(mine));
  EXPECT_EQ(assets().get<prefab>("marker")->root_name(), "marker");
  // Null drops the installed database. The next call to assets() works on the default root, where
  // the marker text was never added.
  install_assets(nullptr);
  EXPECT_EQ(assets().root(), asset_db::default_root());
  EXPECT_THROW(assets().read_text("prefabs/marker.json"), missing_asset);
}

// The program picks its content folder at start; the process-wide database made after that reads from it.
TEST(AssetDb, TheChosenDefaultRootIsWhereTheProcessWideDatabaseReads) {
  const fs::path previous = asset_db::default_root();
  const fs::path chosen = fs::temp_directory_path() / ("vx_chosen_root_" + std::to_string(::getpid()));
  fs::create_directories(chosen / "prefabs");
  std::ofstream(chosen / "prefabs" / "only_here.json") << "{}";
  asset_db::set_default_root(chosen);
  install_assets(nullptr);
  EXPECT_EQ(assets().get<prefab>("only_here")->root_name(), "only_here");
  asset_db::set_default_root(previous);
  // Comes after the default root is restored, so that the next process-wide database is made on
  // the previous folder again.
  install_assets(nullptr);
  EXPECT_THROW(assets().read_text("prefabs/only_here.json"), missing_asset);
  fs::remove_all(chosen);
}

}  // namespace
}  // namespace vx::content_test
