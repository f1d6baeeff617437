#include "engine/render/screen.h"

#include <algorithm>

namespace vx::screen {
namespace {

struct size {
  int width = 1280;
  int height = 720;
};

size& current() {
  static size s;
  return s;
}

}  // namespace

int width() { return current().width; }
int height() { return current().height; }
void set_size(int w, int h) { current() = {std::max(w, 1), std::max(h, 1)}; }
float dpi() { return 96.0f; }

}  // namespace vx::screen
