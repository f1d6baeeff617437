#include "game/mission/InGameGUI.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/camera.h"
#include "game/mission/enemy_spawner.h"
#include "game/profile/vocabulary.h"

namespace game {
namespace {
// The tutorial step at which the tutorial panel is no longer shown.
constexpr int tutorial_finished_step = 3;

// Shows or hides a panel the editor may have left unset.
void show(const vx::ref<vx::game_object>& panel, bool visible) {
  if (panel) panel->set_active(visible);
}

// A message to the ad object outside the game; a build without one skips it.
void tell_ads(vx::runtime& world, vx::name message) {
  if (vx::game_object* ads = world.find_with_tag(tags::ads_obj))
    world.send_message(*ads, message, {}, vx::send_mode::dont_require_receiver);
}

// The button click, played by the main camera when it has a sound player.
void click_sound(vx::runtime& world) {
  if (vx::ref<vx::camera> main = vx::camera::main())
    world.send_message(main->object(), msg::play_click_sound, {}, vx::send_mode::dont_require_receiver);
}
}  // namespace

void InGameGUI::describe(vx::type_builder<InGameGUI>& t) {
  t.field<&InGameGUI::Mode>("Mode")
      .field<&InGameGUI::can_fire>("can_fire")
      .field<&InGameGUI::should_show_crosshair>("should_show_crosshair")
      .field<&InGameGUI::red_cross_hair>("red_cross_hair")
      .field<&InGameGUI::total_level_rockets>("total_level_rockets")
      .field<&InGameGUI::rocket_remaining>("rocket_remaining")
      .field<&InGameGUI::time_remain>("time_remain")
      .field<&InGameGUI::ingame_penel>("ingame_penel")
      .field<&InGameGUI::ingame_panel>("ingame_panel")
      .field<&InGameGUI::pause_panel>("pause_panel")
      .field<&InGameGUI::more_game_panal>("more_game_panal")
      .field<&InGameGUI::mission_objective_panel>("mission_objective_panel")
      .field<&InGameGUI::tutorial_panel>("tutorial_panel")
      .message<&InGameGUI::permit_to_fire>(calls::permit_to_fire.str())
      .message<&InGameGUI::update_time_gui>(calls::update_time_gui.str())
      .message<&InGameGUI::game_is_ended>(msg::game_is_ended.str())
      .message<&InGameGUI::mission_objective_ok_pressed>(msg::mission_objective_ok_pressed.str())
      .message<&InGameGUI::paused_btn_pressed>(msg::paused_btn_pressed.str())
      .message<&InGameGUI::resume_pressed>(msg::resume_pressed.str())
      .message<&InGameGUI::show_ads>(msg::show_ads.str());
}

void InGameGUI::awake() { show(more_game_panal, false); }

// The spawner computed the budget (with the saved rockets) at its creation, so this copy is the final one.
void InGameGUI::start() {
  level_no = GameManager::level_no;
  if (vx::game_object* env = world().find_with_tag(tags::env))
    arrayy_start_pos_script = env->get_component<array_start_pos>();
  total_level_rockets = enemy_spawner::max_rockets;
  manager_script = object().get_component<GameManager>();
  can_fire = false;
  red_cross_hair = false;
  agent_arrive_or_not = false;
  if (arrayy_start_pos_script && !arrayy_start_pos_script->is_prisonor_level)
    time_remain = arrayy_start_pos_script->total_time;
}

vx::routine InGameGUI::permit_to_fire() {
  co_await vx::seconds(fire_permission_delay);
  can_fire = true;
}

void InGameGUI::update_time_gui() {}

void InGameGUI::game_is_ended(bool status) {
  if (is_game_ended) return;
  is_game_ended = true;
  game_status = status;
}

// The opening pan paused the game behind the objective panel; the OK resumes it. Only the first press counts.
void InGameGUI::mission_objective_ok_pressed() {
  if (once_pressed) return;
  once_pressed = true;
  world().set_time_scale(1);
  show(mission_objective_panel, false);
  show(ingame_panel, true);
  tell_ads(world(), msg::hide_banner);
  if (vx::player_prefs::current().get_int(keys::tut) != tutorial_finished_step) show(tutorial_panel, true);
}

void InGameGUI::paused_btn_pressed() {
  tell_ads(world(), msg::show_banner);
  show(ingame_penel, false);
  show(pause_panel, true);
  show(more_game_panal, true);
  world().set_time_scale(0);
  Mode = 1;
  show_ads();
  click_sound(world());
}

void InGameGUI::resume_pressed() {
  tell_ads(world(), msg::hide_banner);
  world().set_time_scale(1);
  Mode = 0;
  show(ingame_penel, true);
  show(more_game_panal, false);
  show(pause_panel, false);
  click_sound(world());
}

void InGameGUI::show_ads() { tell_ads(world(), msg::start_ad); }

void InGameGUI::set_items_gui_values(int air_strikes, int medic_packs, int shields) {
  total_air_strikes = air_strikes;
  total_medic_packs = medic_packs;
  total_shields = shields;
}

VX_REGISTER_COMPONENT(InGameGUI)

}  // namespace game
