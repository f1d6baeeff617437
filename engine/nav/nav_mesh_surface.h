// Put on a level's root object: builds the level's nav mesh from the static colliders under it when the
// level starts (or when asked), and hands it to the navigation service while enabled.
#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/nav/nav_build_settings.h"
#include "engine/nav/nav_mesh.h"

namespace vx {

class nav_mesh_surface : public behaviour {
  VX_COMPONENT(nav_mesh_surface)

 public:
  /// The fields content sets; the other build settings keep their defaults.
  float agent_radius = nav_build_settings{}.agent_radius;
  float agent_height = nav_build_settings{}.agent_height;
  float max_climb = nav_build_settings{}.max_climb;
  float max_slope = nav_build_settings{}.max_slope;
  float cell_size = nav_build_settings{}.cell_size;
  float cell_height = nav_build_settings{}.cell_height;

  /// The settings a build uses: the fields above over the defaults.
  nav_build_settings settings() const;
  /// Gathers the geometry under this object and builds the mesh, replacing the old one only on success.
  /// A failure is logged, naming what was wrong, and returns false.
  bool build();
  /// A mesh has been built.
  bool built() const { return mesh_ != nullptr; }
  /// A build has been tried, whether or not it succeeded (start() and agents do not try again).
  bool attempted() const { return attempted_; }
  /// The built mesh, or null.
  const nav_mesh* mesh() const { return mesh_.get(); }

  void start() override;
  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

 private:
  void withdraw();

  std::shared_ptr<const nav_mesh> mesh_;
  bool attempted_ = false;
};

}  // namespace vx
