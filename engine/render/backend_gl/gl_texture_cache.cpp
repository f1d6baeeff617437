// Uploading textures and making render target framebuffers. The cache is keyed by the texture's address;
// each entry also remembers the key, size and revision it was made from, so a texture freed and another
// made at the same address is uploaded afresh rather than shown stale.
#include "engine/render/backend_gl/gl_texture_cache.h"

#include <string>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace vx::gl_detail {
namespace {

struct gpu_texture {
  std::string key;
  int width = 0, height = 0;
  uint32_t revision = 0;
  bool render_target = false;
  GLuint colour = 0, framebuffer = 0, depth = 0;
  bool refused = false;  // the driver rejected the framebuffer; said once, not retried every frame
};

struct cache {
  std::unordered_map<const texture*, gpu_texture> entries;
  GLuint white = 0;
};

cache& the_cache() {
  static cache c;
  return c;
}

void delete_gl(gpu_texture& g) {
  if (g.framebuffer) glDeleteFramebuffers(1, &g.framebuffer);
  if (g.depth) glDeleteRenderbuffers(1, &g.depth);
  if (g.colour) glDeleteTextures(1, &g.colour);
  g.framebuffer = g.depth = g.colour = 0;
}

// A mipmapped texture reads the one nearest mip level rather than blending two: a software rasterizer
// fetches half the texels that way, and on the ground's fine noise the step between levels does not show.
void set_sampling(const texture& t, bool mipmapped) {
  const GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t.smooth ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  !t.smooth   ? GL_NEAREST
                  : mipmapped ? GL_LINEAR_MIPMAP_NEAREST
                              : GL_LINEAR);
}

void upload_image(const texture& t, gpu_texture& g) {
  if (!g.colour) glGenTextures(1, &g.colour);
  glBindTexture(GL_TEXTURE_2D, g.colour);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels.data());
  set_sampling(t, t.smooth);
  if (t.smooth) glGenerateMipmap(GL_TEXTURE_2D);
}

// A render target samples without mipmaps: it is redrawn every frame it shows and seen about its own size.
void make_render_target(const texture& t, gpu_texture& g) {
  delete_gl(g);
  glGenTextures(1, &g.colour);
  glBindTexture(GL_TEXTURE_2D, g.colour);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  set_sampling(t, false);
  glGenRenderbuffers(1, &g.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, g.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &g.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, g.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.colour, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.depth);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status == GL_FRAMEBUFFER_COMPLETE) {
    // Cleared once so a target shown before its camera first draws is black, not undefined.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    log_error("render target \"" + t.key + "\" (" + std::to_string(t.width) + "x" + std::to_string(t.height) +
              "): the GL driver refuses its framebuffer (status " + std::to_string(status) + "); it stays black");
    glDeleteFramebuffers(1, &g.framebuffer);
    g.framebuffer = 0;
    g.refused = true;
  }
}

// The entry for `t`, brought up to date with its pixels or size.
gpu_texture& current_entry(const texture& t) {
  gpu_texture& g = the_cache().entries[&t];
  const bool same_source = g.key == t.key && g.render_target == t.render_target;
  const bool same_size = g.width == t.width && g.height == t.height;
  const bool fresh = g.colour != 0 || g.refused;
  if (fresh && same_source && same_size && (t.render_target || g.revision == t.revision())) return g;
  if (!same_source || !same_size) g.refused = false;
  g.key = t.key;
  g.width = t.width;
  g.height = t.height;
  g.revision = t.revision();
  g.render_target = t.render_target;
  if (t.width <= 0 || t.height <= 0) {
    delete_gl(g);
    return g;
  }
  if (t.render_target) {
    if (!g.refused) make_render_target(t, g);
  } else if (t.pixels.size() >= static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4) {
    upload_image(t, g);
  } else {
    delete_gl(g);
  }
  return g;
}

}  // namespace

GLuint texture_id(const texture& t) { return current_entry(t).colour; }

GLuint render_target_framebuffer(const texture& target) {
  if (!target.render_target) return 0;
  return current_entry(target).framebuffer;
}

GLuint white_texture() {
  cache& c = the_cache();
  if (!c.white) {
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &c.white);
    glBindTexture(GL_TEXTURE_2D, c.white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  return c.white;
}

void release_textures() {
  cache& c = the_cache();
  for (auto& [t, g] : c.entries) delete_gl(g);
  c.entries.clear();
  if (c.white) glDeleteTextures(1, &c.white);
  c.white = 0;
}

}  // namespace vx::gl_detail
