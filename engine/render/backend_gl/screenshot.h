// Saving what the GL framebuffer shows as a PNG file.
#pragma once
#include <string>

namespace vx {

/// Reads the back buffer of the current GL context (`width` x `height` pixels) and writes it to `path`
/// as an RGB PNG, top row first. Throws std::runtime_error naming the path when the file cannot be written.
void save_screenshot(const std::string& path, int width, int height);

}  // namespace vx
