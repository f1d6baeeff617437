// Listing a profile: every stored key in byte order with its value in the type it was written with, rows
// no getter can read listed without a value, deleted keys gone, and all of it the same after reopening.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/player_prefs.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

TEST(PlayerPrefsKeys, ListsStoredKeysWithTheirOwnTypes) {
  const fs::path dir = fs::temp_directory_path() / ("vx_prefs_keys_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const std::string path = (dir / "profile.db").string();
  {
    auto p = player_prefs::open(path);
    p->set_string("b", "text");
    p->set_int("a", 7);
    p->set_float("B", 1.5f);
    p->set_int("gone", 1);
    p->delete_key("gone");
    p->get_int("asked_but_never_written");
  }
  // A row another tool wrote: an integer kind holding text.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs(key, kind, value) VALUES ('odd', 1, 'x')", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  auto p = player_prefs::open(path);
  EXPECT_EQ(p->keys(), (std::vector<std::string>{"B", "a", "b", "odd"}));
  EXPECT_EQ(p->value("a"), player_prefs::stored_value(7));
  EXPECT_EQ(p->value("B"), player_prefs::stored_value(1.5f));
  EXPECT_EQ(p->value("b"), player_prefs::stored_value(std::string("text")));
  EXPECT_EQ(p->value("odd"), std::nullopt);
  EXPECT_EQ(p->value("gone"), std::nullopt);
  p->set_float("a", 2.0f);
  EXPECT_EQ(p->value("a"), player_prefs::stored_value(2.0f)) << "a rewrite changes the type";
  p.reset();
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vx
