/*
 * Maps a label's alignment between the name stored from content, the enum and a point in the
 * rectangle. The name is the stored form; alignment parses it on each call, and alignment_point
 * builds on that result.
 */
#include "engine/ui/ui_text.h"

#include "engine/ui/detail/choice.h"

namespace vx {
namespace {

constexpr ui_detail::choice<text_alignment> alignments[] = {
    {text_alignment::upper_left, "upper_left"},       {text_alignment::upper_center, "upper_center"},
    {text_alignment::upper_right, "upper_right"},     {text_alignment::middle_left, "middle_left"},
    {text_alignment::middle_center, "middle_center"}, {text_alignment::middle_right, "middle_right"},
    {text_alignment::lower_left, "lower_left"},       {text_alignment::lower_center, "lower_center"},
    {text_alignment::lower_right, "lower_right"}};

}  // namespace

text_alignment ui_text::alignment() const {
  return ui_detail::parse_choice(alignment_, alignments).value_or(text_alignment::upper_left);
}

void ui_text::set_alignment(text_alignment a) { alignment_ = ui_detail::choice_name(a, alignments); }

// Relies on the enum listing three columns per row, top row first, so reordering it would move
// text. middle_right is index 5: column 2 gives x 1.0, row 1 gives y 0.5.
vec2 ui_text::alignment_point() const {
  int index = static_cast<int>(alignment());
  return {static_cast<float>(index % 3) * 0.5f, 1.0f - static_cast<float>(index / 3) * 0.5f};
}

void ui_text::awake() { ui_detail::checked_choice(*this, "alignment", alignment_, alignments); }

void ui_text::describe(type_builder<ui_text>& t) {
  t.field<&ui_text::text>("text")
      .field<&ui_text::font_size>("font_size")
      .field<&ui_text::tint>("color")
      .field<&ui_text::alignment_>("alignment");
}

VX_REGISTER_COMPONENT(ui_text)

}  // namespace vx
