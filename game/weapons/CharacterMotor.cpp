#include "game/weapons/CharacterMotor.h"

#include "engine/core/game_object.h"
#include "engine/physics/character_controller.h"

namespace game {

void CharacterMotor::describe(vx::type_builder<CharacterMotor>& t) {
  t.field<&CharacterMotor::boost>("boost")
      .field<&CharacterMotor::inputMoveDirection>("inputMoveDirection")
      .field<&CharacterMotor::inputJump>("inputJump");
}

vx::vec3 CharacterMotor::velocity() const {
  // Looked up on every call: a controller added or removed later is still seen correctly.
  const auto* controller = object().get_component<vx::character_controller>();
  return controller ? controller->velocity() : vx::vec3{};
}

VX_REGISTER_COMPONENT(CharacterMotor)

}  // namespace game
