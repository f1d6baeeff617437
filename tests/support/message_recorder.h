// One stand-in for every partner a test listens on: a component that records the messages it registered,
// with their argument, the frame and where its object stood, in its own log and in one journal shared by
// all recorders (for tests that check the order across receivers).
//
// A test declares a recorder type per set of names, typed like the real receiver where the type matters:
//   class voice_recorder : public test_support::message_recorder { VX_COMPONENT(voice_recorder) };
//   void voice_recorder::describe(vx::type_builder<voice_recorder>& t) {
//     listen(t, {{msg::play_golden_shot}, {msg::damage_is, vx::arg_kind::real}});
//   }
//   VX_REGISTER_COMPONENT(voice_recorder)
#pragma once
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/math/vec.h"

namespace test_support {

/// One message a recorder received.
struct heard {
  vx::name message;
  vx::message_arg arg;
  /// The frame it arrived in.
  uint64_t frame = 0;
  /// The receiving object's name, and where it stood when the message arrived.
  std::string receiver;
  vx::vec3 position;
  /// The recorder type that heard it.
  const vx::component_type* recorder = nullptr;
};

/// A name a recorder registers and the argument its real receiver takes; `none` takes any argument.
struct listens_for {
  vx::name message;
  vx::arg_kind param = vx::arg_kind::none;
};

/// Everything every recorder received, in arrival order, until cleared.
inline std::vector<heard>& journal() {
  static std::vector<heard> all;
  return all;
}

/// "name", or "name(argument)" when one came: "do_not_move(2)", "show(true)", "set_final_gb(soldier)".
inline std::string line(const heard& h) {
  const vx::message_arg& a = h.arg;
  std::string value;
  char number[64];
  switch (a.kind()) {
    case vx::arg_kind::none: return h.message.str();
    case vx::arg_kind::boolean: value = a.as_bool() ? "true" : "false"; break;
    case vx::arg_kind::integer: value = std::to_string(a.as_int()); break;
    case vx::arg_kind::real:
      std::snprintf(number, sizeof number, "%g", static_cast<double>(a.as_float()));
      value = number;
      break;
    case vx::arg_kind::text: value = a.as_string(); break;
    case vx::arg_kind::vector: {
      const vx::vec3 v = a.as_vector();
      std::snprintf(number, sizeof number, "%g, %g, %g", static_cast<double>(v.x), static_cast<double>(v.y),
                    static_cast<double>(v.z));
      value = number;
      break;
    }
    case vx::arg_kind::object: {
      const vx::game_object* o = a.as_object().get();
      value = o ? o->name() : "none";
      break;
    }
    case vx::arg_kind::component: value = "a component"; break;
  }
  return h.message.str() + "(" + value + ")";
}

class message_recorder : public vx::behaviour {
 public:
  /// What this recorder received, in arrival order.
  std::vector<heard> log;

  bool received(vx::name m) const { return count(m) > 0; }
  int count(vx::name m) const {
    int n = 0;
    for (const heard& h : log) n += h.message == m;
    return n;
  }
  /// The argument of the last arrival of `m`; an empty argument when none came.
  vx::message_arg last_arg(vx::name m) const {
    for (auto it = log.rbegin(); it != log.rend(); ++it)
      if (it->message == m) return it->arg;
    return {};
  }
  /// The numbers (int or float) that came with `m`, in order.
  std::vector<float> numbers(vx::name m) const {
    std::vector<float> out;
    for (const heard& h : log)
      if (h.message == m)
        out.push_back(h.arg.kind() == vx::arg_kind::integer ? static_cast<float>(h.arg.as_int()) : h.arg.as_float());
    return out;
  }
  /// One line per arrival (see `line`).
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (const heard& h : log) out.push_back(line(h));
    return out;
  }
  void clear() { log.clear(); }

 protected:
  /// Registers the names a recorder type listens for; called from its describe.
  template <class T>
  static void listen(vx::type_builder<T>& type, std::initializer_list<listens_for> messages) {
    for (const listens_for& m : messages) type.message(m.message.str(), m.param, &record);
  }

 private:
  static void record(vx::component& receiver, const vx::message_arg& arg, uint32_t name_id) {
    auto& self = static_cast<message_recorder&>(receiver);
    heard h{vx::name::from_id(name_id),  arg,         self.world().frame_count(), self.object().name(),
            self.transform().position(), &self.type()};
    self.log.push_back(h);
    journal().push_back(std::move(h));
  }
};

}  // namespace test_support
