/*
 * Raises a renderer's tint alpha over several frames. A call to fade_out captures the colour and
 * sets the running flag; update then advances the alpha on game time and clears the flag at the
 * threshold. Until fade_out has run, update does nothing.
 */
#include "game/weapons/fade_in_out.h"

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/math/scalar.h"
#include "game/profile/vocabulary.h"

namespace game {

namespace {
constexpr std::string_view tint = "_TintColor";
/// Alpha gained per game second.
constexpr float fade_rate = 0.7f;
/// The fade stops once the glow is this opaque.
constexpr float fade_end_alpha = 0.5f;
}  // namespace

void fade_in_out::describe(vx::type_builder<fade_in_out>& t) {
  t.field<&fade_in_out::render_to_fade>("render_to_fade")
      .message<&fade_in_out::fade_out>(msg::fade_out.str())
      .message<&fade_in_out::fade_in>(msg::fade_in.str());
}

void fade_in_out::fade_out() {
  vx::renderer* glow = render_to_fade.get();
  if (!glow) {
    vx::report_misuse("fade_in_out on \"" + object().name() + "\": no render_to_fade to fade",
                      "set render_to_fade to the overlay's renderer");
    return;
  }
  is_fade_out = true;
  start_color = glow->material().get_color(tint);
  // Keeps the glow's hue and drops only its alpha; a repeated call restarts the climb from 0.
  end_color = start_color;
  end_color.a = 0;
}

void fade_in_out::fade_in() {}

void fade_in_out::update() {
  if (!is_fade_out) return;
  vx::renderer* glow = render_to_fade.get();
  // A renderer that disappears during the fade ends it quietly.
  if (!glow) {
    is_fade_out = false;
    return;
  }
  // At 0.7 per second the 0.5 threshold takes about 0.71 seconds; the last step may land slightly
  // above it.
  end_color.a = vx::move_towards(end_color.a, 1, fade_rate * world().delta_time());
  glow->material().set_color(tint, end_color);
  if (end_color.a >= fade_end_alpha) is_fade_out = false;
}

VX_REGISTER_COMPONENT(fade_in_out)

}  // namespace game
