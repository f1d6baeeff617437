// The committed content is what the generators make from their sources today. Every tools/make_*.py is run
// with --check, which compares byte for byte and writes nothing; a generator without --check fails here as
// well. The level tests compare the levels with the table themselves. Needs Python 3; skipped without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "tests/mission_content/level_table.h"

namespace mission_content {
namespace {

bool have_python() { return std::system("python3 --version > /dev/null 2>&1") == 0; }

std::string tools_dir() { return content_dir() + "/../tools"; }

// The generators, by file name without ".py".
std::vector<std::string> generators() {
  std::vector<std::string> names;
  std::error_code missing;
  for (const auto& entry : std::filesystem::directory_iterator(tools_dir(), missing)) {
    const std::string file = entry.path().filename().string();
    if (file.rfind("make_", 0) == 0 && entry.path().extension() == ".py") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class generated_content : public testing::TestWithParam<std::string> {};

TEST_P(generated_content, the_committed_files_are_what_the_generator_makes) {
  if (!have_python()) GTEST_SKIP() << "python3 is not installed; the generators' checks are skipped";
  const std::string tool = GetParam() + ".py";
  EXPECT_EQ(std::system(("python3 " + tools_dir() + "/" + tool + " --check").c_str()), 0)
      << "stale content (named above): run tools/" << tool;
}

INSTANTIATE_TEST_SUITE_P(tools, generated_content, testing::ValuesIn(generators()),
                         [](const testing::TestParamInfo<std::string>& p) { return p.param; });

}  // namespace
}  // namespace mission_content
