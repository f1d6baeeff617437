/*
 * Once per update, tests whether the raised scope's centre line passes near this person's upper
 * body and starts or discards the timer of the identity_shower on the same object. A call goes out
 * only when the aim and that component's identifying flag disagree, so a steady aim does not
 * restart a running timer. Once identification is settled, or the person is dead, nothing more is
 * started or discarded.
 */
#include "game/enemies/scope_identification.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game/enemies/enemy_damage.h"
#include "game/mission/player_queries.h"
#include "game/weapons/identity_shower.h"

namespace game {

void scope_identification::describe(vx::type_builder<scope_identification>& t) {
  t.field<&scope_identification::aim_radius>("aim_radius").field<&scope_identification::body_height>("body_height");
}

bool scope_identification::under_scope() const {
  if (!scope_raised()) return false;
  const vx::camera* cam = seeing_camera(world());
  if (!cam) return false;
  const vx::vec3 eye = cam->transform().position();
  const vx::vec3 forward = cam->transform().rotation().forward();
  const vx::vec3 body = transform().position() + vx::vec3{0, body_height, 0};
  // Clamped at zero so a person behind the camera is measured from the eye, not from the line
  // extended backwards. A body 50 ahead and 0.5 to the side gives 50 here and a distance of 0.5,
  // inside the default radius of 0.6.
  const float along = std::max(0.0f, vx::dot(body - eye, forward));
  return (eye + forward * along - body).length() <= aim_radius;
}

void scope_identification::update() {
  identity_shower* id = object().get_component<identity_shower>();
  if (!id || id->identified_or_not()) return;
  if (const enemy_damage* d = object().get_component<enemy_damage>(); d && d->is_dead) return;
  const bool aimed = under_scope();
  if (aimed && !id->identifying) id->start_visibility_timer();
  if (!aimed && id->identifying) id->discard_timer();
}

VX_REGISTER_COMPONENT(scope_identification)

}  // namespace game
