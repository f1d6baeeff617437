// Stepping and drawing the runtime's particle systems.
#include "engine/render/particle_world.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_registry.h"

namespace vx {
namespace {

billboard_view view_of(const camera* cam) {
  if (!cam) return {};  // no camera: quads face -z, like the built-in quad
  const vx::transform& t = cam->transform();
  return {t.position(), t.right(), t.up(), t.forward()};
}

}  // namespace

particle_world::particle_world(runtime& world) : world_(world) {}

void particle_world::add(particle_system& system) {
  if (std::find(systems_.begin(), systems_.end(), &system) != systems_.end()) return;
  systems_.push_back(&system);
  fresh_.push_back(&system);
}

void particle_world::remove(particle_system& system) {
  std::erase(systems_, &system);
  std::erase(fresh_, &system);
}

void particle_world::frame_update() {
  fresh_.clear();
  const float dt = world_.delta_time();
  // By index: a system may be removed (never added) while stepping only through destruction, which waits
  // for the end of the frame, so the list holds still here.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->simulate(dt);
}

void particle_world::late_frame() {
  for (particle_system* s : fresh_) s->simulate(0);
  fresh_.clear();
  const billboard_view view = view_of(render_registry::of(world_).main_camera());
  for (particle_system* s : systems_) s->build_mesh(view);
}

}  // namespace vx
