// The live-list bookkeeping of cameras, lights and renderers, the main camera look-up, and which cameras
// draw in a frame given the render targets shown in the last one.
#include "engine/render/render_registry.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"

namespace vx {
namespace {

const vx::name& main_camera_tag() {
  static const vx::name tag("MainCamera");
  return tag;
}

}  // namespace

render_registry::render_registry(runtime&) {}

render_registry& render_registry::of(runtime& world) { return world.service<render_registry>(); }

std::vector<camera*> render_registry::cameras_in_draw_order() const {
  std::vector<camera*> order = cameras_.items();
  std::stable_sort(order.begin(), order.end(), [](const camera* a, const camera* b) { return a->depth < b->depth; });
  return order;
}

camera* render_registry::main_camera() {
  // Tags change without telling anyone, so the remembered camera is checked again on every ask.
  if (main_ && main_->object().compare_tag(main_camera_tag())) return main_;
  main_ = nullptr;
  for (camera* c : cameras_.items())
    if (c->object().compare_tag(main_camera_tag())) return main_ = c;
  return nullptr;
}

void render_registry::texture_shown(const texture* shown) {
  if (shown && !texture_was_shown(shown)) shown_.push_back(shown);
}

bool render_registry::texture_was_shown(const texture* t) const {
  return std::find(shown_.begin(), shown_.end(), t) != shown_.end();
}

std::vector<camera_pass> render_registry::camera_passes() const {
  std::vector<camera_pass> into_textures, onto_screen;
  for (camera* c : cameras_in_draw_order()) {
    if (c->target_texture.empty()) {
      if (!screen_covered_) onto_screen.push_back({c, nullptr});
      continue;
    }
    const asset_ref<texture> target = c->target();
    if (target && texture_was_shown(target.get())) into_textures.push_back({c, target.get()});
  }
  into_textures.insert(into_textures.end(), onto_screen.begin(), onto_screen.end());
  return into_textures;
}

void render_registry::add(camera& c) { cameras_.add(c, c.registry_slot_); }

void render_registry::remove(camera& c) {
  if (main_ == &c) main_ = nullptr;
  cameras_.remove(c.registry_slot_);
}

void render_registry::add(light& l) { lights_.add(l, l.registry_slot_); }
void render_registry::remove(light& l) { lights_.remove(l.registry_slot_); }
void render_registry::add(renderer& r) { renderers_.add(r, r.registry_slot_); }
void render_registry::remove(renderer& r) { renderers_.remove(r.registry_slot_); }

}  // namespace vx
