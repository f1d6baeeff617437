// The wandering soldier: walks the nav mesh between reserved wandering points and looks around at each;
// once alarmed it runs from one reserved firing point to the next and fights from cover there.
#pragma once
#include "engine/core/handle.h"
#include "engine/core/reflect.h"
#include "engine/math/vec.h"

namespace vx {
class animator;
class nav_mesh_agent;
}  // namespace vx

namespace game {

class position_distributor;
class dest_positions;
class enemy_damage;
class target_properties;

class enemy_movement1 : public vx::behaviour {
  VX_COMPONENT(enemy_movement1)

 public:
  /// Within this many units of a point the soldier has arrived.
  static constexpr float arrival_distance = 1.0f;
  /// Within this many units of a pillar's firing spot the soldier stops there to fire.
  static constexpr float pillar_spot_distance = 2.0f;
  /// Firing stands (or frames out of them, at a pillar) before the soldier moves on.
  static constexpr int stands_per_point = 15;
  /// The agent's speed when running on from cover.
  static constexpr float run_on_speed = 4;

  vx::ref<vx::animator> anim;
  vx::ref<vx::transform> player_look_pos;
  vx::ref<position_distributor> pos_dest;
  vx::ref<dest_positions> dest_positions_script;
  vx::ref<enemy_damage> en_dam;
  vx::vec3 target_point_wand;
  vx::vec3 target_point_firing;
  int recieve_pos_wand = -1;
  int recieve_pos_firing = -1;
  bool stop_next_pos = false;
  int counter = 0;
  int counter_firing_mode = 0;
  int counter_pillar = 0;
  bool seeing_around = false;
  bool is_soldier_dead = false;
  bool is_firing_mode_already_on = true;
  bool crouching = false;
  int fifteen_times = 0;
  bool firing_mode_activated = false;
  int altering_look_here_there = 0;
  vx::ref<vx::transform> target_transform;
  vx::ref<vx::transform> target_transform_for_firing;
  bool pillar_bool = false;
  vx::ref<target_properties> target_pro_script;
  int fifteen_times_pillar = 0;
  bool one_time = false;
  bool pillar_check = false;
  vx::ref<vx::transform> rec_pos_pillar;
  bool firsttime_look_towards_player_bool = true;

  void start() override;
  void update() override;

  /// The alarm.
  void start_firing();
  /// A wandering point drawn for this soldier.
  void receive_wandering_point(vx::transform& point, int index);
  /// A firing point drawn for this soldier.
  void receive_firing_point(vx::transform& point, int index);
  /// The trip to the current firing point.
  void move_firing_positions();
  /// Stops the walk for the kill camera; the next trip resumes it.
  void golden_shot_stop_navmesh_agent();

 private:
  bool in_tagged(vx::name tag) const;
  void set(vx::name parameter, bool value) const;
  void face_player();
  void stop_agent();
  void draw_firing();
  void die();
  void wandering_arrival();
  void look_around_end();
  void cover_arrival();
  void pillar_steps();
  void stand_count();

  vx::ref<vx::nav_mesh_agent> agent_;
};

}  // namespace game
