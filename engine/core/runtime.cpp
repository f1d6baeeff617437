/*
 * Runs a world one frame at a time and keeps its lists consistent while callbacks change them. A
 * step goes through starts, fixed steps, updates, delayed calls, routines and late updates to the
 * end-of-frame work, with system hooks in between. Removed entries are first nulled or marked, and
 * later erased in one sweep, so that indexes keep their meaning during a pass. destroy() queues
 * handles that end_frame() resolves, and in_frame_ and delivering_ decide whether that queue
 * waits. Messages, delayed calls and routines started by name find their operation through the
 * component type's find_message.
 */
#include "engine/core/runtime.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/random.h"

namespace vx {
namespace {

// Returned by reference so that the constructor and destructor can assign the slot. It is one slot
// for the whole process, not one per thread.
runtime*& current_runtime() {
  static runtime* r = nullptr;
  return r;
}

std::string describe(const component& c) { return c.type().name + " on \"" + c.object().name() + "\""; }

}  // namespace

// Without a runtime these three functions return 0. A frame or timed wait set in that state cannot
// end until a runtime exists, because 0 > 0 fails the frame test.
double routine_game_time() {
  runtime* r = runtime::current_or_null();
  return r ? r->clock().precise_time() : 0.0;
}
double routine_real_time() {
  runtime* r = runtime::current_or_null();
  return r ? r->clock().precise_real_time() : 0.0;
}
uint64_t routine_frame() {
  runtime* r = runtime::current_or_null();
  return r ? r->clock().frame_count() : 0;
}

// Runtimes nest like a stack: each remembers the one it replaced and puts it back when destroyed,
// so they have to be destroyed in reverse order of creation.
runtime::runtime(uint64_t seed) : previous_(current_runtime()) {
  current_runtime() = this;
  seed_rng(seed);
}

runtime::~runtime() {
  // Actions still queued are dropped, not run.
  end_of_frame_.clear();
  // The size is read again each round because an on_destroy may create objects, which then have to
  // go too. Only roots are picked, since destroy_now takes their children along.
  for (size_t i = 0; i < objects_.size(); ++i)
    if (objects_[i] && !objects_[i]->transform().parent()) destroy_now(*objects_[i]);
  routines_.clear();
  // Systems and services go after the objects, because destroy_now still calls object_destroyed on
  // them. The plain pointers in systems_ are cleared before services_ deletes what some of them
  // point to.
  systems_.clear();
  services_.clear();
  // Restored last, so that on_destroy handlers above still find this runtime through current().
  current_runtime() = previous_;
}

runtime& runtime::current() {
  runtime* r = current_runtime();
  if (!r) throw std::logic_error("no runtime exists: create a vx::runtime before using the engine");
  return *r;
}

runtime* runtime::current_or_null() { return current_runtime(); }

template <class F>
void runtime::guarded(component& c, const char* what, F&& f) {
  try {
    f();
  } catch (const missing_reference& e) {
    log_error(std::string("missing reference in ") + what + " of " + describe(c) + ": " + e.what());
  } catch (const std::exception& e) {
    log_error(std::string("exception in ") + what + " of " + describe(c) + ": " + e.what());
  }
}

// ---------------------------------------------------------------- frame loop

void runtime::step(float unscaled_delta) {
  // From here to the end of the step, destroy() and at_end_of_frame() queue their work instead of
  // doing it at once.
  in_frame_ = true;
  clock_.advance(unscaled_delta);
  // System loops compare with the current size each round, so a service made inside a hook gets
  // its own hook in the same pass.
  for (size_t k = 0; k < systems_.size(); ++k) systems_[k]->frame_begin();
  run_starts();
  run_fixed_steps();
  for_each_running([this](component& c) { guarded(c, "update", [&] { c.update(); }); });
  for (size_t k = 0; k < systems_.size(); ++k) systems_[k]->frame_update();
  run_invokes();
  run_routines();
  for_each_running([this](component& c) { guarded(c, "late_update", [&] { c.late_update(); }); });
  for (size_t k = 0; k < systems_.size(); ++k) systems_[k]->late_frame();
  end_frame();
  in_frame_ = false;
}

void runtime::step_frames(int frames, float delta) {
  for (int i = 0; i < frames; ++i) step(delta);
}

template <class Call>
void runtime::for_each_running(Call&& call) {
  // The count is taken once, so components added during the pass wait for the next one. Indexing
  // instead of iterators allows the list to grow meanwhile, and slots of destroyed components hold
  // null until compact().
  for (size_t i = 0, n = components_.size(); i < n; ++i) {
    component* c = components_[i];
    if (c && c->started_ && c->enabled_ && c->object_->active_in_hierarchy_) call(*c);
  }
}

void runtime::run_starts() {
  // Objects created inside start() start in the same phase, in a later round.
  std::vector<ref<component>> waiting;
  while (!pending_start_.empty()) {
    std::vector<ref<component>> batch;
    // Taking the batch out leaves pending_start_ free to collect what start() creates, which the
    // next round picks up.
    batch.swap(pending_start_);
    for (const ref<component>& handle : batch) {
      component* c = handle.get();
      if (!c || c->started_) continue;
      if (!c->enabled_ || !c->object_->active_in_hierarchy_) {
        // Disabled or inactive components are kept for a later frame. They go into a separate list
        // because putting them back into pending_start_ would keep this loop running forever.
        waiting.push_back(handle);
        continue;
      }
      // Set before the call, so a start() that throws is not tried again.
      c->started_ = true;
      guarded(*c, "start", [&] { c->start(); });
    }
  }
  pending_start_ = std::move(waiting);
}

void runtime::run_fixed_steps() {
  // A frame may run no fixed step or several, depending on the time the clock has collected.
  // Within each step the components come before the systems, so a system sees what fixed_update
  // did in that same step.
  while (clock_.take_fixed_step()) {
    clock_.set_in_fixed_step(true);
    for_each_running([this](component& c) { guarded(c, "fixed_update", [&] { c.fixed_update(); }); });
    for (size_t k = 0; k < systems_.size(); ++k) systems_[k]->fixed_step(clock_.fixed_delta_time());
    clock_.set_in_fixed_step(false);
  }
}

void runtime::run_invokes() {
  double now = clock_.precise_time();
  // Due calls are collected as indexes before any of them runs. A call made through invoke()
  // during this pass is appended to invokes_ and waits for the next frame, even with a delay of 0.
  std::vector<size_t> due;
  for (size_t i = 0; i < invokes_.size(); ++i)
    if (!invokes_[i].cancelled && invokes_[i].due <= now) due.push_back(i);
  std::sort(due.begin(), due.end(), [this](size_t a, size_t b) {
    const invoke_entry &x = invokes_[a], &y = invokes_[b];
    // Earlier due time first; calls due at the same moment run in the order they were requested.
    return x.due != y.due ? x.due < y.due : x.order < y.order;
  });
  for (size_t i : due) {
    invoke_entry& e = invokes_[i];
    if (e.cancelled) continue;  // a call that ran before cancelled this one
    component* target = e.target.get();
    // Everything needed from the entry is copied before the call, because the operation may invoke
    // again and make the vector reallocate, which would leave e dangling.
    uint32_t method = e.method;
    if (e.repeat > 0)
      e.due += e.repeat;
    else
      e.cancelled = true;
    if (!target) {
      // Ends a repeating call whose component has been destroyed.
      invokes_[i].cancelled = true;
      continue;
    }
    const message_desc* m = target->type_->find_message(method);
    if (!m || m->param != arg_kind::none) {
      report_misuse("invoke \"" + name_text(method) + "\": " + describe(*target) +
                        (m ? " takes " + std::string(arg_kind_name(m->param)) : " has no operation of that name"),
                    "a delayed call reaches a registered operation that takes no argument");
      continue;
    }
    guarded(*target, name_text(method).c_str(), [&] { m->call(*target, {}, method); });
  }
  std::erase_if(invokes_, [](const invoke_entry& e) { return e.cancelled; });
}

void runtime::run_routines() {
  // Routines started during this pass are left for the next frame, as start_routine has already
  // run them to their first wait. Entries are held by unique_ptr, so e stays valid when the vector
  // grows.
  for (size_t i = 0, n = routines_.size(); i < n; ++i) {
    routine_entry* e = routines_[i].get();
    if (e->stopped) continue;
    component* owner = e->owner.get();
    // Only the object's activity counts: a disabled component on an active object keeps its
    // routines running, while an inactive object ends them for good.
    if (!owner || !owner->object_->active_in_hierarchy_) {
      e->stopped = true;
      continue;
    }
    guarded(*owner, "a routine", [&] { e->body.tick(); });
    if (e->body.done()) e->stopped = true;
  }
  std::erase_if(routines_, [](const std::unique_ptr<routine_entry>& e) { return e->stopped; });
}

void runtime::end_frame() {
  double now = clock_.precise_time();
  for (auto& d : delayed_destroy_)
    if (d.due <= now) {
      pending_destroy_.push_back(d.target);
      // The negative due time marks the entry as moved to pending_destroy_, for the erase below.
      d.due = -1;
    }
  std::erase_if(delayed_destroy_, [](const delayed_destroy& d) { return d.due < 0; });
  // Walked by index because on_destroy may queue further objects, which are then destroyed in this
  // same loop.
  for (size_t i = 0; i < pending_destroy_.size(); ++i) {
    // A handle may no longer resolve, for example when a child was queued and its parent went
    // first. Both casts then give null and the entry is skipped.
    object_base* target = handles::resolve(pending_destroy_[i]);
    if (auto* o = dynamic_cast<game_object*>(target))
      destroy_now(*o);
    else if (auto* c = dynamic_cast<component*>(target))
      destroy_component_now(*c);
  }
  pending_destroy_.clear();
  for (size_t i = 0; i < end_of_frame_.size(); ++i) {
    // Moved out before it runs, since the action may queue another one and reallocate the vector.
    // Such an action still runs in this loop.
    auto action = std::move(end_of_frame_[i]);
    action();
  }
  end_of_frame_.clear();
  compact();
}

// ---------------------------------------------------------------- objects

game_object& runtime::create_object(std::string object_name, vx::transform* parent) {
  auto o = std::make_unique<game_object>(*this, std::move(object_name));
  game_object& made = *o;
  register_object(std::move(o));
  if (parent) made.transform().set_parent(parent, false);
  return made;
}

void runtime::register_object(std::unique_ptr<game_object> o) {
  // The stored index lets destroy_now empty the slot without a search; compact() renumbers it when
  // slots close up.
  o->list_index_ = objects_.size();
  objects_.push_back(std::move(o));
  ++live_objects_;
}

void runtime::register_component(component& c) {
  c.list_index_ = components_.size();
  components_.push_back(&c);
  // Inside a build_scope or on an inactive object the component is only listed; awaken_tree can
  // wake it later.
  if (awake_suspended_ == 0 && c.object_->active_in_hierarchy_) component_activated(c);
}

void runtime::component_activated(component& c) {
  if (awake_suspended_ > 0) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    // Queued before awake() runs, so components that awake() adds come after this one in the start
    // order. Setting awoken_ first keeps a nested activation from waking it twice.
    pending_start_.push_back(ref<component>(c));
    guarded(c, "awake", [&] { c.awake(); });
  }
  // live_ records that on_enable was called. It pairs each on_enable with at most one on_disable
  // and makes repeated activation harmless.
  if (c.enabled_ && !c.live_ && c.object_->active_in_hierarchy_ && handles::resolve(c.id())) {
    c.live_ = true;
    guarded(c, "on_enable", [&] { c.on_enable(); });
  }
}

void runtime::component_deactivated(component& c) {
  if (!c.live_) return;
  c.live_ = false;
  guarded(c, "on_disable", [&] { c.on_disable(); });
}

void runtime::object_deactivated(game_object& o) {
  // Covers the routines of this object's own components, not those of its children. They are only
  // marked, because one of them may be the routine running now.
  for (auto& e : routines_)
    if (component* owner = e->owner.get(); owner && owner->object_ == &o) e->stopped = true;
}

void runtime::awaken_tree(game_object& root) {
  if (!root.active_in_hierarchy_) return;
  // Both loops read the count again each round, since awake() may add components or children.
  // Those already awake and enabled are passed over by component_activated.
  for (size_t i = 0; i < root.components_.size(); ++i) component_activated(*root.components_[i]);
  for (size_t i = 0; i < root.transform().child_count(); ++i) awaken_tree(root.transform().child(i).object());
}

void runtime::schedule_destroy(object_base& target, bool& destroying, float delay) {
  if (delay > 0) {
    // A delayed request leaves destroying unset, so searches still find the target and a later
    // destroy() without delay can overtake it. At time 5 a delay of 2 gives due 7, met at the end
    // of the first frame that reaches 7.
    delayed_destroy_.push_back({target.id(), clock_.precise_time() + delay});
    return;
  }
  // The flag keeps the same target from being queued twice.
  if (destroying) return;
  destroying = true;
  pending_destroy_.push_back(target.id());
  // Outside a frame there is no end of frame to wait for, but a message being delivered still walks
  // the object: then the destruction waits until the outermost delivery has returned.
  if (!in_frame_ && delivering_ == 0) flush_outside_frame();
}

void runtime::destroy(game_object& o, float delay) { schedule_destroy(o, o.destroying_, delay); }

void runtime::destroy(component& c, float delay) { schedule_destroy(c, c.destroying_, delay); }

void runtime::destroy(const ref<game_object>& o, float delay) {
  if (game_object* target = o.get()) destroy(*target, delay);
}

// Outside a frame there is no end of frame to wait for, so destruction happens at once.
void runtime::flush_outside_frame() {
  // Makes a destroy() called from on_destroy join the running queue instead of starting a nested
  // flush.
  in_frame_ = true;
  end_frame();
  in_frame_ = false;
}

void runtime::destroy_immediate(game_object& o) {
  if (delivering_ > 0) {
    report_misuse(
        "destroy_immediate(\"" + o.name() + "\") while a message is being delivered waits for the end of the frame",
        "call destroy() from inside a message");
    destroy(o);
    return;
  }
  destroy_now(o);
  compact();
}

void runtime::destroy_now(game_object& o) {
  if (!handles::resolve(o.id())) return;
  o.destroying_ = true;
  // Children first, as the engine promises.
  while (o.transform().child_count() > 0) {
    game_object& child = o.transform().child(o.transform().child_count() - 1).object();
    destroy_now(child);
  }
  // Every component gets on_disable before the first one gets on_destroy.
  for (size_t i = 0; i < o.components_.size(); ++i) component_deactivated(*o.components_[i]);
  for (size_t i = 0; i < o.components_.size(); ++i) {
    component& c = *o.components_[i];
    c.destroying_ = true;
    // A component that was never awakened gets no on_destroy.
    if (c.awoken_) guarded(c, "on_destroy", [&] { c.on_destroy(); });
  }
  for (size_t k = 0; k < systems_.size(); ++k) systems_[k]->object_destroyed(o);
  // Done after the hooks, so that routines started by on_destroy are stopped too. The component
  // slots are set to null, not erased, to keep the other indexes right.
  for (auto& c : o.components_) {
    stop_all_routines(*c);
    components_[c->list_index_] = nullptr;
  }
  if (!o.tag_.empty()) {
    vx::name old = o.tag_;
    // Emptied before the call, because tag_changed would otherwise file the object under its
    // current tag again.
    o.tag_ = {};
    tag_changed(o, old);
  }
  if (vx::transform* p = o.transform().parent()) {
    auto& siblings = const_cast<std::vector<vx::transform*>&>(p->children());
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &o.transform()), siblings.end());
  }
  // Frees the object itself, so o must not be used after this line.
  objects_[o.list_index_].reset();
  --live_objects_;
  needs_compaction_ = true;
}

void runtime::destroy_component_now(component& c) {
  c.destroying_ = true;
  component_deactivated(c);
  if (c.awoken_) guarded(c, "on_destroy", [&] { c.on_destroy(); });
  stop_all_routines(c);
  components_[c.list_index_] = nullptr;
  auto& list = c.object_->components_;
  // Drops the cached receivers, as one of them may point to the component about to be freed.
  c.object_->dispatch_.message = 0;
  list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; }), list.end());
  needs_compaction_ = true;
}

void runtime::compact() {
  std::erase_if(routines_, [](const std::unique_ptr<routine_entry>& e) { return e->stopped; });
  if (!needs_compaction_) return;
  needs_compaction_ = false;
  std::erase(components_, nullptr);
  // Closing the gaps moves entries, so the stored indexes are rewritten: in a, null, b the index
  // of b goes from 2 to 1.
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->list_index_ = i;
  std::erase(objects_, nullptr);
  for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->list_index_ = i;
  std::erase_if(pending_start_, [](const ref<component>& c) { return !c; });
}

// The flag goes on the root because unload_scene_objects looks at roots only; the whole tree then
// survives with it.
void runtime::dont_destroy_on_load(game_object& o) { o.transform().root().object().persistent_ = true; }

void runtime::unload_scene_objects() {
  // Roots are collected before any is destroyed, so objects created by an on_destroy are not part
  // of this unload.
  std::vector<game_object*> doomed;
  for (auto& o : objects_)
    if (o && !o->transform().parent() && !o->persistent_) doomed.push_back(o.get());
  for (game_object* o : doomed) destroy_now(*o);
  compact();
  for (size_t k = 0; k < systems_.size(); ++k) systems_[k]->scene_unloaded();
}

// Reads the new tag from the object, so the caller has to set tag_ before calling.
void runtime::tag_changed(game_object& o, vx::name old_tag) {
  if (!old_tag.empty()) {
    auto& list = tagged_[old_tag.id()];
    list.erase(std::remove(list.begin(), list.end(), &o), list.end());
  }
  if (!o.tag_.empty() && o.tag_ != old_tag) tagged_[o.tag_.id()].push_back(&o);
}

// ---------------------------------------------------------------- look-ups

game_object* runtime::find_with_tag(vx::name tag) const {
  auto it = tagged_.find(tag.id());
  if (it == tagged_.end()) return nullptr;
  for (game_object* o : it->second)
    if (o->active_in_hierarchy_) return o;
  return nullptr;
}

std::vector<game_object*> runtime::find_all_with_tag(vx::name tag) const {
  std::vector<game_object*> out;
  find_all_with_tag(tag, out);
  return out;
}

void runtime::find_all_with_tag(vx::name tag, std::vector<game_object*>& out) const {
  // Clearing keeps the buffer's capacity, which is what saves the allocation on repeated calls.
  out.clear();
  auto it = tagged_.find(tag.id());
  if (it == tagged_.end()) return;
  for (game_object* o : it->second)
    if (o->active_in_hierarchy_) out.push_back(o);
}

game_object* runtime::find(std::string_view path) const {
  // For "/menu/play" only a root named menu is tried, and play is looked up below it. Plain "play"
  // matches an active object at any depth.
  bool anchored = !path.empty() && path.front() == '/';
  if (anchored) path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (const auto& o : objects_) {
    if (!o || !o->active_in_hierarchy_ || o->name_ != first) continue;
    if (anchored && o->transform().parent()) continue;
    if (slash == std::string_view::npos) return o.get();
    // When the rest of the path is not found here or leads to an inactive object, the search goes
    // on with the next object of the same first name.
    vx::transform* t = o->transform().find(path.substr(slash + 1));
    if (t && t->object().active_in_hierarchy_) return &t->object();
  }
  return nullptr;
}

std::vector<component*> runtime::find_components(const component_type& type, bool include_inactive) const {
  std::vector<component*> out;
  for (component* c : components_)
    if (searched(c, include_inactive) && type.is_instance(*c)) out.push_back(c);
  return out;
}

std::vector<game_object*> runtime::root_objects() const {
  std::vector<game_object*> out;
  for (const auto& o : objects_)
    if (o && !o->transform().parent()) out.push_back(o.get());
  return out;
}

// ---------------------------------------------------------------- messages

namespace {

// Counts nested deliveries. The destructor lowers the count even when a receiver throws, as
// deliver() lets exceptions through to the sender.
struct delivery_guard {
  int& depth;
  explicit delivery_guard(int& d) : depth(d) { ++depth; }
  ~delivery_guard() { --depth; }
};

bool argument_fits(const message_desc& m, const message_arg& arg) {
  // An operation without a parameter takes any message and ignores the argument.
  if (m.param == arg_kind::none) return true;
  if (m.param != arg.kind()) return false;
  return !m.accepts || m.accepts(handles::resolve(arg.as_handle()));
}

[[gnu::noinline, gnu::cold]] void report_mismatch(const component& c, const message_desc& m, const message_arg& arg) {
  // Equal kinds can only fail because accepts() refused the component, hence the different
  // wording.
  const char* sent = m.param == arg.kind() ? "another component type" : arg_kind_name(arg.kind());
  report_misuse(
      "send_message \"" + m.name + "\": " + describe(c) + " takes " + arg_kind_name(m.param) + " but was sent " + sent,
      std::string("send it ") +
          (m.param == arg_kind::component && m.accepts ? "a component it accepts" : arg_kind_name(m.param)));
}

}  // namespace

int runtime::deliver(game_object& target, uint32_t id, const message_arg& arg) {
  if (!target.active_in_hierarchy_) return 0;
  delivery_guard guard(delivering_);
  // Fast path for sending the same message to this object repeatedly. A cached count of 0 also
  // answers at once that nobody listens.
  if (target.dispatch_.message == id) {
    game_object::dispatch_cache hit = target.dispatch_;  // a receiver may invalidate the cache
    for (uint32_t k = 0; k < hit.count; ++k) {
      if (!argument_fits(*hit.operations[k], arg)) [[unlikely]] {
        report_mismatch(*hit.receivers[k], *hit.operations[k], arg);
        continue;
      }
      hit.operations[k]->call(*hit.receivers[k], arg, id);
    }
    return static_cast<int>(hit.count);
  }
  game_object::dispatch_cache fill{id, 0, {}, {}};
  int receivers = 0;
  const auto& list = target.components_;
  // Components added by a receiver lie beyond n and do not get this message.
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    component& c = *list[i];  // re-read each time: a receiver may add components
    const message_desc* m = c.type_->find_message(id);
    if (!m) continue;
    // Counted before the argument is checked, so a receiver sent the wrong kind is reported as a
    // mismatch and not also as a missing receiver.
    if (++receivers <= 2) {
      fill.receivers[receivers - 1] = &c;
      fill.operations[receivers - 1] = m;
    }
    if (!argument_fits(*m, arg)) [[unlikely]] {
      report_mismatch(c, *m, arg);
      continue;
    }
    m->call(c, arg, id);
  }
  // The cache holds two receivers at most; with three or more the list is walked on every
  // delivery.
  if (receivers <= 2 && list.size() == n) {  // nothing was added while delivering
    fill.count = static_cast<uint32_t>(receivers);
    target.dispatch_ = fill;
  }
  return receivers;
}

void runtime::report_no_receiver(const char* call, vx::name message, const game_object& target) const {
  log_error(std::string(call) + " \"" + message.str() + "\" has no receiver (sent to \"" + target.name() + "\")");
}

void runtime::after_delivery() {
  // Carries out destructions that receivers asked for outside a frame, once the outermost delivery
  // has ended.
  if (!in_frame_ && delivering_ == 0 && !pending_destroy_.empty()) flush_outside_frame();
}

bool runtime::send_message(game_object& target, vx::name message, const message_arg& arg, send_mode mode) {
  bool delivered = deliver(target, message.id(), arg) > 0;
  after_delivery();
  // A receiver may have had the target destroyed by now, so after a delivery it is no longer
  // touched.
  if (delivered) return true;
  if (mode == send_mode::require_receiver) report_no_receiver("send_message", message, target);
  return false;
}

bool runtime::send_message_upwards(game_object& target, vx::name message, const message_arg& arg, send_mode mode) {
  int receivers = 0;
  for (vx::transform* t = &target.transform(); t; t = t->parent()) receivers += deliver(t->object(), message.id(), arg);
  // Called after the whole walk: flushing between two deliveries could free a transform the loop
  // still has to follow.
  after_delivery();
  if (receivers == 0 && mode == send_mode::require_receiver)
    report_no_receiver("send_message_upwards", message, target);
  return receivers > 0;
}

bool runtime::broadcast_message(game_object& target, vx::name message, const message_arg& arg, send_mode mode) {
  // Breadth first: with children B and C under A, and D under B, the order is A, B, C, D. Children
  // are read after their parent's delivery, so those it just gained are included.
  std::vector<game_object*> order{&target};
  int receivers = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    receivers += deliver(*order[i], message.id(), arg);
    for (vx::transform* c : order[i]->transform().children()) order.push_back(&c->object());
  }
  after_delivery();
  if (receivers == 0 && mode == send_mode::require_receiver) report_no_receiver("broadcast_message", message, target);
  return receivers > 0;
}

// ---------------------------------------------------------------- delayed calls and routines

void runtime::invoke(component& c, vx::name method, float delay, float repeat_rate) {
  // A negative delay counts as 0, and a repeat rate of 0 or less means a single call.
  invokes_.push_back({ref<component>(c), method.id(), clock_.precise_time() + std::max(delay, 0.0f), repeat_rate,
                      invoke_order_++, false});
}

void runtime::cancel_invoke(component& c, vx::name method) {
  for (auto& e : invokes_)
    if (e.target.get() == &c && (method.empty() || e.method == method.id())) e.cancelled = true;
}

bool runtime::is_invoking(const component& c, vx::name method) const {
  for (const auto& e : invokes_)
    if (!e.cancelled && e.target.get() == &c && (method.empty() || e.method == method.id())) return true;
  return false;
}

void runtime::start_routine(component& c, routine r, vx::name routine_name) {
  if (!c.object_->active_in_hierarchy_) {
    const std::string named = routine_name.empty() ? "" : " \"" + routine_name.str() + "\"";
    report_misuse("start_routine" + named + ": " + describe(c) + " is on an inactive object",
                  "activate the object before starting its routines");
    return;
  }
  if (!r.valid()) return;
  // Stored before it begins, so that the body can already be stopped by name from within its first
  // stretch.
  routines_.push_back(
      std::make_unique<routine_entry>(routine_entry{ref<component>(c), routine_name.id(), std::move(r), false}));
  routine_entry* e = routines_.back().get();
  guarded(c, "a routine", [&] { e->body.begin(); });
  if (e->body.done()) e->stopped = true;
}

void runtime::start_routine(component& c, vx::name routine_name) {
  const message_desc* m = c.type_->find_message(routine_name.id());
  if (!m || m->param != arg_kind::none) {
    report_misuse("start_routine \"" + routine_name.str() + "\": " + describe(c) +
                      (m ? " has an operation of that name, but it takes " + std::string(arg_kind_name(m->param))
                         : " has no routine of that name"),
                  "register the routine by that name; a routine started by name takes no argument");
    return;
  }
  // Called directly, not through deliver(), so the operation reaches this component alone and
  // delivering_ is not raised.
  m->call(c, {}, routine_name.id());
}

void runtime::stop_routine(component& c, vx::name routine_name) {
  // Stops every routine of the component with that name. An empty name does not mean all of them
  // here, unlike in cancel_invoke.
  for (auto& e : routines_)
    if (e->owner.get() == &c && e->name == routine_name.id()) e->stopped = true;
}

void runtime::stop_all_routines(component& c) {
  for (auto& e : routines_)
    if (e->owner.get() == &c) e->stopped = true;
}

size_t runtime::running_routine_count() const {
  size_t n = 0;
  // Stopped entries can stay in the list until the next sweep, so the vector's size would count
  // too many.
  for (const auto& e : routines_) n += !e->stopped;
  return n;
}

// Ends the hooks only: a service stays owned by services_, and find_service still returns it.
void runtime::remove_system(runtime_system& s) { std::erase(systems_, &s); }

void runtime::at_end_of_frame(std::function<void()> action) {
  // Also true while destructions are flushed outside a frame, so an action queued by an on_destroy
  // runs after them.
  if (in_frame_)
    end_of_frame_.push_back(std::move(action));
  else
    action();
}

}  // namespace vx
