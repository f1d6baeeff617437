// The one way into a mission: choose a level as the menu's level buttons do, then load the mission scene.
// The mission's own starter takes 0 and numbers beyond the levels made as level 1, so nothing here
// second-guesses the choice.
#pragma once

namespace vx {
class scene_manager;
}

namespace game {

/// The scene every mission plays in.
inline constexpr const char* mission_scene = "1";

/// Records `level` as the level to play (the menu writes level button + mission number x 30).
void choose_level(int level);

/// Chooses `level` and loads the mission scene: the switch happens at the end of this frame, or at once
/// outside a frame. Throws content_error, leaving the running scene alone, when the scene cannot be read.
void start_mission(vx::scene_manager& scenes, int level);

/// The level the running mission plays, once its starter has settled it.
int current_level();

}  // namespace game
