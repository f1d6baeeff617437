/*
 * Serves both scenes of the policy step, with `m_index` choosing the role. On the start scene a
 * delayed call by name loads the policy scene; there, the agreement handler loads the game by
 * build index, while refusing changes nothing.
 */
#include "game/publisher/VivoStart.h"

#include <string>

#include "engine/content/scene_manager.h"
#include "engine/core/log.h"
#include "game/profile/vocabulary.h"

namespace game {
namespace {

constexpr float policy_delay_seconds = 2;

}  // namespace

void VivoStart::describe(vx::type_builder<VivoStart>& t) {
  t.field<&VivoStart::m_index>("m_index")
      .message<&VivoStart::load_policy_scene>(calls::load_policy_scene.str())
      .message<&VivoStart::Agree>(msg::Agree.str())
      .message<&VivoStart::Refuse>(msg::Refuse.str());
}

void VivoStart::start() {
  if (m_index == 0) invoke(calls::load_policy_scene, policy_delay_seconds);
}

void VivoStart::load_policy_scene() { vx::scene_manager::current().load_scene(scenes::Policy); }

void VivoStart::Agree() {
  // Logged before `silence_log`, since the message would otherwise be lost in the player's build.
  vx::log_info("VivoStart: policy agreed, loading the scene at build index " +
               std::to_string(scenes::after_policy_index));
  vx::silence_log();
  vx::scene_manager::current().load_scene(scenes::after_policy_index);
}

VX_REGISTER_COMPONENT(VivoStart)

}  // namespace game
