/*
 * Shows the splash on the first start in a process and switches its object off on later ones, with
 * a static flag carrying that memory across scene loads. The first start schedules `policyShow` by
 * name, which depends on its registration in `describe`.
 */
#include "game/publisher/Splansh2024.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/profile/vocabulary.h"

namespace game {
namespace {

constexpr float policy_delay_seconds = 3;

}  // namespace

void Splansh2024::describe(vx::type_builder<Splansh2024>& t) {
  t.message<&Splansh2024::policyShow>(calls::policyShow.str());
}

void Splansh2024::start() {
  vx::silence_log();
  if (isNoFirst) {
    object().set_active(false);
    return;
  }
  isNoFirst = true;
  vx::log_info("!isNoFirst");
  invoke(calls::policyShow, policy_delay_seconds);
}

// Opens the first child with the matching name and stops there; with no such child, nothing opens.
void Splansh2024::policyShow() {
  vx::log_info("policyShow");
  for (vx::transform* child : transform().children()) {
    if (child->object().name() == object_names::policy) {
      child->object().set_active(true);
      return;
    }
  }
}

VX_REGISTER_COMPONENT(Splansh2024)

}  // namespace game
