/*
 * Runs a background scene load as a routine while `update` steps the caption by frames.
 * `start_loading` launches `load_routine`, which holds the scene back from activation, copies
 * progress to the bar and text, keeps 99% up for a fixed number of frames and then allows the
 * switch. `loaded` ties the two together: it ends the routine's loop and turns the caption to its
 * finished form. `running_` admits one load at a time and is cleared by a failure or by disabling
 * the panel.
 */
#include "game/frontend/loading_text.h"

#include <algorithm>

#include "engine/content/scene_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/profile/vocabulary.h"

namespace game {
namespace {
const char* const caption_done = "加载完成!";
// `update` raises `changer` before using it, so from 0 the first step shows entry 1, a single dot;
// the dots then grow to three at step 3, where 3 % 3 = 0.
const char* const captions[3] = {"加载 ...", "加载 .", "加载 .."};
}  // namespace

void loading_text::describe(vx::type_builder<loading_text>& t) {
  t.field<&loading_text::loading_string>("loading_string")
      .field<&loading_text::objs>("objs")
      .field<&loading_text::percentage_loaded>("percentage_loaded")
      .field<&loading_text::loading_bar>("loading_bar")
      .field<&loading_text::changer>("changer")
      .field<&loading_text::looper>("looper")
      .field<&loading_text::loaded>("loaded")
      .field<&loading_text::next_pressed>("next_pressed")
      .field<&loading_text::counter>("counter")
      .message<&loading_text::start_loading>(msg::start_loading.str())
      .message<&loading_text::start_loading_loaded>(msg::start_loading_loaded.str())
      .message<&loading_text::assign_string>(msg::assign_string.str())
      .message<&loading_text::onlick_next_pressed>(msg::onlick_next_pressed.str());
}

void loading_text::on_enable() {
  loaded = false;
  for (const auto& o : objs)
    if (o) o->set_active(false);
}

void loading_text::on_disable() {
  running_ = false;
  load_.reset();
}

void loading_text::update() {
  if (++looper < frames_per_caption_step) return;
  ++changer;
  looper = 0;
  assign_string();
}

void loading_text::assign_string() {
  if (loading_string) loading_string->text = loaded ? caption_done : captions[changer % 3];
}

void loading_text::onlick_next_pressed() {
  if (loaded) next_pressed = true;
}

void loading_text::start_loading(const std::string& scene_name) {
  if (running_) return;
  running_ = true;
  start_routine(load_routine(scene_name));
}

void loading_text::start_loading_loaded() { start_loading(vx::scene_manager::current().active_scene_name()); }

// A scene that cannot be loaded leaves the running one as it was: the panel closes and what it hid returns.
void loading_text::give_back(const std::string& scene_name) {
  vx::log_error("loading_text: scene \"" + scene_name + "\" cannot be loaded; the loading screen closes");
  running_ = false;
  load_.reset();
  for (const auto& o : objs)
    if (o) o->set_active(true);
  object().set_active(false);
}

// The name is taken by value: the coroutine keeps its own copy across suspensions, when the
// caller's string may be gone.
vx::routine loading_text::load_routine(std::string scene_name) {
  co_await vx::next_frame{};
  load_ = vx::scene_manager::current().load_scene_async(scene_name);
  if (load_->failed()) {
    give_back(scene_name);
    co_return;
  }
  load_->set_allow_scene_activation(false);
  while (!load_->is_done() && !loaded) {
    if (load_->failed()) {
      give_back(scene_name);
      co_return;
    }
    const float p = load_->progress();
    if (loading_bar) loading_bar->set_fill_amount(p);
    // The text is scaled to `ready_progress` while the bar takes the raw progress: at 0.45 the bar
    // is filled to 0.45 and the text reads 0.45 / 0.9 = 50%.
    const float shown = std::clamp(p / ready_progress, 0.0f, 1.0f);
    const int pct = static_cast<int>(shown * 100);
    if (p < ready_progress) {
      if (percentage_loaded) percentage_loaded->text = std::to_string(pct) + "%";
    } else if (counter >= frames_at_99) {
      // With `counter` starting at 0, this is reached on the sixteenth pass at ready progress,
      // after fifteen that showed 99%.
      loaded = true;
      if (percentage_loaded) percentage_loaded->text = "Done";
      if (loading_bar) loading_bar->set_fill_amount(1);
      load_->set_allow_scene_activation(true);
    } else {
      if (loading_bar) loading_bar->set_fill_amount(0.98f);
      ++counter;
      if (percentage_loaded) percentage_loaded->text = "99%";
    }
    co_await vx::next_frame{};
  }
}

VX_REGISTER_COMPONENT(loading_text)

}  // namespace game
