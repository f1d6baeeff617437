/*
 * Makes the test components known to the engine, so objects can carry them and prefab text can
 * name them, as the counting prefabs do with "made_probe". Each recorder also declares which
 * messages it listens to and the kind of argument they carry; the hook and the probe have nothing
 * to describe.
 */
#include "combat_fixture.h"

namespace combat_test {

void hud_recorder::describe(vx::type_builder<hud_recorder>& t) {
  listen(t, {{msg::health_changes, vx::arg_kind::integer}, {msg::player_dead}});
}
VX_REGISTER_COMPONENT(hud_recorder)

void target_recorder::describe(vx::type_builder<target_recorder>& t) {
  listen(t, {{msg::explode}, {msg::damage, vx::arg_kind::integer}});
}
VX_REGISTER_COMPONENT(target_recorder)

void player_recorder::describe(vx::type_builder<player_recorder>& t) {
  listen(t, {{msg::make_damage, vx::arg_kind::real}});
}
VX_REGISTER_COMPONENT(player_recorder)

void camera_recorder::describe(vx::type_builder<camera_recorder>& t) {
  listen(t, {{msg::play_under_heavy_fire}, {msg::play_player_killed_sound}});
}
VX_REGISTER_COMPONENT(camera_recorder)

void frame_hook::describe(vx::type_builder<frame_hook>&) {}
VX_REGISTER_COMPONENT(frame_hook)

void made_probe::describe(vx::type_builder<made_probe>&) {}
VX_REGISTER_COMPONENT(made_probe)

}  // namespace combat_test
