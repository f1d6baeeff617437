#include "game/weapons/MyInputEvent.h"

#include "engine/core/component_type.h"
#include "engine/platform/player_prefs.h"
#include "game/profile/vocabulary.h"

namespace game {

namespace {

/// The tutorial step during which a release on the panel asks for the zoom step.
constexpr int look_step = 1;

}  // namespace

void MyInputEvent::describe(vx::type_builder<MyInputEvent>& t) {
  t.field<&MyInputEvent::isDetecting>("isDetecting")
      .field<&MyInputEvent::lastMousePosition>("lastMousePosition")
      .field<&MyInputEvent::mouseDirection>("mouseDirection")
      .field<&MyInputEvent::tutorialComponent>("tutorialComponent")
      .field<&MyInputEvent::controller>("controller")
      .field<&MyInputEvent::sen_slider>("sen_slider")
      .field<&MyInputEvent::isDrag>("isDrag");
}

void MyInputEvent::OnPointDown(const vx::pointer_event& e) {
  isDetecting = true;
  lastMousePosition = e.position;
  set_direction({});
}

void MyInputEvent::OnDrag(const vx::pointer_event& e) {
  isDrag = true;
  if (!isDetecting) return;
  const float damping = sen_slider ? 1 - slider_damping * sen_slider->value() : 1.0f;
  const vx::vec2 direction = (e.position - lastMousePosition) * pixels_to_look * damping;
  lastMousePosition = e.position;
  set_direction(direction);
}

void MyInputEvent::OnPointUp(const vx::pointer_event&) {
  if (isDetecting && tutorialComponent && vx::player_prefs::current().get_int(keys::tut) == look_step) {
    // The tutorial's own operation, on that component only, as a direct call would be.
    vx::behaviour& tutorial = *tutorialComponent;
    if (const vx::message_desc* op = tutorial.type().find_message(msg::Zoom_tut.id())) op->call(tutorial, {}, op->id);
  }
  isDetecting = false;
  set_direction({});
}

// Runs after every update, so the rig has read this frame's drag by now: it takes each drag once,
// whichever of the two updates first. Only this panel's own direction waits for a still frame.
void MyInputEvent::late_update() {
  if (!isDetecting) return;
  if (isDrag)
    isDrag = false;
  else
    mouseDirection = {};
  if (controller) controller->mouseDirection = {};
}

void MyInputEvent::set_direction(vx::vec2 direction) {
  mouseDirection = direction;
  if (controller) controller->mouseDirection = direction;
}

VX_REGISTER_COMPONENT(MyInputEvent)

}  // namespace game
