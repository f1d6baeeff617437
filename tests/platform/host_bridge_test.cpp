// Host bridges: host activity calls and their contained failures, host answers reaching scene objects
// (also from another thread), the desktop host's echo, the share plugin and banner events.
#include "engine/platform/host_bridge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/platform/banner_ads.h"
#include "engine/platform/main_thread_queue.h"
#include "engine/platform/share.h"
#include "tests/support/message_recorder.h"

namespace vx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// The names the host calls game objects by.
const vx::name set_email{"setEmail"};
const vx::name reward{"RVCallBack"};

/// Stands for a game component the host answers.
class host_listener : public test_support::message_recorder {
  VX_COMPONENT(host_listener)
};
// setEmail is declared with a text argument and RVCallBack without one, so the recorded lines read
// "setEmail(support)" and "RVCallBack()", even when the host passes an empty text with the latter.
void host_listener::describe(type_builder<host_listener>& t) { listen(t, {{set_email, arg_kind::text}, {reward}}); }
VX_REGISTER_COMPONENT(host_listener)

template <class T>
T& install_new_host() {
  // The cast down to T holds because install returns the object it was just given, whose type is
  // T.
  return static_cast<T&>(host_activity::install(std::make_unique<T>()));
}

class host_bridge : public ::testing::Test {
 protected:
  void SetUp() override {
    // The task queue is shared by the whole process, so it is emptied before a test as well as
    // after it.
    clear_main_thread_tasks();
    world.service<platform_dispatch>();  // the app makes it at start, like every service
  }
  void TearDown() override {
    // Passing null to each install takes out what the test put in, so the next test does not start
    // with this one's host, share plugin or banner SDK.
    host_activity::install(nullptr);
    share_plugin::install(nullptr);
    banner_sdk::install(nullptr);
    clear_main_thread_tasks();
  }
  // The component belongs to the world's object, so the reference is good while that object lives.
  host_listener& listener(const std::string& name) { return world.create_object(name).add_component<host_listener>(); }
  runtime world;
};

TEST_F(host_bridge, calls_reach_the_host_with_their_arguments) {
  auto& host = install_new_host<recording_host_activity>();
  // The calls go through current() while the checks read host, which also shows that the installed
  // host is the one in use.
  host_activity::current().call("ShowAD_JL");
  host_activity::current().call("SetEmail", {"mail_label", "setEmail", "-1"});
  using call = recording_host_activity::call_record;
  EXPECT_THAT(host.calls(), ElementsAre(call{"ShowAD_JL", {}}, call{"SetEmail", {"mail_label", "setEmail", "-1"}}));
}

TEST_F(host_bridge, a_failing_host_call_is_logged_as_a_warning_and_dropped) {
  auto& host = install_new_host<recording_host_activity>();
  host.fail_calls_to("Policy", "no such method");
  log_capture log;
  host_activity::current().call("Policy");
  host_activity::current().call("MoreGame");
  EXPECT_TRUE(log.contains("host call Policy() failed: no such method", log_level::warning));
  EXPECT_EQ(log.count(log_level::error), 0);
  // The failing call is still recorded, and the call after it goes through, so one failure does
  // not disable the host.
  EXPECT_THAT(host.methods(), ElementsAre("Policy", "MoreGame"));
}

TEST_F(host_bridge, an_answer_reaches_the_named_object_with_its_text) {
  host_listener& mail = listener("mail_label");
  host_listener& other = listener("other");
  // deliver acts at once on the calling thread, so no frame is stepped before the check. Both
  // objects listen for setEmail, and only the object name picks the receiver.
  host_callbacks::deliver("mail_label", "setEmail", "support");
  EXPECT_THAT(mail.lines(), ElementsAre("setEmail(support)"));
  EXPECT_THAT(other.log, IsEmpty());
}

TEST_F(host_bridge, an_answer_for_a_missing_or_inactive_object_is_logged_and_dropped) {
  host_listener& hidden = listener("hidden");
  // An inactive object is treated like a missing one: same log message, and nothing is recorded.
  hidden.object().set_active(false);
  for (const char* name : {"nobody", "hidden"}) {
    // A fresh capture for each name, so the message for "nobody" can't satisfy the check for
    // "hidden".
    log_capture log;
    host_callbacks::deliver(name, "setEmail", "x");
    EXPECT_TRUE(log.contains(std::string("no active object named \"") + name + "\"")) << name;
  }
  EXPECT_THAT(hidden.log, IsEmpty());
}

TEST_F(host_bridge, an_answer_from_another_thread_arrives_at_the_next_frame) {
  host_listener& ads = listener("ADSS");
  // post only queues the answer, unlike deliver, so that scene objects are touched by the thread
  // that steps the world.
  std::thread host_thread([] { host_callbacks::post("ADSS", "RVCallBack", ""); });
  // Joining first makes sure the answer has been queued, so the empty log below proves waiting and
  // not just a slow thread.
  host_thread.join();
  EXPECT_THAT(ads.log, IsEmpty()) << "delivered outside a frame";
  world.step(1.0f / 60);
  EXPECT_THAT(ads.lines(), ElementsAre("RVCallBack()"));
  // A second frame shows that the task left the queue when it ran.
  world.step(1.0f / 60);
  EXPECT_THAT(ads.lines(), ElementsAre("RVCallBack()")) << "delivered twice";
}

TEST_F(host_bridge, the_desktop_host_echoes_a_three_text_call_and_plays_taught_answers) {
  auto& host = static_cast<desktop_host_activity&>(host_activity::install(std::make_unique<desktop_host_activity>(0)));
  // A taught answer names the object, the method, the text and a delay in seconds. With 0 it is
  // due at the next frame.
  host.answer_with("ShowAD_JL", {"ADSS", "RVCallBack", "", 0});
  host_listener& mail = listener("mail_label");
  host_listener& ads = listener("ADSS");
  // A call with three texts is answered by itself: the first names the object, the second the
  // method and the third is the text handed back, hence "setEmail(-1)".
  host.call("SetEmail", {"mail_label", "setEmail", "-1"});
  host.call("ShowAD_JL");
  // Neither taught nor made with three texts, so this call brings no answer.
  host.call("StartGame");
  world.step(1.0f / 60);
  EXPECT_THAT(mail.lines(), ElementsAre("setEmail(-1)"));
  EXPECT_THAT(ads.lines(), ElementsAre("RVCallBack()"));
}

TEST_F(host_bridge, delayed_answers_wait_for_their_real_time) {
  auto& host = static_cast<desktop_host_activity&>(host_activity::install(std::make_unique<desktop_host_activity>()));
  // The delay of 3600 seconds is real time: three steps of game time must not bring the answer
  // closer. It stays queued as the one pending task until TearDown clears it.
  host.answer_with("ShowAD_JL", {"ADSS", "RVCallBack", "", 3600});
  host_listener& ads = listener("ADSS");
  host.call("ShowAD_JL");
  world.step_frames(3);
  EXPECT_THAT(ads.log, IsEmpty());
  EXPECT_EQ(pending_main_thread_tasks(), 1u);
}

TEST_F(host_bridge, the_silent_host_never_answers) {
  install_new_host<silent_host_activity>();
  host_listener& mail = listener("mail_label");
  host_activity::current().call("SetEmail", {"mail_label", "setEmail", "-1"});
  world.step(1.0f / 60);
  EXPECT_THAT(mail.log, IsEmpty());
  // An empty queue shows that no answer was ever made, as opposed to one still waiting for its
  // time.
  EXPECT_EQ(pending_main_thread_tasks(), 0u);
}

TEST_F(host_bridge, shares_are_recorded_and_a_failing_plugin_is_contained) {
  auto& plugin =
      static_cast<recording_share_plugin&>(share_plugin::install(std::make_unique<recording_share_plugin>()));
  share_plugin::current().share("Vantorix", "Real awesome game", "Try this game");
  using rec = recording_share_plugin::share_record;
  EXPECT_THAT(plugin.shares(), ElementsAre(rec{"Vantorix", "Real awesome game", "Try this game"}));

  // Only the inner do_share throws. available() returns true so that share() gets as far as
  // calling it, and share() must turn the exception into a warning instead of passing it on to the
  // game.
  struct throwing_plugin : share_plugin {
    bool available() const override { return true; }
    void do_share(const std::string&, const std::string&, const std::string&) override {
      throw std::runtime_error("plugin class missing");
    }
  };
  share_plugin::install(std::make_unique<throwing_plugin>());
  log_capture log;
  share_plugin::current().share("a", "b", "c");
  EXPECT_TRUE(log.contains("share failed: plugin class missing", log_level::warning));
}

// ---------------------------------------------------------------- banners

class banner_events : public host_bridge {
 protected:
  void SetUp() override {
    host_bridge::SetUp();
    // 640 is the screen height. The SDK belongs to banner_sdk, so this pointer must not be used
    // once another SDK is installed.
    sdk = &static_cast<recording_banner_sdk&>(banner_sdk::install(std::make_unique<recording_banner_sdk>(640)));
    view = banner_sdk::current().create("bottom");
    // The callbacks go by position: loaded, failed, impression, click. They capture the fixture
    // and append to heard, which therefore shows both which events arrived and in what order.
    view->set_callbacks({[this] { heard.push_back("loaded"); },
                         [this](const std::string& e) { heard.push_back("failed:" + e); },
                         [this] { heard.push_back("impression"); }, [this] { heard.push_back("click"); }});
  }
  recording_banner_sdk* sdk = nullptr;
  std::unique_ptr<banner_view> view;
  std::vector<std::string> heard;
};

TEST_F(banner_events, calls_are_recorded_in_order) {
  view->load();
  // The position is the screen height less the banner height, 640 - 50 = 590, as the recorded call
  // shows.
  view->show(sdk->screen_height() - banner_view::standard_height);
  view->hide();
  view->dispose();
  EXPECT_THAT(sdk->calls(),
              ElementsAre("create bottom", "load bottom", "show bottom 590", "hide bottom", "dispose bottom"));
}

TEST_F(banner_events, events_run_their_callbacks_at_the_next_frame) {
  sdk->fire_loaded("bottom");
  sdk->fire_failed("bottom", "no fill");
  sdk->fire_impression("bottom");
  sdk->fire_click("bottom");
  // No view was created under this name, so the event must reach nobody.
  sdk->fire_loaded("elsewhere");
  // Events only queue up when fired; the callbacks run inside the next step, in firing order.
  EXPECT_THAT(heard, IsEmpty());
  world.step(1.0f / 60);
  EXPECT_THAT(heard, ElementsAre("loaded", "failed:no fill", "impression", "click"));
}

TEST_F(banner_events, nothing_is_reported_after_dispose_or_destruction) {
  // One event is fired before dispose and one after it. The first is already waiting when the view
  // is disposed, and it must be dropped as well.
  sdk->fire_loaded("bottom");
  view->dispose();
  sdk->fire_loaded("bottom");
  world.step(1.0f / 60);

  auto second = banner_sdk::current().create("bottom");
  second->set_callbacks({[this] { heard.push_back("second loaded"); }});
  sdk->fire_loaded("bottom");
  // Destroying the view has to cancel its waiting event too; otherwise the callback of a dead view
  // would run in the step below.
  second.reset();
  world.step(1.0f / 60);
  EXPECT_THAT(heard, IsEmpty());

  log_capture log;
  // The disposed view object still exists, so calling it is allowed: it logs a warning and does
  // nothing more.
  view->load();
  EXPECT_TRUE(log.contains("load after dispose ignored", log_level::warning));
}

TEST_F(banner_events, the_desktop_sdk_loads_and_reports_an_impression_when_shown) {
  // This replaces the recording SDK, so sdk must not be used from here on, and view is created
  // anew from the new one.
  banner_sdk::install(std::make_unique<desktop_banner_sdk>(0));
  view = banner_sdk::current().create("bottom");
  view->set_callbacks({[this] {
                         heard.push_back("loaded");
                         // Showing the banner from inside the loaded callback is part of the test.
                         // The impression follows from this call, and the second step gives it a
                         // frame to arrive in.
                         view->show(670);
                       },
                       nullptr, [this] { heard.push_back("impression"); }});
  view->load();
  world.step(1.0f / 60);
  world.step(1.0f / 60);
  EXPECT_THAT(heard, ElementsAre("loaded", "impression"));
}

}  // namespace
}  // namespace vx
