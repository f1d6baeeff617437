// Stand-ins for the partners of the mission components (voice player, tutorial manager, spawned soldiers
// and vehicles, click player, ad object): message recorders, whose arrivals the tests read as one ordered
// event log.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "tests/support/message_recorder.h"

namespace mission_test {

/// One thing that reached a spawned stand-in or a message_probe, in arrival order.
struct event {
  /// The message name ("game_is_ended(won)" or "(lost)" with its flag), or for spawn ids the name of the
  /// spawned object ("soldier", "heli", "humvee", "enemy_3" ...).
  std::string what;
  /// The spawn id handed over, or -1.
  int id = -1;
  /// Where the receiver stood when it arrived.
  vx::vec3 position;
  /// Frame number of the arrival.
  uint64_t frame = 0;
};

/// Everything the stand-ins saw since the last `clear_events`.
std::vector<event> events();
void clear_events();
/// The events whose `what` is `name`.
std::vector<event> events_named(const std::string& name);

/// A spawned soldier or vehicle: records "my_spawn_id", "set_spawn_id" and "start_shooting".
class spawn_probe : public test_support::message_recorder {
  VX_COMPONENT(spawn_probe)

 public:
  /// The spawn id had arrived when start() ran.
  bool id_before_start = false;

  void start() override;
};

/// Stands for the voice player, the tutorial manager, the click player and the "env" receivers.
class message_probe : public test_support::message_recorder {
  VX_COMPONENT(message_probe)
};

/// The ad object's stand-in: records the ad requests.
class ad_probe : public test_support::message_recorder {
  VX_COMPONENT(ad_probe)
};

}  // namespace mission_test
