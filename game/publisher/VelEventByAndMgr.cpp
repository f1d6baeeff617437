/*
 * Carries one question to the host and spreads its answer. `OnEnable` sends this object's name,
 * the reply method and `TestValue`; the host replies through `velSetVelEvent`, which runs the
 * event lists found in the world.
 */
#include "game/publisher/VelEventByAndMgr.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/host_bridge.h"
#include "game/profile/vocabulary.h"
#include "game/publisher/MyHelper.h"
#include "game/publisher/VelEventByAnd.h"

namespace game {

void VelEventByAndMgr::describe(vx::type_builder<VelEventByAndMgr>& t) {
  t.field<&VelEventByAndMgr::TestValue>("TestValue")
      .field<&VelEventByAndMgr::isOk>("isOk")
      .field<&VelEventByAndMgr::FirstEnable>("FirstEnable")
      .message<&VelEventByAndMgr::velSetVelEvent>(msg::velSetVelEvent.str());
}

VelEventByAndMgr& VelEventByAndMgr::Ins() { return MyHelper::Create<VelEventByAndMgr>(); }

void VelEventByAndMgr::OnEnable() {
  vx::log_info("VelEventByAndMgr刷新");
  // The object's name and the method name tell the host where to deliver the answer, so the method
  // must stay registered in `describe` under that same name.
  SetVelEvent(object().name(), msg::velSetVelEvent.str(), TestValue);
  FirstEnable = true;
}

void VelEventByAndMgr::SetVelEvent(const std::string& object_name, const std::string& method,
                                   const std::string& value) {
  vx::host_activity::current().call(host_methods::SetVelEvent, {object_name, method, value});
}

void VelEventByAndMgr::velSetVelEvent(const std::string& value) {
  vx::log_info(value);
  // `isOk` follows the latest answer, so a different value after "-1" turns it back to false. The
  // constant is the one that hides host-managed widgets, but here it means run.
  isOk = value == host_methods::hide_value;
  if (!isOk) return;
  for (VelEventByAnd* events : world().find_objects_of_type<VelEventByAnd>()) events->UEInveke();
}

VX_REGISTER_COMPONENT(VelEventByAndMgr)

}  // namespace game
