// Stand-ins for the partners of the mission components (voice player, tutorial manager, spawned soldiers
// and vehicles, click player): each records what reached it in one shared, ordered event log.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/math/vec.h"

namespace mission_test {

/// One thing that reached a probe, in arrival order.
struct event {
  /// The message name, or for spawns the probe's `kind`.
  std::string what;
  /// The spawn id handed over, or -1.
  int id = -1;
  /// Where the receiver stood when it arrived.
  vx::vec3 position;
  /// Frame number of the arrival.
  uint64_t frame = 0;
};

/// Everything the probes saw since the last `clear_events`.
std::vector<event>& events();
void clear_events();
/// The events whose `what` is `name`.
std::vector<event> events_named(const std::string& name);

/// A spawned soldier or vehicle: records "my_spawn_id" and "set_spawn_id" as an event of its `kind`.
class spawn_probe : public vx::behaviour {
  VX_COMPONENT(spawn_probe)

 public:
  /// Names the spawned thing in the event log ("soldier", "heli", "humvee", "enemy_3" ...).
  std::string kind;
  /// The id handed over, -1 until then.
  int spawn_id = -1;
  /// "start_shooting" arrived.
  bool shooting = false;
  /// "start_shooting" arrived before the spawn id did.
  bool shooting_before_id = false;
  /// The spawn id had arrived when start() ran.
  bool id_before_start = false;

  void start() override { id_before_start = spawn_id >= 0; }
  void my_spawn_id(int id);
  void set_spawn_id(int id) { my_spawn_id(id); }
  void start_shooting() { shooting = true; }
};

/// Logs every message it registered by name; stands for the voice player, the tutorial manager, the
/// click player and the "env" receivers.
class message_probe : public vx::behaviour {
  VX_COMPONENT(message_probe)

 public:
  void play_kill_them_all() { note("play_kill_them_all"); }
  void play_wave_sound() { note("play_wave_sound"); }
  void play_mission_accomplished() { note("play_mission_accomplished"); }
  void play_generic_mission_fail() { note("play_generic_mission_fail"); }
  void custom_start() { note("custom_start"); }
  void play_click_sound() { note("play_click_sound"); }
  void spawn_gentle_man() { note("spawn_gentle_man"); }
  void game_is_ended(bool won) { note(won ? "game_is_ended(won)" : "game_is_ended(lost)"); }

 private:
  void note(const char* what);
};

}  // namespace mission_test
