#include "engine/content/detail/json_text.h"

#include <unordered_set>
#include <vector>

namespace vx::content_detail {
namespace {

using json = nlohmann::json;

// One open array or object while parsing: where it is, for errors, and the keys it has seen so far.
struct open_value {
  bool is_array = false;
  long index = -1;
  std::string key;
  std::unordered_set<std::string> keys;
};

// "objects[0].children[2]": the steps into the first `count` open values; the middle of a very deep
// path is left out.
std::string json_path(const std::vector<open_value>& open, size_t count) {
  constexpr size_t ends = 4;
  std::string out;
  for (size_t i = 0; i < count; ++i) {
    if (count > 2 * ends && i == ends) {
      out += ".(" + std::to_string(count - 2 * ends) + " levels)";
      i = count - ends - 1;
      continue;
    }
    if (open[i].is_array) {
      out += "[" + std::to_string(open[i].index) + "]";
    } else {
      if (!out.empty()) out += '.';
      out += open[i].key;
    }
  }
  return out;
}

// Watches the parser's events for what the library itself accepts: deep nesting and repeated keys.
class json_guard {
 public:
  explicit json_guard(const std::string& file) : file_(file) {}

  bool operator()(int depth, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
      case json::parse_event_t::array_start:
        count_element(depth);
        if (depth >= max_json_depth)
          throw content_error(file_, "", json_path(open_, open_.size()),
                              "nested deeper than " + std::to_string(max_json_depth) + " levels");
        open_.push_back({event == json::parse_event_t::array_start, -1, {}, {}});
        break;
      case json::parse_event_t::key: {
        open_value& object = open_.back();
        object.key = parsed.get<std::string>();
        if (!object.keys.insert(object.key).second)
          throw content_error(file_, "", json_path(open_, open_.size() - 1),
                              "the key \"" + object.key + "\" appears twice in one object");
        break;
      }
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end: open_.pop_back(); break;
      case json::parse_event_t::value: count_element(depth); break;
    }
    return true;
  }

 private:
  void count_element(int depth) {
    if (depth > 0 && static_cast<size_t>(depth) <= open_.size() && open_[depth - 1].is_array) ++open_[depth - 1].index;
  }

  const std::string& file_;
  std::vector<open_value> open_;
};

void append_excerpt(const json& value, size_t limit, int depth, std::string& out) {
  if (out.size() > limit) return;
  if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    out += json(s.substr(0, limit + 1)).dump();
  } else if (value.is_array() || value.is_object()) {
    const bool array = value.is_array();
    out += array ? '[' : '{';
    if (depth >= 3 && !value.empty()) {
      out += "...";
    } else {
      bool first = true;
      for (auto it = value.begin(); it != value.end() && out.size() <= limit; ++it) {
        if (!first) out += ", ";
        first = false;
        if (!array) out += json(it.key().substr(0, limit + 1)).dump() + ": ";
        append_excerpt(*it, limit, depth + 1, out);
      }
    }
    out += array ? ']' : '}';
  } else {
    out += value.dump();
  }
}

}  // namespace

nlohmann::json parse_json(std::string_view text, const std::string& file) {
  try {
    return json::parse(text.begin(), text.end(), json::parser_callback_t(json_guard(file)), true, true);
  } catch (const json::exception& e) {
    throw content_error(file, "", "", "malformed JSON: " + library_reason(e));
  }
}

std::string library_reason(const nlohmann::json::exception& e) {
  std::string why = e.what();
  if (size_t cut = why.find("] "); cut != std::string::npos) why.erase(0, cut + 2);
  return why;
}

std::string excerpt(const nlohmann::json& value, size_t limit) {
  std::string text;
  append_excerpt(value, limit, 0, text);
  if (text.size() > limit) text = text.substr(0, limit - 3) + "...";
  return text;
}

std::string describe(const nlohmann::json& value) {
  std::string text = excerpt(value);
  if (value.is_array()) return "an array of " + std::to_string(value.size()) + " (" + text + ")";
  return std::string("the ") + value.type_name() + " " + text;
}

}  // namespace vx::content_detail
