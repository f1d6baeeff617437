// A text label: the string, its size, colour and where it sits inside the element's rectangle.
#pragma once
#include <string>

#include "engine/core/reflect.h"
#include "engine/math/vec.h"

namespace vx {

/// Where text sits in its rectangle; content names them "upper_left" ... "lower_right".
enum class text_alignment {
  upper_left,
  upper_center,
  upper_right,
  middle_left,
  middle_center,
  middle_right,
  lower_left,
  lower_center,
  lower_right
};

class ui_text : public behaviour {
  VX_COMPONENT(ui_text)
 public:
  std::string text;
  /// In canvas units (scaled to pixels with the canvas).
  int font_size = 14;
  /// Content field "color".
  vx::color tint{0.196f, 0.196f, 0.196f, 1};

  /// The alignment named in content (upper_left when the name is unknown).
  text_alignment alignment() const;
  void set_alignment(text_alignment a);
  /// The alignment as a point of the rectangle: (0, 1) upper left ... (1, 0) lower right.
  vec2 alignment_point() const;

  /// Reports an alignment name content got wrong.
  void awake() override;

 private:
  std::string alignment_ = "upper_left";
};

}  // namespace vx
