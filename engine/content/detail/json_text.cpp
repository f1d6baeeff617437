/*
 * Parses JSON into a value while enforcing rules of its own, and turns values into short text for
 * error messages. parse_json feeds the library's parser events to guarded_builder, which keeps two
 * stacks in step: pointers to the open containers, and the position reached in each. The first
 * tells where the next value goes, the second yields the path named in an error. Rule violations
 * and syntax errors both leave as content_error.
 */
#include "engine/content/detail/json_text.h"

#include <unordered_set>
#include <vector>

namespace vx::content_detail {
namespace {

using json = nlohmann::json;

// One open array or object while parsing: where it is, for errors, and the keys it has seen so far.
struct open_value {
  // Decides which of `index` and `key` names the current step.
  bool is_array = false;
  // Index of the latest element; it starts at -1 so that the first one added becomes 0.
  long index = -1;
  std::string key;
  std::unordered_set<std::string> keys;
};

// "objects[0].children[2]": the steps into the first `count` open values; the middle of a very deep
// path is left out.
std::string json_path(const std::vector<open_value>& open, size_t count) {
  // Paths of up to 8 steps are written in full; longer ones keep the first and last 4.
  constexpr size_t ends = 4;
  std::string out;
  for (size_t i = 0; i < count; ++i) {
    if (count > 2 * ends && i == ends) {
      out += ".(" + std::to_string(count - 2 * ends) + " levels)";
      // With 12 steps, i is 4 here and ".(4 levels)" has been written; i becomes 7, and the loop's
      // increment goes on with step 8.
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

// Builds the value from the parser's events and refuses what the library itself accepts: nesting deeper
// than any reader should recurse and keys given twice. (The library's own callback parser rescans an
// array at the end of every object in it, which makes big arrays quadratic.)
class guarded_builder {
 public:
  using json_exception = json::exception;

  // Holds both arguments by reference, so they must outlive the builder.
  guarded_builder(const std::string& file, json& root) : file_(file), root_(root) {}

  // The event methods return true to keep the parser going; a refusal is thrown instead.
  bool null() { return add(nullptr); }
  bool boolean(bool v) { return add(v); }
  bool number_integer(json::number_integer_t v) { return add(v); }
  bool number_unsigned(json::number_unsigned_t v) { return add(v); }
  bool number_float(json::number_float_t v, const json::string_t&) { return add(v); }
  bool string(json::string_t& v) { return add(std::move(v)); }
  bool binary(json::binary_t& v) { return add(json::binary(std::move(v))); }
  bool start_object(size_t) { return open(json::object(), false); }
  bool start_array(size_t) { return open(json::array(), true); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }

  bool key(json::string_t& k) {
    open_value& object = open_.back();
    // The path stops one step short, since the innermost `key` still names the previous entry. In
    // {"a": {"x": 1, "x": 2}} the error is located at "a".
    if (!object.keys.insert(k).second)
      throw content_error(file_, "", json_path(open_, open_.size() - 1),
                          "the key \"" + k + "\" appears twice in one object");
    object.key = std::move(k);
    return true;
  }

  bool parse_error(size_t, const std::string&, const json_exception& e) {
    throw content_error(file_, "", "", "malformed JSON: " + library_reason(e));
  }

 private:
  // Puts a value where the parser stands and returns its address. Growing an array may move its
  // earlier elements, but those are closed by then and no longer on the stack, so the stored
  // pointers stay valid.
  json* add(json value) {
    if (values_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    json& parent = *values_.back();
    open_value& where = open_.back();
    if (where.is_array) {
      ++where.index;
      parent.push_back(std::move(value));
      return &parent.back();
    }
    json& slot = parent[where.key];
    slot = std::move(value);
    return &slot;
  }

  bool open(json empty, bool is_array) {
    // Checked before the container is added, so exactly max_json_depth levels may be open at once.
    if (open_.size() >= static_cast<size_t>(max_json_depth)) {
      // add() is not reached on this path, so the index is advanced here to name the refused
      // element rather than the one before it.
      if (!open_.empty() && open_.back().is_array) ++open_.back().index;
      throw content_error(file_, "", json_path(open_, open_.size()),
                          "nested deeper than " + std::to_string(max_json_depth) + " levels");
    }
    // add() must run before the new entry is pushed, because it reads the parent's position from
    // open_.back().
    values_.push_back(add(std::move(empty)));
    open_.push_back({is_array, -1, {}, {}});
    return true;
  }

  bool close() {
    values_.pop_back();
    open_.pop_back();
    return true;
  }

  const std::string& file_;
  json& root_;
  std::vector<json*> values_;
  std::vector<open_value> open_;
};

// Appends compact text for a value and gives up once `out` is past the limit, so a huge document
// costs little; excerpt() trims the overshoot.
void append_excerpt(const json& value, size_t limit, int depth, std::string& out) {
  if (out.size() > limit) return;
  if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    out += json(s.substr(0, limit + 1)).dump();
  } else if (value.is_array() || value.is_object()) {
    const bool array = value.is_array();
    out += array ? '[' : '{';
    // Containers at the fourth level are not opened: [[[[1]]]] becomes "[[[[...]]]]". Empty ones
    // are shown as they are.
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
  json root;
  guarded_builder builder(file, root);
  try {
    // The two flags make the parser refuse text after the value and skip comments. A content_error
    // thrown by the builder is not a json::exception, so it passes the catch below unchanged.
    json::sax_parse(text.begin(), text.end(), &builder, json::input_format_t::json, true, true);
  } catch (const json::exception& e) {
    throw content_error(file, "", "", "malformed JSON: " + library_reason(e));
  }
  return root;
}

// Drops the library's tag: "[json.exception.type_error.302] type must be string" becomes "type
// must be string".
std::string library_reason(const nlohmann::json::exception& e) {
  std::string why = e.what();
  if (size_t cut = why.find("] "); cut != std::string::npos) why.erase(0, cut + 2);
  return why;
}

std::string excerpt(const nlohmann::json& value, size_t limit) {
  std::string text;
  append_excerpt(value, limit, 0, text);
  // With a limit of 10, a longer text keeps its first 7 bytes plus the dots, so the result is 10
  // long.
  if (text.size() > limit) text = text.substr(0, limit - 3) + "...";
  return text;
}

// [1, 2] gives "an array of 2 ([1, 2])" and 5 gives "the number 5"; the array's size is spelled
// out because the excerpt may be cut.
std::string describe(const nlohmann::json& value) {
  std::string text = excerpt(value);
  if (value.is_array()) return "an array of " + std::to_string(value.size()) + " (" + text + ")";
  return std::string("the ") + value.type_name() + " " + text;
}

}  // namespace vx::content_detail
