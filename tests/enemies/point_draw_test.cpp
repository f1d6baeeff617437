// The reservation of wandering and firing points: a drawn point is nobody else's, the held one is given
// back only once a new one is reserved, and a full list never hangs the draw.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/random.h"
#include "game/enemies/point_draw.h"

namespace {

using game::draw_free_point;

TEST(point_draw, soldiers_drawing_in_turn_never_hold_the_same_point) {
  vx::seed_rng(11);
  for (size_t points : {2u, 3u, 8u}) {
    std::vector<bool> locks(points, false);
    std::vector<int> held(points, -1);  // as many soldiers as points, each redrawing again and again
    for (int round = 0; round < 200; ++round) {
      const size_t who = static_cast<size_t>(round) % points;
      const int before = held[who];
      held[who] = draw_free_point(locks, before);
      for (size_t other = 0; other < points; ++other)
        if (other != who && held[other] >= 0) {
          EXPECT_NE(held[who], held[other]) << points << " points";
        }
      if (before >= 0 && held[who] != before) {
        EXPECT_FALSE(locks[static_cast<size_t>(before)]) << "given back";
      }
      EXPECT_TRUE(locks[static_cast<size_t>(held[who])]);
    }
  }
}

TEST(point_draw, a_redraw_never_returns_the_point_held_and_keeps_it_until_a_new_one_is_reserved) {
  vx::seed_rng(3);
  for (int i = 0; i < 100; ++i) {
    std::vector<bool> locks{false, false, false, true, false};
    const int drawn = draw_free_point(locks, 3);
    EXPECT_NE(drawn, 3);
    EXPECT_FALSE(locks[3]);
    EXPECT_TRUE(locks[static_cast<size_t>(drawn)]);
  }
}

TEST(point_draw, with_no_free_point_the_draw_returns_at_once) {
  struct row {
    std::vector<bool> locks;
    int held;
    int expected;
  };
  const row rows[] = {
      {{true, true, true}, 1, 1},    // keeps what it holds
      {{true, true, true}, -1, -1},  // holds nothing: gets nothing
      {{}, -1, -1},                  // an empty list
      {{true}, 0, 0},                // its own point is the only one
  };
  for (row r : rows) {
    std::vector<bool> locks = r.locks;
    EXPECT_EQ(draw_free_point(locks, r.held), r.expected);
    EXPECT_EQ(locks, r.locks) << "nothing changes hands";
  }
}

TEST(point_draw, picks_every_free_point_about_equally_often) {
  vx::seed_rng(5);
  std::vector<int> seen(4, 0);
  for (int i = 0; i < 4000; ++i) {
    std::vector<bool> locks{false, true, false, false};
    ++seen[static_cast<size_t>(draw_free_point(locks, -1))];
  }
  EXPECT_EQ(seen[1], 0) << "a reserved point is never drawn";
  for (size_t i : {0u, 2u, 3u}) EXPECT_NEAR(seen[i], 4000 / 3, 150) << "point " << i;
}

}  // namespace
