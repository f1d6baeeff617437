// The anim module's content files: animator controllers (content/controllers/<key>.json, references
// "controller:<key>") and clips (content/anim/<key>.json, references "anim:<key>"). Both loaders are
// installed in every asset database at program start.
//
// A controller file:
//   {"parameters": [{"name": "aim", "type": "bool", "default": false},      // bool, float, int, trigger
//                   {"name": "mover_speed", "type": "float", "default": 0.1}],
//    "default_state": "idle",                                               // else the first state
//    "states": [{"name": "idle", "tag": "calm", "length": 2, "loop": true,   // length in seconds
//                "speed": 1, "speed_parameter": "mover_speed", "clip": "idle_01"}],
//    "transitions": [{"from": "idle", "to": "scope",                         // "from": "any_state" too
//                     "conditions": [{"parameter": "aim", "mode": "true"}],
//                     "has_exit_time": false, "exit_time": 0.9,              // normalized
//                     "duration": 0.25,                                      // blend time in seconds
//                     "can_transition_to_self": false}]}                     // any-state only
// Condition modes: bool "true" (default) / "false"; trigger "trigger" (default); float "greater" /
// "less"; int "equals" / "not_equals" / "greater" / "less"; the last four take a "threshold".
//
// A clip file: {"name": "Shoot", "length": 0.6, "wrap": "once"} (wrap: once, loop, ping_pong,
// clamp_forever; the name defaults to the key's last path segment).
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"

namespace vx {

class asset_db;

/// Reads a controller file; a bad entry (unknown state or parameter, wrong type, misspelt key) is a
/// content_error naming `file` and the entry, e.g. "transitions[2] (idle -> walk)".
std::shared_ptr<animator_controller> parse_controller(std::string_view text, const std::string& file);

/// Reads a clip file; `key` supplies the default name.
std::shared_ptr<animation_clip> parse_clip(std::string_view text, const std::string& file, std::string_view key);

/// The "controller" loader (content/controllers/<key>.json); every asset database carries it by default.
std::shared_ptr<asset> load_controller(asset_db& db, const std::string& key);
/// The "anim" loader (content/anim/<key>.json); every asset database carries it by default.
std::shared_ptr<asset> load_clip(asset_db& db, const std::string& key);

}  // namespace vx
