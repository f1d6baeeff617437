/*
 * Turns the five parallel lists of a UI event into calls, along two paths that share
 * lineup_problem and resolve_operation and so apply the same rules. On live objects, resolve
 * builds the calls that can be made and reports the rest; invoke then makes them, while problems
 * keeps only the reports. On content being loaded, check_bound_calls reads the same lists as file
 * values and fails the load at a faulty entry.
 */
#include "engine/ui/ui_event.h"

#include <charconv>
#include <optional>

#include "engine/content/content_check.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/detail/object_path.h"

namespace vx {
namespace {

/// One call ready to be made.
struct resolved_call {
  // Held as a ref because an earlier call of the same event may destroy the receiver; invoke looks
  // it up again just before calling.
  ref<component> receiver;
  const message_desc* operation;
  message_arg arg;
  std::string label;
};

/// Why a call cannot be made: the list it is the fault of ("operations", "arg_kinds" or "args") and what
/// is wrong. An empty reason means the call can be made.
struct call_problem {
  // check_bound_calls builds a field name from this, such as "on_click" + "_" + "args" + "[2]", so
  // it has to match the ending of a content list's name.
  const char* list = "";
  std::string reason;
};

template <class T>
std::optional<T> parse_number(std::string_view text) {
  T value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "12px" stops early and fails, as does "1.5" read as an int.
  // Empty text, a leading space or plus sign, and values out of range for T fail too.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

/// The argument of a binding, or the problem with it.
std::optional<message_arg> parse_arg(std::string_view kind, const std::string& text, const message_arg& event_value,
                                     call_problem& problem) {
  // An empty kind counts as "none", and the text is then ignored.
  if (kind.empty() || kind == "none") return message_arg{};
  if (kind == "string") return message_arg{text};
  if (kind == "value") {
    // The event's value is passed on with its own kind, and the binding's text is not read. An
    // event without a value, such as a button click, cannot use this kind.
    if (event_value.kind() != arg_kind::none) return event_value;
    problem = {"arg_kinds", "argument kind \"value\" but this event carries no value"};
    return std::nullopt;
  }
  // Text that does not parse falls out of these branches to the shared "args" problem at the end,
  // whereas an unknown kind returns early and blames "arg_kinds".
  if (kind == "bool") {
    if (text == "true" || text == "1") return message_arg{true};
    if (text == "false" || text == "0") return message_arg{false};
  } else if (kind == "int") {
    if (auto v = parse_number<int>(text)) return message_arg{*v};
  } else if (kind == "float") {
    if (auto v = parse_number<float>(text)) return message_arg{*v};
  } else {
    problem = {"arg_kinds",
               "unknown argument kind \"" + std::string(kind) + "\" (use none, bool, int, float, string or value)"};
    return std::nullopt;
  }
  problem = {"args", "argument \"" + text + "\" is not a valid " + std::string(kind)};
  return std::nullopt;
}

/// The operation a call reaches on a receiver of type `receiver` and the argument it passes, or the problem.
const message_desc* resolve_operation(const component_type& receiver, const std::string& operation,
                                      std::string_view kind, const std::string& text, const message_arg& event_value,
                                      message_arg& arg, call_problem& problem) {
  const message_desc* found = receiver.find_message(intern(operation));
  if (!found) {
    problem = {"operations", receiver.name + " has no operation \"" + operation + "\""};
    return nullptr;
  }
  std::optional<message_arg> parsed = parse_arg(kind, text, event_value, problem);
  if (!parsed) return nullptr;
  // An operation without a parameter accepts a binding of any kind. Otherwise the kinds must be
  // equal, with no conversion: an operation taking a float rejects kind "int" with text "1",
  // though kind "float" with the same text works.
  if (found->param != arg_kind::none && found->param != parsed->kind()) {
    problem = {"arg_kinds", operation + " takes " + arg_kind_name(found->param) + " but the binding gives " +
                                arg_kind_name(parsed->kind())};
    return nullptr;
  }
  arg = std::move(*parsed);
  return found;
}

/// Why the five lists cannot be read as calls, or empty.
std::string lineup_problem(size_t n, size_t components, size_t operations, size_t arg_kinds, size_t args) {
  // Each argument list is tested on its own and may be empty or have one entry per target: with 2
  // targets, sizes 0 and 2 fit and 1 does not.
  auto optional_fits = [n](size_t size) { return size == 0 || size == n; };
  if (components == n && operations == n && optional_fits(arg_kinds) && optional_fits(args)) return {};
  return "bindings do not line up: " + std::to_string(n) + " targets, " + std::to_string(components) + " components, " +
         std::to_string(operations) + " operations, " + std::to_string(arg_kinds) + " arg kinds, " +
         std::to_string(args) + " args (one entry per call; the arg lists may be left out together)";
}

/// The entries of a list field as read from the file; empty when the file leaves it out.
const field_value::list& entries(const content_check_context& c, const std::string& field) {
  // Static because a reference to it is returned and must outlive this call.
  static const field_value::list none;
  const field_value* v = c.value(field);
  return v ? std::get<field_value::list>(v->data) : none;
}

std::string text_at(const field_value::list& list, size_t i) {
  // An index past the end reads as empty text, which is how calls without an args list get their
  // argument text.
  return i < list.size() ? std::get<std::string>(list[i].data) : std::string();
}

// Resolves every call against the live objects; what cannot be made is told to `report` and left out.
template <class Report>
std::vector<resolved_call> resolve(const bound_calls& b, const component& owner, std::string_view event_name,
                                   const message_arg& event_value, Report&& report) {
  const std::string where = ui_detail::describe(owner) + ": " + std::string(event_name);
  const size_t n = b.targets.size();
  std::vector<resolved_call> ready;
  if (std::string lineup =
          lineup_problem(n, b.components.size(), b.operations.size(), b.arg_kinds.size(), b.args.size());
      !lineup.empty()) {
    // Returning here is what makes the indexing in the loop below valid, since components and
    // operations then have exactly n entries.
    report(where + " " + lineup + "; nothing was called", "give every call one entry in each list");
    return ready;
  }
  for (size_t i = 0; i < n; ++i) {
    std::string label = where + " call " + std::to_string(i) + " (" + b.components[i] + "." + b.operations[i] + ")";
    // Captures label by reference, so failures found after the target is known also name its path.
    auto fail = [&](const std::string& why, const char* fix) { report(label + ": " + why, fix); };
    game_object* target = b.targets[i].get();
    if (!target) {
      fail("the target object is missing", "bind a target that outlives the button");
      continue;
    }
    label += " on \"" + ui_detail::object_path(*target) + "\"";
    const component_type* type = find_component_type(b.components[i]);
    if (!type) {
      fail("no component type is named \"" + b.components[i] + "\"", "name a registered component type");
      continue;
    }
    component* receiver = target->get_component(*type);
    if (!receiver) {
      fail("the target has no " + b.components[i], "bind the object that carries it");
      continue;
    }
    message_arg arg;
    call_problem problem;
    // The operation is looked up on the type of the component that was found, and an argument list
    // left out stands for "none" with empty text.
    const message_desc* operation =
        resolve_operation(receiver->type(), b.operations[i], b.arg_kinds.empty() ? "none" : b.arg_kinds[i],
                          b.args.empty() ? std::string() : b.args[i], event_value, arg, problem);
    if (!operation) {
      fail(problem.reason, "bind an operation the component registers, with the argument it takes");
      continue;
    }
    ready.push_back({ref<component>(receiver), operation, std::move(arg), std::move(label)});
  }
  return ready;
}

}  // namespace

void bound_calls::add(ref<game_object> target, std::string component_type, std::string operation, std::string arg_kind,
                      std::string arg) const {
  // Must come before the push to targets, whose size is still the number of earlier calls. With 3
  // calls and no argument lists, both grow to 3 entries here and the pushes below make every list
  // 4 long; resizing later would leave the argument lists one entry too long.
  arg_kinds.resize(targets.size(), "none");
  args.resize(targets.size());
  targets.push_back(target);
  components.push_back(std::move(component_type));
  operations.push_back(std::move(operation));
  arg_kinds.push_back(std::move(arg_kind));
  args.push_back(std::move(arg));
}

void bound_calls::invoke(const component& owner, std::string_view event_name, const message_arg& event_value) const {
  // Every call is resolved before the first is made. The loop then uses only this local vector, so
  // a called operation may change the lists or destroy the owner without disturbing it; arguments
  // also stay as they were when the event fired.
  std::vector<resolved_call> ready =
      resolve(*this, owner, event_name, event_value,
              [](const std::string& what, const char* fix) { report_misuse(what, fix); });
  for (const resolved_call& call : ready) {
    component* receiver = call.receiver.get();
    if (!receiver) {
      log_error(call.label + ": the receiver was destroyed by an earlier call");
      continue;
    }
    // An operation that throws a std::exception is logged and the remaining calls still run;
    // anything else thrown ends the loop and reaches the caller.
    try {
      call.operation->call(*receiver, call.arg, call.operation->id);
    } catch (const std::exception& e) {
      log_error(call.label + " failed: " + e.what());
    }
  }
}

std::vector<std::string> bound_calls::problems(const component& owner, std::string_view event_name,
                                               const message_arg& event_value) const {
  std::vector<std::string> found;
  // Since no call is made, this cannot show a receiver destroyed by an earlier call or an
  // operation that throws.
  resolve(*this, owner, event_name, event_value, [&](const std::string& what, const char*) { found.push_back(what); });
  return found;
}

void check_bound_calls(const content_check_context& c, std::string_view event_name, const message_arg& event_sample) {
  const std::string event(event_name);
  const field_value::list& targets = entries(c, event + "_targets");
  const field_value::list& components = entries(c, event + "_components");
  const field_value::list& operations = entries(c, event + "_operations");
  const field_value::list& arg_kinds = entries(c, event + "_arg_kinds");
  const field_value::list& args = entries(c, event + "_args");
  const size_t n = targets.size();
  // Relies on c.fail not returning, here and below: the code after a failed check dereferences
  // named and receiver.
  if (std::string lineup = lineup_problem(n, components.size(), operations.size(), arg_kinds.size(), args.size());
      !lineup.empty())
    c.fail(event + "_targets", lineup);

  for (size_t i = 0; i < n; ++i) {
    const std::string index = "[" + std::to_string(i) + "]";
    const std::string type_name = text_at(components, i), operation = text_at(operations, i);
    const tree_ref& target = std::get<tree_ref>(targets[i].data);
    std::string call = "call " + std::to_string(i) + " (" + type_name + "." + operation + ")";
    // A negative object index means the file gives no target, so there is no path to add.
    if (target.object >= 0) call += " on \"" + c.path_of(target) + "\"";
    const component_type* named = find_component_type(type_name);
    if (!named) c.fail(event + "_components" + index, call + ": no component type is named \"" + type_name + "\"");
    // A prefab may leave the target for the file that places it to wire; until then the call is held to
    // the operations of the type it names.
    const component_type* receiver = named;
    if (target.object < 0) {
      if (c.is_scene())
        c.fail(event + "_targets" + index, call + ": the target object is missing; name it with \"@path\"");
    } else {
      // With a target given, the operation is checked on the component found there, as in resolve.
      receiver = c.find_component(target, *named);
      if (!receiver) c.fail(event + "_components" + index, call + ": the target has no " + type_name);
    }
    message_arg arg;
    call_problem problem;
    // The parsed argument is thrown away; only the problem matters, and its list name selects the
    // field to blame. For event_sample only the kind matters.
    if (!resolve_operation(*receiver, operation, arg_kinds.empty() ? "none" : text_at(arg_kinds, i), text_at(args, i),
                           event_sample, arg, problem))
      c.fail(event + "_" + problem.list + index, call + ": " + problem.reason);
  }
}

}  // namespace vx
