// A character that walks the level's nav mesh: give it a destination and it plans a walk around the
// obstacles and moves along it each frame, following the ground, until it stops at the destination.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/math/vec.h"

namespace vx {

class nav_mesh;
namespace nav_detail {
class agent_path;
struct corner_list;
struct detour_mesh;
}  // namespace nav_detail

/// Moves its object in the navigation service's frame update (after every update), by the scaled frame
/// time, so a time scale of 0 freezes it. The object's position is the agent's point on the mesh raised
/// by `base_offset`; moving the object by code puts the agent where it was moved (and it walks on to its
/// destination from there).
class nav_mesh_agent : public behaviour {
  VX_COMPONENT(nav_mesh_agent)

 public:
  nav_mesh_agent();
  ~nav_mesh_agent() override;

  /// Top speed in metres per second.
  float speed = 3.5f;
  /// Fastest turn of the object towards its direction of travel, in degrees per second.
  float angular_speed = 120;
  /// Change of speed per second, speeding up and braking.
  float acceleration = 8;
  /// The agent stops this far (along the walk) short of its destination.
  float stopping_distance = 0;
  /// Height of the object's position above the mesh.
  float base_offset = 0;
  /// The agent's size; the mesh itself keeps its build radius from walls.
  float radius = 0.4f;
  float height = 1.8f;
  /// Turns the object to face where it is going.
  bool update_rotation = true;

  /// Plans a walk to `target`, or to the reachable point nearest it, and starts along it unless stopped.
  /// False (and the old walk kept) when the agent is not on a mesh or `target` is more than 10 m sideways
  /// or 5 m up or down from it.
  bool set_destination(vec3 target);
  /// Where the current walk ends (the last one, once it has ended).
  vec3 destination() const { return destination_; }
  /// A stopped agent holds still but keeps its walk; clearing the flag walks on.
  bool is_stopped() const { return stopped_; }
  void set_is_stopped(bool stopped);
  /// The agent has a walk it has not finished (reaching the destination ends it).
  bool has_path() const;
  /// Walks are planned at once, so there is never one pending.
  bool path_pending() const { return false; }
  /// Drops the walk; the agent stands where it is.
  void reset_path();
  /// Length of the rest of the walk; 0 without one.
  float remaining_distance() const;
  /// Current velocity in metres per second.
  vec3 velocity() const { return velocity_; }
  /// Corners of the rest of the walk from where the agent stands; empty without one.
  std::vector<vec3> path_corners() const;
  /// Puts the agent on the mesh point nearest `position`, dropping its walk; false when it is too far.
  bool warp(vec3 position);
  /// The agent stands on a nav mesh.
  bool is_on_nav_mesh() const;

  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

 private:
  friend class navigation;
  /// One frame of movement on `mesh`.
  void step(const nav_mesh& mesh, float dt);
  /// The service's mesh changed (null: taken away).
  void mesh_changed(const nav_mesh* mesh);

  void leave_service();
  /// The service's mesh, or null.
  const nav_mesh* current_mesh() const;
  /// Puts the agent on the mesh where its object stands; false (with a warning when `report`) if too far.
  bool place_from_transform(const nav_mesh& mesh, bool report);
  /// Places the agent where its object stands and plans its walk again from there.
  void settle(const nav_mesh& mesh);
  /// Settles the agent when code moved its object since the agent last did.
  void follow_transform(const nav_mesh& mesh);
  /// Moves along the corners by this frame's travel, braking to rest on the stopping point.
  void walk(nav_detail::detour_mesh& mesh, float dt);
  /// Halts at the stopping point, ending the walk when that is its end; true when halted.
  bool check_arrival(const nav_detail::corner_list& corners);
  void halt();
  /// Turns the object towards its direction of travel, at most angular_speed.
  void turn(float dt);
  /// Puts the object at the agent's point raised by base_offset.
  void write_transform();
  /// "nav_mesh_agent on "name"", for messages.
  std::string who() const;

  std::unique_ptr<nav_detail::agent_path> path_;
  /// The target last asked for, kept to plan again after the agent is moved or the mesh changes.
  vec3 wanted_;
  vec3 destination_;
  vec3 velocity_;
  float speed_now_ = 0;
  /// The object's position as the agent last wrote it; anything else means code moved the object.
  vec3 written_;
  bool stopped_ = false;
};

}  // namespace vx
