// The find-or-create lookup behind the game's process-wide components (`game_data`, `bullet_manager`).
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"

namespace game {

/// Base of a component of which one instance serves the whole game. T derives from Singleton<T>.
template <class T>
class Singleton : public vx::behaviour {
 public:
  /// The one instance: the stored one while it lives, else the single T in the scene, else a new
  /// persistent object carrying a fresh T (duplicates are logged and destroyed first).
  static T& mInstance();
  /// Stores `value` as the instance when it is a T; anything else clears the stored instance.
  static void set_mInstance(vx::component* value) { stored_ = dynamic_cast<T*>(value); }

 private:
  static bool alive(const T* candidate) {
    return candidate && !candidate->is_destroying() && !candidate->object().is_destroying();
  }
  static T& create_persistent(vx::runtime& world);

  /// A handle, so it reads empty once the instance has been destroyed.
  static inline vx::ref<T> stored_;
};

template <class T>
T& Singleton<T>::mInstance() {
  if (T* kept = stored_.get(); alive(kept)) return *kept;
  vx::runtime& world = vx::runtime::current();
  std::vector<T*> found = world.find_objects_of_type<T>();
  std::erase_if(found, [](const T* t) { return !alive(t); });
  const std::string& type_name = vx::type_of<T>().name;
  if (found.size() == 1) {
    stored_ = found.front();
    found.front()->object().set_name(type_name);
    return *found.front();
  }
  if (found.size() > 1) {
    vx::log_error("You have more than one " + type_name + " in the scene. You only need 1, it's a singleton!");
    // Handles first: destroying outside a frame happens at once and would leave the pointers dangling.
    std::vector<vx::ref<vx::game_object>> doomed;
    for (T* duplicate : found) doomed.emplace_back(duplicate->object());
    for (const auto& o : doomed) world.destroy(o);
  }
  return create_persistent(world);
}

// Step 5 of the lookup: the instance that survives scene loads.
template <class T>
T& Singleton<T>::create_persistent(vx::runtime& world) {
  vx::game_object& holder = world.create_object(vx::type_of<T>().name);
  T& made = holder.add_component<T>();
  stored_ = &made;
  world.dont_destroy_on_load(holder);
  return made;
}

}  // namespace game
