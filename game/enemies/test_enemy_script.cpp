/*
 * Answers the damage message with a log line; the amount is ignored and no health is kept, so hits
 * never add up.
 */
#include "game/enemies/test_enemy_script.h"

#include "engine/core/log.h"
#include "game/profile/vocabulary.h"

namespace game {

void test_enemy_script::describe(vx::type_builder<test_enemy_script>& t) {
  t.message<&test_enemy_script::damage>(msg::damage.str());
}

void test_enemy_script::damage(int) { vx::log_info("I got damage"); }

VX_REGISTER_COMPONENT(test_enemy_script)

}  // namespace game
