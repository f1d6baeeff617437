// Framebuffer read-back and PNG encoding for --screenshot.
#include "engine/render/backend_gl/screenshot.h"

#include <epoxy/gl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace vx {
namespace {

[[noreturn]] void cannot_write(const std::string& path, const std::string& why) {
  throw std::runtime_error("cannot write the screenshot '" + path + "': " + why);
}

// Every byte or an error: write() may take part of a buffer, and says why it took none.
bool write_all(int fd, std::string_view bytes, int& error) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

void append_bytes(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

void write_whole_file(const std::string& path, std::string_view bytes) {
  int error = 0;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    // A device or a pipe cannot be replaced by a rename; it is written in place, each write checked.
    int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) cannot_write(path, std::strerror(errno));
    bool written = write_all(fd, bytes, error);
    if (::close(fd) != 0 && written) error = errno, written = false;
    if (!written) cannot_write(path, std::strerror(error));
    return;
  }
  std::string temporary = path + ".XXXXXX";
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) cannot_write(path, std::strerror(errno));
  // A step that fails keeps its errno for the message; the ones after it are skipped.
  auto step = [&](bool ok) {
    if (!ok && error == 0) error = errno ? errno : EIO;
    return ok;
  };
  // mkstemp makes the file private; a screenshot is as readable as any file the user saves.
  bool written = step(::fchmod(fd, 0644) == 0) && write_all(fd, bytes, error) && step(::fsync(fd) == 0);
  written = step(::close(fd) == 0) && written;
  written = written && step(::rename(temporary.c_str(), path.c_str()) == 0);
  if (!written) {
    ::unlink(temporary.c_str());
    cannot_write(path, std::strerror(error));
  }
}

void write_png(const std::string& path, int width, int height, const uint8_t* rgb) {
  std::string encoded;
  if (!stbi_write_png_to_func(&append_bytes, &encoded, width, height, 3, rgb, width * 3))
    cannot_write(path, "the image could not be encoded");
  write_whole_file(path, encoded);
}

void save_screenshot(const std::string& path, int width, int height) {
  const size_t row = static_cast<size_t>(width) * 3, gl_row = static_cast<size_t>(width) * 4;
  // RGBA is the one layout every GL, GL ES included, must read back.
  std::vector<uint8_t> pixels(gl_row * static_cast<size_t>(height));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL's first row is the bottom one; PNG starts at the top.
  std::vector<uint8_t> flipped(row * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    const uint8_t* from = pixels.data() + static_cast<size_t>(height - 1 - y) * gl_row;
    uint8_t* to = flipped.data() + static_cast<size_t>(y) * row;
    for (int x = 0; x < width; ++x, from += 4, to += 3) std::memcpy(to, from, 3);
  }
  write_png(path, width, height, flipped.data());
}

}  // namespace vx
