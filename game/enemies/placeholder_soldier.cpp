// The stand-in soldier: kills counted like a real soldier's, and its figure's animator driven from its messages.
#include "game/enemies/placeholder_soldier.h"

#include "engine/anim/animator.h"
#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "game/mission/GameManager.h"
#include "game/profile/vocabulary.h"

namespace game {
namespace {

// Parameters of the soldier and agent controllers (content/controllers/soldier.json, agent.json).
const vx::name attack_parameter{"attack"};
const vx::name being_hit_parameter{"being_hit"};
const vx::name die_parameter{"die"};
const vx::name die_variant_parameter{"die_variant"};
/// Ways to fall the controllers offer (die, die_forward, die_explosion).
constexpr int die_variants = 3;
/// The fall a blast throws a soldier into.
constexpr int die_explosion = 2;
/// Seconds a hit flinch holds "being_hit", as the attack components do.
constexpr float flinch_seconds = 0.2f;
/// Where the effect appears on a figure without a "chest" child, above its feet.
constexpr float chest_height = 1.15f;
/// What an air strike or a barrel next to the soldier takes off.
constexpr float blast_damage = 1000;

}  // namespace

void placeholder_soldier::describe(vx::type_builder<placeholder_soldier>& t) {
  t.field<&placeholder_soldier::health>("health")
      .field<&placeholder_soldier::remove_after>("remove_after")
      .field<&placeholder_soldier::blood>("blood")
      .field<&placeholder_soldier::blast>("blast")
      .message<&placeholder_soldier::my_spawn_id>(msg::my_spawn_id.str())
      .message<&placeholder_soldier::start_shooting>(msg::start_shooting.str())
      .message<&placeholder_soldier::damage_is>(msg::damage_is.str())
      .message<&placeholder_soldier::die_with_air_strike>(msg::die_with_air_strike.str())
      .message<&placeholder_soldier::die_with_barrel_explosion>(msg::die_with_barrel_explosion.str())
      .message<&placeholder_soldier::make_hit_false>(calls::make_hit_false.str());
}

vx::animator* placeholder_soldier::figure_animator() const {
  return transform().root().object().get_component<vx::animator>();
}

void placeholder_soldier::start_shooting() {
  alerted = true;
  if (dead_) return;
  if (vx::animator* a = figure_animator()) a->set_bool(attack_parameter, true);
}

// Dies the way soldiers do, so the win test and the counters see a real kill.
void placeholder_soldier::damage_is(float amount) {
  if (dead_) return;
  health -= amount;
  show_blood();
  vx::animator* a = figure_animator();
  if (health > 0) {
    if (a) a->set_bool(being_hit_parameter, true);
    invoke(calls::make_hit_false, flinch_seconds);
    return;
  }
  dead_ = true;
  if (a) {
    a->set_bool(being_hit_parameter, false);
    a->set_integer(die_variant_parameter, vx::rng().range(0, die_variants - 1));
    a->set_bool(die_parameter, true);
  }
  vx::game_object& root = transform().root().object();
  root.set_tag(tags::dead_soldier);
  ++GameManager::soldier_killed;
  world().destroy(root, remove_after);
}

void placeholder_soldier::die_with_air_strike() { die_in_blast(); }
void placeholder_soldier::die_with_barrel_explosion() { die_in_blast(); }

// A body already down still gets the blast drawn over it, but is not counted again.
void placeholder_soldier::die_in_blast() {
  const bool was_dead = dead_;
  damage_is(blast_damage);
  if (vx::animator* a = figure_animator(); a && !was_dead) a->set_integer(die_variant_parameter, die_explosion);
  if (blast) vx::instantiate(world(), blast, transform().root().position(), vx::quat::identity());
}

void placeholder_soldier::make_hit_false() {
  if (vx::animator* a = figure_animator()) a->set_bool(being_hit_parameter, false);
}

void placeholder_soldier::show_blood() {
  if (!blood) return;
  vx::transform& root = transform().root();
  const vx::transform* chest = root.find("chest");
  const vx::vec3 at = chest ? chest->position() : root.position() + vx::vec3{0, chest_height, 0};
  vx::instantiate(world(), blood, at, root.rotation());
}

VX_REGISTER_COMPONENT(placeholder_soldier)

}  // namespace game
