// Regular expressions (ECMAScript syntax) that report a bad pattern as an error text instead of throwing.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vx {

/// Whether the whole of `text` matches `pattern`. `groups`, when given, receives the whole match and
/// then each capture group. A bad pattern returns false with `error` saying why; otherwise `error` is cleared.
bool regex_match(std::string_view text, std::string_view pattern, std::string& error,
                 std::vector<std::string>* groups = nullptr);

/// Whether some part of `text` matches `pattern`; `groups` as for regex_match, for the first match.
bool regex_search(std::string_view text, std::string_view pattern, std::string& error,
                  std::vector<std::string>* groups = nullptr);

/// Every non-overlapping match of `pattern` in `text`, in order, into `matches`. Returns false (and
/// leaves `matches` empty) only for a bad pattern.
bool regex_find_all(std::string_view text, std::string_view pattern, std::vector<std::string>& matches,
                    std::string& error);

/// `text` with every match of `pattern` replaced by `replacement` ($1, $& ... refer to the match) into
/// `out`. Returns false (and leaves `out` untouched) only for a bad pattern.
bool regex_replace(std::string_view text, std::string_view pattern, std::string_view replacement, std::string& out,
                   std::string& error);

}  // namespace vx
