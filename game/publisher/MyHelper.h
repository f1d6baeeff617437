// The publisher layer's find-or-create: its bridge objects are looked up anew on every use, so a scene that
// places its own copy wins, and otherwise one persistent object is made on first use.
#pragma once
#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"

namespace game {

struct MyHelper {
  /// The first T of the loaded scenes, or a new one on a persistent object named after T.
  template <class T>
  static T& Create(vx::runtime& world) {
    if (T* found = world.find_object_of_type<T>(true)) return *found;
    vx::game_object& o = world.create_object(vx::type_of<T>().name);
    T& made = o.add_component<T>();
    world.dont_destroy_on_load(o);
    return made;
  }
  /// The same on the running world.
  template <class T>
  static T& Create() {
    return Create<T>(vx::runtime::current());
  }
};

}  // namespace game
