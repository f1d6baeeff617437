// The autoplay bot: plays a loaded mission as a person would, with injected touches on the screen and
// its controls only, and reports how the mission went. What it needs to know it asks the game's player
// queries, the way a player reads the screen.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/options.h"
#include "engine/core/handle.h"
#include "engine/math/vec.h"
#include "game/mission/player_queries.h"

namespace vx {
class input_system;
class runtime;
class camera;
}  // namespace vx

namespace app {

class session;

/// Frames the bot plays when the command line names no limit: five minutes at 60 frames a second.
inline constexpr int autoplay_default_frames = 60 * 300;

/// How a bot's mission went.
struct autoplay_outcome {
  int level = 0;
  /// "won", "lost" or "unfinished" (the frame limit passed first).
  std::string result = "unfinished";
  int kills = 0;
  int head_shots = 0;
  int shots_fired = 0;
  /// Frames and game seconds this mission took.
  uint64_t frames = 0;
  float game_seconds = 0;
  /// Coins the mission paid, and the profile's coins and highest unlocked level after it.
  int reward = 0;
  int total_coins = 0;
  int levels_unlocked = 0;
  /// The health the HUD showed at the end.
  int health = 0;
  /// Helicopters and armoured cars destroyed, and rockets fired from the weapon station.
  int vehicles_destroyed = 0;
  int rockets_used = 0;
  /// Air strikes and medic kits the bot called in.
  int air_strikes_used = 0;
  int medic_kits_used = 0;
  /// Health lost over the mission, counted across the kits that restored it.
  int health_lost = 0;
};

/// The bot's hands: each frame it is asked to act, it injects at most one touch per finger.
class autoplay_bot {
 public:
  explicit autoplay_bot(vx::runtime& world);

  /// One frame of hands, called before the frame is stepped: finish a tap, read the objective, raise
  /// the scope, then aim and fire.
  void act();
  /// Lifts every finger the bot holds (when it stops playing before the mission ends).
  void release();
  /// The mission in the running scene has ended.
  bool mission_over() const;
  /// How the mission stands now.
  autoplay_outcome outcome() const;

 private:
  enum class stage { objective, scope_button, scope_slider, hunt };

  void tap(vx::vec2 at);
  void raise_scope();
  void push_slider();
  void hunt();
  void move_look(vx::vec2 drag);
  /// The soldier to shoot at now: the one it is on while he lives, unless another is firing at it and he is
  /// not; otherwise the nearest firing at it, else the nearest.
  std::optional<game::target_head> choose_target(vx::vec3 eye);
  /// Where the mark aimed at on `soldier` was a frame ago (his own motion, for leading him); `mark` when he
  /// is new.
  vx::vec3 track_target(vx::game_object& soldier, vx::vec3 mark);
  void lift_look();
  /// The agents' rules for whom to hunt: the runner of an escape first; once the car has stopped, the
  /// agent marked as the target; before the first shot, the agents still to be identified, then (unless
  /// the target's death wins) the other agents before the soldiers. Nothing when those rules name nobody.
  std::optional<game::target_head> agent_rule_target(const std::vector<game::target_head>& heads, vx::vec3 eye);
  /// Whether a shot at `person` is one the agents' rules allow: none before the car has stopped, and none
  /// but at the runner or the marked target while the target is still being looked for.
  bool agent_rules_allow_shot(vx::game_object& person);
  /// The weapon station's turn: true when it used this frame's hands (switching weapons or launchers,
  /// aiming at a vehicle, firing). Vehicles are fought with rockets while they last, then with the gun.
  bool station_turn();
  void track_vehicle(const game::target_vehicle* vehicle);
  bool rocket_shot_open(const game::target_vehicle& vehicle, float distance) const;
  /// Taps the medic kit when health runs low and a kit is left; true when it tapped.
  bool heal();
  void count_health_lost();
  /// Taps the air strike when many soldiers fire at once and a strike is left; true when it tapped.
  bool call_air_strike();
  /// One frame of aim at a vehicle through the main camera; true when the shot would hit.
  bool aim_at_vehicle(const vx::vec3& centre, float radius);
  /// Does what the tutorial's instruction on show asks; true when that used this frame's hands.
  bool follow_tutorial();
  /// Sweeps the view to and fro, as the tutorial's look step asks.
  void sweep_look();

  vx::runtime& world_;
  vx::input_system& input_;
  stage stage_ = stage::objective;
  bool release_pending_ = false;
  vx::vec2 tap_at_;
  int slider_step_ = 0;
  bool look_down_ = false;
  vx::vec2 look_at_;
  vx::vec2 last_error_;
  int shots_ = 0;
  int strikes_ = 0;
  int kits_ = 0;
  int health_lost_ = 0;
  std::optional<int> last_health_;
  /// The soldier being hunted, and where his head was last frame.
  vx::ref<vx::game_object> target_;
  vx::vec3 target_last_;
  /// The steady part of the aim (pixels a frame) that holds the crosshair against the scope's sway, and
  /// the camera it was learnt through.
  vx::vec2 aim_bias_;
  const vx::camera* aim_camera_ = nullptr;
  /// Frames to hold fire while a rocket is in the air.
  int rocket_wait_ = 0;
  /// The rifle went away for the station: its scope has to come up again.
  bool rifle_put_away_ = false;
  /// The last frame a vehicle was in sight (far in the past at first).
  uint64_t last_sight_frame_ = 0;
  /// The vehicle fought last frame, where it was and how it moves (metres a second).
  vx::ref<vx::game_object> vehicle_;
  vx::vec3 vehicle_last_;
  vx::vec3 vehicle_velocity_;
  /// Frames the fought vehicle has been in sight with no open rocket shot.
  int rocket_blocked_frames_ = 0;
  /// Frames in a row the nearest vehicle has been in sight and in reach.
  int sight_streak_ = 0;
  /// Frames since the objective's OK: a tutorial panel shows a frame or two after it.
  int frames_since_ok_ = 0;
  /// The first frame another air strike may be called.
  uint64_t next_strike_frame_ = 0;
  /// Frames the tutorial's look step has been swept.
  int sweep_frames_ = 0;
  /// Where the mission began on the runtime's clock.
  uint64_t first_frame_ = 0;
  float first_second_ = 0;
};

/// Plays the mission loaded in `run` until it ends or `frame_limit` frames pass; `keep_going` (when
/// set) is asked after each frame and stops the game when it answers false (the window was closed).
autoplay_outcome play_mission(session& run, int frame_limit, const std::function<bool()>& keep_going = {});

/// Plays the mission loaded in `run` and, while it is won, the levels after it through the success panel's
/// Next button, up to level `last_level`; each mission gets `frame_limit` frames. One outcome per level.
std::vector<autoplay_outcome> play_levels(session& run, int last_level, int frame_limit,
                                          const std::function<bool()>& keep_going = {});

/// Frames the bot plays for these options: `--frames` when given, else `autoplay_default_frames`.
int autoplay_frame_limit(const options& opts);

/// The outcome as the one JSON object the command line prints.
nlohmann::json to_json(const autoplay_outcome& outcome);

}  // namespace app
