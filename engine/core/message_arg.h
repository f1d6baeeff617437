// The one optional argument of a message sent by name: none, bool, int, float, string, vector,
// object handle or component handle.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/math/vec.h"

namespace vx {

class game_object;
class component;

enum class arg_kind : uint8_t { none, boolean, integer, real, text, vector, object, component };

/// Human-readable name of an argument kind, for error lines.
const char* arg_kind_name(arg_kind kind);

/// A tagged value; constructors pick the kind from the C++ type so a string literal never becomes a bool.
class message_arg {
 public:
  message_arg() = default;
  message_arg(bool v) : kind_(arg_kind::boolean) { b_ = v; }
  message_arg(int v) : kind_(arg_kind::integer) { i_ = v; }
  message_arg(float v) : kind_(arg_kind::real) { f_ = v; }
  message_arg(double v) : kind_(arg_kind::real) { f_ = static_cast<float>(v); }
  message_arg(const char* v) : kind_(arg_kind::text), s_(std::make_shared<const std::string>(v)) {}
  message_arg(std::string v) : kind_(arg_kind::text), s_(std::make_shared<const std::string>(std::move(v))) {}
  message_arg(std::string_view v) : kind_(arg_kind::text), s_(std::make_shared<const std::string>(v)) {}
  message_arg(vec3 v) : kind_(arg_kind::vector) { v_ = v; }
  message_arg(const ref<game_object>& v) : kind_(arg_kind::object) { h_ = v.id(); }
  message_arg(game_object& v);
  template <class T>
  requires(!std::is_same_v<T, game_object>) && std::is_base_of_v<component, T> message_arg(const ref<T>& v)
      : kind_(arg_kind::component) {
    h_ = v.id();
  }

  arg_kind kind() const { return kind_; }
  bool as_bool() const { return b_; }
  int as_int() const { return i_; }
  float as_float() const { return f_; }
  const std::string& as_string() const { return s_ ? *s_ : empty_text(); }
  vec3 as_vector() const { return v_; }
  ref<game_object> as_object() const { return ref<game_object>::unchecked_from_id(h_); }
  handle_id as_handle() const { return h_; }

 private:
  arg_kind kind_ = arg_kind::none;
  bool b_ = false;
  int i_ = 0;
  float f_ = 0;
  vec3 v_;
  handle_id h_;
  // Text is rare in messages; keeping it out of line keeps numeric sends cheap to build.
  std::shared_ptr<const std::string> s_;
  static const std::string& empty_text();
};

}  // namespace vx
