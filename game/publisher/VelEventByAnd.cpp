/*
 * Holds a list of bound calls that a scene object runs on request. Becoming active does not run
 * the list: it makes `VelEventByAndMgr` ask the host, and the answer comes back through the
 * dispatcher, which calls `UEInveke`. Since that answer reaches all active instances, enabling one
 * object can run the lists of others again.
 */
#include "game/publisher/VelEventByAnd.h"

#include <tuple>

#include "engine/content/content_check.h"
#include "engine/ui/ui_event.h"
#include "game/profile/vocabulary.h"
#include "game/publisher/AreaAdMgr.h"
#include "game/publisher/VelEventByAndMgr.h"

namespace game {
namespace {

// A scene's event list is checked when it loads, not the first time the host switches it on.
void check_event_list(const vx::content_check_context& c) { vx::check_bound_calls(c, "ue", {}); }

}  // namespace

void VelEventByAnd::describe(vx::type_builder<VelEventByAnd>& t) {
  t.field<&VelEventByAnd::ue_targets>("ue_targets")
      .field<&VelEventByAnd::ue_components>("ue_components")
      .field<&VelEventByAnd::ue_operations>("ue_operations")
      .field<&VelEventByAnd::ue_arg_kinds>("ue_arg_kinds")
      .field<&VelEventByAnd::ue_args>("ue_args")
      .message<&VelEventByAnd::UEInveke>(msg::UEInveke.str());
}

void VelEventByAnd::on_enable() { VelEventByAndMgr::Ins().OnEnable(); }

void VelEventByAnd::UEInveke() {
  // An object placed without any operations does nothing, whatever the other lists hold.
  if (ue_operations.empty()) return;
  vx::bound_calls{ue_targets, ue_components, ue_operations, ue_arg_kinds, ue_args}.invoke(*this, "ue");
}

// The tuples compare field by field from the year down, so the first difference decides: January
// 2025 passes although its month is below 8. The comparison is strict, so exactly 19:00:00.000 on
// the day is still false and one millisecond later is true.
bool VelEventByAnd::canShowAd() {
  const vx::civil_time now = AreaAdMgr::device_clock();
  constexpr vx::civil_time from{.year = 2024, .month = 8, .day = 10, .hour = 19};
  return std::tie(now.year, now.month, now.day, now.hour, now.minute, now.second, now.millisecond) >
         std::tie(from.year, from.month, from.day, from.hour, from.minute, from.second, from.millisecond);
}

VX_REGISTER_COMPONENT(VelEventByAnd)
[[maybe_unused]] static const bool vx_checked_VelEventByAnd =
    (vx::register_content_check(vx::type_of<VelEventByAnd>(), &check_event_list), true);

}  // namespace game
