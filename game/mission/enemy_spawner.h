// The wave spawner: refills the field with soldiers in waves when few are left, sends in a helicopter and
// a humvee after each wave until the level's quotas are used, reports when the last wave is out, and sets
// the mission's rocket budget.
//
// Templates (prefab fields, set by the scene): `soldier_template` is the soldier spawned in waves;
// `humvee_template` and `heli_template` are the vehicles and may be left empty. A vehicle the wave logic
// could not spawn (no template, no spawn point) is not counted as produced, and the win test stops
// expecting it.
#pragma once
#include <vector>

#include "engine/content/prefab.h"
#include "engine/core/asset.h"
#include "engine/core/reflect.h"
#include "game/mission/InGameGUI.h"
#include "game/mission/array_start_pos.h"
#include "game/mission/class_of_trans.h"

namespace game {

class GameManager;

/// One per mission scene, on the object tagged "enemy_spawner". Per-level tables are indexed by level
/// number; entry 0 is not a level.
class enemy_spawner : public vx::behaviour {
  VX_COMPONENT(enemy_spawner)

 public:
  /// The first wave check waits this many frames of the mission.
  static constexpr int frames_before_first_wave = 4;
  /// Bounds of the number of soldiers in a wave.
  static constexpr int smallest_wave = 2;
  static constexpr int largest_wave = 10;
  /// Delays between the vehicles scheduled by `invoke_heli` and `invoke_humvees`.
  static constexpr float heli_interval = 12;
  static constexpr float humvee_interval = 10;

  // ---- configured
  /// Waves per level.
  std::vector<int> number_of_waves;
  /// Per level, the upper bound used to size a wave.
  std::vector<int> max_number_of_waves;
  /// A new wave starts when at most this many soldiers are alive.
  int min_enemies = 0;
  /// The soldier spawned in waves.
  vx::asset_ref<vx::prefab> soldier_template;
  /// Humvees per level.
  std::vector<int> number_of_humvees;
  /// The humvee; may be empty.
  vx::asset_ref<vx::prefab> humvee_template;
  /// Helicopters per level.
  std::vector<int> number_of_helis;
  /// The helicopter; may be empty.
  vx::asset_ref<vx::prefab> heli_template;

  /// The mission's rocket budget: the level's vehicles plus the rockets saved from earlier missions.
  static inline int max_rockets = 0;

  // ---- run-time state
  /// Level number, 0 read as 1.
  int level_no = 0;
  /// The level definition of the object tagged "env".
  vx::ref<array_start_pos> start_positions_script;
  /// Number of soldier spawn points.
  int max_start_pos = 0;
  /// Frames seen while idle (only the first few matter).
  int counter = 0;
  /// A wave is being spawned.
  bool can_gen_enemies = false;
  /// Soldiers still to spawn in this wave.
  int number_to_generate = 0;
  /// Next soldier spawn point.
  int start_rand = 0;
  /// Waves produced so far.
  int current_wave = 0;
  /// Waves of this level.
  int max_waves = 0;
  /// The last wave is out.
  bool waves_completed = false;
  /// Upper bound used to size a wave.
  int max_of_wave = 0;
  /// Humvee spawn points (tag "humvee_spawn_pos").
  vx::ref<class_of_trans> start_pos_script;
  int max_humvee_start_pos = 0;
  /// Next humvee spawn point.
  int humvee_rand_pos = 0;
  /// Humvees the wave logic actually spawned.
  int humvee_generated = 0;
  /// Helicopter spawn points (tag "heli_spawn_pos").
  vx::ref<class_of_trans> heli_start_pos;
  int max_heli_start_pos = 0;
  /// Next helicopter spawn point.
  int ran_heli_start_pos = 0;
  /// Helicopters the wave logic actually spawned.
  int heli_generated = 0;
  /// The HUD.
  vx::ref<InGameGUI> gui_script;

  /// Computes the rocket budget and hands it to the HUD.
  void awake() override;
  /// Takes the level's waves, spawn points and wave bound.
  void start() override;
  /// One of: done, idle (waiting for few enough soldiers), spawning one soldier, wave finished.
  void update() override;

  /// Spawns one helicopter at the next helicopter spawn point.
  void make_heli();
  /// Spawns one humvee at the next humvee spawn point.
  void make_humvee();
  /// Schedules every helicopter of the level, one each `heli_interval` seconds.
  void invoke_heli();
  /// Schedules every humvee of the level, one each `humvee_interval` seconds, from a random spawn point.
  void invoke_humvees();

 private:
  void mark_waves_completed();
  void start_wave();
  void spawn_soldier();
  void finish_wave();
  /// One vehicle of the level's quota, spawned or, when it cannot be, excused.
  void send_for_heli();
  void send_for_humvee();
  void excuse_vehicle(int GameManager::*expected);
  bool spawn_heli();
  bool spawn_humvee();
  int level_entry(const std::vector<int>& table) const;

  /// Reused by the per-frame soldier count so it does not allocate.
  std::vector<vx::game_object*> alive_;
  /// Vehicles of the level's quotas the wave logic has sent for, whether or not they came.
  int helis_sent_for_ = 0;
  int humvees_sent_for_ = 0;
};

}  // namespace game
