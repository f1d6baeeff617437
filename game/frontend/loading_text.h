// The loading screen: an animated caption, a bar and a percentage while the next scene loads in the
// background; the switch waits until "99%" has been on show for a short while.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/routine.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace vx {
class scene_load;
}

namespace game {

/// On the loading panel; inactive until a caller shows it and sends "start_loading" or "start_loading_loaded".
class loading_text : public vx::behaviour {
  VX_COMPONENT(loading_text)

 public:
  /// The caption advances every this many frames.
  static constexpr int frames_per_caption_step = 8;
  /// Frames the bar holds at "99%" before the switch is allowed.
  static constexpr int frames_at_99 = 15;
  /// A background load reports this progress once the scene is ready and waits for activation.
  static constexpr float ready_progress = 0.9f;

  vx::ref<vx::ui_text> loading_string;
  /// Hidden when the panel opens (entries may be empty).
  std::vector<vx::ref<vx::game_object>> objs;
  vx::ref<vx::ui_text> percentage_loaded;
  vx::ref<vx::ui_image> loading_bar;
  /// Caption step, counting up from 0.
  int changer = 0;
  /// Frames of the current caption step.
  int looper = 0;
  /// The scene is ready and its activation has been allowed.
  bool loaded = false;
  /// The next button was pressed after loading.
  bool next_pressed = false;
  /// Frames already spent at "99%"; never reset.
  int counter = 0;

  /// Hides `objs` as the panel opens.
  void on_enable() override;
  /// A hidden panel's load is over; a later start begins afresh.
  void on_disable() override;
  /// The caption animation.
  void update() override;
  /// Loads the scene of that name behind the panel; ignored while a load runs.
  void start_loading(const std::string& scene_name);
  /// Loads the running scene again.
  void start_loading_loaded();
  /// The caption for the current step, or the finished one.
  void assign_string();
  void onlick_next_pressed();

 private:
  vx::routine load_routine(std::string scene_name);
  void give_back(const std::string& scene_name);
  std::shared_ptr<vx::scene_load> load_;
  bool running_ = false;
};

}  // namespace game
