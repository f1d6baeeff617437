/*
 * Pauses by saving the world's time scale and setting it to 0, and resumes by putting the saved
 * value back. The saved scale and the instance reference are static, shared by all copies.
 */
#include "game/publisher/HuYan.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game/profile/vocabulary.h"

namespace game {

void HuYan::describe(vx::type_builder<HuYan>& t) {
  t.message<&HuYan::开启护眼>(msg::开启护眼.str()).message<&HuYan::BackTimeScale>(msg::BackTimeScale.str());
}

HuYan& HuYan::Instance() {
  if (instance) return *instance;
  vx::runtime& world = vx::runtime::current();
  vx::game_object& o = world.create_object("HuYan");
  HuYan& made = o.add_component<HuYan>();
  world.dont_destroy_on_load(o);
  instance = vx::ref<HuYan>(&made);
  return made;
}

void HuYan::awake() {
  // The first copy to wake keeps the role; later ones leave the reference alone.
  if (!instance) instance = vx::ref<HuYan>(this);
}

void HuYan::开启护眼() {
  // Read before it is zeroed: a game running at 1.5 resumes at 1.5.
  cutTimeScale = world().time_scale();
  if (!transform().children().empty()) transform().children().front()->object().set_active(true);
  world().set_time_scale(0);
}

void HuYan::BackTimeScale() { world().set_time_scale(cutTimeScale); }

VX_REGISTER_COMPONENT(HuYan)

}  // namespace game
