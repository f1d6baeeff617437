// A routine that waits on a predicate: it resumes in the frame the predicate first holds, and what the
// predicate holds is released once, when the routine is done with it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/core/routine.h"
#include "engine/core/runtime.h"

namespace {

class waiter : public vx::behaviour {
  VX_COMPONENT(waiter)

 public:
  int resumed_at = -1;

  // The awaitable is named before it is awaited: GCC 12 destroys the temporaries of a co_await expression
  // twice, so a predicate holding anything with a destructor must not be a temporary there.
  vx::routine wait_for_three(std::shared_ptr<int> count) {
    vx::wait_until three([count] { return *count >= 3; });
    co_await three;
    resumed_at = *count;
  }
};

void waiter::describe(vx::type_builder<waiter>&) {}
VX_REGISTER_COMPONENT(waiter)

TEST(wait_until, resumes_in_the_frame_the_predicate_holds_and_releases_what_it_held_once) {
  vx::runtime world;
  auto& w = world.create_object("waiter").add_component<waiter>();
  auto count = std::make_shared<int>(0);
  world.start_routine(w, w.wait_for_three(count), vx::name("wait_for_three"));
  for (int frame = 0; frame < 5; ++frame) {
    ++*count;
    world.step(1.0f / 60);
  }
  EXPECT_EQ(w.resumed_at, 3);
  EXPECT_EQ(count.use_count(), 1) << "the routine's copy was not released, or released twice";
}

}  // namespace
