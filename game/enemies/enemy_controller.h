// The clip-driven soldier: one component that idles (or comes down by parachute), then faces the player
// and fires one bullet per loop of its shooting clip, keeps a health shown over its head and dies from
// every kind of damage the player deals.
#pragma once
#include <string>
#include <vector>

#include "engine/content/prefab.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"
#include "engine/math/vec.h"

namespace vx {
class animation;
class rigid_body;
class collider;
class message_arg;
}  // namespace vx

namespace game {

class InGameGUI;

class enemy_controller : public vx::behaviour {
  VX_COMPONENT(enemy_controller)

 public:
  /// Clip indices of `animations`.
  static constexpr int death_clip = 4;
  static constexpr int shooting_clip = 5;
  static constexpr int explosion_death_clip = 6;
  static constexpr int initial_clip = 7;
  /// Height a paratrooper starts above its place, and how far below it it lands.
  static constexpr float drop_height = 50;
  static constexpr float landing_below = 0.3f;
  /// Units a paratrooper comes down per second (one step every 5th frame).
  static constexpr float descent_speed = 45;
  /// Seconds between landing and opening fire.
  static constexpr float landing_pause = 0.5f;
  /// Seconds a body stays.
  static constexpr float remove_after = 4;
  /// Reach of another soldier's blast.
  static constexpr float blast_reach = 15;

  vx::ref<vx::game_object> player;
  vx::vec3 player_pos;
  vx::ref<vx::transform> cam_transform;
  bool is_running = false;
  std::string current_animation;
  bool is_dead = false;
  vx::vec3 target_point;
  int counter = 0;
  int health_value = 100;
  bool is_soldier_dead = false;
  int bullet_count = 0;
  vx::ref<InGameGUI> gui_script;
  int my_pos_id = -1;
  std::vector<std::string> animations;
  vx::ref<vx::animation> anim;
  vx::asset_ref<vx::prefab> bullet;
  vx::ref<vx::transform> bullet_fire_pos;
  vx::asset_ref<vx::prefab> blood;
  vx::ref<vx::transform> blood_ins_pos;
  vx::asset_ref<vx::prefab> air_strike_explosion;
  vx::ref<vx::game_object> arrow_ptr;
  vx::ref<vx::game_object> health_dis_contrl;
  bool is_paratrooper = false;
  vx::ref<vx::game_object> parachute_obj;

  void awake() override;
  void start() override;
  void update() override;
  void on_trigger_enter(vx::collider& other) override;

  void start_shooting();
  void damage();
  void damage_is(float amount);
  /// The area blast of another soldier; without a point it does nothing.
  void explode(const vx::message_arg& arg);
  void die_with_air_strike();
  /// A barrel going off beside the soldier: thrown by the blast.
  void die_with_barrel_explosion();
  void my_spawn_id(int id) { my_pos_id = id; }
  /// The landing switch: the paratrooper opens fire.
  void start_shooting_paraTrooper();

 private:
  const std::string& clip(int index) const;
  void cross_fade(int index, float fade);
  void take(int amount);
  void death_steps(int clip_index, float fade, float clip_speed);
  void fire_one_bullet();
  void after_death();

  vx::ref<vx::rigid_body> body_;
  bool started_descent_ = false;
};

}  // namespace game
