// The host-managed widgets and the ad-event dispatcher: each asks the host under its object's name with
// its callback and test value, "-1" takes a widget away (or switches the events on), a click reaches the
// host once however often the widget reappears, and an answer for an object that has gone is dropped.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_text.h"
#include "game/publisher/ADSS.h"
#include "game/publisher/EmailManager.h"
#include "game/publisher/GameName.h"
#include "game/publisher/HWZhuXiao.h"
#include "game/publisher/MoreGameManager.h"
#include "game/publisher/PolicyManager.h"
#include "game/publisher/VelEventByAnd.h"
#include "game/publisher/VelEventByAndMgr.h"
#include "host_fixture.h"

namespace publisher_test {
namespace {

using call = vx::recording_host_activity::call_record;

// Checks the conversation between host-managed widgets and the host. A widget sends its object's
// name, a callback name and a test value when it becomes active; the test replies through the
// recording host, and the reply is delivered by those names a frame later. Tests clear the
// recorded calls before the step they care about, so that exact comparisons hold. The helper is
// public because the case table calls it through a reference to the fixture, which a protected
// member would not allow.
class host_widgets : public host_world {
 public:
  // A button object carrying widget W, its test value set.
  template <class W>
  W& widget_button(const char* name, const std::string& test_value) {
    vx::game_object* o = nullptr;
    W* w = nullptr;
    {
      // Inside this scope the object is assembled without waking. The widget asks the host as soon
      // as it wakes, so its test value must be set first, and the button it wires must already be
      // there.
      vx::runtime::build_scope scope(world);
      o = &world.create_object(name);
      o->add_component<vx::ui_button>();
      w = &o->add_component<W>();
      w->TestValue = test_value;
    }
    // Wakes the finished object, which sends the first request.
    world.awaken_tree(*o);
    return *w;
  }
};

// One row per widget: how to build it, the method it asks the host with, the callback it expects
// the answer on, and the host method its button calls.
struct widget_case {
  const char* name;
  std::function<vx::component&(host_widgets&)> make;
  const char* ask;
  const char* callback;
  const char* click;
};

TEST_F(host_widgets, ask_the_host_on_every_activation_and_wire_their_click_once) {
  const std::vector<widget_case> cases = {
      {"policy",
       [](host_widgets& t) -> vx::component& { return t.widget_button<game::PolicyManager>("policy_button", "7"); },
       "SetPolicy", "setPolicy", "Policy"},
      {"more games",
       [](host_widgets& t) -> vx::component& { return t.widget_button<game::MoreGameManager>("more_button", "7"); },
       "SetMoreGame", "setMoreGame", "MoreGame"},
      {"account cancellation",
       [](host_widgets& t) -> vx::component& { return t.widget_button<game::HWZhuXiao>("cancel_button", "7"); },
       "SetZhuXiao", "setZhuXiao", "CleanPackageData"},
  };
  for (const widget_case& c : cases) {
    SCOPED_TRACE(c.name);
    host.clear();
    vx::component& w = c.make(*this);
    const std::string name = w.object().name();
    // The request carries the object's name as the return address, so renaming the object would
    // change where the answer goes.
    EXPECT_EQ(host.calls(), (std::vector<call>{call{c.ask, {name, c.callback, "7"}}}));

    // Switching off and on sends a second request. It also gives the widget a second chance to
    // wire its click, which the single host call below rules out.
    w.object().set_active(false);
    w.object().set_active(true);
    EXPECT_EQ(host.calls().size(), 2u) << "asked again when shown again";

    host.clear();
    w.object().get_component<vx::ui_button>()->click();
    EXPECT_EQ(host.methods(), std::vector<std::string>{c.click}) << "one click, one host call";

    answer(name, c.callback, "0");
    EXPECT_TRUE(w.object().active_self()) << "any answer but -1 leaves the widget";
    vx::log_capture log;
    // Only the answer differs from the one before: "0" left the widget visible, "-1" hides it and
    // logs its name.
    answer(name, c.callback, "-1");
    EXPECT_FALSE(w.object().active_self());
    EXPECT_TRUE(log.contains("隐藏" + name, vx::log_level::info));
  }
}

TEST_F(host_widgets, the_mailbox_line_is_text_and_the_game_name_is_asked_once) {
  auto& mail_text = build<vx::ui_text>("mail", [](vx::ui_text&) {});
  mail_text.object().add_component<vx::ui_button>();
  auto& mail = mail_text.object().add_component<game::EmailManager>();
  mail.EmailNum = vx::ref<vx::ui_text>(&mail_text);
  mail.mail_domain = "@maker.example";
  mail.TestValue = "x";
  // The component was added to an object already awake, so its first request went out before these
  // fields were set. Switching it off and on makes it ask again, now with "x".
  mail.object().set_active(false);
  host.clear();
  mail.object().set_active(true);
  EXPECT_EQ(host.calls(), (std::vector<call>{call{"SetEmail", {"mail", "setEmail", "x"}}}));
  EXPECT_FALSE(mail.object().get_component<vx::ui_button>()->enabled());
  answer("mail", "setEmail", "service");
  EXPECT_EQ(mail_text.text, "客服邮箱：service@maker.example");

  auto& name_text = build<vx::ui_text>("game_name", [](vx::ui_text&) {});
  host.clear();
  auto& name = name_text.object().add_component<game::GameName>();
  name.EmailNum = vx::ref<vx::ui_text>(&name_text);
  // This one keeps its default test value, "-1", and shares the callback name setEmail with the
  // mailbox; the object name is what tells the two answers apart.
  EXPECT_EQ(host.calls(), (std::vector<call>{call{"SetGameName", {"game_name", "setEmail", "-1"}}}));
  name.object().set_active(false);
  name.object().set_active(true);
  EXPECT_EQ(host.calls().size(), 1u) << "the name is asked for once";
  answer("game_name", "setEmail", "Vantorix");
  EXPECT_EQ(name_text.text, "Vantorix");
  answer("game_name", "setEmail", "-1");
  EXPECT_FALSE(name.object().active_self());
}

TEST_F(host_widgets, an_answer_for_an_object_that_has_gone_is_dropped_not_given_to_its_namesake) {
  widget_button<game::PolicyManager>("policy_button", "-1");
  // Queued without a step, so the answer is still on its way when its object is unloaded.
  host.answer("policy_button", "setPolicy", "-1");
  // Its scene goes, and the next one places a button of the same name, before the answer arrives.
  world.unload_scene_objects();
  auto& next = widget_button<game::PolicyManager>("policy_button", "1");
  vx::log_capture log;
  // The answer belongs to the object that had the name when it was sent. Matching by name alone at
  // delivery would hide the new button.
  step(2);
  EXPECT_TRUE(next.object().active_self()) << "the old scene's answer reached the new button";
  EXPECT_TRUE(log.contains("\"policy_button\" was unloaded before the answer arrived"));
  answer("policy_button", "setPolicy", "-1");
  EXPECT_FALSE(next.object().active_self()) << "its own answer still arrives";
}

TEST_F(host_widgets, minus_one_runs_the_event_lists_and_another_answer_runs_none) {
  // The event list shows a custom ad: what a publisher switches on from its host.
  game::ADSS& ads = game::ADSS::Ins();
  // The lists are parallel: entry 0 of each together describes one call, here ShowCustomAd on the
  // ADSS component of the ads object, with no argument.
  build<game::VelEventByAnd>("ad_event", [&](game::VelEventByAnd& e) {
    e.ue_targets = {ads.object().self()};
    e.ue_components = {"ADSS"};
    e.ue_operations = {"ShowCustomAd"};
    e.ue_arg_kinds = {"none"};
    e.ue_args = {""};
  });
  // The first use creates the manager on an object of its own name, and creation sends the request
  // checked below.
  game::VelEventByAndMgr& mgr = game::VelEventByAndMgr::Ins();
  EXPECT_EQ(mgr.object().name(), "VelEventByAndMgr");
  ASSERT_FALSE(host.calls().empty());
  EXPECT_EQ(host.calls().back(), (call{"SetVelEvent", {"VelEventByAndMgr", "velSetVelEvent", "-1"}}));

  host.clear();
  answer("VelEventByAndMgr", "velSetVelEvent", "0");
  EXPECT_FALSE(mgr.isOk);
  EXPECT_TRUE(host.calls().empty());
  answer("VelEventByAndMgr", "velSetVelEvent", "-1");
  EXPECT_TRUE(mgr.isOk);
  // The host call proves that the listed operation ran: "-1" led to ShowCustomAd, which asks the
  // host for ShowAD_YS.
  EXPECT_EQ(host.methods(), std::vector<std::string>{"ShowAD_YS"});

  host.clear();
  // With the ads object active, the switched-off event list is the one thing left to explain the
  // silence.
  ads.object().set_active(true);
  world.find("ad_event")->set_active(false);
  answer("VelEventByAndMgr", "velSetVelEvent", "-1");
  EXPECT_TRUE(host.calls().empty()) << "an inactive event list stays untouched";
}

}  // namespace
}  // namespace publisher_test
