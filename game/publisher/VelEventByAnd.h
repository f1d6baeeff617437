// An action placed in a scene that runs only when the host says so (through `VelEventByAndMgr`).
#pragma once
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/reflect.h"

namespace vx {
class game_object;
}

namespace game {

class VelEventByAnd : public vx::behaviour {
  VX_COMPONENT(VelEventByAnd)

 public:
  /// The event list `ue`: bound calls on scene objects, as parallel lists like a button's click.
  std::vector<vx::ref<vx::game_object>> ue_targets;
  std::vector<std::string> ue_components;
  std::vector<std::string> ue_operations;
  std::vector<std::string> ue_arg_kinds;
  std::vector<std::string> ue_args;

  /// Asks the dispatcher to ask the host again.
  void on_enable() override;
  /// Runs this object's event list.
  void UEInveke();
  /// Whether the device's clock reads later than 2024-08-10 19:00:00.
  static bool canShowAd();
};

}  // namespace game
