// Splitting one console line into words: blanks separate words, double quotes keep blanks (and '#') inside
// a word, a backslash inside quotes escapes the next character, and '#' at the start of a word begins a
// comment that runs to the end of the line.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace app {

/// One word with its quotes removed, and where its source text lies in the line.
struct console_word {
  std::string text;
  size_t begin = 0;
  size_t end = 0;
};

/// The words of a line, or a reason it cannot be split (an unclosed quote).
struct split_line_result {
  std::vector<console_word> words;
  std::string error;
};

split_line_result split_line(std::string_view line);

/// The line's own text from word `first` to the end of the last word, quotes and all: a JSON value that
/// spans several words (`[1, 2, 3]`, `"two words"`) reads as it was written.
std::string_view words_from(std::string_view line, const std::vector<console_word>& words, size_t first);

}  // namespace app
