// The list of the game's shared statics: a reset puts back every one of them, whatever its type, and
// the list names each static once, by owner and field.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/mission/GameManager.h"
#include "game/mission/shared_state.h"
#include "game/weapons/Gun.h"
#include "game/weapons/MouseLook.h"

namespace {

// The first pass spoils every static, the reset follows, and the second pass compares each one
// with the fresh value in its list entry.
TEST(shared_state, a_reset_puts_every_static_back_to_its_fresh_value) {
  game::for_each_shared_static([](const game::shared_static& s) {
    std::visit(
        [](auto* field) {
          using T = std::remove_pointer_t<decltype(field)>;
          // A string cannot be cast from a number, so it gets its own branch at compile time. For
          // the others 7 turns into true for a bool and 7.0 for a float.
          if constexpr (std::is_same_v<T, std::string>)
            *field = "left over";
          else
            *field = static_cast<T>(7);
        },
        s.value);
  });
  game::reset_shared_state();
  game::for_each_shared_static([](const game::shared_static& s) {
    std::visit(
        [&s](auto* field) {
          using T = std::remove_pointer_t<decltype(field)>;
          EXPECT_EQ(*field, std::get<T>(s.initial)) << s.name;
        },
        s.value);
  });
  // These checks use written-out values, because the loop above compares the statics with the
  // list's own idea of fresh.
  EXPECT_EQ(game::GameManager::level_no, 0);
  EXPECT_FALSE(game::Gun::Zooming);
  EXPECT_EQ(game::MouseLook::sensitivity, 1.0f);
}

TEST(shared_state, names_each_static_once_by_owner_and_field) {
  std::set<std::string> names;
  std::set<const void*> places;
  game::for_each_shared_static([&](const game::shared_static& s) {
    EXPECT_NE(s.name.find('.'), std::string::npos) << s.name;
    EXPECT_TRUE(names.insert(std::string(s.name)).second) << s.name;
    // Comparing addresses catches one static listed under two different names.
    std::visit([&](auto* field) { EXPECT_TRUE(places.insert(field).second) << s.name; }, s.value);
    // The two variants hold pointers and plain values, so their indexes agree only while both list
    // their types in the same order.
    EXPECT_EQ(s.value.index(), s.initial.index()) << s.name << ": its fresh value has another type";
  });
  EXPECT_TRUE(names.count("GameManager.soldier_killed"));
  EXPECT_TRUE(names.count("InGameGUI.agent_arrive_or_not"));
  EXPECT_TRUE(names.count("Gun.IndexZoom"));
}

}  // namespace
