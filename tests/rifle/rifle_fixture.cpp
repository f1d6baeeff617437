/*
 * Builds the small world in which the rifle tests fire real guns at simple targets, without asset
 * files or a saved profile. The constructor installs in-memory preferences and assets, and the add
 * functions then put a player, guns, soldiers, walls and listeners into the world. Guns and the
 * holder create the player when there is none, so tests can start with either. Probes on the
 * player, soldiers and listeners record the messages that the tests check. Objects are set up
 * before the first step; after that, until_ready and fire run frames until a gun can shoot again.
 */
#include "rifle_fixture.h"

#include <memory>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/content/asset_db.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/shape_colliders.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/camera.h"
#include "game/mission/GameManager.h"
#include "game/weapons/FPSController.h"
#include "game/weapons/cam_send_ref.h"
#include "game/weapons/golden_effect_controller.h"

namespace rifle_test {

// A message must be listed here, with the kind of its argument, before a test can count it or read
// its values. Entries without a kind carry no argument.
void probe::describe(vx::type_builder<probe>& t) {
  namespace msg = game::msg;
  listen(t, {{msg::damage_is, vx::arg_kind::real},
             {msg::start_shooting},
             {msg::golden_shot_stop_navmesh_agent},
             {msg::make_damage, vx::arg_kind::real},
             {msg::change_music, vx::arg_kind::integer},
             {msg::set_bullet_active, vx::arg_kind::integer},
             {msg::update_rocket_value, vx::arg_kind::integer},
             {msg::play_head_shot},
             {msg::shoot_tut},
             {msg::complete_tut},
             {msg::set_final_target, vx::arg_kind::vector},
             {msg::set_final_gb, vx::arg_kind::object},
             {msg::currently_gun_zoom_cam_active, vx::arg_kind::object}});
}
// The golden bullet's prefab text names this type as "probe", so it has to be known by name.
VX_REGISTER_COMPONENT(probe)

void make_kind(game::Gun& gun, kind k) {
  // Each flag is assigned from the kind, false as well as true, so the gun's earlier settings do
  // not show through. A bolt action gets InfinityAmmo alone, a rocket launcher is_rocket_launcher
  // alone, and the semi-automatic without infinite ammo SemiAuto alone.
  gun.SemiAuto = k == kind::semi_automatic || k == kind::semi_automatic_without_infinite_ammo || k == kind::machine_gun;
  gun.InfinityAmmo = k == kind::bolt_action || k == kind::semi_automatic || k == kind::machine_gun;
  gun.is_machine_gun = k == kind::machine_gun;
  gun.is_rocket_launcher = k == kind::rocket_launcher;
}

namespace {

// Two states switched by the "aim" parameter. The transitions take no time, so no blend adds
// frames to the tests.
constexpr const char* gun_controller = R"({
  "parameters": [{"name": "aim", "type": "bool"}],
  "default_state": "idle",
  "states": [{"name": "idle", "length": 1, "loop": true}, {"name": "scope", "length": 0.25}],
  "transitions": [
    {"from": "idle", "to": "scope", "conditions": [{"parameter": "aim", "mode": "true"}], "duration": 0},
    {"from": "scope", "to": "idle", "conditions": [{"parameter": "aim", "mode": "false"}], "duration": 0}]})";

}  // namespace

rifle_world::rifle_world() {
  vx::player_prefs::install(vx::player_prefs::open(":memory:"));
  // The directory does not exist, so the texts added below are the only assets to be found. The
  // database must be installed before assets() can be used to add them.
  vx::install_assets(std::make_unique<vx::asset_db>("/nonexistent"));
  vx::assets().add_text("controllers/test_gun.json", gun_controller);
  vx::assets().add_text("prefabs/test_golden.json", R"({"name": "golden_bullet", "components": [{"type": "probe"}]})");
  vx::assets().add_text("prefabs/test_tracer.json", R"({"name": "tracer"})");
  // A static that outlives the test, so it is set again for each one.
  game::GameManager::level_no = 2;
}

rifle_world::~rifle_world() { vx::install_assets(nullptr); }

void rifle_world::TearDown() {
  // An error line in the log fails the test even if its own checks passed. A test that provokes
  // errors must clear `quiet`.
  if (!quiet) return;
  for (const auto& e : logs.entries()) EXPECT_NE(e.level, vx::log_level::error) << "unexpected error line: " << e.text;
}

void rifle_world::add_player() {
  player = &world.create_object("player");
  player->set_tag("Player");
  // The player, the guns and their scopes share this layer, while soldiers are put on layer 9,
  // which keeps the shooter's own objects apart from the targets.
  player->set_layer(game::Gun::ignored_layer);
  player->add_component<probe>();
  view = &world.create_object("view", &player->transform());
  view->set_tag("MainCamera");
  // Eye height is also where add_wall centres its walls, so a level shot from here meets the
  // middle of one.
  view->transform().set_local_position({0, eye_height, 0});
  view_camera = &view->add_component<vx::camera>();
  view_camera->far_clip = 1500;
  // No character motor: the rig neither bobs the camera nor moves the guns' aim between shots.
  player->add_component<game::FPSController>().FPSCamera = *view_camera;
}

game::Gun& rifle_world::add_gun(const std::string& name, const std::function<void(game::Gun&)>& tune) {
  if (!player) add_player();
  vx::game_object& model = world.create_object(name, &view->transform());
  model.set_tag("gun");
  model.set_layer(game::Gun::ignored_layer);
  auto& clips = model.add_component<vx::animation>();
  // Clips start only when the gun plays them. They are added under the names "Shoot", "Bolt" and
  // "Reload", and clamp_forever holds the last pose once a clip has ended.
  clips.play_automatically = false;
  clips.add_clip("Shoot", shoot_length, vx::wrap_mode::clamp_forever);
  clips.add_clip("Bolt", bolt_length, vx::wrap_mode::clamp_forever);
  clips.add_clip("Reload", reload_length, vx::wrap_mode::clamp_forever);
  model.add_component<vx::animator>().controller = vx::assets().get<vx::animator_controller>("test_gun");
  model.add_component<vx::audio_source>().play_on_awake = false;
  auto& gun = model.add_component<game::Gun>();
  // With no wait between shots a semi-automatic can fire on successive frames, and without kick a
  // shot does not move the aim of the next.
  gun.FireRate = 0;
  gun.CooldownTime = 0;
  gun.KickPower = 0;
  gun.ZoomFOVLists = {10, 20, 30, 40};
  gun.NormalCamera = *view_camera;

  // Named after the gun, so a test can find it below the model, as with "weapon_2_scope".
  vx::game_object& scope = world.create_object(name + "_scope", &model.transform());
  scope.set_layer(game::Gun::ignored_layer);
  gun.scope_cam_to_zoom = scope.add_component<vx::camera>();
  scope.add_component<game::cam_send_ref>();
  // Runs last, so a test's settings override the defaults above, and still before the first step
  // starts the gun.
  if (tune) tune(gun);
  return gun;
}

game::GunHanddle& rifle_world::add_holder(const std::vector<game::Gun*>& guns) {
  if (!player) add_player();
  auto& holder = player->add_component<game::GunHanddle>();
  holder.FPScamera = *view_camera;
  // The order gives the slot numbers, and a null pointer is kept as an empty slot. With no guns
  // given the list stays empty, and the holder fills it when it starts.
  for (game::Gun* g : guns) holder.Guns.emplace_back(g);
  return holder;
}

vx::game_object& rifle_world::add_soldier(vx::vec3 at, vx::name tag) {
  vx::game_object& root = world.create_object("soldier");
  root.set_tag(tag);
  root.set_layer(9);
  root.transform().set_position(at);
  root.add_component<probe>();
  // The root stands at the feet: the body box reaches from 0 to 1.4, and the head, a sphere of
  // radius 0.25 around 1.6, from 1.35 to 1.85. They overlap slightly, so no shot passes between
  // them.
  auto& body = root.add_component<vx::box_collider>();
  body.set_size({1, 1.4f, 1});
  body.set_center({0, 0.7f, 0});
  vx::game_object& head = world.create_object("head", &root.transform());
  // The head is an object of its own with its own tag, so a hit there can be told from one on the
  // body. The probe sits on the root.
  head.set_tag("head");
  head.set_layer(9);
  head.transform().set_local_position({0, 1.6f, 0});
  head.add_component<vx::sphere_collider>().set_radius(0.25f);
  return root;
}

vx::game_object& rifle_world::add_wall(float z, vx::name tag) {
  vx::game_object& wall = world.create_object("wall");
  wall.set_tag(tag);
  wall.transform().set_position({0, eye_height, z});
  wall.add_component<vx::box_collider>().set_size({3, 3, 0.5f});
  return wall;
}

probe& rifle_world::add_listener(vx::name tag, const std::string& object_name) {
  vx::game_object& o = world.create_object(object_name);
  o.set_tag(tag);
  return o.add_component<probe>();
}

vx::asset_ref<vx::prefab> rifle_world::golden_template() { return vx::assets().get<vx::prefab>("test_golden"); }

vx::asset_ref<vx::prefab> rifle_world::tracer_template() { return vx::assets().get<vx::prefab>("test_tracer"); }

bool rifle_world::until_ready(game::Gun& gun, int max_frames) {
  // Steps before it looks, so at least one frame passes even for a gun that is ready already. The
  // magazine must hold a bullet too; a gun that runs dry for good gives false after max_frames.
  for (int i = 0; i < max_frames; ++i) {
    step();
    if (gun.gunState == game::Gun::ready && gun.AmmoIn > 0) return true;
  }
  return false;
}

void rifle_world::fire(game::Gun& gun) {
  // Colliders moved or made by the test join the physics world's view now rather than at the next step.
  world.service<vx::physics_world>().sync_transforms();
  gun.Shoot();
  // The result is not passed on, so a test that needs the gun ready afterwards must check it.
  until_ready(gun);
}

}  // namespace rifle_test
