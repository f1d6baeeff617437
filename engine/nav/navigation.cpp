/*
 * Holds the current nav mesh and the agents on it, tells the agents when the mesh changes, and
 * steps them each frame while there is a mesh and time advances.
 */
#include "engine/nav/navigation.h"

#include <algorithm>

#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"

namespace vx {

navigation::navigation(runtime& world) : world_(world) {}

navigation::~navigation() = default;

void navigation::set_mesh(std::shared_ptr<const nav_mesh> mesh) {
  mesh_ = std::move(mesh);
  for (nav_mesh_agent* agent : agents_) agent->mesh_changed(mesh_.get());
}

const nav_mesh* navigation::require_mesh() {
  if (mesh_) return mesh_.get();
  // A successful build() fills mesh_ through set_mesh(). A failed one marks its surface as
  // attempted, so the loop tries the next and later calls skip it.
  for (nav_mesh_surface* surface : world_.find_objects_of_type<nav_mesh_surface>())
    if (!surface->attempted() && surface->is_active_and_enabled() && surface->build()) break;
  return mesh_.get();
}

void navigation::add_agent(nav_mesh_agent& agent) {
  if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void navigation::remove_agent(nav_mesh_agent& agent) { std::erase(agents_, &agent); }

void navigation::frame_update() {
  float dt = world_.delta_time();
  if (!mesh_ || dt <= 0) return;
  for (nav_mesh_agent* agent : agents_) agent->step(*mesh_, dt);
}

}  // namespace vx
