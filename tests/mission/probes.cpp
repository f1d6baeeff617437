#include "probes.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace mission_test {

std::vector<event>& events() {
  static std::vector<event> log;
  return log;
}

void clear_events() { events().clear(); }

std::vector<event> events_named(const std::string& name) {
  std::vector<event> out;
  for (const event& e : events())
    if (e.what == name) out.push_back(e);
  return out;
}

void spawn_probe::describe(vx::type_builder<spawn_probe>& t) {
  t.field<&spawn_probe::kind>("kind")
      .message<&spawn_probe::my_spawn_id>("my_spawn_id")
      .message<&spawn_probe::set_spawn_id>("set_spawn_id")
      .message<&spawn_probe::start_shooting>("start_shooting");
}

void spawn_probe::my_spawn_id(int id) {
  spawn_id = id;
  shooting_before_id = shooting;
  events().push_back({kind, id, transform().position(), world().frame_count()});
}

void message_probe::describe(vx::type_builder<message_probe>& t) {
  t.message<&message_probe::play_kill_them_all>("play_kill_them_all")
      .message<&message_probe::play_wave_sound>("play_wave_sound")
      .message<&message_probe::play_mission_accomplished>("play_mission_accomplished")
      .message<&message_probe::play_generic_mission_fail>("play_generic_mission_fail")
      .message<&message_probe::custom_start>("custom_start")
      .message<&message_probe::play_click_sound>("play_click_sound")
      .message<&message_probe::spawn_gentle_man>("spawn_gentle_man")
      .message<&message_probe::game_is_ended>("game_is_ended");
}

void message_probe::note(const char* what) {
  events().push_back({what, -1, transform().position(), world().frame_count()});
}

VX_REGISTER_COMPONENT(spawn_probe)
VX_REGISTER_COMPONENT(message_probe)

}  // namespace mission_test
