/*
 * Each activation asks the host whether the button may stay, and a click goes through the ADSS
 * bridge to the host's CleanPackageData.
 */
#include "game/publisher/HWZhuXiao.h"

#include "game/profile/vocabulary.h"
#include "game/publisher/ADSS.h"
#include "game/publisher/host_widget.h"

namespace game {

void HWZhuXiao::describe(vx::type_builder<HWZhuXiao>& t) {
  t.field<&HWZhuXiao::TestValue>("TestValue")
      .field<&HWZhuXiao::FirstEnable>("FirstEnable")
      .message<&HWZhuXiao::setZhuXiao>(msg::setZhuXiao.str());
}

void HWZhuXiao::on_enable() {
  ask_host_about(*this, host_methods::SetZhuXiao, msg::setZhuXiao, TestValue);
  if (FirstEnable) return;
  FirstEnable = true;
  // The bridge is looked up at the click, not at wiring, so no reference to it is held in between.
  on_widget_click(*this, [] { ADSS::Ins().CleanPackageData(); });
}

void HWZhuXiao::setZhuXiao(const std::string& value) { hide_when_refused(*this, value); }

VX_REGISTER_COMPONENT(HWZhuXiao)

}  // namespace game
