#include "engine/ui/ui_event.h"

#include <charconv>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/detail/object_path.h"

namespace vx {
namespace {

/// One call ready to be made.
struct resolved_call {
  ref<component> receiver;
  const message_desc* operation;
  message_arg arg;
  std::string label;
};

template <class T>
std::optional<T> parse_number(std::string_view text) {
  T value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

/// The argument of a binding, or an error text.
std::optional<message_arg> parse_arg(std::string_view kind, const std::string& text, const message_arg& event_value,
                                     std::string& error) {
  if (kind.empty() || kind == "none") return message_arg{};
  if (kind == "string") return message_arg{text};
  if (kind == "value") {
    if (event_value.kind() == arg_kind::none) error = "argument kind \"value\" but this event carries no value";
    return error.empty() ? std::optional<message_arg>(event_value) : std::nullopt;
  }
  if (kind == "bool") {
    if (text == "true" || text == "1") return message_arg{true};
    if (text == "false" || text == "0") return message_arg{false};
  } else if (kind == "int") {
    if (auto v = parse_number<int>(text)) return message_arg{*v};
  } else if (kind == "float") {
    if (auto v = parse_number<float>(text)) return message_arg{*v};
  } else {
    error = "unknown argument kind \"" + std::string(kind) + "\" (use none, bool, int, float, string or value)";
    return std::nullopt;
  }
  error = "argument \"" + text + "\" is not a valid " + std::string(kind);
  return std::nullopt;
}

}  // namespace

void bound_calls::add(ref<game_object> target, std::string component_type, std::string operation,
                      std::string arg_kind, std::string arg) const {
  arg_kinds.resize(targets.size(), "none");
  args.resize(targets.size());
  targets.push_back(target);
  components.push_back(std::move(component_type));
  operations.push_back(std::move(operation));
  arg_kinds.push_back(std::move(arg_kind));
  args.push_back(std::move(arg));
}

void bound_calls::invoke(const component& owner, std::string_view event_name, const message_arg& event_value) const {
  const std::string where = ui_detail::describe(owner) + ": " + std::string(event_name);
  const size_t n = targets.size();
  auto optional_fits = [n](size_t size) { return size == 0 || size == n; };
  if (components.size() != n || operations.size() != n || !optional_fits(arg_kinds.size()) ||
      !optional_fits(args.size())) {
    log_error(where + " bindings do not line up: " + std::to_string(n) + " targets, " +
              std::to_string(components.size()) + " components, " + std::to_string(operations.size()) +
              " operations, " + std::to_string(arg_kinds.size()) + " arg kinds, " + std::to_string(args.size()) +
              " args (one entry per call; the arg lists may be left out together); nothing was called");
    return;
  }

  std::vector<resolved_call> ready;
  for (size_t i = 0; i < n; ++i) {
    std::string label = where + " call " + std::to_string(i) + " (" + components[i] + "." + operations[i] + ")";
    auto fail = [&](const std::string& why) { log_error(label + ": " + why); };
    game_object* target = targets[i].get();
    if (!target) {
      fail("the target object is missing");
      continue;
    }
    label += " on \"" + ui_detail::object_path(*target) + "\"";
    const component_type* type = find_component_type(components[i]);
    if (!type) {
      fail("no component type is named \"" + components[i] + "\"");
      continue;
    }
    component* receiver = target->get_component(*type);
    if (!receiver) {
      fail("the target has no " + components[i]);
      continue;
    }
    const message_desc* operation = receiver->type().find_message(intern(operations[i]));
    if (!operation) {
      fail(receiver->type().name + " has no operation \"" + operations[i] + "\"");
      continue;
    }
    std::string error;
    std::optional<message_arg> arg = parse_arg(arg_kinds.empty() ? "none" : arg_kinds[i],
                                               args.empty() ? std::string() : args[i], event_value, error);
    if (!arg) {
      fail(error);
      continue;
    }
    if (operation->param != arg_kind::none && operation->param != arg->kind()) {
      fail(operations[i] + " takes " + arg_kind_name(operation->param) + " but the binding gives " +
           arg_kind_name(arg->kind()));
      continue;
    }
    ready.push_back({ref<component>(receiver), operation, std::move(*arg), std::move(label)});
  }

  for (const resolved_call& call : ready) {
    component* receiver = call.receiver.get();
    if (!receiver) {
      log_error(call.label + ": the receiver was destroyed by an earlier call");
      continue;
    }
    try {
      call.operation->call(*receiver, call.arg, call.operation->id);
    } catch (const std::exception& e) {
      log_error(call.label + " failed: " + e.what());
    }
  }
}

}  // namespace vx
