// The size of the screen in pixels: the window's drawable size on the desktop, 1280x720 headless.
#pragma once

namespace vx::screen {

/// Width and height in pixels.
int width();
int height();
/// The desktop player calls this when the window is created or resized.
void set_size(int width, int height);
/// Dots per inch (96 unless the platform says otherwise).
float dpi();

}  // namespace vx::screen
