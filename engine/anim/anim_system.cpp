#include "engine/anim/anim_system.h"

#include <algorithm>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"

namespace vx {
namespace {

template <class T>
void add_once(std::vector<T*>& list, T& item) {
  if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

}  // namespace

void anim_system::add(animator& a) { add_once(animators_, a); }
void anim_system::remove(animator& a) { std::erase(animators_, &a); }
void anim_system::add(animation& a) { add_once(animations_, a); }
void anim_system::remove(animation& a) { std::erase(animations_, &a); }

void anim_system::frame_update() {
  const float dt = world_.delta_time();
  // Evaluation calls no game code, so neither list can change while it is walked.
  for (animator* a : animators_) a->evaluate(dt);
  for (animation* a : animations_) a->advance(dt);
}

}  // namespace vx
