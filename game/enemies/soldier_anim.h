// The names soldiers' animator controllers answer to (content/controllers/soldier*.json): parameters the
// movement, attack and damage components set, and the states and tags they follow.
#pragma once
#include "engine/core/name.h"

namespace game::soldier_anim {

// Parameters.
inline const vx::name mover_speed{"mover_speed"};
inline const vx::name rand_idle{"rand_idle"};
inline const vx::name rand_reaction{"rand_reaction"};
inline const vx::name rand_running{"rand_running"};
inline const vx::name being_hit{"being_hit"};
inline const vx::name being_react{"being_react"};
inline const vx::name running{"running"};
inline const vx::name hide{"hide"};
inline const vx::name attack{"attack"};
inline const vx::name shoot{"shoot"};
inline const vx::name die{"die"};
inline const vx::name die_variant{"die_variant"};
inline const vx::name scared_run{"scared_run"};
inline const vx::name after_fire_simple_run{"after_fire_simple_run"};
inline const vx::name look_here_there{"look_here_there"};
inline const vx::name idle_look{"idle_look"};
inline const vx::name crouch{"crouch"};
inline const vx::name one_frame{"one_frame"};
inline const vx::name idle_pillar{"idle_pillar"};
inline const vx::name after_pillar_run{"after_pillar_run"};
inline const vx::name start_fire_for_pillar{"start_fire_for_pillar"};

// States followed by name.
inline const vx::name idle_state{"idle_state"};
inline const vx::name hit_state{"hit_state"};
inline const vx::name first_reaction_state{"first_reaction_state"};
inline const vx::name hit_state_2{"hit_state_2"};
inline const vx::name shooting_state{"shooting_state"};
inline const vx::name crouch_state{"crouch_state"};

// State tags.
inline const vx::name look_here_there_tag{"look_here_there_tag"};
inline const vx::name idle_look_tag{"idle_look_tag"};
inline const vx::name firing_stand_tag{"firing_stand_tag"};
inline const vx::name idle_for_pillar{"idle_for_pillar"};
inline const vx::name hit_tag{"hit_tag"};

/// Ways a soldier falls, chosen by "die_variant": backward, forward, sideways, thrown by a blast.
inline constexpr int die_backward = 0;
inline constexpr int die_forward = 1;
inline constexpr int die_sideways = 2;
inline constexpr int die_explosion = 3;

/// Mover speed values: idle, walking, and the line between them.
inline constexpr float idle_speed = 0.1f;
inline constexpr float walk_speed = 0.2f;
inline constexpr float idle_below = 0.11f;

}  // namespace game::soldier_anim
