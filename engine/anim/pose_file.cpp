// Reading pose files: every state, joint entry, key and cycle checked as it is read, bases resolved once
// everything is in, and every problem a content error naming the file and the entry.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/detail/json_reader.h"
#include "engine/anim/pose_asset.h"
#include "engine/content/asset_db.h"
#include "engine/content/content_error.h"
#include "engine/content/detail/json_text.h"

namespace vx {
namespace {

using anim_detail::json_object;
using json = nlohmann::json;

bool is_joint_path(const std::string& path) {
  // Accepts "body/hips" but not "", "/body", "body/" or "body//hips". The empty test must come
  // first, since front and back need a character.
  return !path.empty() && path.front() != '/' && path.back() != '/' && path.find("//") == std::string::npos;
}

// A state as written, before its base is folded in.
struct written_state {
  std::string name;
  std::string base;
  std::string where;
  std::vector<pose_track> own;
  // Tracks the walk through the bases: resolving marks a state whose base chain is still being
  // followed, so meeting it again means a loop.
  enum { unresolved, resolving, resolved } progress = unresolved;
  // The result of resolve, base entries included, whereas own holds just what the state itself
  // lists.
  std::vector<pose_track> tracks;
};

class pose_reader {
 public:
  // Keeps references to both arguments, so the file name and the asset must outlive the reader.
  pose_reader(const std::string& file, pose_asset& out) : file_(file), out_(out) {}

  void read(const json& root) {
    json_object top(root, file_, "");
    top.allow_only({"states", "follow"});
    const json* states = top.find("states");
    if (!states) top.fail("\"states\" is required");
    if (!states->is_object() || states->empty()) top.fail_key("states", "an object of state names");
    // Every state is read before any is resolved, so a base may be named before it appears. It
    // also means written_ has stopped growing by the time resolve holds references into it.
    for (const auto& [name, body] : states->items()) written_.push_back(read_state(name, body));
    for (written_state& s : written_) resolve(s);
    // Moving the tracks out waits until the whole list is resolved, because resolve copies from a
    // base's tracks and would find them empty.
    for (written_state& s : written_) out_.states.push_back({vx::name(s.name), std::move(s.tracks)});
    // Followers come last because they are checked against the joint paths gathered from the
    // states.
    if (const json* follow = top.find("follow")) read_followers(*follow);
  }

 private:
  written_state read_state(const std::string& name, const json& body) {
    written_state s;
    s.name = name;
    s.where = "states." + name;
    if (name.empty()) fail(s.where, "a state needs a name");
    json_object o(body, file_, s.where);
    o.allow_only({"base", "joints"});
    s.base = o.text("base", "");
    const json* joints = o.find("joints");
    if (joints && !joints->is_object()) o.fail_key("joints", "an object of joint paths");
    // A state with just a base is allowed and becomes a copy of it under another name.
    if (!joints && s.base.empty()) o.fail("a state needs \"joints\" or a \"base\"");
    if (joints)
      for (const auto& [path, entry] : joints->items()) s.own.push_back(read_track(s.where, path, entry));
    return s;
  }

  void read_followers(const json& follow) {
    if (!follow.is_object()) fail("follow", "expected an object of follower path: joint path");
    for (const auto& [path, leader] : follow.items()) {
      const std::string where = "follow[\"" + path + "\"]";
      if (!is_joint_path(path)) fail(where, "a follower is a path of child names such as \"head\"");
      if (!leader.is_string() || !is_joint_path(leader.get<std::string>()))
        fail(where, "expected the path of the joint it follows, such as \"body/hips/spine\"");
      const std::string joint = leader.get<std::string>();
      // The added slash limits the test to real descendants: "body" may not follow "body/hips",
      // but it may follow "bodyguard".
      if (joint == path || joint.rfind(path + "/", 0) == 0) fail(where, "an object cannot follow a joint below itself");
      // A part posed by a state and also placed as a follower would be written from two sources,
      // so one path can't be both.
      if (joint_indices_.count(path)) fail(where, "\"" + path + "\" is posed by the states and cannot also follow");
      out_.followers.push_back({path, joint});
    }
  }

  pose_track read_track(const std::string& state_where, const std::string& path, const json& entry) {
    const std::string where = state_where + ".joints[\"" + path + "\"]";
    if (!is_joint_path(path)) fail(where, "a joint is a path of child names such as \"body/hips\"");
    json_object o(entry, file_, where);
    o.allow_only({"rotation", "position", "keys", "cycle"});
    pose_track t;
    t.joint = joint_index(path);
    if (o.find("keys")) {
      if (o.find("rotation") || o.find("position"))
        o.fail("give either \"keys\" or a fixed \"rotation\"/\"position\", not both");
      read_keys(o, t.keys);
    } else {
      if (!o.find("rotation") && !o.find("position") && !o.find("cycle"))
        o.fail("a joint entry needs \"rotation\", \"position\", \"keys\" or \"cycle\"");
      // A fixed pose is stored as a single key at 0. For an entry with just a cycle, that key has
      // neither flag set, which leaves rotation and position unspecified.
      t.keys.push_back({0, read_target(o)});
    }
    if (const json* cycle = o.find("cycle")) {
      t.has_cycle = true;
      t.cycle = read_cycle(json_object(*cycle, file_, where + ".cycle"));
    }
    return t;
  }

  void read_keys(const json_object& o, std::vector<pose_key>& keys) {
    const json& list = o.array("keys");
    if (list.empty()) o.fail("\"keys\" needs at least one key");
    for (size_t i = 0; i < list.size(); ++i) {
      json_object k(list[i], file_, o.where() + ".keys[" + std::to_string(i) + "]");
      k.allow_only({"at", "rotation", "position"});
      if (!k.find("at")) k.fail("\"at\" (normalized time, 0 to 1) is required");
      const float at = k.number("at", 0);
      if (at < 0 || at > 1) k.fail("\"at\" must lie from 0 to 1");
      // Times must rise strictly, so keys end up sorted with no two at the same time: 0, 0.5, 0.5
      // fails at the third key.
      if (!keys.empty() && at <= keys.back().at) k.fail("\"at\" must be above the previous key's");
      keys.push_back({at, read_target(k)});
    }
  }

  pose_cycle read_cycle(const json_object& o) {
    o.allow_only({"rotation", "position", "period", "phase"});
    pose_cycle c;
    if (!o.find("period")) o.fail("\"period\" (seconds) is required");
    // The fallback of 1 is never used, as a missing period has already failed.
    c.period = o.number("period", 1);
    if (c.period <= 0) o.fail("\"period\" must be above 0 seconds");
    c.phase = o.number("phase", 0);
    c.target = read_target(o);
    if (!c.target.has_rotation && !c.target.has_offset) o.fail("a cycle swings a \"rotation\" or a \"position\"");
    return c;
  }

  static pose_target read_target(const json_object& o) {
    pose_target t;
    // The flags tell an absent value from a zero one: "rotation": [0, 0, 0] sets has_rotation,
    // while leaving the key out does not.
    if (o.find("rotation")) {
      t.has_rotation = true;
      t.rotation = quat::euler(read_vec3(o, "rotation"));
    }
    if (o.find("position")) {
      t.has_offset = true;
      t.offset = read_vec3(o, "position");
    }
    return t;
  }

  static vec3 read_vec3(const json_object& o, const char* key) {
    // The key must be present, as the result of find is dereferenced unchecked; read_target tests
    // for it before each call.
    const json& v = *o.find(key);
    if (!v.is_array() || v.size() != 3) o.fail_key(key, "[x, y, z]");
    for (const json& n : v)
      if (!n.is_number() || !std::isfinite(n.get<double>())) o.fail_key(key, "[x, y, z] of numbers");
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  }

  int joint_index(const std::string& path) {
    // A new path gets the current size of joints as its index and is then appended, so the map and
    // the list stay in step. The third distinct path gets 2, and later mentions in other states
    // get 2 again.
    auto [it, added] = joint_indices_.try_emplace(path, static_cast<int>(out_.joints.size()));
    if (added) out_.joints.push_back(path);
    return it->second;
  }

  // Folds the base's tracks in under the state's own: a joint the state names replaces the base's entry.
  void resolve(written_state& s) {
    if (s.progress == written_state::resolved) return;
    if (s.progress == written_state::resolving) fail(s.where, "\"base\" leads back to this state");
    // Set before following the base, so a chain such as a to b to a reaches the check above
    // instead of recursing without end.
    s.progress = written_state::resolving;
    if (!s.base.empty()) {
      written_state* base = find_written(s.base);
      if (!base) fail(s.where, "\"base\": unknown state \"" + s.base + "\"");
      resolve(*base);
      // Copied rather than moved, since several states may share one base and the base itself is
      // still to be output.
      s.tracks = base->tracks;
    }
    // With base joints hips and spine and own joints spine and head, the result is hips from the
    // base, then the state's spine and head. Replacement takes the whole entry, so a base's cycle
    // is lost unless the state repeats it.
    for (pose_track& own : s.own) {
      bool replaced = false;
      for (pose_track& t : s.tracks)
        if (t.joint == own.joint) {
          t = own;
          replaced = true;
        }
      if (!replaced) s.tracks.push_back(own);
    }
    s.progress = written_state::resolved;
  }

  written_state* find_written(const std::string& name) {
    for (written_state& s : written_)
      if (s.name == name) return &s;
    return nullptr;
  }

  [[noreturn]] void fail(const std::string& where, const std::string& reason) const {
    throw content_error(file_, "", where, reason);
  }

  const std::string& file_;
  pose_asset& out_;
  std::vector<written_state> written_;
  std::map<std::string, int> joint_indices_;
};

}  // namespace

std::shared_ptr<pose_asset> parse_pose(std::string_view text, const std::string& file) {
  return content_detail::guard_json(file, [&] {
    auto made = std::make_shared<pose_asset>();
    made->file = file;
    // The asset is filled before it is returned, so an error partway through leaves no half-read
    // pose set with the caller.
    pose_reader(file, *made).read(anim_detail::parse_json(text, file));
    return made;
  });
}

std::shared_ptr<asset> load_pose(asset_db& db, const std::string& key) {
  // The key "guard" reads "poses/guard.json", and the same path names the file in errors.
  const std::string file = "poses/" + key + ".json";
  return parse_pose(db.read_text(file), file);
}

VX_ASSET_LOADER(pose_asset::asset_kind, &load_pose)

}  // namespace vx
