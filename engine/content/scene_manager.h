// Scenes by name and build index, and switching between them: synchronous loads, background loads with
// progress and deferred activation, reloads. A switch always happens at the end of a frame: every
// non-persistent object is destroyed, then the new scene is built. A scene is read and fully validated
// before anything is unloaded, so a bad scene never replaces a running one.
//
// One scene_manager serves one runtime (it hooks into that runtime's frame loop); the app makes it next to
// its runtime, registers every scene at start-up, and game code reaches it through scene_manager::current().
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/template_tree.h"
#include "engine/core/runtime.h"

namespace vx {

class asset_db;
class scene_manager;

/// A background scene load. Progress rises over a few frames and holds at exactly 0.9 once the scene is
/// read and validated; with activation allowed the switch follows at the end of a frame, then progress is 1.
class scene_load {
 public:
  /// 0 when started, 0.9 when ready and waiting for activation, 1 once the new scene is running.
  float progress() const { return progress_; }
  /// The switch happened, or the load failed.
  bool is_done() const { return done_; }
  /// The scene could not be read; error() says why, and the running scene was left as it was.
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  const std::string& scene_name() const { return scene_; }
  /// While false the load waits at 0.9. True when the load starts, as most callers want the switch.
  bool allow_scene_activation() const { return allow_activation_; }
  void set_allow_scene_activation(bool allow) { allow_activation_ = allow; }

 private:
  friend class scene_manager;
  enum class stage { read, validate, ready, switching, done };
  std::string scene_;
  std::string text_;
  std::shared_ptr<const template_tree> tree_;
  stage stage_ = stage::read;
  float progress_ = 0;
  bool done_ = false;
  bool allow_activation_ = true;
  std::string error_;
};

class scene_manager final : public runtime_system {
 public:
  /// Serves `world` until destroyed (it must not outlive it); reads files through `db`, or through the
  /// process-wide assets() when null.
  explicit scene_manager(runtime& world, asset_db* db = nullptr);
  ~scene_manager() override;
  scene_manager(const scene_manager&) = delete;
  scene_manager& operator=(const scene_manager&) = delete;

  /// The scene manager made most recently and still alive; throws std::logic_error when there is none.
  static scene_manager& current();
  static scene_manager* current_or_null();

  /// Registers (or replaces) a scene. `path_or_json` is a file below the content directory
  /// ("scenes/main_menu.json") or, when it starts with '{', the scene's JSON text itself.
  /// Throws std::invalid_argument when another scene already has that build index.
  void register_scene(std::string name, int build_index, std::string path_or_json);
  bool has_scene(std::string_view name) const { return scenes_.count(std::string(name)) != 0; }
  bool has_scene_index(int build_index) const { return names_by_index_.count(build_index) != 0; }

  /// Reads and validates the scene now (throwing content_error, with nothing unloaded, when it is bad)
  /// and switches at the end of this frame, or at once outside a frame.
  void load_scene(std::string_view name);
  void load_scene(int build_index);
  /// Starts a background load; a bad scene is logged, fails the operation and leaves the running one.
  std::shared_ptr<scene_load> load_scene_async(std::string_view name);
  std::shared_ptr<scene_load> load_scene_async(int build_index);
  /// Loads the active scene again from the start; throws std::logic_error when none is active.
  void reload_active_scene();

  /// The running scene's name, empty before the first switch.
  const std::string& active_scene_name() const { return active_name_; }
  /// The running scene's build index, -1 before the first switch.
  int active_scene_index() const { return active_index_; }

  /// Moves background loads on; the runtime calls it once per frame.
  void frame_update() override;

 private:
  struct registration {
    std::string name;
    int build_index;
    std::string source;
    /// The validated scene, kept after the first successful read.
    std::shared_ptr<const template_tree> tree;
  };

  registration& find(std::string_view name);
  registration& find(int build_index);
  std::string file_label(const registration& r) const;
  std::string read_source(const registration& r) const;
  std::shared_ptr<const template_tree> validate(registration& r, const std::string& text);
  void schedule_switch(registration& r, std::shared_ptr<const template_tree> tree, std::shared_ptr<scene_load> op);
  void run_switches();
  std::shared_ptr<scene_load> failed_load(std::string scene, std::string error);
  void advance(const std::shared_ptr<scene_load>& op);

  runtime& world_;
  asset_db* db_;
  std::map<std::string, registration, std::less<>> scenes_;
  std::map<int, std::string> names_by_index_;
  std::vector<std::shared_ptr<scene_load>> loads_;
  /// The switch waiting for the end of the frame; a later request in the same frame replaces it.
  struct pending_switch {
    registration* scene = nullptr;
    std::shared_ptr<const template_tree> tree;
    std::shared_ptr<scene_load> op;
  } pending_;
  bool switch_queued_ = false;
  /// Expires with this manager, so a queued end-of-frame switch knows not to run.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::string active_name_;
  int active_index_ = -1;
  scene_manager* previous_;
};

}  // namespace vx
