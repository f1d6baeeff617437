// The committed maps, levels and scene tables are what the tools make from their sources today. The
// level tests compare the levels with the table themselves; this one also runs the tools' own byte-exact
// checks, which need Python 3 and are skipped without it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/mission_content/level_table.h"

namespace mission_content {
namespace {

bool have_python() { return std::system("python3 --version > /dev/null 2>&1") == 0; }

std::string tool(const char* name) { return "python3 " + content_dir() + "/../tools/" + name + " --check"; }

TEST(generated_content, maps_and_levels_are_current) {
  if (!have_python()) GTEST_SKIP() << "python3 is not installed; the tools' checks are skipped";
  EXPECT_EQ(std::system(tool("make_maps.py").c_str()), 0) << "the map prefabs are stale: run tools/make_maps.py";
  EXPECT_EQ(std::system(tool("make_levels.py").c_str()), 0)
      << "the level prefabs or scene \"1\" are stale: run tools/make_levels.py";
}

}  // namespace
}  // namespace mission_content
