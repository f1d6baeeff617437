/*
 * Keeps registered scenes, loads them at once or in stages, and swaps the running scene at the end
 * of a frame. Both ways of loading end in schedule_switch, which holds a single pending switch and
 * queues run_switches. A staged load advances one step per frame_update, and its scene_load object
 * carries progress and errors to the caller. The validated tree is cached in the registration, so
 * later loads of that scene skip reading and parsing.
 */
#include "engine/content/scene_manager.h"

#include <stdexcept>

#include "engine/content/asset_db.h"
#include "engine/content/content_error.h"
#include "engine/content/detail/tree_builder.h"
#include "engine/content/detail/tree_parser.h"
#include "engine/core/log.h"

namespace vx {
namespace {

scene_manager*& current_manager() {
  static scene_manager* m = nullptr;
  return m;
}

// Source whose first character after blanks is '{' is the scene's JSON itself; anything else,
// blank text included, is treated as a path.
bool is_inline(const std::string& source) {
  size_t first = source.find_first_not_of(" \t\r\n");
  return first != std::string::npos && source[first] == '{';
}

// Progress shown once each background stage is through.
constexpr float read_progress = 0.3f;
constexpr float validated_progress = 0.6f;
constexpr float ready_progress = 0.9f;

}  // namespace

// The previous manager is remembered before this one takes its place, and the destructor puts it
// back. Managers that overlap must therefore be destroyed in reverse order of creation.
scene_manager::scene_manager(runtime& world, asset_db* db) : world_(world), db_(db), previous_(current_manager()) {
  current_manager() = this;
  world_.add_system(*this);
}

scene_manager::~scene_manager() {
  world_.remove_system(*this);
  current_manager() = previous_;
}

scene_manager& scene_manager::current() {
  if (!current_manager()) throw std::logic_error("no scene_manager exists: make one next to the runtime");
  return *current_manager();
}

scene_manager* scene_manager::current_or_null() { return current_manager(); }

// Registering a known name again replaces its entry and drops the cached tree, so the next load
// validates the new source. Moving a scene from index 2 to 5 frees 2 first. An index held by
// another scene throws before anything is changed.
void scene_manager::register_scene(std::string name, int build_index, std::string path_or_json) {
  auto taken = names_by_index_.find(build_index);
  if (taken != names_by_index_.end() && taken->second != name)
    throw std::invalid_argument("scene \"" + name + "\": build index " + std::to_string(build_index) +
                                " already belongs to scene \"" + taken->second + "\"");
  auto existing = scenes_.find(name);
  if (existing != scenes_.end()) names_by_index_.erase(existing->second.build_index);
  names_by_index_[build_index] = name;
  registration& r = scenes_[name];
  r = registration{name, build_index, std::move(path_or_json), nullptr};
}

scene_manager::registration& scene_manager::find(std::string_view name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end())
    throw content_error("", "", "", "no scene named \"" + std::string(name) + "\" is registered");
  return it->second;
}

scene_manager::registration& scene_manager::find(int build_index) {
  auto it = names_by_index_.find(build_index);
  if (it == names_by_index_.end())
    throw content_error("", "", "", "no scene has build index " + std::to_string(build_index));
  // register_scene fills both maps together, so the name found by index is looked up without a
  // check.
  return scenes_.find(it->second)->second;
}

std::string scene_manager::file_label(const registration& r) const {
  return is_inline(r.source) ? "scene:" + r.name : r.source;
}

std::string scene_manager::read_source(const registration& r) const {
  if (r.tree) return {};  // validated before: validate() will not need the text
  if (is_inline(r.source)) return r.source;
  return (db_ ? *db_ : assets()).read_text(r.source);
}

// The tree is stored only after parsing succeeds; a scene that throws stays uncached, and its next
// load tries again.
std::shared_ptr<const template_tree> scene_manager::validate(registration& r, const std::string& text) {
  if (!r.tree)
    r.tree =
        std::make_shared<template_tree>(content_detail::read_scene_tree(text, file_label(r), db_ ? *db_ : assets()));
  return r.tree;
}

// Reading and validating happen right here, so a bad scene throws to the caller while the running
// one is untouched. Only the switch waits for the end of the frame.
void scene_manager::load_scene(std::string_view name) {
  registration& r = find(name);
  auto tree = validate(r, read_source(r));
  schedule_switch(r, std::move(tree), nullptr);
}

void scene_manager::load_scene(int build_index) { load_scene(find(build_index).name); }

// Goes through the cached tree, so the scene is rebuilt as it was validated, without reading its
// source again.
void scene_manager::reload_active_scene() {
  if (active_name_.empty()) throw std::logic_error("reload_active_scene: no scene has been loaded yet");
  load_scene(active_name_);
}

// Gives back an operation that is already finished, so callers of the async form find the error in
// the same place as for a load that fails later.
std::shared_ptr<scene_load> scene_manager::failed_load(std::string scene, std::string error) {
  auto op = std::make_shared<scene_load>();
  op->scene_ = std::move(scene);
  op->error_ = std::move(error);
  op->done_ = true;
  op->stage_ = scene_load::stage::done;
  log_error("scene load failed: " + op->error_);
  return op;
}

// Nothing is read yet: the load is only queued, and its first stage runs in a later advance.
std::shared_ptr<scene_load> scene_manager::load_scene_async(std::string_view name) {
  if (!has_scene(name))
    return failed_load(std::string(name), "no scene named \"" + std::string(name) + "\" is registered");
  auto op = std::make_shared<scene_load>();
  op->scene_ = std::string(name);
  loads_.push_back(op);
  return op;
}

std::shared_ptr<scene_load> scene_manager::load_scene_async(int build_index) {
  auto it = names_by_index_.find(build_index);
  if (it == names_by_index_.end())
    return failed_load("#" + std::to_string(build_index), "no scene has build index " + std::to_string(build_index));
  return load_scene_async(it->second);
}

void scene_manager::frame_update() {
  // Copied: a step may finish a load, and finished loads leave the list below.
  auto running = loads_;
  for (const auto& op : running) advance(op);
  // A load in the switching stage leaves the list too, because the pending switch now holds it and
  // run_switches finishes it.
  std::erase_if(loads_, [](const auto& op) { return op->done_ || op->stage_ == scene_load::stage::switching; });
}

// One stage per frame: read the file, validate it, then wait at 0.9 until activation is allowed.
void scene_manager::advance(const std::shared_ptr<scene_load>& op) {
  try {
    registration& r = find(op->scene_);
    switch (op->stage_) {
      case scene_load::stage::read:
        op->text_ = read_source(r);
        op->progress_ = read_progress;
        op->stage_ = scene_load::stage::validate;
        return;
      case scene_load::stage::validate:
        op->tree_ = validate(r, op->text_);
        op->text_.clear();
        op->progress_ = validated_progress;
        op->stage_ = scene_load::stage::ready;
        return;
      case scene_load::stage::ready:
        op->progress_ = ready_progress;
        if (!op->allow_activation_) return;
        // Set before scheduling, so frame_update drops the load and it cannot schedule the same
        // switch again.
        op->stage_ = scene_load::stage::switching;
        schedule_switch(r, op->tree_, op);
        return;
      case scene_load::stage::switching:
      case scene_load::stage::done: return;
    }
  } catch (const content_error& e) {
    op->error_ = e.what();
    op->done_ = true;
    op->stage_ = scene_load::stage::done;
    log_error("scene load of \"" + op->scene_ + "\" failed, the running scene stays: " + op->error_);
  }
}

void scene_manager::schedule_switch(registration& r, std::shared_ptr<const template_tree> tree,
                                    std::shared_ptr<scene_load> op) {
  // The last request wins. An earlier staged load still waiting is closed with an error, so its
  // caller does not wait forever; this also happens when a direct load, which has no operation,
  // replaces it.
  if (pending_.op && pending_.op != op) {
    pending_.op->error_ = "replaced by a later load of \"" + r.name + "\" in the same frame";
    pending_.op->done_ = true;
    pending_.op->stage_ = scene_load::stage::done;
  }
  pending_ = {&r, std::move(tree), std::move(op)};
  if (switch_queued_) return;
  switch_queued_ = true;
  // The callback holds a bare `this` and may run after the manager is gone. The weak pointer
  // expires together with alive_, and the callback then does nothing.
  std::weak_ptr<bool> alive = alive_;
  world_.at_end_of_frame([this, alive] {
    if (alive.lock()) run_switches();
  });
}

// A loop, not recursion: an awake in the new scene may itself ask for another scene.
void scene_manager::run_switches() {
  while (pending_.scene) {
    pending_switch next = std::move(pending_);
    // Moving a plain pointer leaves it set, so without this reset the loop would never end. It
    // comes before the build so that a request made during the build is kept for the next pass.
    pending_ = {};
    world_.unload_scene_objects();
    // Name and index change before the build, so an awake that calls reload_active_scene gets the
    // new scene and not the one just unloaded.
    active_name_ = next.scene->name;
    active_index_ = next.scene->build_index;
    content_detail::build_tree(world_, *next.tree, {});
    // The operation was taken out of pending_ above, so a scene requested during the build does
    // not mark this one as replaced. Progress reaches 1 only now, once the objects exist.
    if (next.op) {
      next.op->progress_ = 1;
      next.op->done_ = true;
      next.op->stage_ = scene_load::stage::done;
    }
  }
  // Cleared only after the loop: while it runs, new requests just fill pending_ and are picked up
  // by the next pass, without another callback.
  switch_queued_ = false;
}

}  // namespace vx
