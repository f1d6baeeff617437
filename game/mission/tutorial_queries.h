// What the tutorial asks of the player right now, read off its panels as a player reads the screen; the
// bot follows it.
#pragma once

namespace vx {
class runtime;
}

namespace game {

/// The instruction on show.
enum class tutorial_prompt { none, look, zoom_button, zoom, aim, shoot };

/// The tutorial's instruction on show in the running scene (`none` when no tutorial panel shows).
tutorial_prompt shown_tutorial_prompt(vx::runtime& world);

}  // namespace game
