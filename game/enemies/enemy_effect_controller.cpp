/*
 * Plays a short coroutine that turns the player to an enemy, disables the mouse look, slows time
 * and waits for a fade before messaging both sides. start() finds the player and its look once by
 * tag; start_the_effect() launches the routine, which polls fade_progress() each frame until it
 * reaches 1.
 */
#include "game/enemies/enemy_effect_controller.h"

#include "engine/anim/animation.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game/enemies/soldier_steps.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/MouseLook.h"

namespace game {
namespace {

/// The fade shown with the cut-in and its progress field.
constexpr std::string_view fade_type = "curve_fadeout_image";
constexpr std::string_view fade_progress_field = "incrementStep";

}  // namespace

void enemy_effect_controller::describe(vx::type_builder<enemy_effect_controller>& t) {
  t.field<&enemy_effect_controller::fade_in_object>("fade_in_object");
}

void enemy_effect_controller::start() {
  if (vx::game_object* p = world().find_with_tag(tags::Player)) {
    player = p;
    look = p->get_component<MouseLook>();
  }
}

void enemy_effect_controller::start_the_effect(vx::ref<vx::animation> enemy) {
  // The routine takes the ref by value, so it keeps its own copy across the frames it waits.
  start_routine(cut_in(std::move(enemy)));
}

// Without a fade component the fade counts as done.
float enemy_effect_controller::fade_progress() const {
  const vx::game_object* fade = fade_in_object.get();
  const vx::component_type* type = vx::find_component_type(fade_type);
  vx::component* c = fade && type ? fade->get_component(*type) : nullptr;
  const vx::field_desc* f = c ? type->find_field(fade_progress_field) : nullptr;
  // The kind check must come before the cast below, which reads the field's storage as a float.
  if (!f || f->value->kind != vx::value_kind::real) return 1;
  return *static_cast<const float*>(f->access(*c));
}

vx::routine enemy_effect_controller::cut_in(vx::ref<vx::animation> enemy) {
  if (vx::game_object* fade = fade_in_object.get()) fade->set_active(true);
  vx::game_object* p = player.get();
  vx::animation* e = enemy.get();
  if (p && e) face_level(p->transform(), e->transform().position());
  if (MouseLook* l = look.get()) l->set_enabled(false);
  // Time is still slowed when the two messages below go out.
  world().set_time_scale(cut_in_time_scale);
  while (fade_progress() < 1) co_await vx::next_frame{};
  // Enemy and player are looked up again because either may be gone after the wait. The message
  // goes to the root object, since the clip player may sit on a child.
  if (vx::animation* still = enemy.get())
    world().send_message(still->transform().root().object(), msg::start_killing_player, {}, vx::send_mode::dont_require_receiver);
  if (vx::game_object* still = player.get())
    world().send_message(*still, msg::hide_gun, {}, vx::send_mode::dont_require_receiver);
}

VX_REGISTER_COMPONENT(enemy_effect_controller)

}  // namespace game
