// The build keeps the layers: each library compiles with include flags that show it its own headers and
// those of the libraries below it, nothing above. Probes are compiled with each library's real flags (the
// response files the build writes beside this suite), so a widened include path or a link pointing up the
// layers fails here by name.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <set>
#include <string>

#include "tests/support/run_command.h"

namespace {

struct compile_result {
  int exit_code = -1;
  std::string output;
};

// Compiles `source` (syntax only) with the include flags of `library`, keeping what the compiler says. The
// probe file is named after the test as well, since CTest runs the tests side by side.
compile_result compile_with_flags_of(const std::string& library, const std::string& source) {
  const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
  const std::string file =
      std::string(VX_TEST_BINARY_DIR) + "/layers/probe_" + library + "_" + test.substr(0, test.find('/')) + ".cpp";
  std::ofstream(file) << source;
  const std::string command = std::string(VX_CXX_COMPILER) + " -std=c++20 -fsyntax-only @" + VX_LAYERS_DIR + "/" +
                              library + ".rsp " + file + " 2>&1";
  const test_support::command_result ran = test_support::run_command(command);
  return {ran.exit_code, ran.out};
}

struct part {
  const char* name;
  const char* header;  // any header of that part
};

const part parts[] = {
    {"math", "engine/math/vec.h"},
    {"core", "engine/core/game_object.h"},
    {"content", "engine/content/prefab.h"},
    {"platform", "engine/platform/player_prefs.h"},
    {"physics", "engine/physics/physics_world.h"},
    {"nav", "engine/nav/nav_mesh.h"},
    {"anim", "engine/anim/animator.h"},
    {"audio", "engine/audio/audio_source.h"},
    {"render", "engine/render/camera.h"},
    {"input", "engine/input/input.h"},
    {"ui", "engine/ui/canvas.h"},
    {"gl backend", "engine/render/backend_gl/gl_renderer.h"},
    {"ui gl backend", "engine/ui/backend_gl/ui_renderer.h"},
    {"openal backend", "engine/audio/backend_openal/openal_backend.h"},
    {"game", "game/profile/vocabulary.h"},
    {"app", "app/options.h"},
    {"tests", "tests/support/ui_tap.h"},
};

struct library_case {
  const char* library;
  std::set<std::string> sees;  // every other part must be out of its sight
};

const std::set<std::string> whole_engine = {"math", "core",  "content", "platform", "physics", "nav",
                                            "anim", "audio", "render",  "input",    "ui"};

std::set<std::string> engine_and(std::set<std::string> more) {
  more.insert(whole_engine.begin(), whole_engine.end());
  return more;
}

const library_case libraries[] = {
    {"engine_math", {"math"}},
    {"engine_core", {"math", "core"}},
    {"engine_content", {"math", "core", "content"}},
    {"engine_platform", {"math", "core", "platform"}},
    {"engine_physics", {"math", "core", "physics"}},
    {"engine_nav", {"math", "core", "physics", "nav"}},
    {"engine_anim", {"math", "core", "content", "anim"}},
    {"engine_audio", {"math", "core", "content", "audio"}},
    {"engine_render", {"math", "core", "content", "render"}},
    {"engine_input", {"math", "core", "input"}},
    {"engine_ui", {"math", "core", "content", "render", "input", "ui"}},
    {"engine_desktop",
     {"math", "core", "content", "platform", "audio", "render", "input", "ui", "gl backend", "ui gl backend",
      "openal backend"}},
    {"game", engine_and({"game"})},
};

void PrintTo(const library_case& c, std::ostream* out) { *out << c.library; }

class include_trees : public testing::TestWithParam<library_case> {};

TEST_P(include_trees, a_library_sees_itself_and_what_it_links_and_nothing_above) {
  const library_case& c = GetParam();
  std::string probe;
  for (const part& p : parts) {
    const bool sees = c.sees.count(p.name) > 0;
    probe += std::string("#if ") + (sees ? "!" : "") + "__has_include(\"" + p.header + "\")\n#error \"" + c.library +
             (sees ? " must see " : " must not see ") + p.name + " (" + p.header + ")\"\n#endif\n";
  }
  const compile_result r = compile_with_flags_of(c.library, probe);
  EXPECT_EQ(r.exit_code, 0) << r.output;
}

INSTANTIATE_TEST_SUITE_P(libraries, include_trees, testing::ValuesIn(libraries),
                         [](const testing::TestParamInfo<library_case>& p) { return p.param.library; });

TEST(include_trees_by_example, an_include_of_render_inside_core_does_not_build) {
  const std::string upward = "#include \"engine/render/camera.h\"\n";
  const compile_result in_core = compile_with_flags_of("engine_core", upward);
  EXPECT_NE(in_core.exit_code, 0);
  EXPECT_NE(in_core.output.find("engine/render/camera.h"), std::string::npos) << in_core.output;
  const compile_result in_render = compile_with_flags_of("engine_render", upward);
  EXPECT_EQ(in_render.exit_code, 0) << "the header itself builds where it belongs:\n" << in_render.output;
}

}  // namespace
