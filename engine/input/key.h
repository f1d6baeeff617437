// Keyboard keys the game and the desktop player know, with SDL-like names for scripts and key maps.
#pragma once
#include <cstdint>
#include <string_view>

namespace vx {

/// A keyboard key. Letters and digits are contiguous so a code can be computed from a character.
enum class key : uint8_t {
  none,
  a,
  b,
  c,
  d,
  e,
  f,
  g,
  h,
  i,
  j,
  k,
  l,
  m,
  n,
  o,
  p,
  q,
  r,
  s,
  t,
  u,
  v,
  w,
  x,
  y,
  z,
  digit_0,
  digit_1,
  digit_2,
  digit_3,
  digit_4,
  digit_5,
  digit_6,
  digit_7,
  digit_8,
  digit_9,
  escape,
  space,
  enter,
  backspace,
  tab,
  left_shift,
  right_shift,
  left_ctrl,
  right_ctrl,
  left_alt,
  right_alt,
  up,
  down,
  left,
  right,
  f1,
  f2,
  f3,
  f4,
  f5,
  f6,
  f7,
  f8,
  f9,
  f10,
  f11,
  f12,
  count
};

/// Number of key codes, for tables indexed by key.
inline constexpr int key_count = static_cast<int>(key::count);

/// The key's name as scripts write it: "a", "7", "escape", "space", "return", "left shift", "up", "f11".
std::string_view key_name(key k);

/// The key of a name, ignoring case and treating '_' like ' ' (so SDL's "Left Shift" and "left_shift"
/// both work; "enter" and "esc" are accepted too); key::none for a name it does not know.
key key_from_name(std::string_view name);

}  // namespace vx
