// The committed menu scene in a fresh world: a profile in memory, the build's scenes registered, the
// recording banner and share plugin of the publisher tests, and taps on the scene's own buttons by path.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/content/asset_db.h"
#include "engine/content/build_list.h"
#include "engine/content/scene_manager.h"
#include "engine/platform/player_prefs.h"
#include "tests/publisher/publisher_fixture.h"
#include "tests/support/ui_tap.h"

namespace frontend_test {

using publisher_test::frame;

class menu_world : public publisher_test::publisher_world {
 protected:
  menu_world() {
    vx::player_prefs::install(vx::player_prefs::open(":memory:"));
    vx::register_build_scenes(scenes, vx::assets());
  }

  /// Loads the menu scene and lets its objects start.
  void open_menu() {
    scenes.load_scene("main_menu");
    step(2);
  }

  /// The object at `path` from the scene's roots, shown or not; fails the test when there is none.
  vx::game_object& at(std::string_view path) {
    vx::game_object* o = nullptr;
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const size_t slash = path.find('/');
    for (vx::game_object* root : world.root_objects()) {
      if (root->name() != path.substr(0, slash)) continue;
      if (slash == std::string_view::npos) {
        o = root;
      } else if (vx::transform* t = root->transform().find(path.substr(slash + 1))) {
        o = &t->object();
      }
      if (o) break;
    }
    if (!o) {
      ADD_FAILURE() << "no object at " << path;
      throw std::runtime_error("no object at " + std::string(path));
    }
    return *o;
  }
  bool shown(std::string_view path) { return at(path).active_in_hierarchy(); }
  /// A player's tap at the centre of the element at `path`.
  void tap(std::string_view path) { test_support::tap(world, at(path).transform(), frame); }

  vx::player_prefs& prefs() { return vx::player_prefs::current(); }

  vx::scene_manager scenes{world, &vx::assets()};
};

}  // namespace frontend_test
