#!/usr/bin/env python3
"""Writes the front end's content from the tables below:

  content/scenes/main_menu.json             the menu scene: a slowly turning view of a map behind the
                                            main menu, mission and level choice, settings, languages, the
                                            rate and exit panels, the coin header, the weapon panel and store
  content/prefabs/frontend/weapon_panel.json  the weapon panel with the roster (WEAPONS)
  content/prefabs/frontend/store_panel.json   the store with its packs (PACKS), shared with the mission
  content/prefabs/frontend/not_enough_panel.json  the coin shortfall panel, shared with the mission

Every caption carries a `caption_key`; its words live in content/strings/<language>.json, which are
hand-edited (the content suite checks each key used has a text in every table).

    tools/make_menu.py            write the files
    tools/make_menu.py --check    exit 1 (naming the files) when a committed file differs

Standard library only."""

import argparse
import os
import sys

sys.dont_write_bytecode = True  # the tests run these tools from the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import content_json  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
CONTENT = os.path.join(ROOT, "content")

LEVELS_PER_MISSION = 30
MISSIONS = ["mission.1", "mission.2", "mission.3"]

# number (the weapon holder's gun of that index plays it), name, price, colours (stock, metal), proportions
# (barrel, scope), and per attribute (initial level, final level, price of each level from initial + 1 on).
WEAPONS = [
    (1, "RANGER M1", 0, ("#7a5230", "#3b3f44"), (0.9, 0.5), {
        "clipsize": (2, 5, [60, 90, 130]), "damage": (1, 4, [50, 80, 120]), "zoom": (1, 4, [40, 70, 100])}),
    (2, "HAWK 308", 400, ("#4e5a3a", "#2f3336"), (1.0, 0.6), {
        "clipsize": (3, 6, [90, 130, 180]), "damage": (2, 5, [80, 120, 170]), "zoom": (1, 4, [60, 90, 130])}),
    (3, "VIPER X", 900, ("#2d2d30", "#55595e"), (1.1, 0.7), {
        "clipsize": (4, 7, [120, 170, 230]), "damage": (2, 5, [110, 160, 220]), "zoom": (2, 5, [90, 130, 180])}),
    (4, "TITAN 50", 1600, ("#5b4636", "#1f2226"), (1.25, 0.8), {
        "clipsize": (5, 8, [160, 220, 300]), "damage": (3, 6, [150, 210, 290]), "zoom": (2, 5, [120, 170, 230])}),
    (5, "STORM SR", 2500, ("#35404a", "#8a8f94"), (0.8, 0.55), {
        "clipsize": (1, 4, [200, 280, 380]), "damage": (2, 5, [180, 250, 340]), "zoom": (2, 5, [150, 210, 290])}),
]
ATTRIBUTES = [("clipsize", "weapon.clipsize"), ("damage", "weapon.damage"), ("zoom", "weapon.zoom")]

# name, operation, caption, caption key, items, price
PACKS = [
    ("medic_pack_small", "buy_medic_pack", "MEDIC KITS", "store.medic", 3, 30),
    ("medic_pack_large", "buy_medic_pack", "MEDIC KITS", "store.medic", 10, 80),
    ("air_strike_small", "buy_air_strike_pack", "AIR STRIKES", "store.air_strike", 2, 40),
    ("air_strike_large", "buy_air_strike_pack", "AIR STRIKES", "store.air_strike", 6, 100),
    ("armour_pack", "buy_armour_pack", "ARMOUR", "store.armour", 1, 150),
]

GREEN, BLUE, GREY, RED, GOLD = "#2c9c40ff", "#3a5f8cff", "#4a4f57ff", "#9c3a2cff", "#e8c040ff"
DIM, PANEL = "#0b1016e8", "#141c26f0"


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=None):
    r = {"type": "rect_transform", "anchor_min": list(anchor), "anchor_max": list(anchor),
         "anchored_position": list(pos), "size_delta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def full():
    return {"type": "rect_transform", "anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [0, 0]}


def image(color, raycast=True):
    c = {"type": "ui_image", "color": color}
    if not raycast:
        c["raycast_target"] = False
    return c


def text_components(text, size, color="#ffffffff", key=None, align="middle_center"):
    comps = [{"type": "ui_text", "text": text, "font_size": size, "color": color, "alignment": align}]
    if key:
        comps.append({"type": "caption_key", "key": key})
    return comps


def label(name, text, size, pos=(0, 0), box=(400, 60), key=None, color="#ffffffff", anchor=(0.5, 0.5),
          align="middle_center"):
    return {"name": name, "components": [rect(pos, box, anchor)] + text_components(text, size, color, key, align)}


def fill_label(text, size, key=None, color="#ffffffff"):
    return {"name": "label", "components": [full()] + text_components(text, size, color, key)}


def binding(target, component, operation, kind=None, arg=None):
    b = {"type": "ui_button", "on_click_targets": [target], "on_click_components": [component],
         "on_click_operations": [operation]}
    if kind:
        b["on_click_arg_kinds"] = [kind]
        b["on_click_args"] = [str(arg)]
    return b


def button(name, pos, size, color, target, component, operation, caption=None, key=None, font=34,
           kind=None, arg=None, anchor=(0.5, 0.5), children=None):
    kids = [fill_label(caption, font, key)] if caption is not None else []
    return {"name": name, "components": [rect(pos, size, anchor), image(color),
                                         binding(target, component, operation, kind, arg)],
            "children": kids + (children or [])}


def menu_button(name, pos, size, color, operation, caption, key, **kw):
    return button(name, pos, size, color, "@/menu", "main_menu_1", operation, caption, key, **kw)


def lock_icon(pos=(0, 0), scale=1.0):
    """A padlock drawn from two rectangles."""
    s = scale
    return {"name": "lock", "components": [rect(pos, (40 * s, 48 * s))], "children": [
        {"name": "shackle", "components": [rect((0, 12 * s), (26 * s, 26 * s)), image("#c9ccd1ff", False)],
         "children": [{"name": "hole", "components": [rect((0, -3 * s), (14 * s, 18 * s)),
                                                      image("#30343aff", False)]}]},
        {"name": "body", "components": [rect((0, -8 * s), (40 * s, 30 * s)), image("#c9ccd1ff", False)]}]}


def counter(name, pos, value_type, color):
    """A count from the profile with a coloured token beside it."""
    return {"name": name, "components": [rect(pos, (90, 50), (1, 1))], "children": [
        {"name": "token", "components": [rect((-30, 0), (28, 28)), image(color, False)]},
        {"name": "value", "components": [rect((20, 0), (60, 50))] + text_components("0", 28, align="middle_left")
         + [{"type": "show_values", "value_type": value_type, "text": "@.:ui_text"}]}]}


# ---------------------------------------------------------------------------------------------- menu scene

def backdrop():
    return [
        {"name": "backdrop_pivot", "position": [0, 0, 0],
         "components": [{"type": "rotate", "rotate_along": "y", "speed": 0.05}],
         "children": [{"name": "main_camera", "tag": "MainCamera", "position": [0, 14, -38], "rotation": [12, 0, 0],
                       "components": [
                           {"type": "camera", "field_of_view": 55, "near_clip": 0.3, "far_clip": 900,
                            "clear_flags": 2, "clear_colour": "#8fb4d8ff"},
                           {"type": "audio_listener"}, {"type": "audio_source", "play_on_awake": False},
                           {"type": "AudioPause1", "isMusic": False},
                           {"type": "play_fx", "click_sound": "clip:fx/click"}]}]},
        {"name": "sun", "position": [0, 80, 0], "rotation": [50, -30, 0],
         "components": [{"type": "light", "kind": 1, "colour": "#fff1dc", "intensity": 1.1, "shadows": 2}]},
        {"name": "scenery", "active": False, "children": [{"prefab": "maps/desert_town", "name": "map"}]},
    ]


def main_menu_panel():
    col = [("play_button", "play_btn_presssed", "PLAY", "menu.play", GREEN, (0, 40), (340, 110), 52),
           ("settings_button", "setting_btn_pressed", "SETTINGS", "menu.settings", BLUE, (0, -70), (300, 80), 32),
           ("language_button", "language_change", "LANGUAGE", "menu.language", BLUE, (0, -160), (300, 80), 32)]
    kids = [
        {"name": "shade", "components": [rect((0, 0), (560, 720)), image("#0b101690", False)]},
        label("title", "VANTORIX", 104, (0, 220), (900, 140), color="#e8d9a8ff"),
        label("subtitle", "SNIPER MISSIONS", 30, (0, 140), (700, 50), "menu.subtitle", "#c8d2dcff"),
    ]
    for name, op, caption, key, color, pos, size, font in col:
        kids.append(menu_button(name, pos, size, color, op, caption, key, font=font))
    small = [("more_games_button", "more_game_pressed", "MORE GAMES", "menu.more_games", (-390, 60)),
             ("rate_button", "rate_us_btn_pressed", "RATE US", "menu.rate", (-390, -30)),
             ("share_button", "share_game", "SHARE", "menu.share", (-390, -120))]
    for name, op, caption, key, pos in small:
        kids.append(menu_button(name, pos, (220, 70), GREY, op, caption, key, font=28))
    kids.append(menu_button("privacy_button", (110, 40), (200, 50), "#00000060", "privacy_btn", "PRIVACY",
                            "menu.privacy", font=22, anchor=(0, 0)))
    kids.append(menu_button("social_button", (330, 40), (200, 50), "#00000060", "fb_btn", "FOLLOW US",
                            "menu.social", font=22, anchor=(0, 0)))
    return {"name": "main_menu_panel", "components": [full()], "children": kids}


def mission_panel():
    kids = [label("caption", "MISSIONS", 40, (180, 250), (300, 60), "menu.missions", anchor=(0, 0.5))]
    for i, key in enumerate(MISSIONS):
        y = 130 - i * 130
        kids.append({"name": "mission_%d" % (i + 1), "components": [rect((180, y), (300, 110), (0, 0.5))],
                     "children": [
            button("unlocked", (0, 0), (300, 110), BLUE, "@/menu", "main_menu_1", "mission_btn_pressed",
                   "MISSION %d" % (i + 1), key, font=32, kind="int", arg=i),
            {"name": "locked", "components": [full(), image(GREY)], "children": [
                fill_label("MISSION %d" % (i + 1), 32, key, "#9aa0a8ff"), lock_icon((115, 0))]}]})
    kids.append(menu_button("back_button", (110, 50), (180, 70), RED, "back_of_mission_pressed", "BACK",
                            "common.back", font=30, anchor=(0, 0)))
    locks = {"type": "mission_sel_locking",
             "mission_locked": ["@mission_%d/locked" % (i + 1) for i in range(len(MISSIONS))],
             "mission_unlocked": ["@mission_%d/unlocked" % (i + 1) for i in range(len(MISSIONS))]}
    return {"name": "mission_selection_panel", "active": False, "components": [full(), locks], "children": kids}


def level_panel():
    kids = [{"name": "dim", "components": [full(), image(DIM)]},
            label("caption", "LEVELS", 40, (-367, 268), (300, 50), "menu.levels", anchor=(1, 0.5))]
    cols, pitch_x, pitch_y, x0, y0 = 6, 115, 100, -80 - 5 * 115, 195
    for n in range(1, LEVELS_PER_MISSION + 1):
        r, c = divmod(n - 1, cols)
        pos = (x0 + c * pitch_x, y0 - r * pitch_y)
        kids.append({"name": "level_%d" % n, "components": [rect(pos, (100, 84), (1, 0.5))], "children": [
            button("open", (0, 0), (100, 84), GREEN, "@/menu", "main_menu_1", "level_btn_pressed", kind="int",
                   arg=n, children=[
                       label("number", str(n), 34, (0, 8), (100, 56)),
                       {"name": "result", "components": [rect((0, -27), (100, 28))]
                        + text_components("", 20, GOLD) + [{"type": "level_result", "level_in_mission": n}]}]),
            {"name": "locked", "components": [full(), image(GREY)], "children": [
                label("number", str(n), 30, (-24, 0), (60, 60), color="#8a9098ff"), lock_icon((24, 0), 0.7)]}]})
    kids.append(button("back_button", (110, 50), (180, 70), RED, "@/menu", "main_menu_1",
                       "back_of_level_selection_pressed", "BACK", "common.back", font=30, anchor=(0, 0)))
    locks = {"type": "level_selection_locking",
             "unlocked_levels": [None] + ["@level_%d/open" % n for n in range(1, LEVELS_PER_MISSION + 1)],
             "locked_levels": [None] + ["@level_%d/locked" % n for n in range(1, LEVELS_PER_MISSION + 1)]}
    return {"name": "level_selection_panel", "active": False, "components": [full(), locks], "children": kids}


def toggle(name, y, caption, key, operation):
    """Two halves: 0 mutes, 1 plays; the white one marks the choice."""
    return {"name": name, "components": [rect((0, y), (560, 90))], "children": [
        label("caption", caption, 32, (-170, 0), (220, 80), key),
        button("half_0", (60, 0), (150, 76), "#ffffffff", "@/menu", "main_menu_1", operation, kind="bool",
               arg="true", children=[fill_label("OFF", 28, "settings.off", "#7f7f7fff")]),
        button("half_1", (215, 0), (150, 76), "#ffffffff", "@/menu", "main_menu_1", operation, kind="bool",
               arg="false", children=[fill_label("ON", 28, "settings.on", "#7f7f7fff")])]}


def settings_panel():
    return {"name": "setting_menu_panel", "active": False,
            "components": [full(), {"type": "CheckSetting", "menu": "@/menu:main_menu_1"}],
            "children": [
                {"name": "dim", "components": [full(), image(DIM)]},
                {"name": "frame", "components": [rect((0, 0), (700, 460)), image(PANEL)]},
                label("caption", "SETTINGS", 44, (0, 170), (600, 70), "menu.settings"),
                toggle("music", 60, "MUSIC", "settings.music", "music_clicked"),
                toggle("sound", -50, "SOUND", "settings.sound", "sound_clicked"),
                menu_button("back_button", (0, -170), (220, 80), RED, "back_of_setting_pressed", "BACK",
                            "common.back", font=32)]}


def languages_panel():
    return {"name": "languages_panel", "active": False, "components": [full(), {"type": "language_changer"}],
            "children": [
                {"name": "dim", "components": [full(), image(DIM)]},
                label("caption", "LANGUAGE", 44, (0, 170), (600, 70), "menu.language"),
                menu_button("english", (0, 50), (360, 90), BLUE, "language_selection_panel", "English", None,
                            font=36, kind="int", arg=0),
                menu_button("chinese", (0, -70), (360, 90), BLUE, "language_selection_panel", "简体中文", None,
                            font=36, kind="int", arg=1)]}


def dialog(name, caption, key, buttons, component=None, extra=None):
    comps = [full()] + ([component] if component else [])
    kids = [{"name": "dim", "components": [full(), image("#000000b0")]},
            {"name": "frame", "components": [rect((0, 0), (760, 400)), image(PANEL)]},
            label("caption", caption, 36, (0, 80), (700, 160), key)] + buttons + (extra or [])
    return {"name": name, "active": False, "components": comps, "children": kids}


def exit_panels():
    want = dialog("want_to_rate", "Enjoying the game? Would you rate it?", "rate.question", [
        menu_button("yes_button", (-130, -100), (220, 80), GREEN, "yes_or_no", "YES", "common.yes", kind="int",
                    arg=1),
        menu_button("no_button", (130, -100), (220, 80), RED, "yes_or_no", "NO", "common.no", kind="int", arg=0)])
    rate = dialog("rate_us_panel", "Thank you! Rate us five stars?", "rate.prompt", [
        button("rate_button", (-220, -100), (200, 80), GREEN, "@/menu/rate_us_panel", "rate_us_panel",
               "rate_us_pressed", "RATE", "rate.rate", font=30),
        button("later_button", (0, -100), (200, 80), GREY, "@/menu/rate_us_panel", "rate_us_panel",
               "close_ingame_pressed", "LATER", "rate.later", font=30),
        button("quit_button", (220, -100), (200, 80), RED, "@/menu/rate_us_panel", "rate_us_panel",
               "close_main_menu_pressed", "QUIT", "common.quit", font=30)], {"type": "rate_us_panel"})
    share = dialog("share_panel", "Share the game with your friends before you go?", "share.question", [
        menu_button("share_button", (-130, -100), (220, 80), BLUE, "share_game", "SHARE", "menu.share"),
        menu_button("quit_button", (130, -100), (220, 80), RED, "share_close_main_menu_pressed", "QUIT",
                    "common.quit")])
    return [want, rate, share]


def header():
    return {"name": "header", "components": [full()], "children": [
        {"name": "bar", "components": [rect((-225, -36), (450, 64), (1, 1)), image("#0b1016c0", False)]},
        counter("coins", (-360, -36), 0, GOLD),
        menu_button("coins_add", (-270, -36), (46, 46), GREEN, "coins_add_pressed", "+", None, font=34,
                    anchor=(1, 1)),
        counter("medic_kits", (-180, -36), 2, "#d04040ff"),
        counter("air_strikes", (-90, -36), 3, "#5080d0ff"),
        menu_button("items_add", (-30, -36), (46, 46), GREEN, "medi_air_add_pressed", "+", None, font=34,
                    anchor=(1, 1))]}


def menu_scene():
    panels = [
        main_menu_panel(),
        menu_button("close_btn", (90, -50), (150, 64), RED, "exit", "EXIT", "menu.exit", font=28, anchor=(0, 1)),
        settings_panel(),
        languages_panel(),
        level_panel(),
        mission_panel(),
        {"prefab": "frontend/weapon_panel", "name": "Weapon_Selection", "active": False, "overrides": {
            ":weapon_selection": {"level_sel_panel": "@/menu/level_selection_panel",
                                  "total_coins_text": "@/menu/header/coins/value:ui_text",
                                  "store_panel": "@/menu/store_panel"}}},
        {"prefab": "frontend/store_panel", "name": "store_panel", "active": False, "overrides": {
            ":store_selection": {"weapon_sel_panel": "@/menu/Weapon_Selection", "nec_panel": "@/menu/not_enough_panel",
                                 "loading_panel": "@/loading_screen"}}},
        header(),
        {"prefab": "frontend/not_enough_panel", "name": "not_enough_panel", "active": False, "overrides": {
            ":nec_selection": {"main_menu_panel": "@/menu/main_menu_panel"}}},
    ] + exit_panels()
    menu = {"type": "main_menu_1",
            "level_selection_panel": "@level_selection_panel", "setting_menu_panel": "@setting_menu_panel",
            "main_menu_panel": "@main_menu_panel", "mission_selection_panel": "@mission_selection_panel",
            "Weapon_Selection": "@Weapon_Selection", "rate_us_panel": "@rate_us_panel",
            "languages_panel": "@languages_panel", "share_panel": "@share_panel",
            "not_enough_panel": "@not_enough_panel", "store_panel": "@store_panel", "close_btn": "@close_btn",
            "want_to_rate": "@want_to_rate",
            "settings_music_btn": ["@setting_menu_panel/music/half_0", "@setting_menu_panel/music/half_1"],
            "settings_sound_btn": ["@setting_menu_panel/sound/half_0", "@setting_menu_panel/sound/half_1"],
            "env_obj": "@/scenery",
            "v1": "@header/coins/value:show_values", "v2": "@header/medic_kits/value:show_values",
            "v3": "@header/air_strikes/value:show_values"}
    music = {"name": "menu_music", "components": [
        {"type": "GameManager1"},
        {"type": "audio_source", "clip": "clip:music/calm", "loop": True, "play_on_awake": True, "volume": 0.35},
        {"type": "AudioPause1", "isMusic": True}]}
    return {"name": "main_menu", "objects": [music]
            + backdrop() + [
        {"name": "menu", "components": [{"type": "canvas", "sort_order": 1}, menu, {"type": "menu_back_key"}],
         "children": panels},
        {"prefab": "ui/loading_screen", "name": "loading_screen", "active": False},
        {"prefab": "publisher/links", "name": "links"},
        {"prefab": "publisher/more_games", "name": "more_games"},
        {"prefab": "publisher/banner", "name": "banner_ads"},
        {"prefab": "publisher/share", "name": "share"},
        {"name": "release_date", "components": [{"type": "read_date"}]}]}


# ----------------------------------------------------------------------------------------- weapon panel

def rifle_picture(colors, proportions):
    """The rifle drawn in side view from rectangles: stock, receiver, barrel, scope."""
    stock, metal = colors
    barrel, scope = proportions
    return {"name": "picture", "components": [rect((0, 120), (640, 200))], "children": [
        {"name": "stock", "components": [rect((-210, -10), (200, 60)), image(stock, False)]},
        {"name": "grip", "components": [rect((-120, -50), (40, 70)), image(stock, False)]},
        {"name": "receiver", "components": [rect((-20, 0), (180, 50)), image(metal, False)]},
        {"name": "barrel", "components": [rect((70 + 120 * barrel, 8), (240 * barrel, 16)), image(metal, False)]},
        {"name": "scope", "components": [rect((-20, 50), (200 * scope + 60, 30)), image("#15181cff", False)]},
        {"name": "magazine", "components": [rect((0, -45), (40, 50)), image(metal, False)]}]}


def attribute_bar(weapon, attribute, key, row, spec):
    initial, final, prices = spec
    upgrade_prices = [0] * (initial + 1) + prices
    y = -40 - row * 70
    return {"name": attribute, "components": [rect((0, y), (760, 60)), {
        "type": "inventory", "inventory_name": attribute, "weapon_number": weapon, "initial_value": initial,
        "final_value": final, "upgrade_price_text": "@upgrade_button/price:ui_text",
        "upgrade_btn": "@upgrade_button", "bar_image": "@frame/fill:ui_image",
        "not_enough_coinobj": "@../../../../not_enough_note", "upgrade_prices": upgrade_prices}], "children": [
        label("caption", attribute.upper(), 26, (-270, 0), (200, 50), key, align="middle_right"),
        {"name": "frame", "components": [rect((-20, 0), (260, 26)), image("#2a3440ff", False)], "children": [
            {"name": "fill", "components": [full(), {"type": "ui_image", "color": GOLD, "raycast_target": False,
                                                     "fill_method": "horizontal", "fill_amount": 0.2}]}]},
        button("upgrade_button", (250, 0), (200, 56), GREEN, "@..", "inventory", "upgrade_pressed",
               children=[label("price", "", 26, (30, 0), (120, 50), color=GOLD),
                         label("caption", "UPGRADE", 20, (-45, 0), (110, 50), "weapon.upgrade")])]}


def weapon_display(spec, total):
    number, name, price, colors, proportions, attributes = spec
    bars = [attribute_bar(number, a, key, row, attributes[a]) for row, (a, key) in enumerate(ATTRIBUTES)]
    return {"name": "gun_%d" % number, "active": number == 1, "components": [full(), {
        "type": "guns", "this_weapon_no": number, "locked_obj": "@locked", "unlocked_obj": "@unlocked",
        "price": price}], "children": [
        rifle_picture(colors, proportions),
        label("name", name, 40, (0, 250), (600, 60), color="#e8d9a8ff"),
        button("next_button", (-70, 120), (90, 120), GREY, "@../../..", "weapon_selection", "next_weapon_btn_click",
               ">", None, font=60, kind="int", arg=number + 1 if number < total else 1, anchor=(1, 0.5)),
        {"name": "unlocked", "components": [full()], "children": bars + [
            label("owned", "OWNED", 26, (0, 20), (300, 40), "weapon.owned", "#8fd08fff")]},
        {"name": "locked", "active": False, "components": [full()], "children": [
            lock_icon((-160, -60), 1.2),
            label("price", str(price), 40, (0, -60), (200, 60), color=GOLD),
            button("buy_button", (0, -160), (260, 90), GREEN, "@../../../..", "weapon_selection", "buy_weapon", "BUY",
                   "weapon.buy", font=38)]}]}


def weapon_panel():
    total = len(WEAPONS)
    displays = [weapon_display(w, total) for w in WEAPONS]
    blips = [{"name": "blip_%d" % w[0], "active": w[0] == 1,
              "components": [rect((-60 + 30 * (w[0] - 1), 110), (20, 20), (0.5, 0)), image(GOLD, False)]}
             for w in WEAPONS]
    dots = [{"name": "dot_%d" % w[0], "components": [rect((-60 + 30 * (w[0] - 1), 110), (14, 14), (0.5, 0)),
                                                      image("#5a6068ff", False)]} for w in WEAPONS]
    return {"name": "Weapon_Selection", "components": [full(), {
        "type": "weapon_selection", "total_weapons": total, "guns": [None] + ["@guns/gun_%d" % w[0] for w in WEAPONS],
        "guns_activated_blip": [None] + ["@blips/blip_%d" % w[0] for w in WEAPONS],
        "not_enough_coinobj": "@not_enough_note",
        }], "children": [
        {"name": "dim", "components": [full(), image("#101820f4")]},
        label("caption", "CHOOSE YOUR RIFLE", 34, (-200, -40), (500, 50), "weapon.caption", anchor=(0.5, 1)),
        {"name": "guns", "components": [full()], "children": displays},
        button("prev_button", (70, 120), (90, 120), GREY, "@..", "weapon_selection", "prev_weapon_btn_click", "<",
               None, font=60, anchor=(0, 0.5)),
        {"name": "dots", "components": [full()], "children": dots},
        {"name": "blips", "components": [full()], "children": blips},
        label("not_enough_note", "Not enough coins", 28, (0, 160), (500, 50), "weapon.not_enough", "#ff8080ff",
              anchor=(0.5, 0)) | {"active": False},
        button("back_button", (110, 50), (180, 70), RED, "@..", "weapon_selection", "back_pressed", "BACK",
               "common.back", font=30, anchor=(0, 0)),
        button("next_button", (-120, 50), (200, 70), GREEN, "@..", "weapon_selection", "next_pressed", "NEXT",
               "common.next", font=30, anchor=(1, 0))]}


# ---------------------------------------------------------------------------------------------- store

def store_panel():
    rows = []
    for i, (name, op, caption, key, items, price) in enumerate(PACKS):
        c, r = i % 3, i // 3
        pos = (-360 + c * 360, 130 - r * 170)
        rows.append({"name": name, "components": [rect(pos, (320, 150)), image("#243444ff"),
                                                  {"type": "ui_button", "on_click_targets": ["@."],
                                                   "on_click_components": ["send_self"],
                                                   "on_click_operations": ["send_self"]},
                                                  {"type": "send_self", "target": "@../..", "message": op},
                                                  {"type": "purchase_meta", "text_label": "@price:ui_text",
                                                   "number_of_items": items, "price": price}], "children": [
            label("caption", caption, 28, (0, 40), (300, 50), key),
            label("count", "x%d" % items, 34, (0, -5), (300, 50), color="#ffffffff"),
            {"name": "token", "components": [rect((-50, -45), (28, 28)), image(GOLD, False)]},
            label("price", str(price), 30, (50, -45), (120, 40), color=GOLD, align="middle_left")]})
    return {"name": "store_panel", "tag": "store", "components": [full(), {"type": "store_selection"}],
            "children": [
                {"name": "dim", "components": [full(), image("#101820f4")]},
                label("caption", "STORE", 52, (-200, -50), (400, 70), "store.caption", anchor=(0.5, 1)),
                {"name": "packs", "components": [full()], "children": rows},
                # The counts in view inside a mission; in the menu the header lies over them.
                {"name": "counts", "components": [full()], "children": [
                    {"name": "bar", "components": [rect((-225, -36), (450, 64), (1, 1)), image("#0b1016c0", False)]},
                    counter("coins", (-360, -36), 0, GOLD), counter("medic_kits", (-180, -36), 2, "#d04040ff"),
                    counter("air_strikes", (-90, -36), 3, "#5080d0ff")]},
                # A rewarded video pays 100 coins; the counter above shows them at once.
                {"name": "free_coins_button", "components": [
                    rect((0, -210), (300, 80)), image("#8c6a1cff"),
                    {"type": "GetCoin", "value": 100, "valueUI": "@../counts/coins/value:show_values"},
                    {"type": "ui_button", "on_click_targets": ["@."], "on_click_components": ["GetCoin"],
                     "on_click_operations": ["getCoin"]}],
                 "children": [fill_label("FREE COINS", 28, "store.free_coins")]},
                button("back_button", (110, 50), (180, 70), RED, "@..", "store_selection", "back_pressed", "BACK",
                       "common.back", font=30, anchor=(0, 0)),
                button("play_button", (-120, 50), (200, 80), GREEN, "@..", "store_selection", "play_btn_pressed",
                       "PLAY", "menu.play", font=36, anchor=(1, 0))]}


def not_enough_panel():
    return {"name": "not_enough_panel", "components": [full(), {"type": "nec_selection"}], "children": [
        {"name": "dim", "components": [full(), image("#000000b0")]},
        {"name": "frame", "components": [rect((0, 0), (760, 360)), image(PANEL)]},
        label("caption", "Not enough coins.\nWin missions to earn more.", 34, (0, 50), (700, 140), "shortfall.caption"),
        button("ok_button", (0, -100), (220, 90), GREEN, "@..", "nec_selection", "ok_pressed", "OK", "common.ok",
               font=36)]}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="compare with the committed files, write nothing")
    args = parser.parse_args()
    files = {
        os.path.join(CONTENT, "scenes", "main_menu.json"): menu_scene(),
        os.path.join(CONTENT, "prefabs", "frontend", "weapon_panel.json"): weapon_panel(),
        os.path.join(CONTENT, "prefabs", "frontend", "store_panel.json"): store_panel(),
        os.path.join(CONTENT, "prefabs", "frontend", "not_enough_panel.json"): not_enough_panel(),
    }
    stale = [line for path, value in files.items()
             if (line := content_json.write_if_changed(path, content_json.dumps(value), args.check, ROOT,
                                                        "make_menu.py"))]
    for line in stale:
        print(line, file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
