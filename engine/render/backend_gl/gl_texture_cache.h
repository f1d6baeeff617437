// GPU copies of textures, shared by the scene and UI renderers: images uploaded on first use and again
// when they change, and render targets as a colour texture plus the framebuffer a camera draws into.
#pragma once
#include <epoxy/gl.h>

namespace vx {
class texture;
}

namespace vx::gl_detail {

/// The GL texture showing `t` in the current context: uploaded on first use and again whenever its
/// revision or size changes (with mipmaps when `smooth`); for a render target, the colour attachment of
/// its framebuffer. A texture without pixels gives 0.
GLuint texture_id(const texture& t);

/// The framebuffer that draws into the render target `target` (colour texture plus a depth buffer), made
/// on first use and remade when the texture's size changes; 0 when `target` is no render target or the
/// driver refuses the framebuffer (logged once).
GLuint render_target_framebuffer(const texture& target);

/// A 1x1 white texture, sampled where a surface has no texture of its own.
GLuint white_texture();

/// Deletes every GL object held here. Call before the GL context goes (each GL renderer's destructor
/// does; calling it again is harmless), so a later context never sees names from this one.
void release_textures();

}  // namespace vx::gl_detail
