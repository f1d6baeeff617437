#include "game/enemies/soldier_spacing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/profile/vocabulary.h"

namespace game {
namespace {

/// Soldiers this far apart in height (one coming down by parachute) do not meet.
constexpr float height_apart = 1.5f;

}  // namespace

void soldier_spacing::describe(vx::type_builder<soldier_spacing>& t) { t.field<&soldier_spacing::radius>("radius"); }

void soldier_spacing::on_enable() { living_.push_back(this); }

void soldier_spacing::on_disable() { std::erase(living_, this); }

// Bodies keep their place; only the living give way, and only to each other.
void soldier_spacing::late_update() {
  if (!object().compare_tag(tags::enemy_soldier)) return;
  vx::transform& self = transform();
  const vx::vec3 here = self.position();
  vx::vec3 push{};
  bool other_came_first = true;
  for (const soldier_spacing* other : living_) {
    if (other == this) {
      other_came_first = false;
      continue;
    }
    if (!other->object().compare_tag(tags::enemy_soldier)) continue;
    const vx::vec3 there = other->transform().position();
    if (std::abs(there.y - here.y) > height_apart) continue;
    vx::vec3 away{here.x - there.x, 0, here.z - there.z};
    const float apart = away.length();
    const float room = radius + other->radius;
    if (apart >= room) continue;
    // Two soldiers on the very same spot (made at one spawn point) part along x in the order they came.
    if (apart < 1e-4f) away = other_came_first ? vx::vec3{1, 0, 0} : vx::vec3{-1, 0, 0};
    else away = away * (1 / apart);
    push = push + away * ((room - apart) / 2);
  }
  if (push.length() > 0) self.set_position(here + push);
}

VX_REGISTER_COMPONENT(soldier_spacing)

}  // namespace game
