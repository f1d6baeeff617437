/*
 * Turns the journal shared by the message recorders into the event log that mission tests read.
 * Each describe names the messages its probe listens for, and events() filters and renames the
 * journal afresh on every call, so no second log has to be kept in step. Arrivals at an ad_probe
 * are left out of that log; tests read them from the probe itself.
 */
#include "probes.h"

#include "game/profile/vocabulary.h"

namespace mission_test {

namespace msg = game::msg;

std::vector<event> events() {
  std::vector<event> log;
  for (const test_support::heard& h : test_support::journal()) {
    const bool spawn_id = h.message == msg::my_spawn_id || h.message == msg::set_spawn_id;
    if (h.recorder == &vx::type_of<spawn_probe>() && spawn_id) {
      // A spawn event is named after its receiver, so tests can count "soldier" or "humvee". A
      // spawn_probe's start_shooting matches neither branch and is dropped.
      log.push_back({h.receiver, h.arg.as_int(), h.position, h.frame});
    } else if (h.recorder == &vx::type_of<message_probe>()) {
      std::string what = h.message.str();
      if (h.message == msg::game_is_ended) what += h.arg.as_bool() ? "(won)" : "(lost)";
      log.push_back({what, -1, h.position, h.frame});
    }
  }
  return log;
}

void clear_events() { test_support::journal().clear(); }

// The whole text must match: "game_is_ended(won)" finds a win, plain "game_is_ended" finds
// nothing.
std::vector<event> events_named(const std::string& name) {
  std::vector<event> out;
  for (const event& e : events())
    if (e.what == name) out.push_back(e);
  return out;
}

void spawn_probe::describe(vx::type_builder<spawn_probe>& t) {
  listen(
      t,
      {{msg::my_spawn_id, vx::arg_kind::integer}, {msg::set_spawn_id, vx::arg_kind::integer}, {msg::start_shooting}});
}

// True if either id message came before start, which shows that the spawner hands over the id
// first.
void spawn_probe::start() { id_before_start = received(msg::my_spawn_id) || received(msg::set_spawn_id); }

void message_probe::describe(vx::type_builder<message_probe>& t) {
  listen(t, {{msg::play_kill_them_all},
             {msg::play_wave_sound},
             {msg::play_mission_accomplished},
             {msg::play_generic_mission_fail},
             {msg::custom_start},
             {msg::play_click_sound},
             {msg::spawn_gentle_man},
             {msg::refresh_values},
             {msg::start_action},
             {msg::game_lost_called},
             {msg::game_is_ended, vx::arg_kind::boolean}});
}

void ad_probe::describe(vx::type_builder<ad_probe>& t) {
  listen(t, {{msg::show_banner}, {msg::hide_banner}, {msg::start_ad}});
}

VX_REGISTER_COMPONENT(spawn_probe)
VX_REGISTER_COMPONENT(message_probe)
VX_REGISTER_COMPONENT(ad_probe)

}  // namespace mission_test
