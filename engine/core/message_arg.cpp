/*
 * Supplies the pieces of message_arg that need the full game_object type, along with its text
 * fallback and kind names.
 */
#include "engine/core/message_arg.h"

#include "engine/core/game_object.h"

namespace vx {

// Only the id is stored, so the argument does not keep the object alive.
message_arg::message_arg(game_object& v) : kind_(arg_kind::object) { h_ = v.id(); }

// as_string returns a reference, so its fallback must outlive the call.
const std::string& message_arg::empty_text() {
  static const std::string empty;
  return empty;
}

const char* arg_kind_name(arg_kind kind) {
  switch (kind) {
    case arg_kind::none: return "no argument";
    case arg_kind::boolean: return "bool";
    case arg_kind::integer: return "int";
    case arg_kind::real: return "float";
    case arg_kind::text: return "string";
    case arg_kind::vector: return "vector3";
    case arg_kind::object: return "scene object";
    case arg_kind::component: return "component";
  }
  return "?";
}

}  // namespace vx
