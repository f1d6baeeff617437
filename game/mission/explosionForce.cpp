/*
 * Acts once at start: schedules its own removal, plays a blast sound, then pushes and damages
 * whatever has a collider within `radius`. Sound and push are independent, so a blast without
 * clips or an audio source still throws bodies.
 */
#include "game/mission/explosionForce.h"

#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "game/profile/vocabulary.h"

namespace game {

void explosionForce::describe(vx::type_builder<explosionForce>& t) {
  t.field<&explosionForce::radius>("radius")
      .field<&explosionForce::power>("power")
      .field<&explosionForce::waitTime>("waitTime")
      .field<&explosionForce::damage>("damage")
      .field<&explosionForce::explodeSounds>("explodeSounds")
      .field<&explosionForce::myaudio>("myaudio");
}

void explosionForce::start() {
  world().destroy(object(), waitTime);
  if (!myaudio) myaudio = object().get_component<vx::audio_source>();
  play_blast_sound();
  push_bodies();
}

// The drawn clip moves to the front, out of the next draw, so two blasts in a row sound different.
// One clip is simply played; none leaves the blast silent.
void explosionForce::play_blast_sound() {
  if (explodeSounds.empty()) return;
  size_t a = 0;
  // Index 0 is left out of the draw: three clips give 1 or 2.
  if (explodeSounds.size() > 1) a = static_cast<size_t>(vx::rng().range(1, static_cast<int>(explodeSounds.size()) - 1));
  if (myaudio) {
    // A random value of 0.5 gives a pitch of 0.9.
    myaudio->pitch = 0.8f + 0.2f * vx::rng().value();
    myaudio->play_one_shot(explodeSounds[a]);
  }
  std::swap(explodeSounds[0], explodeSounds[a]);
}

void explosionForce::push_bodies() {
  const vx::vec3 at = transform().position();
  for (vx::collider* hit : vx::physics::overlap_sphere(at, radius)) {
    if (vx::rigid_body* body = hit->attached_rigidbody())
      body->add_explosion_force(power, at, radius, upwards_modifier);
    // Sent for colliders without a rigid body too, and always with the full `damage`, whatever the
    // distance from the centre; the receiver is optional, so plain scenery is fine.
    world().send_message_upwards(hit->object(), msg::Damage, damage, vx::send_mode::dont_require_receiver);
  }
}

VX_REGISTER_COMPONENT(explosionForce)

}  // namespace game
