// Small component and asset types the content tests build prefabs and scenes from.
#pragma once
#include <string>
#include <vector>

#include "engine/content/asset_db.h"
#include "engine/content/prefab.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"

namespace vx::content_test {

/// An asset kind of its own, standing in for audio clips.
class test_clip final : public asset {
 public:
  static constexpr const char* asset_kind = "clip";
};

class sight;

/// Holds one field of every kind the loader supports and records its call-ins.
class turret : public behaviour {
  VX_COMPONENT(turret)
 public:
  int ammo = 0;
  float range = 0;
  bool armed = false;
  std::string label;
  vec2 offset;
  vec3 aim;
  color tint;
  quat facing;
  ref<vx::game_object> muzzle;
  ref<vx::transform> pivot;
  ref<sight> scope;
  asset_ref<prefab> shell;
  asset_ref<test_clip> sound;
  std::vector<ref<vx::game_object>> targets;
  std::vector<int> ids;

  int awakes = 0, enables = 0, starts = 0;
  /// Whether the muzzle reference was already set when awake ran.
  bool muzzle_seen_in_awake = false;
  void awake() override;
  void on_enable() override { ++enables; }
  void start() override { ++starts; }
};

/// A second type, for component references and type checks.
class sight : public behaviour {
  VX_COMPONENT(sight)
 public:
  float zoom = 1;
  ref<turret> owner;
};

/// Switches to `next_scene` from its update, and notes in late_update whether the old scene still stood.
class scene_switcher : public behaviour {
  VX_COMPONENT(scene_switcher)
 public:
  std::string next_scene;
  static bool old_scene_seen_after_request;
  void update() override;
  void late_update() override;
};

/// An asset database with the "clip" kind served from memory and prefab files added as text.
std::unique_ptr<asset_db> memory_assets();

}  // namespace vx::content_test
