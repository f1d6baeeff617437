/*
 * Turns the first explode_barrel message into a blast effect, a sound cue, a music change and, one
 * frame later, messages to the soldiers around. The exploded_ flag keeps the sequence from running
 * twice, and the barrel stays in the world until hit_soldiers has finished.
 */
#include "game/mission/on_barrel_explode.h"

#include <vector>

#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "game/profile/vocabulary.h"

namespace game {

void on_barrel_explode::describe(vx::type_builder<on_barrel_explode>& t) {
  t.field<&on_barrel_explode::explosion>("explosion")
      .field<&on_barrel_explode::max_explode_distance>("max_explode_distance")
      .field<&on_barrel_explode::min_explode_distance>("min_explode_distance")
      .message<&on_barrel_explode::explode_barrel>(msg::explode_barrel.str());
}

void on_barrel_explode::explode_barrel() {
  if (exploded_) return;
  exploded_ = true;
  if (explosion) vx::instantiate(world(), explosion, transform().position(), transform().rotation());
  // The barrel goes only once the routine has run: removing it now would end the routine unsent.
  start_routine(hit_soldiers());
  if (vx::game_object* voice = world().find_with_tag(tags::interactive_sound))
    world().send_message(*voice, msg::barrel_shot_sound);
  if (vx::game_object* music = world().find_with_tag(tags::ingame_music))
    world().send_message(*music, msg::change_music, 2);
}

vx::routine on_barrel_explode::hit_soldiers() {
  co_await vx::next_frame{};
  const vx::vec3 at = transform().position();
  // Handles are kept instead of raw pointers because a message to one soldier may remove him or
  // another; get() is asked anew before each use.
  std::vector<vx::ref<vx::game_object>> soldiers;
  for (vx::game_object* o : world().find_all_with_tag(tags::enemy_soldier)) soldiers.emplace_back(o);
  for (const auto& soldier : soldiers) {
    vx::game_object* live = soldier.get();
    if (!live) continue;
    const float d = vx::distance(live->transform().position(), at);
    // With the default distances of 6 and 15, a soldier at 5 is told to die, one at 6 or 14.9
    // takes wound_damage, and one at 15 is only alerted.
    if (d < min_explode_distance)
      world().send_message(*live, msg::die_with_barrel_explosion);
    else if (d < max_explode_distance)
      world().send_message(*live, msg::damage_is, wound_damage);
    if (vx::game_object* still = soldier.get()) world().send_message(*still, msg::start_shooting);
  }
  world().destroy(object());
}

VX_REGISTER_COMPONENT(on_barrel_explode)

}  // namespace game
