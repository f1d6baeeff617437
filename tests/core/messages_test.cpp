/*
 * Checks how a runtime delivers named messages to the components of an object. Component types
 * list their handlers in describe, and a send finds them by name, checks the argument's kind and
 * calls them before it returns. Small receivers here add components or destroy their object while
 * a delivery is under way, to show that the walk survives it. Failed sends do not throw: they
 * write an error that log_capture picks up, so a test creates its capture before the send. Probes
 * record what reached them in a shared journal and in counters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "probe.h"

using namespace vx;
using ::testing::ElementsAre;
using vx_test::probe;
using vx_test::take_journal;

namespace {

// Takes an int and a typed component reference. Having no take_float, it also serves as a
// component that a delivery must pass over.
class other : public behaviour {
  VX_COMPONENT(other)
 public:
  int got = -1;
  // Keeps the last reference accepted, so a rejected send can be seen to leave it alone.
  ref<probe> partner;
  void take_int(int v) { got = v; }
  void take_probe(ref<probe> p) { partner = p; }
};
// No argument kind is given here: each handler is a template argument, and its signature tells
// what the message takes.
void other::describe(type_builder<other>& t) {
  t.message<&other::take_int>("take_int").message<&other::take_probe>("take_probe");
}

/// Adds a probe to its own object when pinged.
class adder : public behaviour {
  VX_COMPONENT(adder)
 public:
  // Grows the component list of the object whose components are being walked at that moment.
  void ping() { object().add_component<probe>(); }
};
void adder::describe(type_builder<adder>& t) { t.message<&adder::ping>("ping"); }

/// Destroys its own object when pinged, as a dying vehicle does.
class self_destructor : public behaviour {
  VX_COMPONENT(self_destructor)
 public:
  // Asks for destruction while its own handler is still running, so the object has to outlive the
  // call.
  void ping() { world().destroy(object()); }
};
void self_destructor::describe(type_builder<self_destructor>& t) { t.message<&self_destructor::ping>("ping"); }

/// One handler for several names, as a recorder registers them.
class shared_handler : public behaviour {
  VX_COMPONENT(shared_handler)
 public:
  // Entries read "name:kind", with the kind that was sent, which may differ from the one
  // registered.
  std::vector<std::string> heard;
  // A static handler gets its receiver as a plain component. The cast holds because describe
  // registers this function for shared_handler alone.
  static void note(component& c, const message_arg& arg, uint32_t name_id) {
    static_cast<shared_handler&>(c).heard.push_back(name_text(name_id) + ":" + std::string(arg_kind_name(arg.kind())));
  }
};
// The kind has to be spelled out, since note's signature is the same for both names. With none,
// alarm accepts a send with or without an argument; with real, aim accepts a float.
void shared_handler::describe(type_builder<shared_handler>& t) {
  t.message("alarm", arg_kind::none, &note).message("aim", arg_kind::real, &note);
}

class messages : public ::testing::Test {
 protected:
  // Drops journal lines left over from an earlier test.
  void SetUp() override { take_journal(); }
  runtime world;
};

// The component between the two probes has no such handler and is skipped without an error. One
// receiver is enough for a true result, and get_component returns the first probe.
TEST_F(messages, delivered_at_once_to_every_receiver_in_component_order) {
  game_object& o = world.create_object("o");
  o.add_component<probe>().label = "first";
  o.add_component<other>();
  o.add_component<probe>().label = "second";
  take_journal();
  EXPECT_TRUE(world.send_message(o, "take_float", 2.5f));
  EXPECT_THAT(take_journal(), ElementsAre("first.take_float", "second.take_float"));
  EXPECT_EQ(o.get_component<probe>()->last_float, 2.5f);
}

// The int sent to alarm is let through and still reaches the handler, hence "alarm:int". For aim
// an int is not converted to float, so the third send is logged and adds no entry.
TEST_F(messages, a_handler_shared_by_names_learns_which_one_reached_it_and_its_argument_kind_is_checked) {
  game_object& o = world.create_object("o");
  shared_handler& h = o.add_component<shared_handler>();
  log_capture log;
  world.send_message(o, "alarm", 3);
  world.send_message(o, "aim", 0.5f);
  world.send_message(o, "aim", 1);
  EXPECT_THAT(h.heard, ElementsAre("alarm:int", "aim:float"));
  EXPECT_TRUE(log.contains("send_message \"aim\": shared_handler on \"o\" takes float but was sent int"));
}

TEST_F(messages, receiver_without_parameter_ignores_the_argument) {
  game_object& o = world.create_object("o");
  probe& p = o.add_component<probe>();
  world.send_message(o, "ping", 42);
  EXPECT_EQ(p.hits, 1);
}

// A missing receiver is an error only under require_receiver. An int of 100 is refused where a
// float is wanted, since delivery does not convert, and leaving the argument out is refused as
// well.
TEST_F(messages, missing_receiver_and_type_mismatch_are_logged_and_the_sender_goes_on) {
  game_object& o = world.create_object("soldier");
  probe& p = o.add_component<probe>();
  struct row {
    const char* message;
    message_arg arg;
    send_mode mode;
    const char* logged;  // null: nothing logged
  };
  const row rows[] = {
      {"no_such", {}, send_mode::require_receiver, "send_message \"no_such\" has no receiver (sent to \"soldier\")"},
      {"no_such", {}, send_mode::dont_require_receiver, nullptr},
      {"take_float", message_arg(100), send_mode::require_receiver,
       "send_message \"take_float\": probe on \"soldier\" takes float but was sent int; send it float"},
      {"take_float", message_arg(), send_mode::require_receiver, "takes float but was sent no argument"},
      {"take_text", message_arg("hello"), send_mode::require_receiver, nullptr},
  };
  for (const row& r : rows) {
    // A new capture for each row keeps one row's errors out of the next row's count.
    log_capture log;
    world.send_message(o, r.message, r.arg, r.mode);
    if (r.logged)
      EXPECT_TRUE(log.contains(r.logged)) << r.message;
    else
      EXPECT_EQ(log.count(log_level::error), 0) << r.message;
  }
  EXPECT_EQ(p.last_float, 0) << "mismatched sends never reach the receiver";
}

// Neither object has a component, so the walk up through root and the broadcast down from leaf
// come back as empty as the plain send. The rows hold member function pointers so that one loop
// can check that each call is logged under its own name.
TEST_F(messages, a_missing_receiver_is_reported_under_the_call_that_sent_it) {
  game_object& root = world.create_object("root");
  game_object& leaf = world.create_object("leaf", &root.transform());
  struct row {
    bool (runtime::*send)(game_object&, vx::name, const message_arg&, send_mode);
    const char* logged;
  };
  const row rows[] = {
      {&runtime::send_message, "send_message \"no_such\" has no receiver (sent to \"leaf\")"},
      {&runtime::send_message_upwards, "send_message_upwards \"no_such\" has no receiver (sent to \"leaf\")"},
      {&runtime::broadcast_message, "broadcast_message \"no_such\" has no receiver (sent to \"leaf\")"},
  };
  for (const row& r : rows) {
    log_capture log;
    EXPECT_FALSE((world.*r.send)(leaf, "no_such", {}, send_mode::require_receiver));
    EXPECT_TRUE(log.contains(r.logged)) << r.logged;
  }
}

// In C++ a string literal converts to bool more readily than to a string class, so message_arg
// needs its own way to take text. Otherwise "1" would arrive as true.
TEST_F(messages, string_literal_argument_is_text_not_bool) {
  game_object& o = world.create_object("o");
  o.add_component<probe>();
  take_journal();
  world.send_message(o, "take_text", "1");
  EXPECT_THAT(take_journal(), ElementsAre("p.take_text:1"));
}

// The component is still there with its handler, but an inactive object counts as having no
// receiver, so the send returns false and is logged.
TEST_F(messages, inactive_objects_get_no_messages) {
  game_object& o = world.create_object("o");
  probe& p = o.add_component<probe>();
  o.set_active(false);
  log_capture log;
  EXPECT_FALSE(world.send_message(o, "ping"));
  EXPECT_EQ(p.hits, 0);
  EXPECT_TRUE(log.contains("has no receiver"));
}

// The walk ends neither at the first receiver nor at an object without one: leaf is hit, mid has
// nothing to call, and root is still reached.
TEST_F(messages, upwards_walks_the_parents) {
  game_object& root = world.create_object("root");
  probe& pr = root.add_component<probe>();
  game_object& mid = world.create_object("mid", &root.transform());
  game_object& leaf = world.create_object("leaf", &mid.transform());
  probe& pl = leaf.add_component<probe>();
  EXPECT_TRUE(world.send_message_upwards(leaf, "ping"));
  EXPECT_EQ(pr.hits, 1);
  EXPECT_EQ(pl.hits, 1);
}

// The component type inside a reference is checked when the message is sent, so a ref<other> is
// refused for a ref<probe> handler and partner keeps the value from the first send.
TEST_F(messages, component_arguments_are_type_checked) {
  game_object& a = world.create_object("a");
  other& receiver = a.add_component<other>();
  game_object& b = world.create_object("b");
  probe& p = b.add_component<probe>();
  world.send_message(a, "take_probe", ref<probe>(p));
  EXPECT_EQ(receiver.partner.get(), &p);
  log_capture log;
  world.send_message(a, "take_probe", ref<other>(receiver));
  EXPECT_TRUE(log.contains("another component type"));
  EXPECT_EQ(receiver.partner.get(), &p);
}

// The adder comes first, so the list grows before the walk reaches the old probe, which must still
// get its ping. The new probe is left out of that delivery.
TEST_F(messages, component_added_during_delivery_does_not_break_the_walk) {
  game_object& o = world.create_object("o");
  o.add_component<adder>();
  o.add_component<probe>();
  EXPECT_TRUE(world.send_message(o, "ping"));
  EXPECT_EQ(o.get_components<probe>().size(), 2u);
  EXPECT_EQ(o.get_components<probe>()[0]->hits, 1);
  EXPECT_EQ(o.get_components<probe>()[1]->hits, 0) << "joins at the next delivery";
  // This send adds a third probe, but the second now takes part and goes from 0 hits to 1.
  world.send_message(o, "ping");
  EXPECT_EQ(o.get_components<probe>()[1]->hits, 1);
}

// Outside a frame destruction is normally immediate, which here would free the components still to
// be visited. It is put off until the walk ends, so the probe logs its ping before on_disable and
// on_destroy.
TEST_F(messages, a_receiver_destroying_its_object_outside_a_frame_waits_for_the_delivery_to_finish) {
  game_object& o = world.create_object("vehicle");
  o.add_component<self_destructor>();
  o.add_component<probe>();  // still reached after the first receiver asked for destruction
  ref<game_object> handle(o);
  take_journal();
  EXPECT_TRUE(world.send_message(o, "ping"));
  EXPECT_THAT(take_journal(), ElementsAre("p.ping", "p.on_disable", "p.on_destroy"));
  EXPECT_FALSE(handle) << "gone once the send has returned";
}

// Receivers found by one send must not be reused blindly by the next: a is gone by the second. b
// counts 2, one for each send, and once b is removed too the same message has no receiver.
TEST_F(messages, repeated_sends_follow_components_being_removed) {
  game_object& o = world.create_object("o");
  probe& a = o.add_component<probe>();
  probe& b = o.add_component<probe>();
  world.send_message(o, "ping");
  world.destroy(a);  // outside a frame: at once
  world.send_message(o, "ping");
  EXPECT_EQ(b.hits, 2);
  world.destroy(b);
  log_capture log;
  EXPECT_FALSE(world.send_message(o, "ping"));
  EXPECT_TRUE(log.contains("send_message \"ping\" has no receiver (sent to \"o\")"));
}

}  // namespace
