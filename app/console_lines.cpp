/*
 * Cuts a line into words in one pass from left to right, keeping for each its unquoted text and
 * its offsets in the source. Those offsets let words_from return the raw stretch later, as a view
 * into the same line. An unclosed quote yields an error and no words.
 */
#include "app/console_lines.h"

namespace app {
namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

split_line_result split_line(std::string_view line) {
  split_line_result out;
  size_t i = 0;
  while (i < line.size()) {
    if (blank(line[i])) {
      ++i;
      continue;
    }
    if (line[i] == '#') break;
    console_word word;
    word.begin = i;
    // Quotes may open anywhere in a word: `a"b c"d` is the single word `ab cd`, and `""` gives an
    // empty one.
    while (i < line.size() && !blank(line[i])) {
      if (line[i] != '"') {
        word.text += line[i++];
        continue;
      }
      const size_t opened = i++;
      for (;;) {
        if (i >= line.size()) {
          out.error = "the quote opened at column " + std::to_string(opened + 1) + " is never closed";
          out.words.clear();
          return out;
        }
        const char c = line[i++];
        if (c == '"') break;
        if (c == '\\' && i < line.size()) {
          word.text += line[i++];
          continue;
        }
        word.text += c;
      }
    }
    word.end = i;
    out.words.push_back(std::move(word));
  }
  return out;
}

std::string_view words_from(std::string_view line, const std::vector<console_word>& words, size_t first) {
  if (first >= words.size()) return {};
  return line.substr(words[first].begin, words.back().end - words[first].begin);
}

}  // namespace app
