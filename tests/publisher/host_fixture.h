// A publisher world that plays the host's part: a recording host activity takes every call and a test
// answers for it; the profile is in memory, the calendar unparsed and the device clock the system's.
#pragma once
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/host_bridge.h"
#include "engine/platform/main_thread_queue.h"
#include "engine/platform/player_prefs.h"
#include "game/publisher/AreaAdMgr.h"
#include "publisher_fixture.h"

namespace publisher_test {

class host_world : public publisher_world {
 protected:
  host_world()
      : host(static_cast<vx::recording_host_activity&>(
            vx::host_activity::install(std::make_unique<vx::recording_host_activity>()))) {
    vx::player_prefs::install(vx::player_prefs::open(":memory:"));
    vx::clear_main_thread_tasks();
    reset_area_statics();
  }
  ~host_world() override {
    vx::clear_main_thread_tasks();
    vx::host_activity::install(nullptr);
    vx::allow_log_silencing(false);
    reset_area_statics();
  }

  static void reset_area_statics() {
    game::AreaAdMgr::specialDayList.reset();
    game::AreaAdMgr::device_zone.clear();
    game::AreaAdMgr::device_now = nullptr;
  }

  /// The host answers `method` with `text` on the object named `object_name`; it arrives at the next frame.
  void answer(const std::string& object_name, const std::string& method, const std::string& text) {
    host.answer(object_name, method, text);
    step();
  }

  vx::player_prefs& prefs() { return vx::player_prefs::current(); }

  vx::recording_host_activity& host;
};

}  // namespace publisher_test
