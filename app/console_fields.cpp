// Console commands that read and write the scene's objects: reflected fields as JSON, tags and messages.
#include <limits>
#include <string>

#include "app/console_commands.h"
#include "engine/content/dump.h"
#include "engine/content/field_write.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace app::console_detail {
namespace {

using json = nlohmann::json;

// "PATH[:component[.field]]" taken apart and found in the scene.
struct field_address {
  // Set on every return from `address`; the two below stay null as far as the text leaves them
  // out, and a field never comes without its component.
  vx::game_object* object = nullptr;
  vx::component* component = nullptr;
  const vx::field_desc* field = nullptr;
};

std::string field_names(const vx::component_type& type) {
  std::string out;
  for (const vx::field_desc& f : type.fields) out += (out.empty() ? "" : ", ") + f.name;
  return out.empty() ? "none" : out;
}

// Looks up each part in turn and throws at the first that is not found. For
// `/player:MouseLook.sensitivityX` the colon is at 7 and the dot at 9 in the rest, which gives
// object `/player`, type `MouseLook` and field `sensitivityX`.
field_address address(vx::runtime& world, std::string_view text) {
  field_address out;
  const size_t colon = text.find(':');
  out.object = &object_at(world, text.substr(0, colon));
  if (colon == std::string_view::npos) return out;
  const std::string_view rest = text.substr(colon + 1);
  // The dot is sought after the colon, so a dot in an object's name does not split it; a colon in
  // one would end the path there.
  const size_t dot = rest.find('.');
  const std::string type_name(rest.substr(0, dot));
  if (type_name.empty()) throw command_error("'" + std::string(text) + "' names no component after ':'");
  const vx::component_type* type = vx::find_component_type(type_name);
  if (!type) throw command_error("no component type '" + type_name + "'");
  out.component = out.object->get_component(*type);
  if (!out.component) throw command_error("'" + path_of(*out.object) + "' has no " + type_name + " component");
  if (dot == std::string_view::npos) return out;
  const std::string field_name(rest.substr(dot + 1));
  out.field = type->find_field(field_name);
  if (!out.field)
    throw command_error(type_name + " has no field '" + field_name + "' (its fields: " + field_names(*type) + ")");
  return out;
}

// A message's argument from its JSON form: 3 is an int, 3.0 and 3e0 floats.
vx::message_arg message_argument(std::string_view text) {
  // With exceptions off, bad text gives a discarded value, so the error can quote the argument
  // instead of surfacing as an internal one.
  const json value = json::parse(text, nullptr, false);
  if (value.is_discarded()) throw command_error("the argument '" + std::string(text) + "' is not one JSON value");
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) {
    // The parser stores whole numbers without a minus as unsigned, and these are compared as such:
    // 18446744073709551615 read as int64_t would turn into -1 and pass the range test.
    const bool fits = value.is_number_unsigned() ? value.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())
                                                 : value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                                       value.get<int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) throw command_error("the argument " + std::string(text) + " is beyond the int range");
    return static_cast<int>(value.get<int64_t>());
  }
  if (value.is_number_float()) return value.get<double>();
  throw command_error("the argument must be a number, true, false or a string, not " + std::string(text));
}

}  // namespace

void get(command_call& c) {
  const field_address at = address(c.world(), c.arg(0));
  // The deepest part the address names decides what is dumped, so the field is tested first; when
  // it is set, the component is set too.
  std::string text = at.field       ? vx::dump_field(*at.component, *at.field)
                     : at.component ? vx::dump_component(*at.component)
                                    : vx::dump_object(*at.object);
  c.answer["path"] = path_of(*at.object);
  c.answer["value"] = json::parse(text);
}

void set(command_call& c) {
  const field_address at = address(c.world(), c.arg(0));
  if (!at.field) throw command_error("set needs PATH:component.field, not '" + c.arg(0) + "'");
  try {
    // The value is the line's raw text, not `arg(1)`, whose quotes are gone: `"two words"` has to
    // arrive with them to read as a JSON string.
    vx::write_field(*at.component, *at.field, c.text_from(1));
  } catch (const vx::field_write_error& e) {
    // The error starts with the field's name, so the address reads whole: "/player:MouseLook.sensitivityX: ...".
    throw command_error(path_of(*at.object) + ":" + at.component->type().name + "." + e.what());
  }
  c.answer["path"] = path_of(*at.object);
  // Dumped again after the write, so the answer shows what the field now holds rather than what
  // was typed.
  c.answer["value"] = json::parse(vx::dump_field(*at.component, *at.field));
}

void find(command_call& c) {
  json paths = json::array();
  for (vx::game_object* o : c.world().find_all_with_tag(vx::name(c.arg(0)))) paths.push_back(path_of(*o));
  c.answer["objects"] = std::move(paths);
}

void send(command_call& c) {
  vx::game_object& target = object_at(c.world(), c.arg(0));
  const vx::name message(c.arg(1));
  const vx::message_arg arg = c.arg_count() > 2 ? message_argument(c.text_from(2)) : vx::message_arg();
  if (const vx::game_object* off = switched_off(target))
    throw command_error("'" + path_of(target) + "' is inactive ('" + path_of(*off) +
                        "' is switched off), and inactive objects get no messages");
  // Checked before sending, so a wrong argument is this line's error rather than a log line of the game's.
  for (const auto& component : target.components()) {
    // Components without the message are passed over, and one that declares no parameter accepts
    // whatever is given; otherwise the kinds must be equal. The loop ends before anything is sent,
    // so a mismatch on a later component cannot leave earlier ones already called.
    const vx::message_desc* m = component->type().find_message(message.id());
    if (m && m->param != vx::arg_kind::none && m->param != arg.kind())
      throw command_error(c.arg(1) + " on " + component->type().name + " takes " + vx::arg_kind_name(m->param) +
                          ", not " + vx::arg_kind_name(arg.kind()));
  }
  c.answer["received"] = c.world().send_message(target, message, arg, vx::send_mode::dont_require_receiver);
}

}  // namespace app::console_detail
