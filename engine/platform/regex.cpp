// std::regex behind a catch: a pattern from data must never take the game down.
#include "engine/platform/regex.h"

#include <optional>

// GCC 12 with the sanitizers reports a false "may be used uninitialized" deep inside <regex>'s compiler.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>

namespace vx {
namespace {

// Patterns come from code and data alike; a failure names the pattern so the culprit is found.
std::optional<std::regex> compile(std::string_view pattern, std::string& error) {
  try {
    std::optional<std::regex> re(std::in_place, pattern.begin(), pattern.end(), std::regex::ECMAScript);
    error.clear();
    return re;
  } catch (const std::regex_error& e) {
    error = "bad regular expression \"" + std::string(pattern) + "\": " + e.what();
    return std::nullopt;
  }
}

void copy_groups(const std::match_results<std::string_view::const_iterator>& m, std::vector<std::string>* groups) {
  if (!groups) return;
  groups->clear();
  for (const auto& g : m) groups->emplace_back(g.first, g.second);
}

// Matching itself can also throw (a pattern too complex for the text); that is reported like a bad pattern.
template <class F>
bool guarded(std::string_view pattern, std::string& error, F&& f) {
  try {
    return f();
  } catch (const std::regex_error& e) {
    error = "regular expression \"" + std::string(pattern) + "\" failed: " + e.what();
    return false;
  }
}

}  // namespace

bool regex_match(std::string_view text, std::string_view pattern, std::string& error,
                 std::vector<std::string>* groups) {
  const auto re = compile(pattern, error);
  if (!re) return false;
  return guarded(pattern, error, [&] {
    std::match_results<std::string_view::const_iterator> m;
    const bool hit = std::regex_match(text.begin(), text.end(), m, *re);
    if (hit) copy_groups(m, groups);
    return hit;
  });
}

bool regex_search(std::string_view text, std::string_view pattern, std::string& error,
                  std::vector<std::string>* groups) {
  const auto re = compile(pattern, error);
  if (!re) return false;
  return guarded(pattern, error, [&] {
    std::match_results<std::string_view::const_iterator> m;
    const bool hit = std::regex_search(text.begin(), text.end(), m, *re);
    if (hit) copy_groups(m, groups);
    return hit;
  });
}

bool regex_find_all(std::string_view text, std::string_view pattern, std::vector<std::string>& matches,
                    std::string& error) {
  matches.clear();
  const auto re = compile(pattern, error);
  if (!re) return false;
  return guarded(pattern, error, [&] {
    std::vector<std::string> found;
    using iterator = std::regex_iterator<std::string_view::const_iterator>;
    for (iterator it(text.begin(), text.end(), *re), end; it != end; ++it) found.push_back(it->str());
    matches = std::move(found);
    return true;
  });
}

bool regex_replace(std::string_view text, std::string_view pattern, std::string_view replacement, std::string& out,
                   std::string& error) {
  const auto re = compile(pattern, error);
  if (!re) return false;
  return guarded(pattern, error, [&] {
    std::string result;
    std::regex_replace(std::back_inserter(result), text.begin(), text.end(), *re, std::string(replacement));
    out = std::move(result);
    return true;
  });
}

}  // namespace vx
