// Saving what the GL framebuffer shows as a PNG file.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

/// Reads the back buffer of the current GL context (`width` x `height` pixels) and writes it to `path`
/// as an RGB PNG, top row first. Throws std::runtime_error naming the path when the file cannot be written.
void save_screenshot(const std::string& path, int width, int height);

/// Encodes `rgb` (`width` x `height` pixels, top row first) as a PNG and writes it with write_whole_file.
void write_png(const std::string& path, int width, int height, const uint8_t* rgb);

/// Writes `bytes` to `path` whole or not at all: into a temporary file beside it, every write and the
/// close checked, then renamed over it (a device or pipe is written in place, each write checked). Throws
/// std::runtime_error naming the path and the reason (a full disk, a missing directory ...).
void write_whole_file(const std::string& path, std::string_view bytes);

}  // namespace vx
