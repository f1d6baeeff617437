/*
 * Launches the golden bullet in two stages: awake asks for the shot's sound, then start detaches
 * the barrel and flash and begins the flight. The second half sits in reached_at_point, which is
 * also bound as a message, so it can be triggered from outside as well.
 */
#include "game/weapons/golden_bullet_starter.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "game/profile/vocabulary.h"

namespace game {

namespace {
constexpr float muzzle_life = 1.0f;
constexpr float barrel_life = 0.5f;
}  // namespace

void golden_bullet_starter::describe(vx::type_builder<golden_bullet_starter>& t) {
  t.field<&golden_bullet_starter::barrel_obj>("barrel_obj")
      .field<&golden_bullet_starter::muzzle>("muzzle")
      .message<&golden_bullet_starter::reached_at_point>(msg::reached_at_point.str());
}

void golden_bullet_starter::awake() { send_message(msg::play_fire_sound); }

// The barrel and flash are optional dressing; the flight starts without them.
void golden_bullet_starter::start() {
  // Both pieces are unparented before start_moving goes out, so the bullet does not carry them
  // along.
  if (vx::game_object* barrel = barrel_obj.get()) barrel->transform().set_parent(nullptr);
  if (vx::game_object* flash = muzzle.get()) flash->transform().set_parent(nullptr);
  reached = true;
  reached_at_point();
}

void golden_bullet_starter::reached_at_point() {
  if (vx::game_object* flash = muzzle.get()) {
    flash->set_active(true);
    world().destroy(*flash, muzzle_life);
  }
  send_message(msg::start_moving);
  if (vx::game_object* barrel = barrel_obj.get()) world().destroy(*barrel, barrel_life);
  // Requested after start_moving, once the flight has been asked for.
  send_message(msg::play_moving_sound);
}

VX_REGISTER_COMPONENT(golden_bullet_starter)

}  // namespace game
