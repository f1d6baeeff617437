/*
 * Turns an input record into a checked input_tape and back into JSON lines, and compares the
 * summaries of two runs. Reading goes line by line: the first line says how the run started, the
 * following ones add events and frame changes, and the end line closes the record. A line_reader
 * made for each line does the type and range checks, and the first complaint ends the reading with
 * a tape_error. The writing functions each build one line in the shape the reader accepts, so a
 * change to a field must be made on both sides.
 */
#include "app/tape_format.h"

#include <array>
#include <cmath>
#include <fstream>
#include <limits>

#include "engine/input/key.h"

namespace app {
namespace {

using json = nlohmann::json;
using kind = vx::input_event::kind;

// Indexed by the value of the event's kind when writing, so the order must follow that enum.
// read_event compares with its own literals, which have to match these.
constexpr std::array<const char*, 5> kind_names = {"touch", "key", "button", "move", "scroll"};
// The position in this list is the button's code, both in writing and in reading: "right" is 1.
constexpr std::array<const char*, 3> button_names = {"left", "right", "middle"};
// The phases a name is looked up among; one left out here would be written but refused when read
// back.
constexpr std::array<vx::touch_phase, 5> phases = {vx::touch_phase::began, vx::touch_phase::moved,
                                                   vx::touch_phase::stationary, vx::touch_phase::ended,
                                                   vx::touch_phase::canceled};

json pair_of(vx::vec2 v) { return json::array({v.x, v.y}); }

// Whether a JSON number is a whole number an int holds (a wider one would wrap round when read).
bool is_int(const json& v) {
  // Unsigned numbers are checked apart because a huge one would turn negative as an int64_t:
  // 18446744073709551615 would become -1 and pass the range check below.
  if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
  if (!v.is_number_integer()) return false;
  const int64_t n = v.get<int64_t>();
  return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
}

// Whether a JSON number is finite as a float (a larger double does not convert).
bool is_float(const json& v) {
  // 1e300 is a finite double but lies beyond the largest float, about 3.4e38, so it is refused.
  return v.is_number() && std::abs(v.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
}

// Reads the lines of one file, so each complaint names the file and the line it is about.
class line_reader {
 public:
  line_reader(const std::string& path, int line) : path_(path), line_(line) {}

  // Never returns, which lets the checks below go straight on to use the value they tested.
  [[noreturn]] void fail(const std::string& message) const {
    throw tape_error(path_ + ":" + std::to_string(line_) + ": " + message);
  }

  // The returned reference points into `j`, so it lasts no longer than the parsed line.
  const json& field(const json& j, const char* name, const std::string& what) const {
    auto it = j.find(name);
    if (it == j.end()) fail(what + " has no \"" + name + "\"");
    return *it;
  }
  uint64_t whole(const json& j, const char* name, const std::string& what) const {
    const json& v = field(j, name, what);
    // The parser stores a number as unsigned only when it is written without sign, fraction or
    // exponent, so -1 and 1.0 are both refused. The full 64 bits stay usable, which a seed may
    // need.
    if (!v.is_number_unsigned()) fail(what + ": \"" + name + "\" is not a whole number 0 or more");
    return v.get<uint64_t>();
  }
  int integer(const json& j, const char* name, const std::string& what) const {
    const json& v = field(j, name, what);
    if (!is_int(v)) fail(what + ": \"" + name + "\" is not a whole number (or too large)");
    return v.get<int>();
  }
  bool flag(const json& j, const char* name, const std::string& what) const {
    const json& v = field(j, name, what);
    if (!v.is_boolean()) fail(what + ": \"" + name + "\" is not true or false");
    return v.get<bool>();
  }
  std::string text(const json& j, const char* name, const std::string& what) const {
    const json& v = field(j, name, what);
    if (!v.is_string()) fail(what + ": \"" + name + "\" is not a string");
    return v.get<std::string>();
  }
  vx::vec2 point(const json& j, const char* name, const std::string& what) const {
    const json& v = field(j, name, what);
    // The size is tested before the elements, because indexing a const JSON array past its end is
    // not checked.
    if (!v.is_array() || v.size() != 2 || !is_float(v[0]) || !is_float(v[1]))
      fail(what + ": \"" + name + "\" is not a pair of numbers [x, y]");
    return {v[0].get<float>(), v[1].get<float>()};
  }
  std::pair<int, int> size(const json& j, const char* name, const std::string& what) const {
    const json& v = field(j, name, what);
    // Each part of the test covers a different case: the unsigned test refuses -5 and 2.5, is_int
    // refuses what would wrap in get<int>, and the last comparison refuses 0.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number_unsigned() || !v[1].is_number_unsigned() || !is_int(v[0]) ||
        !is_int(v[1]) || v[0].get<int>() <= 0 || v[1].get<int>() <= 0)
      fail(what + ": \"" + name + "\" is not a size [width, height] in pixels");
    return {v[0].get<int>(), v[1].get<int>()};
  }

 private:
  // Held by reference, so the path must outlive the reader; read_tape makes each reader inside its
  // loop, within the life of its own argument.
  const std::string& path_;
  int line_;
};

// The version is checked before the other fields, so a record in another format is refused for its
// version and not for a field it happens to lack.
void read_start(const line_reader& in, const json& j, input_tape& tape) {
  const std::string what = "the start line";
  if (!j.contains("version")) in.fail(what + " has no \"version\" (is this an input record?)");
  const json& version = j.at("version");
  if (!is_int(version) || version.get<int>() != tape_version)
    in.fail("version " + version.dump() + " is not supported (this build reads version " +
            std::to_string(tape_version) + ")");
  // The two answers are equal when both fields are there or both are missing; exactly one must be
  // present.
  if (j.contains("level") == j.contains("scene")) in.fail(what + " names neither \"level\" nor \"scene\", or both");
  if (j.contains("level")) {
    tape.level = in.integer(j, "level", what);
  } else {
    tape.scene = in.text(j, "scene", what);
  }
  tape.seed = in.whole(j, "seed", what);
  tape.screen = in.size(j, "screen", what);
}

// What `code` holds depends on the kind: the finger for a touch, the key's number for a key, the
// index in button_names for a button. Fields a kind does not use keep their defaults.
vx::input_event read_event(const line_reader& in, const json& j, const std::string& name) {
  vx::input_event e;
  const std::string what = name + " event";
  if (name == "touch") {
    e.what = kind::touch;
    e.code = in.integer(j, "finger", what);
    const std::string phase = in.text(j, "phase", what);
    bool known = false;
    for (vx::touch_phase p : phases)
      if (phase == vx::touch_phase_name(p)) e.phase = p, known = true;
    if (!known) in.fail(what + ": no touch phase \"" + phase + "\"");
    e.position = in.point(j, "position", what);
  } else if (name == "key") {
    e.what = kind::key;
    const std::string key = in.text(j, "key", what);
    e.code = static_cast<int>(vx::key_from_name(key));
    // Code 0 counts as no key, so a name that maps to it is refused too.
    if (e.code == 0) in.fail(what + ": no key \"" + key + "\"");
    e.down = in.flag(j, "down", what);
  } else if (name == "button") {
    e.what = kind::button;
    const std::string button = in.text(j, "button", what);
    // Starts at -1 because 0 is a real button, "left".
    e.code = -1;
    for (size_t i = 0; i < button_names.size(); ++i)
      if (button == button_names[i]) e.code = static_cast<int>(i);
    if (e.code < 0) in.fail(what + ": no mouse button \"" + button + "\"");
    e.down = in.flag(j, "down", what);
    e.position = in.point(j, "position", what);
  } else if (name == "move") {
    e.what = kind::mouse_move;
    e.position = in.point(j, "position", what);
  } else if (name == "scroll") {
    e.what = kind::scroll;
    // A scroll carries its delta in `position`; event_line writes it back from there.
    e.position = in.point(j, "delta", what);
  } else {
    in.fail("unknown event kind \"" + name + "\"");
  }
  return e;
}

// One line after the start line; false when it was the end line.
bool read_body_line(const line_reader& in, const json& j, input_tape& tape, uint64_t& last_frame) {
  const std::string name = in.text(j, "kind", "the line");
  if (name == "end") {
    tape.frame_count = in.whole(j, "frames", "the end line");
    // Equality is allowed: after an event in frame 12, an end line with 12 frames is accepted and
    // one with 11 is refused.
    if (tape.frame_count < last_frame)
      in.fail("the end line's " + std::to_string(tape.frame_count) + " frames come before frame " +
              std::to_string(last_frame));
    tape.summary = in.field(j, "summary", "the end line");
    if (!tape.summary.is_object()) in.fail("the end line's \"summary\" is not an object");
    // Optional: without it both start-up counts stay 0.
    if (j.contains("start_up_log")) {
      const json& log = j.at("start_up_log");
      if (!log.is_object()) in.fail("the end line's \"start_up_log\" is not an object");
      tape.start_up_log = {in.integer(log, "errors", "the start-up log"),
                           in.integer(log, "warnings", "the start-up log")};
    }
    return false;
  }
  const std::string what = name == "frame" ? std::string("the frame line") : name + " event";
  const uint64_t frame = in.whole(j, "frame", what);
  if (frame == 0) in.fail(what + ": frames count from 1");
  // Several lines may share a frame, so only a step back is refused: 12, 12, 15 passes and 12, 15,
  // 14 fails.
  if (frame < last_frame)
    in.fail(what + ": frame " + std::to_string(frame) + " comes after frame " + std::to_string(last_frame));
  if (name == "frame") {
    // Looking at the last frame line is enough, since frame numbers never go down and a duplicate
    // could only sit there.
    if (!tape.frames.empty() && tape.frames.back().frame == frame)
      in.fail("a second frame line for frame " + std::to_string(frame));
    tape_frame f{frame, std::nullopt, std::nullopt};
    if (j.contains("length")) {
      const json& length = j.at("length");
      if (!is_float(length) || length.get<float>() < 0) in.fail(what + ": \"length\" is not seconds, 0 or more");
      f.length = length.get<float>();
    }
    if (j.contains("screen")) f.screen = in.size(j, "screen", what);
    if (!f.length && !f.screen) in.fail(what + " has no \"length\" and no \"screen\"");
    tape.frames.push_back(f);
  } else {
    tape.events.push_back({frame, read_event(in, j, name)});
  }
  last_frame = frame;
  return true;
}

}  // namespace

input_tape read_tape(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw tape_error(path + ": cannot open the input record");
  input_tape tape;
  std::string text;
  int line = 0;
  bool ended = false;
  uint64_t last_frame = 0;
  while (std::getline(file, text)) {
    ++line;
    const line_reader in(path, line);
    // Even a blank line after the end line is refused. The newline that closes the end line is no
    // trouble, as getline finds no further line behind it.
    if (ended) in.fail("a line after the end line");
    json j;
    try {
      j = json::parse(text);
    } catch (const json::exception& e) {  // a syntax error, or a number past the range of a double
      in.fail(std::string("not a JSON line (") + e.what() + ")");
    }
    if (!j.is_object()) in.fail("not a JSON object");
    if (line == 1) {
      read_start(in, j, tape);
    } else {
      ended = !read_body_line(in, j, tape, last_frame);
    }
  }
  // Checked before `ended`, so a read error is not reported as a record cut short.
  if (file.bad()) throw tape_error(path + ": cannot read the input record");
  if (line == 0) throw tape_error(path + ":1: the file is empty, not an input record");
  if (!ended)
    throw tape_error(path + ":" + std::to_string(line) + ": the record stops without its end line (cut short?)");
  return tape;
}

// Writes exactly one of level and scene, as read_start demands; a level wins when both are set.
json start_line(const input_tape& start) {
  json j = {{"version", tape_version}, {"seed", start.seed}, {"screen", {start.screen.first, start.screen.second}}};
  if (start.level) {
    j["level"] = *start.level;
  } else {
    j["scene"] = start.scene;
  }
  return j;
}

json event_line(const vx::input_event& e, uint64_t frame) {
  json j = {{"frame", frame}, {"kind", kind_names[static_cast<size_t>(e.what)]}};
  switch (e.what) {
    case kind::touch:
      j["finger"] = e.code;
      j["phase"] = vx::touch_phase_name(e.phase);
      j["position"] = pair_of(e.position);
      break;
    case kind::key:
      j["key"] = std::string(vx::key_name(static_cast<vx::key>(e.code)));
      j["down"] = e.down;
      break;
    case kind::button:
      // at() throws std::out_of_range for a code with no name in the list, so such a button never
      // reaches the record.
      j["button"] = button_names.at(static_cast<size_t>(e.code));
      j["down"] = e.down;
      j["position"] = pair_of(e.position);
      break;
    case kind::mouse_move: j["position"] = pair_of(e.position); break;
    case kind::scroll: j["delta"] = pair_of(e.position); break;
  }
  return j;
}

json frame_line(const tape_frame& f) {
  json j = {{"frame", f.frame}, {"kind", "frame"}};
  if (f.length) j["length"] = *f.length;
  if (f.screen) j["screen"] = {f.screen->first, f.screen->second};
  return j;
}

// The summary is written whole, with the start-up counts beside it; taking them off is left to
// frames_part.
json end_line(uint64_t frames, const json& summary, log_counts start_up_log) {
  return {{"kind", "end"},
          {"frames", frames},
          {"summary", summary},
          {"start_up_log", {{"errors", start_up_log.errors}, {"warnings", start_up_log.warnings}}}};
}

// Works on its own copy of the summary. With 3 warnings in all and 1 from start-up, 2 remain; a
// count that is missing or not an int is left as it is.
json frames_part(json summary, log_counts start_up_log) {
  // In 64 bits: a count an int holds minus one never wraps round.
  if (summary.contains("errors") && is_int(summary["errors"]))
    summary["errors"] = int64_t{summary["errors"].get<int>()} - start_up_log.errors;
  if (summary.contains("warnings") && is_int(summary["warnings"]))
    summary["warnings"] = int64_t{summary["warnings"].get<int>()} - start_up_log.warnings;
  return summary;
}

// Goes down through nested objects and puts the path together on the way back. For kills 3 against
// 4 inside "mission", the innermost call returns ": the record has 3, the replay 4", the next puts
// "kills" before it, and the outermost makes it "mission.kills: ...". Arrays are compared as a
// whole.
std::optional<std::string> first_difference(const json& recorded, const json& replayed) {
  if (recorded.is_object() && replayed.is_object()) {
    json keys = json::object();  // sorted union of both sides' fields
    for (auto it = recorded.begin(); it != recorded.end(); ++it) keys[it.key()] = true;
    for (auto it = replayed.begin(); it != replayed.end(); ++it) keys[it.key()] = true;
    for (auto it = keys.begin(); it != keys.end(); ++it) {
      const std::string& k = it.key();
      if (!recorded.contains(k)) return k + ": only the replay has it (" + replayed.at(k).dump() + ")";
      if (!replayed.contains(k)) return k + ": the record has " + recorded.at(k).dump() + ", the replay has none";
      if (auto inner = first_difference(recorded.at(k), replayed.at(k))) {
        // A text that starts with a colon has no field name yet, so the key is joined to it
        // without a dot.
        const bool nested = (*inner)[0] != ':';
        return k + (nested ? "." : "") + *inner;
      }
    }
    return std::nullopt;
  }
  // JSON numbers compare by value, so a 2 parsed as unsigned equals the signed 2 that frames_part
  // computes.
  if (recorded == replayed) return std::nullopt;
  return ": the record has " + recorded.dump() + ", the replay " + replayed.dump();
}

}  // namespace app
