// Game code sees the engine's API only: every include under game/ names a standard header or a header of
// the project's engine or game. A third-party header there would tie the game to a library the engine is
// meant to hide (and to the desktop build).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// The C++ library headers and the C headers the C++ standard carries.
const std::set<std::string> standard_headers = {"algorithm",
                                                "any",
                                                "array",
                                                "atomic",
                                                "barrier",
                                                "bit",
                                                "bitset",
                                                "charconv",
                                                "chrono",
                                                "codecvt",
                                                "compare",
                                                "complex",
                                                "concepts",
                                                "condition_variable",
                                                "coroutine",
                                                "deque",
                                                "exception",
                                                "execution",
                                                "expected",
                                                "filesystem",
                                                "flat_map",
                                                "flat_set",
                                                "format",
                                                "forward_list",
                                                "fstream",
                                                "functional",
                                                "future",
                                                "generator",
                                                "initializer_list",
                                                "iomanip",
                                                "ios",
                                                "iosfwd",
                                                "iostream",
                                                "istream",
                                                "iterator",
                                                "latch",
                                                "limits",
                                                "list",
                                                "locale",
                                                "map",
                                                "mdspan",
                                                "memory",
                                                "memory_resource",
                                                "mutex",
                                                "new",
                                                "numbers",
                                                "numeric",
                                                "optional",
                                                "ostream",
                                                "print",
                                                "queue",
                                                "random",
                                                "ranges",
                                                "ratio",
                                                "regex",
                                                "scoped_allocator",
                                                "semaphore",
                                                "set",
                                                "shared_mutex",
                                                "source_location",
                                                "span",
                                                "spanstream",
                                                "sstream",
                                                "stack",
                                                "stacktrace",
                                                "stdexcept",
                                                "stdfloat",
                                                "stop_token",
                                                "streambuf",
                                                "string",
                                                "string_view",
                                                "syncstream",
                                                "system_error",
                                                "thread",
                                                "tuple",
                                                "type_traits",
                                                "typeindex",
                                                "typeinfo",
                                                "unordered_map",
                                                "unordered_set",
                                                "utility",
                                                "valarray",
                                                "variant",
                                                "vector",
                                                "version",
                                                "cassert",
                                                "cctype",
                                                "cerrno",
                                                "cfenv",
                                                "cfloat",
                                                "cinttypes",
                                                "climits",
                                                "clocale",
                                                "cmath",
                                                "csetjmp",
                                                "csignal",
                                                "cstdarg",
                                                "cstddef",
                                                "cstdint",
                                                "cstdio",
                                                "cstdlib",
                                                "cstring",
                                                "ctime",
                                                "cuchar",
                                                "cwchar",
                                                "cwctype",
                                                "assert.h",
                                                "ctype.h",
                                                "errno.h",
                                                "fenv.h",
                                                "float.h",
                                                "inttypes.h",
                                                "limits.h",
                                                "locale.h",
                                                "math.h",
                                                "setjmp.h",
                                                "signal.h",
                                                "stdarg.h",
                                                "stddef.h",
                                                "stdint.h",
                                                "stdio.h",
                                                "stdlib.h",
                                                "string.h",
                                                "time.h",
                                                "uchar.h",
                                                "wchar.h",
                                                "wctype.h"};

const std::regex include_line(R"(^\s*#\s*include\b\s*(.*?)\s*(//.*)?$)");

// Whether an include line may stand in game code; lines that include nothing pass.
bool allowed_in_game(const std::string& line) {
  // The match holds iterators into line rather than copies, so line has to outlive m; here both
  // last for the call.
  std::smatch m;
  // The pattern has to match the whole line, so code without a leading #include, such as "int
  // include = 0;", leaves here as allowed.
  if (!std::regex_match(line, m, include_line)) return true;
  // From here on the line is an include, and each path below judges the target with its brackets
  // or quotes still on, because they decide which rule applies.
  const std::string target = m[1];
  // The size check asks for at least one character between the brackets, so a bare <> drops to the
  // final refusal. For <vector>, 8 characters long, substr(1, 6) gives "vector" for the lookup.
  // The name must match the set in full, so <nlohmann/json.hpp> is refused, and so would be an
  // engine header written in angle brackets.
  if (target.size() > 2 && target.front() == '<' && target.back() == '>')
    return standard_headers.count(target.substr(1, target.size() - 2)) > 0;
  // rfind with position 0 can only match at the start, which makes it a prefix test. The opening
  // quote is part of the prefix, so "app/options.h" fails, and so would a path with engine/
  // further in or one starting with ../. A standard header in quotes is refused as well.
  if (target.size() > 2 && target.front() == '"' && target.back() == '"')
    return target.rfind("\"engine/", 0) == 0 || target.rfind("\"game/", 0) == 0;
  // An include with nothing after it, or with empty brackets or quotes, ends here too: what cannot
  // be read counts as an offence, not as a pass.
  return false;  // a macro or anything else the scan cannot read
}

// One row of the table that checks the scan itself, apart from what the game folder holds at the
// moment.
struct line_case {
  // The line as it would stand in a source file, without its newline, which is also how getline
  // hands lines to the scan.
  const char* line;
  // The verdict allowed_in_game has to give for this line.
  bool allowed;
};

// The rows cover each way out of allowed_in_game: standard and third-party names in angle
// brackets, quoted paths inside and outside engine/ and game/, a macro, and a line that is no
// include. When a rule changes, add a row for both verdicts, since a scan that allowed everything
// would still satisfy the rows marked true.
const line_case lines[] = {
    {"#include <vector>", true},
    {"#include <cmath>", true},
    {"  #  include <string_view>  // names", true},
    {"#include \"engine/core/game_object.h\"", true},
    {"#include \"game/profile/vocabulary.h\"", true},
    {"#include <nlohmann/json.hpp>", false},
    {"#include <SDL.h>", false},
    {"#include <epoxy/gl.h>", false},
    {"#include <btBulletDynamicsCommon.h>", false},
    {"#include \"stb_image.h\"", false},
    {"#include \"app/options.h\"", false},
    {"#include \"tests/support/ui_tap.h\"", false},
    {"#include \"GameManager.h\"", false},
    {"#include SOME_HEADER", false},
    {"int include = 0;", true},
};

// The folder scan below is worth no more than allowed_in_game, so the function is first held to
// known answers.
TEST(game_includes, the_scan_tells_project_and_standard_headers_from_the_rest) {
  // EXPECT rather than ASSERT lets the loop go on after a wrong verdict, and the streamed line
  // tells which row it was.
  for (const line_case& c : lines) EXPECT_EQ(allowed_in_game(c.line), c.allowed) << c.line;
}

// Walks the real game folder and puts every line of its .h and .cpp files through allowed_in_game.
// Offenders are gathered first and reported at the end.
TEST(game_includes, game_code_includes_only_standard_and_project_headers) {
  namespace fs = std::filesystem;
  // VX_SOURCE_DIR comes from the build. If there is no game folder below it, the directory
  // iterator throws and the test fails instead of scanning nothing.
  const fs::path game = fs::path(VX_SOURCE_DIR) / "game";
  std::vector<std::string> offenders;
  // Without this flag, a folder holding no sources would leave the offender list empty and the
  // test would pass without having checked a line.
  bool saw_an_include = false;
  for (const auto& entry : fs::recursive_directory_iterator(game)) {
    // extension() keeps the dot and the letter case, so the comparison is with ".h", not "h".
    const std::string ext = entry.path().extension().string();
    // The file type is checked too, since a directory may carry a name ending in .h. Files with
    // other extensions are not scanned.
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    std::ifstream in(entry.path());
    std::string line;
    // Counting starts at 1 and advances with each line read, included or not, so the number in a
    // report is the one an editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
      // Once one include has been seen, the short circuit spares the extra regex match on the
      // lines that follow.
      saw_an_include = saw_an_include || std::regex_match(line, include_line);
      // Each line is judged alone, with no preprocessing, so an include inside an #if branch or on
      // its own line in a block comment counts as well.
      if (!allowed_in_game(line))
        offenders.push_back(fs::relative(entry.path(), VX_SOURCE_DIR).string() + ":" + std::to_string(number) + ": " +
                            line);
    }
  }
  // This does not stop the test, so the offenders below are reported in any case.
  EXPECT_TRUE(saw_an_include) << "nothing was scanned under " << game;
  // One failure per offender, as path:line: text with the path relative to the source root, so a
  // single run lists them all.
  for (const std::string& o : offenders) ADD_FAILURE() << o;
}

}  // namespace
