// The read-only file view: contents as written, a clear error for what cannot be mapped, and moves that
// leave exactly one owner of the mapping.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/mapped_file.h"

namespace {

namespace fs = std::filesystem;

// The process id in the name keeps test processes that run at the same time apart. The stream is a
// temporary, so it is flushed and closed before the path is returned.
fs::path scratch(const std::string& name, const std::string& bytes) {
  fs::path p = fs::temp_directory_path() / ("vx_mapped_" + std::to_string(::getpid()) + "_" + name);
  std::ofstream(p, std::ios::binary) << bytes;
  return p;
}

TEST(mapped_file, shows_the_file_bytes) {
  // The explicit length of 9 (4 + 1 + 4) keeps the zero byte and what follows; without it the
  // string would stop at "font".
  const std::string bytes("font\0data", 9);
  const fs::path p = scratch("bytes", bytes);
  vx::mapped_file f(p.string());
  // A wrong size ends the test here, before data() is read.
  ASSERT_EQ(f.size(), bytes.size()) << f.error();
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(f.data()), f.size()), bytes);
  fs::remove(p);
}

TEST(mapped_file, missing_and_empty_files_give_an_empty_view_naming_the_path) {
  const fs::path empty = scratch("empty", "");
  for (const std::string& path : {std::string("/nonexistent/vx/font.ttf"), empty.string()}) {
    vx::mapped_file f(path);
    EXPECT_TRUE(f.empty()) << path;
    EXPECT_NE(f.error().find(path), std::string::npos) << f.error();
  }
  fs::remove(empty);
}

TEST(mapped_file, moving_hands_the_mapping_over) {
  const fs::path p = scratch("move", "abc");
  vx::mapped_file a(p.string());
  vx::mapped_file b(std::move(a));
  EXPECT_TRUE(a.empty());
  ASSERT_EQ(b.size(), 3u);
  vx::mapped_file c;
  // Assignment into a view that already exists takes another route than the move constructor
  // above, so it is checked separately.
  c = std::move(b);
  EXPECT_TRUE(b.empty());
  EXPECT_EQ(c.data()[2], 'c');
  fs::remove(p);
}

}  // namespace
