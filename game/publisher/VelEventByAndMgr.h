// The ad-event dispatcher: the host decides whether the actions placed in the scenes (each a
// `VelEventByAnd`) run, by answering "-1" to "SetVelEvent".
#pragma once
#include <string>

#include "engine/core/reflect.h"

namespace game {

class VelEventByAndMgr : public vx::behaviour {
  VX_COMPONENT(VelEventByAndMgr)

 public:
  std::string TestValue = "-1";
  /// The host's last answer switched the events on.
  bool isOk = false;
  bool FirstEnable = false;
  /// Kept for the publisher's own tools; nothing reads it.
  static inline int curIndex = 0;

  /// The dispatcher, found or made on a persistent object named "VelEventByAndMgr".
  static VelEventByAndMgr& Ins();

  void on_enable() override { OnEnable(); }
  /// Asks the host whether the events run; also called by every `VelEventByAnd` that becomes active.
  void OnEnable();
  /// The host call behind `OnEnable`.
  void SetVelEvent(const std::string& object_name, const std::string& method, const std::string& value);
  /// The host's answer: "-1" runs the event list of every active `VelEventByAnd`.
  void velSetVelEvent(const std::string& value);
};

}  // namespace game
