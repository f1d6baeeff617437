/*
 * Works out which part of an image is drawn from its fill settings: a cut-down rectangle for
 * horizontal and vertical fills, a start angle and sweep for radial ones. The fill method is
 * stored as its content name and parsed on each read, with awake checking that name against the
 * same table.
 */
#include "engine/ui/ui_image.h"

#include "engine/core/game_object.h"
#include "engine/ui/detail/choice.h"
#include "engine/ui/rect_transform.h"

namespace vx {
namespace {

// Used for parsing, naming and checking alike, so a new fill method needs an entry here.
constexpr ui_detail::choice<image_fill> fills[] = {{image_fill::none, "none"},
                                                   {image_fill::horizontal, "horizontal"},
                                                   {image_fill::vertical, "vertical"},
                                                   {image_fill::radial360, "radial360"}};

}  // namespace

image_fill ui_image::fill_method() const {
  // A name that is not in the table acts as none, so the whole rectangle is drawn.
  return ui_detail::parse_choice(fill_method_, fills).value_or(image_fill::none);
}

void ui_image::set_fill_method(image_fill method) { fill_method_ = ui_detail::choice_name(method, fills); }

void ui_image::awake() { ui_detail::checked_choice(*this, "fill_method", fill_method_, fills); }

rect ui_image::filled_screen_rect() const {
  const auto* element = object().get_component<rect_transform>();
  // Without a rect_transform the result is an empty rectangle at the origin.
  return filled_rect(element ? element->screen_rect() : rect{});
}

rect ui_image::filled_rect(rect r) const {
  float amount = fill_amount();
  bool from_far_edge = fill_origin == 1;
  switch (fill_method()) {
    case image_fill::horizontal:
      // For x from 100 to 300 and an amount of 0.25, origin 1 keeps 250..300 and any other origin
      // keeps 100..150.
      if (from_far_edge)
        r.min.x = r.max.x - r.width() * amount;
      else
        r.max.x = r.min.x + r.width() * amount;
      break;
    case image_fill::vertical:
      if (from_far_edge)
        r.min.y = r.max.y - r.height() * amount;
      else
        r.max.y = r.min.y + r.height() * amount;
      break;
    case image_fill::none:
    // A radial fill keeps the full rectangle; its cut is described by radial().
    case image_fill::radial360: break;
  }
  return r;
}

radial_fill ui_image::radial() const {
  static constexpr float origin_degrees[] = {270, 0, 90, 180};
  // An origin outside 0..3 starts at the bottom (270 degrees) instead of reading past the table.
  float start = origin_degrees[fill_origin >= 0 && fill_origin < 4 ? fill_origin : 0];
  // From the top (90) with an amount of 0.25, a clockwise fill sweeps -90 degrees and ends at 0,
  // the right edge.
  float sweep = 360.0f * fill_amount();
  return {start, fill_clockwise ? -sweep : sweep};
}

void ui_image::describe(type_builder<ui_image>& t) {
  t.field<&ui_image::tint>("color")
      .field<&ui_image::sprite>("sprite")
      .field<&ui_image::raycast_target>("raycast_target")
      .field<&ui_image::fill_method_>("fill_method")
      .field<&ui_image::fill_amount_>("fill_amount")
      .field<&ui_image::fill_origin>("fill_origin")
      .field<&ui_image::fill_clockwise>("fill_clockwise")
      .field<&ui_image::preserve_aspect>("preserve_aspect");
}

VX_REGISTER_COMPONENT(ui_image)

}  // namespace vx
