// The navigation service of one runtime: the level's nav mesh and the agents walking on it, moved once a
// frame after every update.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/nav/nav_mesh.h"

namespace vx {

class nav_mesh_agent;

/// Reach it with `world().service<navigation>()`.
class navigation final : public runtime_system {
 public:
  explicit navigation(runtime& world);
  ~navigation() override;

  /// The mesh agents walk on, or null while no level's mesh is built.
  const nav_mesh* mesh() const { return mesh_.get(); }
  /// Makes `mesh` the one agents walk on (null takes it away); every agent places itself on it again and
  /// plans its walk anew.
  void set_mesh(std::shared_ptr<const nav_mesh> mesh);
  /// The mesh; when there is none yet, first builds the mesh of an active nav_mesh_surface that has not
  /// tried to build (it is still waiting for its start()), so agents may ask for walks from any start().
  const nav_mesh* require_mesh();

  /// Agents join while enabled on an active object.
  void add_agent(nav_mesh_agent& agent);
  void remove_agent(nav_mesh_agent& agent);
  size_t agent_count() const { return agents_.size(); }

  /// Moves every agent by this frame's (scaled) delta time.
  void frame_update() override;

 private:
  runtime& world_;
  std::shared_ptr<const nav_mesh> mesh_;
  std::vector<nav_mesh_agent*> agents_;
};

}  // namespace vx
