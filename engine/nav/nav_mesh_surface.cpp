/*
 * Builds a nav mesh from the scene geometry under this object and shares it with the navigation
 * service. start() builds unless a build was tried already, and build() publishes the result if
 * the surface is active and enabled. on_enable() publishes a mesh built earlier, while disabling
 * or destroying takes it back through withdraw().
 */
#include "engine/nav/nav_mesh_surface.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/nav/nav_scene_geometry.h"
#include "engine/nav/navigation.h"

namespace vx {

void nav_mesh_surface::describe(type_builder<nav_mesh_surface>& t) {
  t.field<&nav_mesh_surface::agent_radius>("agent_radius")
      .field<&nav_mesh_surface::agent_height>("agent_height")
      .field<&nav_mesh_surface::max_climb>("max_climb")
      .field<&nav_mesh_surface::max_slope>("max_slope")
      .field<&nav_mesh_surface::cell_size>("cell_size")
      .field<&nav_mesh_surface::cell_height>("cell_height")
      .message<&nav_mesh_surface::build>("build");
}

nav_build_settings nav_mesh_surface::settings() const {
  nav_build_settings s;
  s.agent_radius = agent_radius;
  s.agent_height = agent_height;
  s.max_climb = max_climb;
  s.max_slope = max_slope;
  s.cell_size = cell_size;
  s.cell_height = cell_height;
  return s;
}

bool nav_mesh_surface::build() {
  // Set before the work, so a failed build also counts as tried and neither start() nor
  // navigation::require_mesh() repeats it.
  attempted_ = true;
  std::shared_ptr<const nav_mesh> made;
  try {
    nav_geometry geometry;
    collect_nav_geometry(object(), geometry);
    made = std::make_shared<const nav_mesh>(nav_mesh::build(geometry, settings()));
  } catch (const std::exception& e) {
    log_error("nav_mesh_surface on \"" + object().name() + "\": " + e.what());
    return false;
  }
  // A failed build has returned by now, so it leaves the previous mesh in use. `old` keeps that
  // mesh alive for the comparison below.
  std::shared_ptr<const nav_mesh> old = std::exchange(mesh_, std::move(made));
  if (!is_active_and_enabled()) return true;
  navigation& nav = world().service<navigation>();
  if (nav.mesh() && nav.mesh() != old.get())
    log_warning("nav_mesh_surface on \"" + object().name() +
                "\" replaces another surface's nav mesh; agents walk on one mesh at a time");
  nav.set_mesh(mesh_);
  return true;
}

void nav_mesh_surface::start() {
  if (!attempted_) build();
}

void nav_mesh_surface::on_enable() {
  if (!built()) return;
  navigation& nav = world().service<navigation>();
  if (nav.mesh() != mesh_.get()) nav.set_mesh(mesh_);
}

void nav_mesh_surface::on_disable() { withdraw(); }

void nav_mesh_surface::on_destroy() { withdraw(); }

void nav_mesh_surface::withdraw() {
  navigation* nav = world().find_service<navigation>();
  // Takes away this surface's own mesh only; one published later by another surface stays.
  if (nav && mesh_ && nav->mesh() == mesh_.get()) nav->set_mesh(nullptr);
}

VX_REGISTER_COMPONENT(nav_mesh_surface)

}  // namespace vx
