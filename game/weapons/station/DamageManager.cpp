/*
 * Turns warhead hits into lost hit points, and once none are left spawns the break effect and
 * destroys the prop. start() looks up the effect's parent once; ApplyDamage, called directly by
 * Damage or by message, does the rest.
 */
#include "game/weapons/station/DamageManager.h"

#include "engine/audio/play_at_point.h"
#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game/profile/vocabulary.h"

namespace game {

void DamageManager::describe(vx::type_builder<DamageManager>& t) {
  t.field<&DamageManager::HitSound>("HitSound")
      .field<&DamageManager::Effect>("Effect")
      .field<&DamageManager::HP>("HP")
      .message<&DamageManager::ApplyDamage>(msg::ApplyDamage.str());
}

void DamageManager::start() {
  vx::game_object* found = world().find("parent");
  parent = found ? found->self() : vx::ref<vx::game_object>();
}

// The prop is removed at the end of the frame, so a second warhead of the same frame must not break it again.
void DamageManager::ApplyDamage(int damage) {
  // HP of exactly 0 passes the first test, so broken_ is what stops the next hit then.
  if (HP < 0 || broken_) return;
  if (!HitSound.empty()) {
    const auto& clip = HitSound[static_cast<size_t>(vx::rng().range(0, static_cast<int>(HitSound.size()) - 1))];
    if (clip) vx::audio::play_clip_at_point(clip, transform().position());
  }
  HP -= damage;
  // With 100 HP and hits of 20, the fifth hit leaves 0 and breaks the prop.
  if (HP > 0) return;
  broken_ = true;
  if (Effect) {
    // If no object named "parent" was found, the effect is created without a parent.
    vx::transform* under = parent ? &parent->transform() : nullptr;
    vx::instantiate(world(), Effect, transform().position(), transform().rotation(), under);
  }
  world().destroy(object());
}

VX_REGISTER_COMPONENT(DamageManager)

}  // namespace game
