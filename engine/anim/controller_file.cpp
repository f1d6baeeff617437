// Reading controller files and checking that every transition names real states and parameters.
#include <string>

#include "engine/anim/anim_assets.h"
#include "engine/anim/detail/json_reader.h"
#include "engine/content/asset_db.h"
#include "engine/content/detail/json_text.h"

namespace vx {
namespace {

using anim_detail::json_object;
using json = nlohmann::json;

// Stands for every state in a transition's "from". read_state refuses it as a state name, so the
// word can't mean two things.
constexpr const char* any_state_word = "any_state";

// "states[1] (walk)": the index finds the entry, the name makes it recognisable.
std::string entry_label(const char* list, size_t index, const json& entry) {
  std::string label = std::string(list) + "[" + std::to_string(index) + "]";
  if (entry.is_object())
    if (auto it = entry.find("name"); it != entry.end() && it->is_string())
      label += " (" + it->get<std::string>() + ")";
  return label;
}

// The label is made before the entry has been checked, so a side that is absent or not a string
// shows as "?": an entry at index 2 with only "from": "idle" becomes "transitions[2] (idle -> ?)".
std::string transition_label(size_t index, const json& entry) {
  auto side = [&](const char* key) -> std::string {
    if (!entry.is_object()) return "?";
    auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : "?";
  };
  return "transitions[" + std::to_string(index) + "] (" + side("from") + " -> " + side("to") + ")";
}

// Fills one controller from parsed JSON in a single pass. Names are turned into indices as they
// are met, so an entry can refer only to what has already been read, and the first bad entry ends
// the reading with a content error.
class controller_reader {
 public:
  controller_reader(const std::string& file, animator_controller& out) : file_(file), out_(out) {}

  // The order of the sections here is fixed, whatever their order in the file: states look up
  // their speed parameter, and transitions look up both states and parameters.
  void read(const json& root) {
    json_object top(root, file_, "");
    top.allow_only({"parameters", "states", "default_state", "transitions"});
    const json& parameters = top.array("parameters");
    for (size_t i = 0; i < parameters.size(); ++i)
      read_parameter(json_object(parameters[i], file_, entry_label("parameters", i, parameters[i])));
    const json& states = top.array("states");
    if (states.empty()) top.fail("a controller needs at least one state in \"states\"");
    for (size_t i = 0; i < states.size(); ++i)
      read_state(json_object(states[i], file_, entry_label("states", i, states[i])));
    // Read after the states so that it can name any of them. Without the key the index stays 0,
    // the first state in the file.
    if (top.find("default_state"))
      out_.default_state = state_index(top, "default_state", top.required_text("default_state"));
    const json& transitions = top.array("transitions");
    for (size_t i = 0; i < transitions.size(); ++i)
      read_transition(json_object(transitions[i], file_, transition_label(i, transitions[i])));
    // Comes last because the tables hold indices into the finished lists, and because it replaces
    // empty clip names with the state's name.
    out_.build_index();
  }

 private:
  void read_parameter(const json_object& o) {
    o.allow_only({"name", "type", "default"});
    animator_parameter p;
    const std::string name_text = o.required_text("name");
    // Names must be unique, since conditions and speed parameters refer to them by name and a
    // look-up returns a single index.
    if (find_parameter(name_text) >= 0) o.fail("a second parameter named \"" + name_text + "\"");
    p.name = vx::name(name_text);
    const std::string type = o.required_text("type");
    if (type == "bool" || type == "trigger") {
      p.type = type == "bool" ? parameter_type::boolean : parameter_type::trigger;
      // Booleans and triggers share the integer field as 0 or 1, which is where the state machine
      // tests and resets them.
      p.initial.integer = o.flag("default", false);
    } else if (type == "float") {
      p.type = parameter_type::real;
      p.initial.real = o.number("default", 0);
    } else if (type == "int") {
      p.type = parameter_type::integer;
      p.initial.integer = o.whole("default", 0);
    } else {
      o.fail("\"type\": unknown parameter type \"" + type + "\" (bool, float, int, trigger)");
    }
    out_.parameters.push_back(p);
  }

  void read_state(const json_object& o) {
    o.allow_only({"name", "tag", "length", "loop", "speed", "speed_parameter", "clip"});
    animator_state s;
    const std::string name_text = o.required_text("name");
    // Without this check a transition from a state of that name would be read as leaving every
    // state.
    if (name_text == any_state_word) o.fail("\"any_state\" is reserved for transitions that leave every state");
    if (out_.find_state(vx::name(name_text)) >= 0) o.fail("a second state named \"" + name_text + "\"");
    s.name = vx::name(name_text);
    s.tag = vx::name(o.text("tag", ""));
    s.length = o.number("length", 1);
    // The state machine divides the time in a state by its length to get normalized time, so zero
    // must not get through.
    if (s.length <= 0) o.fail("\"length\" must be above 0 seconds");
    s.loop = o.flag("loop", false);
    s.speed = o.number("speed", 1);
    // Only the fixed factor is checked here; the value of a speed parameter is multiplied in while
    // the machine runs.
    if (s.speed < 0) o.fail("\"speed\" may not be negative");
    if (o.find("speed_parameter")) {
      s.speed_parameter = parameter_index(o, "speed_parameter", o.required_text("speed_parameter"));
      // The stepping multiplies by the parameter's real field, which for the other types is not
      // the one that holds the value.
      if (out_.parameters[s.speed_parameter].type != parameter_type::real)
        o.fail("\"speed_parameter\": the parameter must be a float");
    }
    // Left empty when absent; build_index then uses the state's name.
    s.clip = o.text("clip", "");
    out_.states.push_back(s);
  }

  // Both ends must name states already read, except that "from" may be the any-state word.
  void read_transition(const json_object& o) {
    o.allow_only({"from", "to", "conditions", "has_exit_time", "exit_time", "duration", "can_transition_to_self"});
    animator_transition t;
    const std::string from = o.required_text("from");
    t.from = from == any_state_word ? animator_controller::any_state : state_index(o, "from", from);
    t.to = state_index(o, "to", o.required_text("to"));
    // Giving "exit_time" is enough to switch the wait on, and an explicit "has_exit_time"
    // overrides that. So "exit_time": 0.9 alone waits for 0.9, "has_exit_time": true alone waits
    // for 1, and neither means no wait.
    t.has_exit_time = o.flag("has_exit_time", o.find("exit_time") != nullptr);
    t.exit_time = o.number("exit_time", 1);
    if (t.exit_time < 0) o.fail("\"exit_time\" may not be negative");
    t.duration = o.number("duration", 0);
    if (t.duration < 0) o.fail("\"duration\" (seconds) may not be negative");
    // Rejects the key even when its value is false, because the flag has no meaning for a
    // transition with a fixed source.
    if (o.find("can_transition_to_self") && t.from != animator_controller::any_state)
      o.fail("\"can_transition_to_self\" applies to any_state transitions only");
    t.can_transition_to_self = o.flag("can_transition_to_self", false);
    const json& conditions = o.array("conditions");
    for (size_t i = 0; i < conditions.size(); ++i)
      t.conditions.push_back(
          read_condition(json_object(conditions[i], file_, o.where() + " conditions[" + std::to_string(i) + "]")));
    if (t.conditions.empty() && !t.has_exit_time)
      o.fail("a transition without conditions needs an exit time, or it could never be taken");
    out_.transitions.push_back(std::move(t));
  }

  // The parameter is resolved first, because its type decides which modes fit, which mode is the
  // default and how the threshold is read.
  animator_condition read_condition(const json_object& o) {
    o.allow_only({"parameter", "mode", "threshold"});
    animator_condition c;
    c.parameter = parameter_index(o, "parameter", o.required_text("parameter"));
    const parameter_type type = out_.parameters[c.parameter].type;
    // A boolean is tested for true and a trigger for being set when no mode is given. Numbers have
    // no natural default, so the empty word makes parse_mode report the mode as missing.
    const char* fallback = type == parameter_type::boolean ? "true" : type == parameter_type::trigger ? "trigger" : "";
    const std::string mode = o.text("mode", fallback);
    c.mode = parse_mode(o, type, mode);
    if (c.mode == condition_mode::greater || c.mode == condition_mode::less || c.mode == condition_mode::equals ||
        c.mode == condition_mode::not_equals) {
      if (!o.find("threshold")) o.fail("mode \"" + mode + "\" needs a \"threshold\"");
      // The threshold goes into the field that matches the parameter's type, the same one the
      // state machine compares. For an integer parameter a threshold of 1.5 is therefore an error
      // and is not rounded.
      if (type == parameter_type::integer)
        c.threshold.integer = o.whole("threshold", 0);
      else
        c.threshold.real = o.number("threshold", 0);
    }
    return c;
  }

  // Finds the mode for a word among those the parameter's type permits. The function may end
  // without a return because fail always throws.
  static condition_mode parse_mode(const json_object& o, parameter_type type, const std::string& mode) {
    struct allowed_mode {
      const char* word;
      condition_mode mode;
      parameter_type type;
    };
    // One row per permitted pair of word and type, so "greater" appears for both number types.
    // Floats have no equality modes. A new mode needs a row here as well as a case in the state
    // machine's test.
    static constexpr allowed_mode table[] = {
        {"true", condition_mode::is_true, parameter_type::boolean},
        {"false", condition_mode::is_false, parameter_type::boolean},
        {"trigger", condition_mode::trigger, parameter_type::trigger},
        {"greater", condition_mode::greater, parameter_type::real},
        {"less", condition_mode::less, parameter_type::real},
        {"greater", condition_mode::greater, parameter_type::integer},
        {"less", condition_mode::less, parameter_type::integer},
        {"equals", condition_mode::equals, parameter_type::integer},
        {"not_equals", condition_mode::not_equals, parameter_type::integer},
    };
    // Collects the words that fit the type while searching, for use in the error. Mode "true" on
    // an integer parameter lists "greater, less, equals, not_equals".
    std::string fitting;
    for (const allowed_mode& m : table) {
      if (m.type != type) continue;
      if (mode == m.word) return m.mode;
      fitting += (fitting.empty() ? "" : ", ") + std::string(m.word);
    }
    o.fail("\"mode\": " + (mode.empty() ? std::string("missing") : "\"" + mode + "\" does not fit") +
           " for this parameter (use " + fitting + ")");
  }

  // The controller's own index is built once everything is read.
  int find_parameter(const std::string& parameter) const {
    // Compares the texts one by one; the controller's own look-up would search a table that is
    // still empty and find nothing.
    for (size_t i = 0; i < out_.parameters.size(); ++i)
      if (out_.parameters[i].name.str() == parameter) return static_cast<int>(i);
    return -1;
  }

  // Turns a state name into its index or fails; callers can use the result as an index without
  // checking it. The key serves only to name the field in the error.
  int state_index(const json_object& o, const char* key, const std::string& state) const {
    int index = out_.find_state(vx::name(state));
    if (index < 0) o.fail(std::string("\"") + key + "\": unknown state \"" + state + "\"");
    return index;
  }

  // The same contract for parameters, which lets callers index the parameter list at once to check
  // the type.
  int parameter_index(const json_object& o, const char* key, const std::string& parameter) const {
    int index = find_parameter(parameter);
    if (index < 0) o.fail(std::string("\"") + key + "\": unknown parameter \"" + parameter + "\"");
    return index;
  }

  // Both are references, so the file name and the controller must outlive the reader.
  const std::string& file_;
  animator_controller& out_;
};

}  // namespace

std::shared_ptr<animator_controller> parse_controller(std::string_view text, const std::string& file) {
  return content_detail::guard_json(file, [&] {
    auto made = std::make_shared<animator_controller>();
    // The parsed JSON is a temporary that lives until read returns. That is long enough, since the
    // controller receives copies of the values and keeps no reference into it.
    controller_reader(file, *made).read(anim_detail::parse_json(text, file));
    return made;
  });
}

// The file path is built here once and passed on, so that errors name the same file that was read.
std::shared_ptr<asset> load_controller(asset_db& db, const std::string& key) {
  const std::string file = "controllers/" + key + ".json";
  return parse_controller(db.read_text(file), file);
}

VX_ASSET_LOADER(animator_controller::asset_kind, &load_controller)

}  // namespace vx
