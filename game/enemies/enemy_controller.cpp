/*
 * Runs a soldier from arrival to removal by choosing which named clip should be playing. Other
 * methods set current_animation, and update starts that clip whenever it is not playing; each
 * start of the shooting clip also fires a bullet. The damage entry points all go through take for
 * health, bar and blood, and then through death_steps once health is used up. is_dead switches
 * update over to the falling body, while is_soldier_dead keeps a death from being counted twice.
 */
#include "game/enemies/enemy_controller.h"

#include <cmath>

#include "engine/anim/animation.h"
#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/message_arg.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "game/enemies/enemy_fire.h"
#include "game/enemies/soldier_steps.h"
#include "game/mission/GameManager.h"
#include "game/mission/InGameGUI.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/golden_effect_controller.h"

namespace game {
namespace {

/// A "Bullet" without a damage figure of its own takes this much.
constexpr int plain_bullet_damage = 50;
/// A "Bullet" carrying more than this sets the other soldiers off.
constexpr int blast_threshold = 80;
/// Damage of one automatic-weapon bullet, an area blast and an air strike.
constexpr int automatic_damage = 200;
// Equals the default health_value, so one blast kills a soldier with the default health who is not
// yet hurt.
constexpr int blast_damage = 100;
// Barrel explosions use this figure too.
constexpr int air_strike_damage = 1000;
/// The explosion death clip plays slower.
constexpr float explosion_clip_speed = 0.8f;
/// Only the first levels point at their soldiers.
constexpr int last_level_with_pointers = 9;

// clip returns a reference, so the empty name for a bad index has to outlive the call.
const std::string no_clip;

}  // namespace

void enemy_controller::describe(vx::type_builder<enemy_controller>& t) {
  t.field<&enemy_controller::health_value>("health_value")
      .field<&enemy_controller::my_pos_id>("my_pos_id")
      .field<&enemy_controller::animations>("animations")
      .field<&enemy_controller::anim>("anim")
      .field<&enemy_controller::bullet>("bullet")
      .field<&enemy_controller::bullet_fire_pos>("bullet_fire_pos")
      .field<&enemy_controller::blood>("blood")
      .field<&enemy_controller::blood_ins_pos>("blood_ins_pos")
      .field<&enemy_controller::air_strike_explosion>("air_strike_explosion")
      .field<&enemy_controller::arrow_ptr>("arrow_ptr")
      .field<&enemy_controller::health_dis_contrl>("health_dis_contrl")
      .field<&enemy_controller::is_paratrooper>("is_paratrooper")
      .field<&enemy_controller::parachute_obj>("parachute_obj")
      .message<&enemy_controller::start_shooting>(msg::start_shooting.str())
      .message<&enemy_controller::damage>(msg::damage.str())
      .message<&enemy_controller::damage_is>(msg::damage_is.str())
      .message(msg::explode.str(), vx::arg_kind::none,
               [](vx::component& c, const vx::message_arg& arg, uint32_t) {
                 // The argument is passed on raw, and explode itself checks that it carries a
                 // point.
                 static_cast<enemy_controller&>(c).explode(arg);
               })
      .message<&enemy_controller::die_with_air_strike>(msg::die_with_air_strike.str())
      .message<&enemy_controller::die_with_barrel_explosion>(msg::die_with_barrel_explosion.str())
      .message<&enemy_controller::my_spawn_id>(msg::my_spawn_id.str())
      .message<&enemy_controller::start_shooting_paraTrooper>(calls::start_shooting_paraTrooper.str());
}

void enemy_controller::awake() {
  if (!is_paratrooper) return;
  // The landing place is taken before the lift. A soldier placed at height 10 gets the target 9.7
  // and starts at 60, which leaves 50.3 units to come down.
  target_point = transform().position() - vx::vec3{0, landing_below, 0};
  transform().set_position(transform().position() + vx::vec3{0, drop_height, 0});
}

void enemy_controller::start() {
  if (vx::game_object* p = world().find_with_tag(tags::Player)) {
    player = p;
    // The position is read once; turning and aiming use this stored value afterwards.
    player_pos = p->transform().position();
  }
  if (vx::camera* cam = vx::camera::main().get()) cam_transform = &cam->transform();
  is_running = true;
  if (!is_paratrooper) target_point = {};
  if (!anim) anim = object().get_component_in_children<vx::animation>();
  cross_fade(initial_clip, 0.01f);
  if (vx::game_object* hud = world().find_with_tag(tags::ingamegui)) gui_script = hud->get_component<InGameGUI>();
  if (vx::game_object* arrow = arrow_ptr.get()) arrow->set_active(GameManager::level_no <= last_level_with_pointers);
  transform().set_rotation(vx::quat::euler(0, static_cast<float>(vx::rng().range(0, 359)), 0));
  body_ = object().get_component<vx::rigid_body>();
}

const std::string& enemy_controller::clip(int index) const {
  return index >= 0 && index < static_cast<int>(animations.size()) ? animations[static_cast<size_t>(index)] : no_clip;
}

// The clip is recorded even when there is no animation to play it on. An empty name starts nothing
// here or in update.
void enemy_controller::cross_fade(int index, float fade) {
  current_animation = clip(index);
  if (vx::animation* a = anim.get(); a && !current_animation.empty()) a->cross_fade(current_animation, fade);
}

// Only names the clip: the next update finds it not playing, starts it and fires the first bullet.
// A paratrooper ignores this message and opens fire through its landing switch.
void enemy_controller::start_shooting() {
  if (is_paratrooper) return;
  is_running = false;
  current_animation = clip(shooting_clip);
}

void enemy_controller::start_shooting_paraTrooper() {
  // Without this check a late landing call would replace the death clip with the shooting clip.
  if (is_dead) return;
  is_running = false;
  current_animation = clip(shooting_clip);
}

void enemy_controller::update() {
  if (is_dead) {
    after_death();
    return;
  }
  // Any mode other than 0 freezes a living soldier; the body of a dead one was already handled
  // above.
  if (InGameGUI* gui = gui_script.get(); gui && gui->Mode != 0) return;
  if (is_running && fifth_frame(counter) && is_paratrooper) {
    vx::transform& self = transform();
    const vx::vec3 way = target_point - self.position();
    // With a frame of 0.02 seconds the step is 0.9 units, taken only on the calls that fifth_frame
    // lets through.
    const float step = descent_speed * world().delta_time();
    // The last step goes exactly to the target and cannot overshoot. A remaining distance of zero
    // also takes this branch, so nothing is divided by zero.
    self.set_position(way.length() <= step ? target_point : self.position() + way * (step / way.length()));
    face_level(self, player_pos);
    if ((target_point - self.position()).length() <= 0.2f) {
      invoke(calls::start_shooting_paraTrooper, landing_pause);
      if (vx::game_object* chute = parachute_obj.get()) chute->set_active(false);
    }
  }
  if (!is_running) face_level(transform(), player_pos);
  vx::animation* a = anim.get();
  // A clip that has run out counts as not playing, so it is started again, and this is what gives
  // one bullet per loop. During a golden bullet the clip restarts without a shot.
  if (a && !current_animation.empty() && !a->is_playing(current_animation)) {
    a->cross_fade(current_animation, 0.01f);
    if (current_animation == clip(shooting_clip) && !golden_effect_controller::is_golden_bullet) fire_one_bullet();
  }
}

void enemy_controller::fire_one_bullet() {
  const vx::transform* cam = cam_transform.get();
  const vx::vec3 camera_at = cam ? cam->position() : player_pos;
  const vx::vec3 target = soldier_aim(bullet_count + 1, camera_at, player_pos);
  fire_enemy_bullet(world(), bullet, bullet_fire_pos.get(), transform().position() + vx::vec3{0, 1.4f, 0}, target);
  ++bullet_count;
}

// A falling paratrooper drops its parachute and its body falls under gravity.
void enemy_controller::after_death() {
  if (!is_paratrooper) return;
  if (vx::game_object* chute = parachute_obj.get(); chute && chute->active_self()) chute->set_active(false);
  // The gravity flag also marks the change as done, so the later frames of the fall leave the
  // physics body alone.
  if (vx::rigid_body* b = body_.get(); b && !b->use_gravity) {
    b->is_kinematic = false;
    b->use_gravity = true;
  }
}

// Does not test for death: each caller does that afterwards with its own clip. Health may go below
// zero, and the bar is sent that value as it is; 100 less 200 sends -100.
void enemy_controller::take(int amount) {
  health_value -= amount;
  if (vx::game_object* bar = health_dis_contrl.get())
    world().send_message(*bar, msg::change_health, health_value, vx::send_mode::dont_require_receiver);
  if (blood) {
    const vx::transform* at = blood_ins_pos.get();
    vx::instantiate(world(), blood, at ? at->position() : transform().position() + vx::vec3{0, 1.2f, 0},
                    transform().rotation());
  }
}

// Setting is_dead and cancelling the landing call keep other clips from replacing the death clip.
// The new tag takes the body out of the blast's search for enemy_soldier objects, and the object
// stays for remove_after seconds so that the clip can be seen.
void enemy_controller::death_steps(int clip_index, float fade, float clip_speed) {
  is_dead = true;
  cancel_invoke(calls::start_shooting_paraTrooper);
  current_animation = clip(clip_index);
  if (vx::animation* a = anim.get(); a && !current_animation.empty()) {
    if (clip_speed != 1) a->set_speed(current_animation, clip_speed);
    a->cross_fade(current_animation, fade);
  }
  is_soldier_dead = true;
  object().set_tag(tags::dead_soldier);
  ++GameManager::soldier_killed;
  if (vx::game_object* hud = world().find_with_tag(tags::ingamegui))
    if (auto* gui = hud->get_component<InGameGUI>()) gui->update_soldier_killed();
  world().destroy(object(), remove_after);
}

void enemy_controller::on_trigger_enter(vx::collider& other) {
  if (!other.object().compare_tag(tags::Bullet)) return;
  vx::game_object& projectile = other.object();
  // The -1 stands for a projectile without a damage figure, which then counts as 50: two such hits
  // kill a soldier with 100 health.
  const int carried = read_int_field(projectile, "Damage", "Damage", -1);
  const int amount = carried >= 0 ? carried : plain_bullet_damage;
  // A body can still be hit, bleed and lose health here; the is_soldier_dead test further down
  // only prevents a second death.
  take(amount);
  // A figure of 100 sets the blast off, one of 80 does not. Every other tagged soldier gets the
  // message and checks its own distance; explode sends nothing on, so blasts do not chain.
  if (carried > blast_threshold)
    for (vx::game_object* o : world().find_all_with_tag(tags::enemy_soldier))
      if (o != &object()) world().send_message(*o, msg::explode, transform().position(), vx::send_mode::dont_require_receiver);
  if (health_value <= 0 && !is_soldier_dead) {
    if (vx::animation* a = anim.get()) a->stop();
    death_steps(death_clip, 0.1f, 1);
    world().send_message(projectile, msg::Active, {}, vx::send_mode::dont_require_receiver);
  }
}

void enemy_controller::damage() {
  if (is_soldier_dead) return;
  take(automatic_damage);
  vx::log_info("damage is called " + std::to_string(health_value));
  if (health_value <= 0) death_steps(death_clip, 0.01f, 1);
}

void enemy_controller::damage_is(float amount) {
  if (is_soldier_dead) return;
  // The fraction is dropped: 49.9 takes 49, and 0.9 takes nothing but still shows blood.
  take(static_cast<int>(std::trunc(amount)));
  if (health_value <= 0) death_steps(death_clip, 0.01f, 1);
}

void enemy_controller::explode(const vx::message_arg& arg) {
  if (is_soldier_dead || arg.kind() != vx::arg_kind::vector) return;
  if ((arg.as_vector() - transform().position()).length() > blast_reach) return;
  // The body is handed to physics on any blast within reach, even if the soldier survives it.
  if (vx::rigid_body* b = body_.get()) {
    b->is_kinematic = false;
    b->use_gravity = true;
  }
  take(blast_damage);
  if (health_value <= 0) death_steps(explosion_death_clip, 0.01f, explosion_clip_speed);
}

void enemy_controller::die_with_air_strike() {
  if (is_soldier_dead) return;
  take(air_strike_damage);
  if (health_value <= 0) {
    death_steps(death_clip, 0.01f, 1);
    // The explosion appears only when the strike kills.
    if (air_strike_explosion) vx::instantiate(world(), air_strike_explosion, transform().position(), vx::quat::identity());
  }
}

void enemy_controller::die_with_barrel_explosion() {
  if (is_soldier_dead) return;
  take(air_strike_damage);
  if (health_value <= 0) {
    // Same damage as the air strike, but with the explosion death clip at its slower speed.
    death_steps(explosion_death_clip, 0.01f, explosion_clip_speed);
    if (air_strike_explosion) vx::instantiate(world(), air_strike_explosion, transform().position(), vx::quat::identity());
  }
}

VX_REGISTER_COMPONENT(enemy_controller)

}  // namespace game
