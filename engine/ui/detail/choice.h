// Enumerations that content writes as names ("radial360", "middle_center"): a table per enumeration
// and the look-ups between names and values.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace vx {
class component;
}

namespace vx::ui_detail {

template <class E>
struct choice {
  E value;
  const char* name;
};

/// The value named `text`, or nothing.
template <class E, size_t N>
std::optional<E> parse_choice(std::string_view text, const choice<E> (&table)[N]) {
  for (const choice<E>& c : table)
    if (text == c.name) return c.value;
  return std::nullopt;
}

/// The name of a value (the first entry's name for one not in the table).
template <class E, size_t N>
const char* choice_name(E value, const choice<E> (&table)[N]) {
  for (const choice<E>& c : table)
    if (c.value == value) return c.name;
  return table[0].name;
}

/// Logs an error naming the component, the field, the bad text and the names allowed.
void report_bad_choice(const component& owner, std::string_view field, std::string_view text,
                       const std::string& allowed, std::string_view fallback);

/// The value named `text`; for an unknown name, logs an error and returns the first entry. Components
/// check their names in awake, so a content mistake shows when the element is created.
template <class E, size_t N>
E checked_choice(const component& owner, std::string_view field, std::string_view text, const choice<E> (&table)[N]) {
  if (auto found = parse_choice(text, table)) return *found;
  std::string allowed;
  for (const choice<E>& c : table) allowed += (allowed.empty() ? "" : ", ") + std::string(c.name);
  report_bad_choice(owner, field, text, allowed, table[0].name);
  return table[0].value;
}

}  // namespace vx::ui_detail
