// The names by which scene objects find and call each other: tags, looked-up object names, messages,
// delayed-call and routine names, and the keys of the persisted profile. Senders and receivers both use
// these constants, so a name cannot drift on one side only.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/name.h"

namespace game {

/// Tags carried by scene objects and looked up by their partners.
namespace tags {
/// The HUD object (`InGameGUI`, `GameManager`).
inline const vx::name ingamegui{"ingamegui"};
/// The instantiated level environment (`array_start_pos`).
inline const vx::name env{"env"};
/// The wave spawner object.
inline const vx::name enemy_spawner{"enemy_spawner"};
/// The voice player; it tags its own object when created.
inline const vx::name interactive_sound{"interactive_sound"};
/// The music player.
inline const vx::name ingame_music{"ingame_music"};
/// The tutorial panel.
inline const vx::name tutorial{"tutorial"};
/// The tutorial hint manager.
inline const vx::name tut_manager{"tut_manager"};
/// The support-item object.
inline const vx::name store_item_controller{"store_item_controller"};
/// The ad object outside the game, receiver of "start_ad", "show_banner" and "hide_banner".
inline const vx::name ads_obj{"ads_obj"};
/// The store panel.
inline const vx::name store{"store"};
/// The player rig.
inline const vx::name Player{"Player"};
/// The main camera.
inline const vx::name MainCamera{"MainCamera"};
/// The active rifle object.
inline const vx::name gun{"gun"};
/// The scope overlay.
inline const vx::name zoom_panel{"zoom_panel"};
/// The fade overlay.
inline const vx::name fade{"fade"};
/// The identification bar.
inline const vx::name identifying_controller{"identifying_controller"};
/// The destination-position object.
inline const vx::name dest_pos{"dest_pos"};
/// The wander-point container.
inline const vx::name dest_wand{"dest_wand"};
/// Helicopter spawn-point container.
inline const vx::name heli_spawn_pos{"heli_spawn_pos"};
/// Humvee spawn-point container.
inline const vx::name humvee_spawn_pos{"humvee_spawn_pos"};
/// Humvee route-end container.
inline const vx::name humvee_end_pos{"humvee_end_pos"};
/// Helicopter destination container.
inline const vx::name heli_dest_pos{"heli_dest_pos"};
/// Helicopter wander-route container.
inline const vx::name heli_wandering_pos{"heli_wandering_pos"};
/// Agent start-route container.
inline const vx::name gentle_man_pos{"gentle_man_pos"};
/// Agent destination-route container.
inline const vx::name gentle_man_dest_pos{"gentle_man_dest_pos"};
/// The player's helicopter.
inline const vx::name player_heli{"player_heli"};
/// Every living soldier.
inline const vx::name enemy_soldier{"enemy_soldier"};
/// Hostile objects outside the living-soldier set.
inline const vx::name Enemy{"Enemy"};
/// A soldier once it has died; takes it out of every "enemy_soldier" lookup.
inline const vx::name dead_soldier{"dead_soldier"};
/// Head hit zone on soldiers.
inline const vx::name head{"head"};
/// Chest hit zone on soldiers.
inline const vx::name chest{"chest"};
/// Cover collider; a rifle hit on it is a miss.
inline const vx::name blocker{"blocker"};
/// Building collider; warheads detonate on it.
inline const vx::name building_blocker{"building_blocker"};
/// Wall collider.
inline const vx::name wall{"wall"};
/// Effect collider that warheads ignore.
inline const vx::name Particle{"Particle"};
/// Player projectiles.
inline const vx::name Bullet{"Bullet"};
/// An explosive barrel's collider; the rifle sets it off instead of counting a miss.
inline const vx::name barrel{"barrel"};
/// What `simple_bullet_mover` damages, as it was written for it; soldiers carry "enemy_soldier" instead.
inline const vx::name enemy{"enemy"};
/// The weapon station (`WeaponController`).
inline const vx::name weapon_controller{"weapon_controller"};
}  // namespace tags

/// Names of scene objects looked up by name.
namespace object_names {
/// The weapon selection panel, found by the upgrade widget under its own root.
inline constexpr std::string_view Weapon_Selection = "Weapon_Selection";
/// The privacy-policy panel, a child of the splash screen.
inline constexpr std::string_view policy = "policy";
}  // namespace object_names

/// Messages sent by name.
namespace msg {
/// Button operation of `InGameGUI`: the objective panel's OK.
inline const vx::name mission_objective_ok_pressed{"mission_objective_ok_pressed"};
/// Button operations of `InGameGUI`: pause, resume, and the interstitial offer shown on pause and loss.
inline const vx::name paused_btn_pressed{"paused_btn_pressed"};
inline const vx::name resume_pressed{"resume_pressed"};
inline const vx::name show_ads{"show_ads"};
/// Button operations of `InGameGUI` on the result, store and offer panels.
inline const vx::name restart_btn_pressed{"restart_btn_pressed"};
inline const vx::name home_btn_pressed{"home_btn_pressed"};
inline const vx::name next_button_pressed{"next_button_pressed"};
inline const vx::name rate_us_pressed{"rate_us_pressed"};
inline const vx::name buy_button_pressed{"buy_button_pressed"};
inline const vx::name air_strike_pressed{"air_strike_pressed"};
inline const vx::name medi_kit_pressed{"medi_kit_pressed"};
inline const vx::name reward_video_add_coins{"reward_video_add_coins"};
inline const vx::name share_game{"share_game"};
inline const vx::name simple_share{"simple_share"};
inline const vx::name share_close_btn{"share_close_btn"};
inline const vx::name ok_pressed_doubled{"ok_pressed_doubled"};
inline const vx::name ok_pressed_share_added_coins{"ok_pressed_share_added_coins"};
inline const vx::name open_more_games{"open_more_games"};
inline const vx::name open_fb_link{"open_fb_link"};
inline const vx::name coins_add_pressed{"coins_add_pressed"};
inline const vx::name check_is_Vidnet_avail{"check_is_Vidnet_avail"};
inline const vx::name check_for_rockets{"check_for_rockets"};
/// To `InGameGUI`: the kill texts.
inline const vx::name update_soldier_killed{"update_soldier_killed"};
/// To `InGameGUI`: time runs again and the active scene reloads.
inline const vx::name start_play{"start_play"};
/// To `nec_selection`: closes the coin shortfall panel.
inline const vx::name ok_pressed{"ok_pressed"};
/// To `store_selection`: back to the panel that opened the store.
inline const vx::name back_pressed{"back_pressed"};
/// To `show_values`: shows its count again after a change.
inline const vx::name show{"show"};
/// To `loading_text`: the caption's next step.
inline const vx::name assign_string{"assign_string"};
/// To `loading_text`: the next button after loading.
inline const vx::name onlick_next_pressed{"onlick_next_pressed"};
// Mission control and HUD.
/// bool (true = won), to `InGameGUI`.
inline const vx::name game_is_ended{"game_is_ended"};
/// To `GameManager` on the "ingamegui" object.
inline const vx::name player_dead{"player_dead"};
/// To `GameManager` on the "ingamegui" object.
inline const vx::name game_lost_called{"game_lost_called"};
/// To `enemy_damage`, which calls `GameManager`.
inline const vx::name game_won_called{"game_won_called"};
/// int overall damage (negative = armour), to `InGameGUI`.
inline const vx::name health_changes{"health_changes"};
/// To `InGameGUI` on the HUD object.
inline const vx::name bullet_fired{"bullet_fired"};
/// To `InGameGUI`.
inline const vx::name refresh_values{"refresh_values"};
/// To the "env" object (`array_start_pos`, `moving_car_script`).
inline const vx::name spawn_gentle_man{"spawn_gentle_man"};
/// int spawn-point index, to a freshly spawned soldier or helicopter.
inline const vx::name my_spawn_id{"my_spawn_id"};
/// int spawn-point index, to `humvee_controller`.
inline const vx::name set_spawn_id{"set_spawn_id"};
/// int spawn-point index, to `gentle_man_walk_run`.
inline const vx::name my_spawn_is_gentleman_is{"my_spawn_is_gentleman_is"};
/// To `tut_manager`.
inline const vx::name custom_start{"custom_start"};
/// To `player_damage_controller`.
inline const vx::name use_medic_kit{"use_medic_kit"};
/// string scene name ("1" or "main_menu"), to `loading_text`.
inline const vx::name start_loading{"start_loading"};
/// Reload the current scene, to `loading_text`.
inline const vx::name start_loading_loaded{"start_loading_loaded"};
/// object (panel to return to), to `store_selection` and `nec_selection`.
inline const vx::name set_prev_panel{"set_prev_panel"};
/// object, to `store_selection`.
inline const vx::name prev_panel_rec{"prev_panel_rec"};
/// To `weapon_selection`.
inline const vx::name show_total_coins{"show_total_coins"};
/// To the "ads_obj" object.
inline const vx::name start_ad{"start_ad"};
/// To the "ads_obj" object.
inline const vx::name show_banner{"show_banner"};
/// To the "ads_obj" object.
inline const vx::name hide_banner{"hide_banner"};

// Soldiers, vehicles and damage.
/// To `enemy_controller` and `enemy_damage`.
inline const vx::name start_shooting{"start_shooting"};
/// To `enemy_movement2`, `enemy_movement_static`, `gentle_man_walk_run`.
inline const vx::name start_action{"start_action"};
/// To `enemy_movement1` and `enemy_weapon_controller`.
inline const vx::name start_firing{"start_firing"};
/// float damage, to `enemy_controller`, `enemy_damage`, `enemy_damage_manager`.
inline const vx::name damage_is{"damage_is"};
/// int, to `heli_controller`, `humvee_controller` and `enemy_controller` (which takes none).
inline const vx::name damage{"damage"};
/// vector on `enemy_controller`, none on vehicles.
inline const vx::name explode{"explode"};
/// To `enemy_controller` and `enemy_damage`.
inline const vx::name die_with_air_strike{"die_with_air_strike"};
/// To `enemy_damage`.
inline const vx::name die_with_barrel_explosion{"die_with_barrel_explosion"};
/// To `on_barrel_explode`, from the rifle that hit the barrel.
inline const vx::name explode_barrel{"explode_barrel"};
/// To `enemy_damage` and `enemy_movement1`.
inline const vx::name golden_shot_stop_navmesh_agent{"golden_shot_stop_navmesh_agent"};
/// To a soldier's root object from the enemy cut-in: the soldier strikes the player.
inline const vx::name start_killing_player{"start_killing_player"};
/// Soldier operations reached by the damage step and by clip events of the soldier templates.
inline const vx::name hit_play_2{"hit_play_2"};
inline const vx::name play_hit_2{"play_hit_2"};
inline const vx::name start_movement{"start_movement"};
inline const vx::name stop_movement{"stop_movement"};
inline const vx::name move_to_next_pos{"move_to_next_pos"};
inline const vx::name release_position{"release_position"};
inline const vx::name die_animation{"die_animation"};
/// int, to `health_bar_controller`.
inline const vx::name change_health{"change_health"};
/// float, to `player_damage_controller`.
inline const vx::name make_damage{"make_damage"};
/// To the projectile damage component `Damage`.
inline const vx::name show_explosion{"show_explosion"};
/// To the projectile damage component `Damage`.
inline const vx::name Active{"Active"};
/// To `GunHanddle`.
inline const vx::name hide_gun{"hide_gun"};

// Player weapon, camera and identification.
/// object, to `Gun` and `identity_shower` on the "gun" object.
inline const vx::name scope_cam{"scope_cam"};
/// object, upwards to `MouseLook`.
inline const vx::name currently_gun_zoom_cam_active{"currently_gun_zoom_cam_active"};
/// float, to `Gun`.
inline const vx::name fov_radial_slider_value{"fov_radial_slider_value"};
/// int finger id, to `MouseLook`.
inline const vx::name do_not_move{"do_not_move"};
/// To `MouseLook`.
inline const vx::name now_move{"now_move"};
/// int bullets left, to `clip_size_manager`.
inline const vx::name set_bullet_active{"set_bullet_active"};
/// vector, to `golden_effect_controller` and `simple_bullet_mover`.
inline const vx::name set_final_target{"set_final_target"};
/// object, to `golden_effect_controller` and `simple_bullet_mover`.
inline const vx::name set_final_gb{"set_final_gb"};
/// Among the golden-bullet components.
inline const vx::name start_moving{"start_moving"};
/// Sent among the golden-bullet components and to the voice player alike.
inline const vx::name play_fire_sound{"play_fire_sound"};
/// Among the golden-bullet components.
inline const vx::name play_moving_sound{"play_moving_sound"};
/// Among the golden-bullet components.
inline const vx::name play_hit_sound{"play_hit_sound"};
/// object, to `goBack_to_player`.
inline const vx::name start_backing{"start_backing"};
/// To `fade` and `fade_in_out` on the "fade" object.
inline const vx::name fade_in{"fade_in"};
/// To `fade_in_out`.
inline const vx::name fade_out{"fade_out"};
/// float, to `identifying_controller`.
inline const vx::name fill_the_bar{"fill_the_bar"};
/// To `identifying_controller`.
inline const vx::name disable_it{"disable_it"};

// Tutorial.
/// To `tutorial`.
inline const vx::name Zoom_tut{"Zoom_tut"};
/// To `tutorial`.
inline const vx::name zoom_move_tut{"zoom_move_tut"};
/// To `tutorial`.
inline const vx::name shoot_tut{"shoot_tut"};
/// To `tutorial`.
inline const vx::name complete_tut{"complete_tut"};
/// To `tutorial`, when the crosshair rests on a soldier in the aim step.
inline const vx::name shoot_enemy{"shoot_enemy"};
/// To `tutorial`; asks nothing of it.
inline const vx::name move_tut{"move_tut"};
/// To `tut_manager`: a hint marker to every soldier.
inline const vx::name send_hint_effect{"send_hint_effect"};
/// To `tut_manager`: no more hints.
inline const vx::name stop_help{"stop_help"};
/// object (a soldier), to `hint_mover`.
inline const vx::name get_enemy_obj{"get_enemy_obj"};

// Sound.
/// To `interactive_sound_player`.
inline const vx::name play_kill_them_all{"play_kill_them_all"};
/// To `interactive_sound_player`.
inline const vx::name play_wave_sound{"play_wave_sound"};
/// To `interactive_sound_player`.
inline const vx::name play_head_shot{"play_head_shot"};
/// To `interactive_sound_player`.
inline const vx::name play_you_spotted{"play_you_spotted"};
/// To `interactive_sound_player`.
inline const vx::name play_golden_shot{"play_golden_shot"};
/// To `interactive_sound_player`.
inline const vx::name play_request_air_support{"play_request_air_support"};
/// To `interactive_sound_player`.
inline const vx::name barrel_shot_sound{"barrel_shot_sound"};
/// To `interactive_sound_player`.
inline const vx::name play_mission_accomplished{"play_mission_accomplished"};
/// To `interactive_sound_player`.
inline const vx::name play_generic_mission_fail{"play_generic_mission_fail"};
/// To `play_fx` on the main camera.
inline const vx::name play_click_sound{"play_click_sound"};
/// To `PlayFX` and `play_fx` on the main camera.
inline const vx::name Click{"Click"};
/// To `PlayFX` on the main camera.
inline const vx::name play_request_air_strike{"play_request_air_strike"};
/// To `PlayFX` on the main camera.
inline const vx::name play_mission_accomplish_sound{"play_mission_accomplish_sound"};
/// To `PlayFX` on the main camera.
inline const vx::name play_player_killed_sound{"play_player_killed_sound"};
/// To `PlayFX` on the main camera.
inline const vx::name play_under_heavy_fire{"play_under_heavy_fire"};
/// int (ignored), to `ingame_music`.
inline const vx::name change_music{"change_music"};

// Generic helpers.
/// int texture index, to `change_textures`.
inline const vx::name change_tex{"change_tex"};
/// Reached from buttons rather than sent by other components.
inline const vx::name texture_is{"texture_is"};
/// Explosion damage for the first-person kit, sent upwards and receiver optional.
inline const vx::name Damage{"Damage"};

// Operations of one component, reached by name from buttons, sliders and the components around it.
/// Fire button of `FPSInputController`.
inline const vx::name shoot_pressed{"shoot_pressed"};
/// Zoom button of `FPSInputController`.
inline const vx::name zoom_pressed{"zoom_pressed"};
/// Zoom-step button of `ZoomInOut`.
inline const vx::name ButtonPressedAction{"ButtonPressedAction"};
/// float dial value 0-100, to `radial_slider_zoom`: redraws the dial.
inline const vx::name value_change{"value_change"};
/// int finger id, to `radial_slider_zoom`; does nothing.
inline const vx::name not_move_at_this_id{"not_move_at_this_id"};
/// To `sensitivity_value`: shows the stored look sensitivity on the slider.
inline const vx::name set_value{"set_value"};
/// To `sensitivity_value`, bound to the slider's change: stores the slider's setting.
inline const vx::name on_slider_change{"on_slider_change"};
/// int gun index, to `GunHanddle`.
inline const vx::name SwitchGun{"SwitchGun"};
/// To `GunHanddle` and `Gun`: fire once.
inline const vx::name Shoot{"Shoot"};
/// To `GunHanddle` and `Gun`: raise or lower the scope.
inline const vx::name Zoom{"Zoom"};
/// To `GunHanddle` and `Gun`: change the magazine.
inline const vx::name Reload{"Reload"};
/// int step, to `GunHanddle`, which hands it to the current gun's `ZoomDelta`.
inline const vx::name ZoomAdjust{"ZoomAdjust"};
/// int breath target, to `GunHanddle` for the current gun's rig.
inline const vx::name HoldBreath{"HoldBreath"};
/// int step (> 0 in, otherwise out), to `Gun`.
inline const vx::name ZoomDelta{"ZoomDelta"};
/// bool, to `Gun`: becomes the held gun, or is put away.
inline const vx::name SetActive{"SetActive"};
/// To `Gun`: every soldier and hostile of the scene starts shooting.
inline const vx::name alarm_enemies{"alarm_enemies"};
/// To `Gun`: the bolt-action cycle between shots.
inline const vx::name go_for_bolt{"go_for_bolt"};
/// int rockets left, from a rocket launcher to `InGameGUI`.
inline const vx::name update_rocket_value{"update_rocket_value"};
/// float degrees, to `FPSController`: kicks the view up.
inline const vx::name Stun{"Stun"};
/// float 0-1, to `FPSController`: the sway the view eases toward.
inline const vx::name Holdbreath{"Holdbreath"};
/// bool, to `FPSController`: switches the gun view camera.
inline const vx::name HideGun{"HideGun"};
/// vector of Euler degrees, to `FPSController`: turns the camera, then fades out.
inline const vx::name CameraForceRotation{"CameraForceRotation"};
/// string tag, to `bullet_manager`; an empty tag keeps the old one.
inline const vx::name set_enemy_tag{"set_enemy_tag"};
/// float, to `bullet_manager`.
inline const vx::name set_bullet_damage_capacity{"set_bullet_damage_capacity"};
/// To `golden_effect_controller`: the kill camera's flight clip.
inline const vx::name start_cam_animation{"start_cam_animation"};
/// To `golden_effect_controller`: freezes every soldier for the kill camera.
inline const vx::name stop_all_enemies{"stop_all_enemies"};
/// To `golden_bullet_starter`: the bullet reached its firing point.
inline const vx::name reached_at_point{"reached_at_point"};
/// To `golden_bullet_sounds`: its sound loops from now on.
inline const vx::name set_repeating{"set_repeating"};
/// To `goBack_to_player`: the kill camera is back and removes itself.
inline const vx::name finish_the_camera{"finish_the_camera"};
/// To `interactive_sound_player`, the same as "play_kill_them_all".
inline const vx::name play_kill_em_all{"play_kill_em_all"};
/// To `interactive_sound_player`.
inline const vx::name play_dont_waste_bulet{"play_dont_waste_bulet"};
/// To `interactive_sound_player`.
inline const vx::name play_looser{"play_looser"};
/// To `interactive_sound_player`.
inline const vx::name play_random_military_sound{"play_random_military_sound"};
/// int cue index, to `interactive_sound_player`.
inline const vx::name play_mans_left{"play_mans_left"};
/// To `interactive_sound_player`, queued.
inline const vx::name play_open_fire{"play_open_fire"};
/// To `interactive_sound_player`, queued.
inline const vx::name play_youare_notforjob{"play_youare_notforjob"};
/// To `interactive_sound_player`, queued.
inline const vx::name play_youare_notgood{"play_youare_notgood"};
/// To `interactive_sound_player`, queued.
inline const vx::name play_shoot_for_head{"play_shoot_for_head"};
/// To `interactive_sound_player`, queued.
inline const vx::name play_try_again{"play_try_again"};
/// To `interactive_sound_player`, queued.
inline const vx::name try_some_othertime{"try_some_othertime"};
/// To `interactive_sound_player`; not the same name as `PlayFX`'s "play_under_heavy_fire".
inline const vx::name play_under_heavyfire{"play_under_heavyfire"};
/// To `interactive_sound_player`.
inline const vx::name play_spotted_sound{"play_spotted_sound"};
/// Menu button click of `PlayFX`.
inline const vx::name play_btn_pressed{"play_btn_pressed"};
/// To `PlayFX`.
inline const vx::name play_air_strike_sound{"play_air_strike_sound"};
/// To `PlayFX`.
inline const vx::name play_open_fire_sound{"play_open_fire_sound"};
/// To `banner_ads_implmentation`: shows the loaded banner along the bottom edge.
inline const vx::name show_ad_banner{"show_ad_banner"};
/// To `banner_ads_implmentation`: disposes the banner view.
inline const vx::name remove_ad_banner{"remove_ad_banner"};
/// To `banner_ads_implmentation`: another ad network took the banner place; no more banners.
inline const vx::name other_network_captured_banner{"other_network_captured_banner"};
/// To `remote_more_games`: fetches the more-games link from the maker's page.
inline const vx::name MoreApps{"MoreApps"};
/// string package or app id, to `open_adv_games`: opens its store page.
inline const vx::name open_link{"open_link"};
// The front end's menus, weapon panel and store, reached by name from their buttons.
inline const vx::name play_btn_presssed{"play_btn_presssed"};
inline const vx::name mission_btn_pressed{"mission_btn_pressed"};
inline const vx::name back_of_mission_pressed{"back_of_mission_pressed"};
inline const vx::name level_btn_pressed{"level_btn_pressed"};
inline const vx::name back_of_level_selection_pressed{"back_of_level_selection_pressed"};
inline const vx::name setting_btn_pressed{"setting_btn_pressed"};
inline const vx::name back_of_setting_pressed{"back_of_setting_pressed"};
inline const vx::name music_clicked{"music_clicked"};
inline const vx::name sound_clicked{"sound_clicked"};
inline const vx::name exit{"exit"};
inline const vx::name yes_or_no{"yes_or_no"};
inline const vx::name show_pop_up{"show_pop_up"};
inline const vx::name rate_us_btn_pressed{"rate_us_btn_pressed"};
inline const vx::name more_game_pressed{"more_game_pressed"};
inline const vx::name open_more_games1{"open_more_games1"};
inline const vx::name privacy_btn{"privacy_btn"};
inline const vx::name fb_btn{"fb_btn"};
inline const vx::name share_close_main_menu_pressed{"share_close_main_menu_pressed"};
inline const vx::name language_change{"language_change"};
inline const vx::name language_selection_panel{"language_selection_panel"};
inline const vx::name medi_air_add_pressed{"medi_air_add_pressed"};
inline const vx::name rate_us_ingame_pressed{"rate_us_ingame_pressed"};
inline const vx::name close_ingame_pressed{"close_ingame_pressed"};
inline const vx::name close_main_menu_pressed{"close_main_menu_pressed"};
inline const vx::name sprite_swap{"sprite_swap"};
inline const vx::name sprite_swap2{"sprite_swap2"};
inline const vx::name activate_weapon{"activate_weapon"};
inline const vx::name set_game_data_values{"set_game_data_values"};
inline const vx::name disable_all{"disable_all"};
inline const vx::name next_weapon_btn_click{"next_weapon_btn_click"};
inline const vx::name prev_weapon_btn_click{"prev_weapon_btn_click"};
inline const vx::name buy_weapon{"buy_weapon"};
inline const vx::name next_pressed{"next_pressed"};
inline const vx::name set_player_prefs{"set_player_prefs"};
inline const vx::name activate_lock_unlock{"activate_lock_unlock"};
inline const vx::name fill_bar{"fill_bar"};
inline const vx::name upgrade_pressed{"upgrade_pressed"};
inline const vx::name activate_blips{"activate_blips"};
inline const vx::name get_count_of_items{"get_count_of_items"};
inline const vx::name buy_medic_pack{"buy_medic_pack"};
inline const vx::name buy_air_strike_pack{"buy_air_strike_pack"};
inline const vx::name buy_armour_pack{"buy_armour_pack"};
inline const vx::name send_self{"send_self"};
inline const vx::name apply_caption{"apply_caption"};
/// The host's callbacks: the rewarded video's reward, the ad-event switch and the widgets' answers.
inline const vx::name RVCallBack{"RVCallBack"};
inline const vx::name velSetVelEvent{"velSetVelEvent"};
inline const vx::name setEmail{"setEmail"};
inline const vx::name setPolicy{"setPolicy"};
inline const vx::name setMoreGame{"setMoreGame"};
inline const vx::name setZhuXiao{"setZhuXiao"};
/// Operations of `ADSS`, reachable by name so buttons and event lists can make the host calls.
inline const vx::name ShowCustomAd{"ShowCustomAd"};
inline const vx::name ShowAD_JL{"ShowAD_JL"};
inline const vx::name ShowRewardVideoAd{"ShowRewardVideoAd"};
inline const vx::name GameExit{"GameExit"};
inline const vx::name CleanPackageData{"CleanPackageData"};
inline const vx::name ShowAD_Panel{"ShowAD_Panel"};
inline const vx::name ShowTestJL{"ShowTestJL"};
inline const vx::name StartGame{"StartGame"};
/// Button operations of `ShowAD`.
inline const vx::name ShowYS{"ShowYS"};
inline const vx::name Show_JL{"Show_JL"};
inline const vx::name AddToDesk{"AddToDesk"};
inline const vx::name 首页{"首页"};
/// `GetCoin`'s button: coins for a rewarded video.
inline const vx::name getCoin{"getCoin"};
/// `VelEventByAnd` runs its own event list.
inline const vx::name UEInveke{"UEInveke"};
/// `HuYan`: opens the eye-protection overlay, and gives the time scale back.
inline const vx::name 开启护眼{"开启护眼"};
inline const vx::name BackTimeScale{"BackTimeScale"};
/// `homeSrc`'s start button.
inline const vx::name 开始游戏{"开始游戏"};
/// `VivoStart`'s policy answers.
inline const vx::name Agree{"Agree"};
inline const vx::name Refuse{"Refuse"};
/// `AreaAdMgr`: the region lookup and the calendar, started by a scene.
inline const vx::name CreateInstance{"CreateInstance"};
inline const vx::name RequestAdress{"RequestAdress"};
inline const vx::name RequestSpecialDay{"RequestSpecialDay"};
/// `InGameGUI`'s success panel: a rewarded video, then the reward paid again.
inline const vx::name watch_video_for_double_coins{"watch_video_for_double_coins"};
// The weapon station, the player's body and identification.
/// To `WeaponController`: fire the active launcher.
inline const vx::name LaunchWeapon{"LaunchWeapon"};
/// To `WeaponController`: clears its start delay.
inline const vx::name finish_delay{"finish_delay"};
/// To `WeaponController`: the other launcher becomes active.
inline const vx::name switch_launcher{"switch_launcher"};
/// int, to `WeaponLauncher`: more rockets.
inline const vx::name increase_rockets{"increase_rockets"};
/// To `WeaponLauncher`: drop the locked target.
inline const vx::name Unlock{"Unlock"};
/// int, to `DamageManager`.
inline const vx::name ApplyDamage{"ApplyDamage"};
/// To `player_damage_controller`: the kill sequence.
inline const vx::name kill_the_player{"kill_the_player"};
/// To `identity_shower`.
inline const vx::name start_visibility_timer{"start_visibility_timer"};
inline const vx::name discard_timer{"discard_timer"};
inline const vx::name show_arrow{"show_arrow"};
/// To `station_switch`: between the rifle and the weapon station.
inline const vx::name toggle_station{"toggle_station"};
}  // namespace msg

/// Delayed calls and routines reached by name.
namespace calls {
/// 0.4 s, on `GameManager`.
inline const vx::name send_msg_for_game_end{"send_msg_for_game_end"};
/// 1 s, on `InGameGUI`.
inline const vx::name make_game_end_mode{"make_game_end_mode"};
/// 2 s, on `enemy_damage`.
inline const vx::name game_won_called{"game_won_called"};
/// 1.5 s, on `MouseLook`.
inline const vx::name make_tut_call{"make_tut_call"};
/// 1.5 s, on `air_strike_movement`.
inline const vx::name make_runable{"make_runable"};
/// 10 s, 20 s, ... one call per humvee of the level, on `enemy_spawner`.
inline const vx::name make_humvee{"make_humvee"};
/// 12 s, 24 s, ... one call per helicopter of the level, on `enemy_spawner`.
inline const vx::name make_heli{"make_heli"};
/// 0.2 s, on `enemy_attacking_1` and `enemy_attacking_static`.
inline const vx::name make_hit_false{"make_hit_false"};
/// 0.1 s, on `enemy_movement1`.
inline const vx::name move_firing_positions{"move_firing_positions"};
/// Random 0.01-0.3 s, on `enemy_movement2`.
inline const vx::name request_for_next_pos{"request_for_next_pos"};
/// `disable_after` s, on `diable_after`.
inline const vx::name disable{"disable"};
/// 3 s, on the splash screen.
inline const vx::name policyShow{"policyShow"};
/// 4 s, on the banner ads.
inline const vx::name request_ad_banner{"request_ad_banner"};
/// A routine started by name.
inline const vx::name start_shooting_paraTrooper{"start_shooting_paraTrooper"};
/// A routine stopped by name.
inline const vx::name WaitForRequest{"WaitForRequest"};
/// 0.3 s routine of `InGameGUI`, started by `game_starter`.
inline const vx::name permit_to_fire{"permit_to_fire"};
/// `InGameGUI` redraws the countdown; called by `time_controller`.
inline const vx::name update_time_gui{"update_time_gui"};
/// `env_start_meta` draws the fog density again.
inline const vx::name fog_settings{"fog_settings"};
/// `enemy_spawner` schedules all of the level's helicopters, or humvees.
inline const vx::name invoke_heli{"invoke_heli"};
inline const vx::name invoke_humvees{"invoke_humvees"};
/// A routine of `Share`: portrait for the share sheet, landscape three frames later.
inline const vx::name go_to_portrait{"go_to_portrait"};
/// 2 s, on `Share`: the desktop's "copied" notice goes away.
inline const vx::name hide_share_notice{"hide_share_notice"};
/// 2 s, on `VivoStart`: the policy scene follows the start scene.
inline const vx::name load_policy_scene{"load_policy_scene"};
/// A routine of `AreaAdMgr`: waits for the location reply.
inline const vx::name lookup_city{"lookup_city"};
}  // namespace calls

/// Scenes loaded by name.
namespace scenes {
/// The mission scene.
inline constexpr std::string_view mission = "1";
/// The front end.
inline constexpr std::string_view main_menu = "main_menu";
/// The publisher's home page and its policy scene; "Agree" goes on to the scene at build index 2.
inline constexpr std::string_view Home = "Home";
inline constexpr std::string_view Policy = "Policy";
inline constexpr int after_policy_index = 2;
}  // namespace scenes

/// Methods of the publisher's host activity, called by name.
namespace host_methods {
/// Shows a custom ad; nothing comes back.
inline constexpr std::string_view ShowAD_YS = "ShowAD_YS";
/// Shows a rewarded video; the host sends "RVCallBack" to the object of `ADSS` when the reward is earned.
inline constexpr std::string_view ShowAD_JL = "ShowAD_JL";
inline constexpr std::string_view StartGame = "StartGame";
inline constexpr std::string_view CleanPackageData = "CleanPackageData";
inline constexpr std::string_view ShowTestJL = "ShowTestJL";
inline constexpr std::string_view GameExit = "GameExit";
inline constexpr std::string_view ShowAD_Panel = "ShowAD_Panel";
/// The privacy-policy and more-games screens of the host.
inline constexpr std::string_view Policy = "Policy";
inline constexpr std::string_view MoreGame = "MoreGame";
/// Three-text calls (object name, callback method, value) the host answers on that object's method.
inline constexpr std::string_view SetVelEvent = "SetVelEvent";
inline constexpr std::string_view SetGameName = "SetGameName";
inline constexpr std::string_view SetEmail = "SetEmail";
inline constexpr std::string_view SetPolicy = "SetPolicy";
inline constexpr std::string_view SetMoreGame = "SetMoreGame";
inline constexpr std::string_view SetZhuXiao = "SetZhuXiao";
/// The host's answer that switches a widget off, and the events of the dispatcher on.
inline constexpr std::string_view hide_value = "-1";
}  // namespace host_methods

/// Animator parameters set by name.
namespace anim_params {
/// bool: the success panel's parts play their entrance.
inline const vx::name Parent_active{"Parent_active"};
}  // namespace anim_params

/// Keys of the persisted profile.
namespace keys {
// Economy and progress.
/// int: the coin balance (5 written by `main_menu_1` when absent).
inline constexpr std::string_view total_coins = "total_coins";
/// int: highest level number the player may start (1 when absent).
inline constexpr std::string_view levels_unlocked = "levels_unlocked";
/// int: rockets carried over from one mission to the next.
inline constexpr std::string_view saved_missiles = "saved_missiles";
/// string: the star record of mission 1, one digit per level in characters 1 to 30.
inline constexpr std::string_view stars_value1 = "stars_value1";
/// string: the star record of mission 2.
inline constexpr std::string_view stars_value2 = "stars_value2";
/// string: the star record of mission 3.
inline constexpr std::string_view stars_value3 = "stars_value3";

// Consumable items and armour.
/// int: air strikes owned.
inline constexpr std::string_view air_strike_count = "air_strike_count";
/// int: medic kits owned.
inline constexpr std::string_view medic_pack_count = "medic_pack_count";
/// int: shields owned.
inline constexpr std::string_view shield_count = "shield_count";
/// int: armour kind bought for the next mission; -1 means none.
inline constexpr std::string_view armour_selected = "armour_selected";
/// int 0/1: 1 once armour has been bought.
inline constexpr std::string_view armour_equipped = "armour_equipped";

// Weapons.
/// int: the selected weapon number, read and written through `game_data::ist_weapon_no`.
inline constexpr std::string_view weapon_sel_1 = "weapon_sel_1";

// Settings.
/// string "yes"/"no": "yes" means music is muted.
inline constexpr std::string_view Music = "Music";
/// string "yes"/"no": "yes" means sound effects and voice are muted.
inline constexpr std::string_view Sound = "Sound";
/// The muted value of "Music" and "Sound".
inline constexpr std::string_view yes = "yes";
/// The unmuted value of "Music" and "Sound", also their reading when absent.
inline constexpr std::string_view no = "no";
/// float: look sensitivity, 0.1 to 2.0.
inline constexpr std::string_view sen_value = "sen_value";
/// int: index of the language chosen in the main menu.
inline constexpr std::string_view language_selected = "language_selected";

// Prompts and first run.
/// int: present once the game has been started before.
inline constexpr std::string_view first_time = "first_time";
/// int 0/1: 1 once the player has opened the rating page.
inline constexpr std::string_view rate_us_pressed = "rate_us_pressed";
/// int -1/0/1: the answer to the rate-us question at exit; -1 never answered.
inline constexpr std::string_view yes_no_rate_us = "yes_no_rate_us";
/// int 0/1: 1 once the player has shared the game from the result screen.
inline constexpr std::string_view share_us_propmt = "share_us_propmt";
/// int: written once, never read.
inline constexpr std::string_view video_watched = "video_watched";

// Tutorial and release gate.
/// int 0-5: the tutorial step; 5 is done.
inline constexpr std::string_view tut = "tut";
/// int 0/1: 1 once the release date has been reached; ads are allowed from then on.
inline constexpr std::string_view dev_rel = "dev_rel";

// Publisher reward panels; they never touch the game's own economy.
/// int: the ad-test panel's cash.
inline constexpr std::string_view Total_Cash = "Total_Cash";
/// int: the publisher's start button loads the scene named "Level" + 1.
inline constexpr std::string_view Level = "Level";
/// int: the sign-in panel's own coin balance.
inline constexpr std::string_view Coin = "Coin";
/// int: stamina points, at most 10.
inline constexpr std::string_view TiLi = "TiLi";
/// int: 1 once "TiLi" has been initialised.
inline constexpr std::string_view TiLiFirst = "TiLiFirst";
/// string: decimal milliseconds since 1970 of the last stamina grant.
inline constexpr std::string_view beforeTime = "beforeTime";
/// int: day of the month of the last daily sign-in.
inline constexpr std::string_view DAY = "DAY";
/// int: days signed in within the current seven-day cycle.
inline constexpr std::string_view WEEK = "WEEK";

/// The upgrade attributes a weapon key ends in; the upgrade widget names its attribute with one of these.
namespace attribute {
/// Clip-size upgrade level.
inline constexpr std::string_view clipsize = "clipsize";
/// Damage upgrade level.
inline constexpr std::string_view damage = "damage";
/// Zoom upgrade level.
inline constexpr std::string_view zoom = "zoom";
}  // namespace attribute

/// "weapon_" + n + "_" + attribute, e.g. weapon_key(2, attribute::zoom) is "weapon_2_zoom".
inline std::string weapon_key(int weapon_no, std::string_view attribute_name) {
  std::string key = "weapon_" + std::to_string(weapon_no) + "_";
  key += attribute_name;
  return key;
}
/// "weapons_unlocked_" + n: 1 once weapon n is owned.
inline std::string weapons_unlocked_key(int weapon_no) { return "weapons_unlocked_" + std::to_string(weapon_no); }
/// "shield_" + n: the stock of armour kind n.
inline std::string shield_key(int armour_kind) { return "shield_" + std::to_string(armour_kind); }
}  // namespace keys

}  // namespace game
