// One running world: its objects, the frame loop, messages by name, delayed calls, routines and the
// end-of-frame work (destruction, scene switches).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/message_arg.h"
#include "engine/core/name.h"
#include "engine/core/routine.h"

namespace vx {

/// An engine service (physics, navigation, audio, rendering) hooked into the frame loop.
class runtime_system {
 public:
  virtual ~runtime_system() = default;
  /// At the very start of a frame, after the clock advanced and before any start() (input goes here).
  virtual void frame_begin() {}
  /// After every component's fixed_update in one fixed step.
  virtual void fixed_step(float /*dt*/) {}
  /// After every component's update.
  virtual void frame_update() {}
  /// After every component's late_update (rendering goes here).
  virtual void late_frame() {}
  /// Just before an object is deleted.
  virtual void object_destroyed(game_object& /*o*/) {}
  /// After a scene's objects were unloaded, before the next scene is built (per-scene settings reset here).
  virtual void scene_unloaded() {}
};

class runtime {
 public:
  explicit runtime(uint64_t seed = 1);
  ~runtime();
  runtime(const runtime&) = delete;
  runtime& operator=(const runtime&) = delete;

  /// The runtime created most recently and still alive.
  static runtime& current();
  static runtime* current_or_null();

  // ---- time
  vx::clock& clock() { return clock_; }
  const vx::clock& clock() const { return clock_; }
  float time() const { return clock_.time(); }
  float delta_time() const { return clock_.delta_time(); }
  float time_scale() const { return clock_.time_scale(); }
  void set_time_scale(float s) { clock_.set_time_scale(s); }
  uint64_t frame_count() const { return clock_.frame_count(); }

  /// Runs one frame with the given real frame time.
  void step(float unscaled_delta);
  /// Runs `frames` frames of `delta` seconds each.
  void step_frames(int frames, float delta = 1.0f / 60.0f);

  // ---- objects
  /// Creates an empty object; components added to it later are awakened at once.
  game_object& create_object(std::string object_name = "GameObject", vx::transform* parent = nullptr);
  /// Destroys at the end of this frame, or after `delay` seconds of game time.
  void destroy(game_object& o, float delay = 0);
  void destroy(component& c, float delay = 0);
  /// Empty handles are ignored, as destroying nothing is harmless.
  void destroy(const ref<game_object>& o, float delay = 0);
  /// Destroys now; not allowed while the engine is delivering to that object.
  void destroy_immediate(game_object& o);
  /// Moves the object's root into the set that survives scene loads.
  void dont_destroy_on_load(game_object& o);
  /// Destroys every object that is not persistent (the scene switch uses it).
  void unload_scene_objects();

  // ---- look-ups (active objects only unless said otherwise; a disabled component on an active object counts)
  game_object* find_with_tag(vx::name tag) const;
  std::vector<game_object*> find_all_with_tag(vx::name tag) const;
  /// Same, into a caller's buffer (cleared first) to avoid allocating every frame.
  void find_all_with_tag(vx::name tag, std::vector<game_object*>& out) const;
  /// By name, or by a path "a/b/c" (a leading '/' anchors at a root object).
  game_object* find(std::string_view name_or_path) const;
  std::vector<component*> find_components(const component_type& type, bool include_inactive = false) const;
  template <class T>
  T* find_object_of_type(bool include_inactive = false) const;
  template <class T>
  std::vector<T*> find_objects_of_type(bool include_inactive = false) const;
  std::vector<game_object*> root_objects() const;
  size_t object_count() const { return live_objects_; }

  // ---- messages
  /// Delivers at once to every component of `target` that registered `message`. Returns whether any did.
  bool send_message(game_object& target, vx::name message, const message_arg& arg = {},
                    send_mode mode = send_mode::require_receiver);
  /// Same, on the target and then each of its ancestors.
  bool send_message_upwards(game_object& target, vx::name message, const message_arg& arg = {},
                            send_mode mode = send_mode::require_receiver);
  /// Same, on the target and every active descendant.
  bool broadcast_message(game_object& target, vx::name message, const message_arg& arg = {},
                         send_mode mode = send_mode::require_receiver);

  // ---- delayed calls and routines (components call these through their own members)
  void invoke(component& c, vx::name method, float delay, float repeat_rate);
  /// Cancels the component's delayed calls of that name, or all of them for the empty name.
  void cancel_invoke(component& c, vx::name method);
  bool is_invoking(const component& c, vx::name method) const;
  void start_routine(component& c, routine r, vx::name routine_name);
  void start_routine(component& c, vx::name routine_name);
  void stop_routine(component& c, vx::name routine_name);
  void stop_all_routines(component& c);
  size_t running_routine_count() const;

  // ---- building and services
  /// While alive, components added to objects are not awakened; `awaken_tree` does it afterwards.
  class build_scope {
   public:
    explicit build_scope(runtime& w) : w_(w) { ++w_.awake_suspended_; }
    ~build_scope() { --w_.awake_suspended_; }
    build_scope(const build_scope&) = delete;
    build_scope& operator=(const build_scope&) = delete;

   private:
    runtime& w_;
  };
  /// Awakens and enables every component of an active subtree that has not been yet.
  void awaken_tree(game_object& root);
  void add_system(runtime_system& s) { systems_.push_back(&s); }
  /// The runtime's own instance of a service (physics, navigation, input ...), made on first use and
  /// hooked into the frame loop; it outlives every object of the runtime.
  template <class S>
  requires std::is_base_of_v<runtime_system, S> S& service() {
    if (S* found = find_service<S>()) return *found;
    auto made = std::make_unique<S>(*this);
    S& s = *made;
    services_.push_back(std::move(made));
    add_system(s);
    return s;
  }
  /// The service if it has been made, else null.
  template <class S>
  S* find_service() const {
    for (const auto& s : services_)
      if (auto* typed = dynamic_cast<S*>(s.get())) return typed;
    return nullptr;
  }
  void remove_system(runtime_system& s);
  /// Runs after this frame's destructions (scene switches use it); runs at once if no frame is running.
  void at_end_of_frame(std::function<void()> action);

 private:
  friend class game_object;
  friend class component;

  /// Whether the searches by type see `c`: not a freed slot, not on its way out, and active unless asked.
  static bool searched(const component* c, bool include_inactive) {
    return c && !c->destroying_ && (include_inactive || c->object_->active_in_hierarchy_);
  }

  struct invoke_entry {
    ref<component> target;
    uint32_t method;
    double due;
    float repeat;
    uint64_t order;
    bool cancelled;
  };
  struct routine_entry {
    ref<component> owner;
    uint32_t name;
    routine body;
    bool stopped;
  };
  struct delayed_destroy {
    handle_id target;
    double due;
  };

  void register_object(std::unique_ptr<game_object> o);
  void register_component(component& c);
  void component_activated(component& c);
  void component_deactivated(component& c);
  void object_deactivated(game_object& o);
  void tag_changed(game_object& o, vx::name old_tag);

  void run_starts();
  void run_fixed_steps();
  template <class Call>
  void for_each_running(Call&& call);
  void run_invokes();
  void run_routines();
  void end_frame();
  void flush_outside_frame();
  void schedule_destroy(object_base& target, bool& destroying, float delay);
  void destroy_now(game_object& o);
  void destroy_component_now(component& c);
  void compact();
  int deliver(game_object& target, uint32_t id, const message_arg& arg);
  void after_delivery();
  void report_no_receiver(const char* call, vx::name message, const game_object& target) const;
  template <class F>
  void guarded(component& c, const char* what, F&& f);

  vx::clock clock_;
  std::vector<std::unique_ptr<game_object>> objects_;
  size_t live_objects_ = 0;
  std::vector<component*> components_;
  /// Handles, not pointers: a component may be destroyed before it ever starts.
  std::vector<ref<component>> pending_start_;
  std::unordered_map<uint32_t, std::vector<game_object*>> tagged_;
  std::vector<invoke_entry> invokes_;
  uint64_t invoke_order_ = 0;
  std::vector<std::unique_ptr<routine_entry>> routines_;
  std::vector<handle_id> pending_destroy_;
  std::vector<delayed_destroy> delayed_destroy_;
  std::vector<std::function<void()>> end_of_frame_;
  /// Walked by index: a service may be made inside another service's hook.
  std::vector<runtime_system*> systems_;
  std::vector<std::unique_ptr<runtime_system>> services_;
  int awake_suspended_ = 0;
  int delivering_ = 0;
  bool in_frame_ = false;
  bool needs_compaction_ = false;
  runtime* previous_;
};

template <class T>
T* runtime::find_object_of_type(bool include_inactive) const {
  for (component* c : components_)
    if (searched(c, include_inactive))
      if (auto* t = dynamic_cast<T*>(c)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> runtime::find_objects_of_type(bool include_inactive) const {
  std::vector<T*> out;
  for (component* c : components_)
    if (searched(c, include_inactive))
      if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  return out;
}

}  // namespace vx
