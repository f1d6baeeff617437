// Splitting console lines into words: blanks, double quotes with escapes, comments, and the source text of
// a JSON value that spans words.
#include "app/console_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

// Tables of console lines are run through split_line and words_from, and the results are compared
// with the expected words, error text or source text. A case expects either words with an empty
// error or no words with part of an error message.
struct split_case {
  const char* line;
  std::vector<std::string> words;
  /// A part of the error, for a line that cannot be split.
  const char* error = "";
};

// Reduces the words to their text, so that a whole line can be compared with a plain list of
// strings.
std::vector<std::string> texts(const split_line_result& r) {
  std::vector<std::string> out;
  for (const console_word& w : r.words) out.push_back(w.text);
  return out;
}

TEST(ConsoleLines, SplitsIntoWords) {
  // A # opens a comment only at the start of a word, so 5#no stays whole. Quotes inside a word
  // join it across blanks: ab"c d"e is the one word abc de. Error columns count from 1, which puts
  // the open quote of the unclosed line at 5.
  const split_case cases[] = {
      {"", {}},
      {"   \t ", {}},
      {"# only a comment", {}},
      {"step 5", {"step", "5"}},
      {"  tap   mission_controls/fire_button  ", {"tap", "mission_controls/fire_button"}},
      {"step 5 # then look", {"step", "5"}},
      {"step 5#no comment inside a word", {"step", "5#no", "comment", "inside", "a", "word"}},
      {"pref set name \"Bob Smith\"", {"pref", "set", "name", "Bob Smith"}},
      {"pref set name \"\"", {"pref", "set", "name", ""}},
      {"set a:b.c \"#ff0000\" # a colour, not a comment", {"set", "a:b.c", "#ff0000"}},
      {R"(say "a \"quoted\" word" "back\\slash")", {"say", R"(a "quoted" word)", R"(back\slash)"}},
      {"say ab\"c d\"e", {"say", "abc de"}},
      {"step 1\r", {"step", "1"}},
      {"say \"never closed", {}, "column 5 is never closed"},
      {"say \"ends in a backslash\\\"", {}, "never closed"},
  };
  for (const split_case& c : cases) {
    SCOPED_TRACE(c.line);
    const split_line_result r = split_line(c.line);
    EXPECT_EQ(texts(r), c.words);
    if (*c.error) {
      EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    } else {
      EXPECT_EQ(r.error, "");
    }
  }
}

// words_from takes the index of the first word wanted and returns the line's own text from there
// on. The array is split into three words, yet comes back with its double space and without the
// comment. An index equal to the number of words gives an empty string.
TEST(ConsoleLines, AValueReadsAsWrittenAcrossWords) {
  const struct {
    const char* line;
    size_t first;
    const char* text;
  } cases[] = {
      {"set p:c.f [1, 2,  3]   # three numbers", 2, "[1, 2,  3]"},
      {"pref set k \"two  words\"", 3, "\"two  words\""},
      {R"(send p m "a \"b\"")", 3, R"("a \"b\"")"},
      {"step 5", 2, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const split_line_result r = split_line(c.line);
    EXPECT_EQ(words_from(c.line, r.words, c.first), c.text);
  }
}

}  // namespace
}  // namespace app
