// Everything a runtime has to draw: its live cameras, lights and renderers, kept in step by the
// components themselves (they join in on_enable and leave in on_disable) so the backend never searches,
// and which render target textures the screen showed, so only the cameras feeding them draw.
#pragma once
#include <vector>

#include "engine/core/runtime.h"
#include "engine/render/detail/live_list.h"
#include "engine/render/screen_tint.h"

namespace vx {

class camera;
class light;
class renderer;
class texture;

/// One camera's turn to draw: into `target` (a render target texture) or, when that is null, onto the screen.
struct camera_pass {
  camera* cam = nullptr;
  const texture* target = nullptr;
  bool operator==(const camera_pass&) const = default;
};

/// Per-runtime service: `world.service<render_registry>()`, or `render_registry::of(world)`.
class render_registry : public runtime_system {
 public:
  explicit render_registry(runtime& world);

  /// The registry of `world`, made on first use.
  static render_registry& of(runtime& world);

  /// Enabled cameras on active objects, in no particular order.
  const std::vector<camera*>& cameras() const { return cameras_.items(); }
  /// Enabled lights on active objects, in no particular order.
  const std::vector<light*>& lights() const { return lights_.items(); }
  /// Enabled renderers on active objects, in no particular order.
  const std::vector<renderer*>& renderers() const { return renderers_.items(); }

  /// The cameras in the order they draw: lowest depth first, ties in registry order.
  std::vector<camera*> cameras_in_draw_order() const;
  /// A live camera whose object is tagged "MainCamera", or null; remembered until it leaves or is retagged.
  camera* main_camera();

  /// Records that a render target is on screen this frame (the UI calls it for every image it draws
  /// from one), so the camera feeding it draws in the next frame.
  void texture_shown(const texture* shown);
  /// Whether texture_shown(t) was called since the last forget_screen_marks().
  bool texture_was_shown(const texture* t) const;
  /// Records that an opaque UI image covers the whole screen this frame (a scope surround, a loading
  /// screen), so the screen cameras' pictures would be hidden and they need not draw.
  void screen_covered() { screen_covered_ = true; }
  /// Whether screen_covered() was called since the last forget_screen_marks().
  bool screen_is_covered() const { return screen_covered_; }
  /// Records that a see-through plain UI image lies over the whole screen this frame, so the screen
  /// cameras draw their pictures tinted by it instead of the UI blending it over them.
  void tint_screen(color fill) { tint_.cover_with(fill); }
  /// What the tint_screen() calls since the last forget_screen_marks() do to the screen cameras' pixels.
  const vx::screen_tint& screen_tint() const { return tint_; }
  /// Starts a new round of texture_shown, screen_covered and tint_screen calls; the backend calls it once
  /// it has drawn the cameras.
  void forget_screen_marks() {
    shown_.clear();
    screen_covered_ = false;
    tint_ = {};
  }
  /// This frame's cameras in draw order: those feeding a shown texture first, so their pictures are
  /// ready before the screen cameras' images show them, then the screen cameras; each group from the
  /// lowest depth up, ties in registry order. Cameras whose target was not shown, or whose
  /// target_texture names no render target, are left out, and so are the screen cameras while the
  /// screen is covered.
  std::vector<camera_pass> camera_passes() const;

  // Membership; each component calls these from its own on_enable and on_disable.
  void add(camera& c);
  void remove(camera& c);
  void add(light& l);
  void remove(light& l);
  void add(renderer& r);
  void remove(renderer& r);

 private:
  render_detail::live_list<camera> cameras_;
  render_detail::live_list<light> lights_;
  render_detail::live_list<renderer> renderers_;
  camera* main_ = nullptr;
  /// Only compared, never read through: a handful per frame, so a vector beats a set.
  std::vector<const texture*> shown_;
  bool screen_covered_ = false;
  vx::screen_tint tint_;
};

}  // namespace vx
