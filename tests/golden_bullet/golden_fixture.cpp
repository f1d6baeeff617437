/*
 * Builds the small world the kill-camera tests share and drives it one fixed frame at a time. The
 * constructor installs the profile and the content, then creates the tagged objects that the
 * effect looks for. spawn fires a bullet and keeps references to it and its camera, which the
 * stepping helpers and the tests watch. What the probes hear goes into one journal shared by all
 * tests, so it is emptied for each new world, and damage_log reads it back.
 */
#include "golden_fixture.h"

#include <memory>

#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/math/quat.h"
#include "engine/platform/player_prefs.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/Gun.h"
#include "game/weapons/golden_effect_controller.h"

namespace golden_test {

std::vector<float> damage_log() {
  std::vector<float> amounts;
  for (const test_support::heard& h : test_support::journal())
    if (h.message == game::msg::damage_is) amounts.push_back(h.arg.as_float());
  return amounts;
}

// Damage is declared with a real argument, which damage_log later reads as a float; the freeze
// carries none.
void soldier_probe::describe(vx::type_builder<soldier_probe>& t) {
  listen(t, {{game::msg::damage_is, vx::arg_kind::real}, {game::msg::golden_shot_stop_navmesh_agent}});
}
VX_REGISTER_COMPONENT(soldier_probe)

void voice_probe::describe(vx::type_builder<voice_probe>& t) { listen(t, {{game::msg::play_golden_shot}}); }
VX_REGISTER_COMPONENT(voice_probe)

namespace {
vx::game_object& tagged(vx::runtime& world, const std::string& name, vx::name tag, vx::vec3 at = {}) {
  vx::game_object& o = world.create_object(name);
  o.set_tag(tag);
  o.transform().set_position(at);
  return o;
}
}  // namespace

golden_world::golden_world() {
  vx::player_prefs::install(vx::player_prefs::open(":memory:"));
  vx::install_assets(std::make_unique<vx::asset_db>(vx::asset_db::default_root()));
  // The last shot is fired through the scope, whose overlay the effect hides and gives back.
  game::Gun::Zooming = true;
  // The journal lives outside the fixture and would otherwise still hold the previous test's
  // messages.
  test_support::journal().clear();
  player = &tagged(world, "player", game::tags::Player);
  scope = &tagged(world, "scope_overlay", game::tags::zoom_panel);
  voice = &tagged(world, "voice", game::tags::interactive_sound);
  voice->add_component<voice_probe>();
  target = &tagged(world, "soldier", game::tags::enemy_soldier, {0, 0, 100});
  target->add_component<soldier_probe>();
  other_soldier = &tagged(world, "other_soldier", game::tags::enemy_soldier, {30, 0, 80});
  other_soldier->add_component<soldier_probe>();
}

// This body runs before the members are destroyed, so the world is torn down with no content
// installed.
golden_world::~golden_world() { vx::install_assets(nullptr); }

void golden_world::set_cam_clip_length(float seconds) {
  vx::assets().add_text("anim/cam_anim1.json",
                        "{\"name\": \"cam_anim1\", \"length\": " + std::to_string(seconds) + "}");
}

vx::game_object& golden_world::spawn(vx::game_object* hit, const std::string& prefab_key) {
  vx::game_object& bullet =
      vx::instantiate(world, vx::assets().get<vx::prefab>(prefab_key), muzzle, vx::quat::identity());
  // Both messages go out before any frame is stepped, so the bullet knows its target when it first
  // updates.
  world.send_message(bullet, game::msg::set_final_target, hit_point);
  world.send_message(bullet, game::msg::set_final_gb, vx::ref<vx::game_object>(hit));
  bullet_ = bullet;
  // Looked up now because the camera leaves the bullet at the impact and could no longer be found
  // through it.
  vx::transform* cam = bullet.transform().find("cam");
  cam_ = cam ? &cam->object() : nullptr;
  return bullet;
}

// The condition is tested before each step, so the result is 0 if it already holds. A result equal
// to the limit may mean that it never came true.
int golden_world::step_until(const std::function<bool()>& done, int limit) {
  int frames = 0;
  while (!done() && frames < limit) {
    world.step(frame);
    ++frames;
  }
  return frames;
}

int golden_world::fly_to_impact() {
  return step_until([this] { return !bullet_; });
}

}  // namespace golden_test
