/*
 * Supplies the components that content tests name in JSON and the asset database they load from.
 * Each describe ties a JSON field name to a member, and the registrations at the end let scenes
 * and prefabs create the types by name. The scene switcher works across one frame: update asks for
 * the new scene, then late_update records whether the old one is still there.
 */
#include "tests/content/test_components.h"

#include "engine/content/scene_manager.h"

namespace vx::content_test {

void turret::describe(type_builder<turret>& t) {
  t.field<&turret::ammo>("ammo")
      .field<&turret::range>("range")
      .field<&turret::armed>("armed")
      .field<&turret::label>("label")
      .field<&turret::offset>("offset")
      .field<&turret::aim>("aim")
      .field<&turret::tint>("tint")
      .field<&turret::facing>("facing")
      .field<&turret::muzzle>("muzzle")
      .field<&turret::pivot>("pivot")
      .field<&turret::scope>("scope")
      .field<&turret::shell>("shell")
      .field<&turret::sound>("sound")
      .field<&turret::targets>("targets")
      .field<&turret::ids>("ids");
}

void turret::awake() {
  ++awakes;
  // Records whether the loader had resolved references before awake ran.
  muzzle_seen_in_awake = static_cast<bool>(muzzle);
}

void sight::describe(type_builder<sight>& t) { t.field<&sight::zoom>("zoom").field<&sight::owner>("owner"); }

bool scene_switcher::old_scene_seen_after_request = false;

void scene_switcher::describe(type_builder<scene_switcher>& t) { t.field<&scene_switcher::next_scene>("next_scene"); }

void scene_switcher::update() {
  if (!next_scene.empty()) scene_manager::current().load_scene(next_scene);
}

void scene_switcher::late_update() {
  // The flag is rewritten each frame, and holds only if this object is still findable and not
  // being destroyed.
  if (!next_scene.empty()) old_scene_seen_after_request = !is_destroying() && world().find("switcher") == &object();
}

std::unique_ptr<asset_db> memory_assets() {
  auto db = std::make_unique<asset_db>("/nonexistent/content");
  // The key "missing" gives null, so tests can exercise a failed load; other keys give a new clip.
  db->register_loader("clip", [](asset_db&, const std::string& key) -> std::shared_ptr<asset> {
    if (key == "missing") return nullptr;
    return std::make_shared<test_clip>();
  });
  return db;
}

VX_REGISTER_COMPONENT(turret)
VX_REGISTER_COMPONENT(sight)
VX_REGISTER_COMPONENT(scene_switcher)

}  // namespace vx::content_test
