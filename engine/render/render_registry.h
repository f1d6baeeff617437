// Everything a runtime has to draw: its live cameras, lights and renderers, kept in step by the
// components themselves (they join in on_enable and leave in on_disable) so the backend never searches.
#pragma once
#include <vector>

#include "engine/core/runtime.h"
#include "engine/render/detail/live_list.h"

namespace vx {

class camera;
class light;
class renderer;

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
};

}  // namespace vx
