#!/usr/bin/env python3
"""Builds the articulated soldier and agent figures and their poses: content/prefabs/enemies/soldier_0..6.json,
content/prefabs/enemies/agent.json and content/poses/{soldier,officer,agent}.json.

A figure is a tree of joints (pivots at hips, spine, neck, shoulders, elbows, hips and knees) carrying primitive
meshes; the root keeps what the game relies on (tag "enemy_soldier", layer 9, the body capsule, the stand-in
component) and the hit zones "head" and "chest" stay direct children of the root, following their joints through
the pose set's "follow". Arms are solved onto the weapon's grips for every pose, and the lying poses are lifted so
the lowest part of the body rests on the ground. Output is deterministic:

    tools/make_figures.py            write the files that changed
    tools/make_figures.py --check    exit 1 (naming the files) when a committed file differs

Standard library only."""

import argparse
import json
import math
import os
import sys

sys.dont_write_bytecode = True  # the tests run these tools from the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content_json  # noqa: E402
from vx_math import add, dot, length, norm, q_euler, q_from_to, q_inv, q_mul, q_rot, q_to_euler, scale, sub  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
CONTENT = os.path.join(ROOT, "content")

# ---------------------------------------------------------------- rotations, as the engine has them


def to_euler(q):
    """Euler angles as content writes them: a tenth of a degree, never -0."""
    return [round(a, 1) + 0.0 for a in q_to_euler(q)]


def r3(v):
    return [round(c, 3) + 0.0 for c in v]


# ---------------------------------------------------------------- the skeleton
# Joint places are local to the parent joint; bones hang along -y at rest.
HIP_HEIGHT = 0.93
SPINE_UP = 0.08          # spine pivot above the hips (lower back)
NECK_UP = 0.47           # neck above the spine pivot
SHOULDER = (0.25, 0.42, 0.0)
UPPER_ARM = 0.30
FOREARM = 0.29           # elbow to the middle of the hand
LEG_SIDE = 0.1
THIGH = 0.44
SHIN = 0.42
HEAD_HEIGHT = 1.62       # world height of the head's centre at rest (the rifle's head-shot aim point)
CHEST_HEIGHT = 1.15

JOINTS = {
    "body": ((0, 0, 0), None),
    "body/hips": ((0, HIP_HEIGHT, 0), "body"),
    "body/hips/spine": ((0, SPINE_UP, 0), "body/hips"),
    "body/hips/spine/neck": ((0, NECK_UP, 0), "body/hips/spine"),
    "body/hips/spine/arm_l": ((-SHOULDER[0], SHOULDER[1], 0), "body/hips/spine"),
    "body/hips/spine/arm_l/forearm": ((0, -UPPER_ARM, 0), "body/hips/spine/arm_l"),
    "body/hips/spine/arm_r": ((SHOULDER[0], SHOULDER[1], 0), "body/hips/spine"),
    "body/hips/spine/arm_r/forearm": ((0, -UPPER_ARM, 0), "body/hips/spine/arm_r"),
    "body/hips/spine/weapon": ((0, 0, 0), "body/hips/spine"),
    "body/hips/leg_l": ((-LEG_SIDE, -0.03, 0), "body/hips"),
    "body/hips/leg_l/shin": ((0, -THIGH, 0), "body/hips/leg_l"),
    "body/hips/leg_r": ((LEG_SIDE, -0.03, 0), "body/hips"),
    "body/hips/leg_r/shin": ((0, -THIGH, 0), "body/hips/leg_r"),
}
SPINE_WORLD = HIP_HEIGHT + SPINE_UP
NECK_WORLD = SPINE_WORLD + NECK_UP


def mesh(name, primitive, position, size, material, rotation=None):
    return {"name": name, "primitive": primitive, "position": position, "size": size, "material": material,
            "rotation": rotation}


def weapon_meshes(weapon):
    """Meshes of the weapon joint; its origin is the right hand's grip, the barrel along +z."""
    metal = "units/gun_metal"
    if weapon == "rifle":
        return [mesh("receiver", "cube", (0, 0.05, 0.1), (0.06, 0.1, 0.52), metal),
                mesh("stock", "cube", (0, 0.02, -0.26), (0.05, 0.12, 0.24), "units/rifle_wood"),
                mesh("barrel", "cube", (0, 0.06, 0.5), (0.03, 0.03, 0.32), metal),
                mesh("magazine", "cube", (0, -0.04, 0.15), (0.04, 0.12, 0.07), metal)]
    if weapon == "machine_gun":
        return [mesh("receiver", "cube", (0, 0.05, 0.14), (0.1, 0.14, 0.64), metal),
                mesh("stock", "cube", (0, 0.03, -0.26), (0.07, 0.13, 0.24), metal),
                mesh("barrel", "cube", (0, 0.07, 0.66), (0.05, 0.05, 0.44), metal),
                mesh("ammo_box", "cube", (0.0, -0.06, 0.22), (0.1, 0.12, 0.14), "units/backpack")]
    return [mesh("pistol", "cube", (0, 0.04, 0.06), (0.04, 0.09, 0.18), metal),
            mesh("grip", "cube", (0, -0.02, -0.01), (0.035, 0.09, 0.05), metal)]


# Where each hand holds the weapon, in the weapon's own space (None: that hand is free).
GRIPS = {
    "rifle": ((0, -0.02, 0), (0, 0.0, 0.3)),
    "machine_gun": ((0, -0.02, 0), (0, -0.01, 0.36)),
    "pistol": ((0, -0.02, 0), None),
    None: (None, None),
}


def build_meshes(kind):
    """Meshes per joint path ("" = the root), for one figure kind."""
    cloth, trousers = kind["uniform"], kind.get("trousers", kind["uniform"])
    skin, boots = "units/skin", kind.get("boots", "units/boots")
    m = {
        "body/hips": [mesh("pelvis", "cube", (0, 0.0, 0), (0.34, 0.2, 0.22), trousers),
                      mesh("belt", "cube", (0, 0.09, 0), (0.36, 0.05, 0.24), kind.get("belt", "units/boots"))],
        "body/hips/spine": [mesh("torso", "cube", (0, 0.25, 0), (0.42, 0.46, 0.25), cloth)],
        "body/hips/spine/neck": [mesh("neck", "cylinder", (0, 0.04, 0), (0.1, 0.05, 0.1), skin)],
        "body/hips/leg_l": [mesh("thigh", "capsule", (0, -THIGH / 2, 0), (0.16, THIGH / 2 + 0.04, 0.17), trousers)],
        "body/hips/leg_r": [mesh("thigh", "capsule", (0, -THIGH / 2, 0), (0.16, THIGH / 2 + 0.04, 0.17), trousers)],
        "body/hips/leg_l/shin": [mesh("shin", "capsule", (0, -SHIN / 2, 0), (0.13, SHIN / 2 + 0.02, 0.14), trousers),
                                 mesh("boot", "cube", (0, -SHIN + 0.0, 0.045), (0.13, 0.1, 0.27), boots)],
        "body/hips/leg_r/shin": [mesh("shin", "capsule", (0, -SHIN / 2, 0), (0.13, SHIN / 2 + 0.02, 0.14), trousers),
                                 mesh("boot", "cube", (0, -SHIN + 0.0, 0.045), (0.13, 0.1, 0.27), boots)],
    }
    sleeve = kind.get("sleeve", cloth)
    for side in ("l", "r"):
        m["body/hips/spine/arm_" + side] = [
            mesh("upper_arm", "capsule", (0, -UPPER_ARM / 2, 0), (0.12, UPPER_ARM / 2 + 0.04, 0.12), sleeve)]
        m["body/hips/spine/arm_%s/forearm" % side] = [
            mesh("lower_arm", "capsule", (0, -FOREARM / 2 + 0.03, 0), (0.1, FOREARM / 2, 0.1), sleeve),
            mesh("hand", "sphere", (0, -FOREARM, 0), (0.09, 0.11, 0.09), skin)]
    m["body/hips/spine/weapon"] = weapon_meshes(kind["weapon"]) if kind.get("weapon") else []
    for extra in kind.get("extras", []):
        joint, piece = extra
        m.setdefault(joint, []).append(piece)
    m["head"] = [mesh("face", "sphere", (0, 0, 0.005), (0.22, 0.26, 0.24), skin)] + kind["headgear"]
    return m


HELMET = [mesh("helmet", "sphere", (0, 0.065, -0.01), (0.285, 0.2, 0.31), "units/helmet"),
          mesh("helmet_rim", "cylinder", (0, 0.04, -0.01), (0.3, 0.012, 0.32), "units/helmet")]


def helmet(material):
    return [dict(p, material=material) for p in HELMET]


KINDS = {
    "soldier_0": {"uniform": "units/uniform_olive", "headgear": HELMET, "weapon": "rifle", "pose": "soldier",
                  "role": "patrol", "controller": "soldier", "speed": 2.2, "run_speed": 5},
    "soldier_1": {"uniform": "units/uniform_tan", "weapon": "rifle", "pose": "soldier",
                  "role": "patrol", "controller": "soldier", "speed": 1.8, "run_speed": 4.5,
                  "headgear": [mesh("cap", "cylinder", (0, 0.08, -0.005), (0.25, 0.05, 0.27), "units/uniform_tan"),
                               mesh("peak", "cube", (0, 0.05, 0.13), (0.2, 0.02, 0.1), "units/uniform_tan")]},
    "soldier_2": {"uniform": "units/uniform_grey", "headgear": helmet("units/helmet_grey"), "weapon": "rifle",
                  "pose": "soldier", "role": "sentry", "controller": "soldier"},
    "soldier_3": {"uniform": "units/uniform_green", "headgear": HELMET, "weapon": "machine_gun",
                  "pose": "soldier_wander", "role": "wander", "controller": "soldier_wander", "speed": 2.5},
    "soldier_4": {"uniform": "units/uniform_camo", "headgear": HELMET, "weapon": "rifle", "pose": "soldier_clips",
                  "role": "paratrooper",
                  "extras": [("body/hips/spine",
                              mesh("backpack", "cube", (0, 0.27, -0.23), (0.36, 0.44, 0.22), "units/backpack"))]},
    "soldier_5": {"uniform": "units/uniform_navy", "headgear": HELMET, "weapon": "rifle", "pose": "soldier_clips",
                  "role": "clips",
                  "extras": [("body/hips/spine",
                              mesh("launcher", "cylinder", (0, 0.28, -0.2), (0.13, 0.5, 0.13), "units/launcher",
                                   [0, 0, 40]))]},
    "soldier_6": {"uniform": "units/uniform_black", "weapon": "pistol", "pose": "officer", "role": "wander",
                  "controller": "soldier_wander", "speed": 2.0,
                  "belt": "units/belt_brown",
                  "headgear": [mesh("beret", "sphere", (-0.03, 0.1, -0.01), (0.28, 0.09, 0.29), "units/beret_red",
                                    [0, 0, 12])]},
    "agent": {"uniform": "units/suit_charcoal", "weapon": None, "pose": "agent", "boots": "units/shoes_black",
              "role": "agent", "controller": "agent",
              "belt": "units/suit_charcoal",
              "extras": [("body/hips/spine",
                          mesh("shirt", "cube", (0, 0.33, 0.118), (0.13, 0.28, 0.02), "units/shirt_white")),
                         ("body/hips/spine",
                          mesh("tie", "cube", (0, 0.3, 0.13), (0.045, 0.26, 0.015), "units/tie_red"))],
              "headgear": [mesh("hair", "sphere", (0, 0.05, -0.015), (0.235, 0.19, 0.255), "units/hair_dark"),
                           mesh("glasses", "cube", (0, 0.02, 0.115), (0.17, 0.04, 0.02), "units/glasses")]},
}


# ---------------------------------------------------------------- poses
def leg(l_thigh, l_shin, r_thigh, r_shin):
    return {"body/hips/leg_l": {"rotation": l_thigh}, "body/hips/leg_l/shin": {"rotation": l_shin},
            "body/hips/leg_r": {"rotation": r_thigh}, "body/hips/leg_r/shin": {"rotation": r_shin}}


def solve_arm(shoulder, target, pole):
    """Upper-arm and forearm local rotations (parent: spine) putting the hand on `target`, the elbow toward `pole`."""
    d_vec = sub(target, shoulder)
    d = min(length(d_vec), UPPER_ARM + FOREARM - 1e-3)
    u = norm(d_vec)
    x = (UPPER_ARM ** 2 - FOREARM ** 2 + d * d) / (2 * d)
    h = math.sqrt(max(UPPER_ARM ** 2 - x * x, 0))
    p = sub(pole, scale(u, dot(pole, u)))
    n = norm(p) if length(p) > 1e-6 else (0, -1, 0)
    elbow = add(shoulder, add(scale(u, x), scale(n, h)))
    upper = q_from_to((0, -1, 0), sub(elbow, shoulder))
    hand = add(shoulder, scale(u, d))
    fore = q_from_to((0, -1, 0), q_rot(q_inv(upper), sub(hand, elbow)))
    return upper, fore


def hold(weapon, rotation, position, poles=((0.8, -1, -0.3), (-0.8, -1, -0.3)), free_left=None):
    """Joint entries for the weapon at `position`/`rotation` (spine space) and both arms on its grips."""
    out = {"body/hips/spine/weapon": {"rotation": list(rotation), "position": list(position)}}
    q = q_euler(rotation)
    grips = GRIPS[weapon]
    for side, grip, pole in (("r", grips[0], poles[0]), ("l", grips[1], poles[1])):
        shoulder = ((SHOULDER[0] if side == "r" else -SHOULDER[0]), SHOULDER[1], 0)
        if grip is None:
            if side == "l" and free_left:
                out.update(free_left)
            continue
        target = add(position, q_rot(q, grip))
        upper, fore = solve_arm(shoulder, target, pole)
        out["body/hips/spine/arm_" + side] = {"rotation": to_euler(upper)}
        out["body/hips/spine/arm_%s/forearm" % side] = {"rotation": to_euler(fore)}
    return out


LEFT_HANGING = {"body/hips/spine/arm_l": {"rotation": [-4, 0, -8]},
                "body/hips/spine/arm_l/forearm": {"rotation": [-18, 0, 0]}}


def carry_states(weapon):
    """The weapon-specific part of each state: where the weapon sits and how the arms hold it."""
    if weapon == "pistol":
        low = hold("pistol", (60, 0, 0), (0.21, 0.0, 0.16), free_left=LEFT_HANGING)
        up = hold("pistol", (0, -3, 0), (0.1, 0.44, 0.5), poles=((1, -1, -0.5), None), free_left=LEFT_HANGING)
        port = hold("pistol", (20, 0, 0), (0.22, 0.22, 0.26), free_left=LEFT_HANGING)
    else:
        low = hold(weapon, (30, -28, 0), (0.16, 0.14, 0.24))
        up = hold(weapon, (0, 0, 0), (0.1, 0.5, 0.12), poles=((1, -0.9, -0.2), (-0.6, -1, 0.1)))
        port = hold(weapon, (-12, -50, 0), (0.12, 0.3, 0.26))
    return low, up, port


def merged(*parts):
    out = {}
    for p in parts:
        out.update(p)
    return out


def walk_legs(swing, knee, period):
    entries = {}
    for side, phase in (("l", 0.0), ("r", 0.5)):
        entries["body/hips/leg_%s" % side] = {"rotation": [-swing, 0, 0],
                                              "cycle": {"rotation": [swing, 0, 0], "period": period, "phase": phase}}
        entries["body/hips/leg_%s/shin" % side] = {
            "rotation": [4, 0, 0], "cycle": {"rotation": [knee, 0, 0], "period": period, "phase": (phase + 0.75) % 1}}
    entries["body/hips"] = {"position": [0, 0, 0],
                            "cycle": {"position": [0, -0.035, 0], "period": period / 2, "phase": 0.25}}
    return entries


def soldier_states(weapon):
    low, up, port = carry_states(weapon)
    stand = leg([0, 0, -3], [2, 0, 0], [0, 0, 3], [2, 0, 0])
    breathe = {"body/hips/spine": {"rotation": [3, 0, 0], "cycle": {"rotation": [5.5, 0, 0], "period": 3.6}},
               "body/hips/spine/neck": {"rotation": [-3, -14, 0],
                                        "cycle": {"rotation": [-3, 16, 0], "period": 7.3, "phase": 0.2}}}
    states = {
        "idle": {"joints": merged(stand, breathe, low)},
        "walk": {"joints": merged(walk_legs(22, 38, 1.0), low,
                                  {"body/hips/spine": {"rotation": [6, 0, 0]},
                                   "body/hips/spine/neck": {"rotation": [-5, 0, 0]}})},
        "run": {"joints": merged(walk_legs(40, 85, 0.7), port,
                                 {"body/hips/spine": {"rotation": [18, 0, 0]},
                                  "body/hips/spine/neck": {"rotation": [-15, 0, 0]}})},
        "crouch": {"joints": merged(
            {"body": {"position": [0, -0.43, 0]},
             "body/hips/leg_l": {"rotation": [-82, 0, -4]}, "body/hips/leg_l/shin": {"rotation": [86, 0, 0]},
             "body/hips/leg_r": {"rotation": [8, 0, 6]}, "body/hips/leg_r/shin": {"rotation": [82, 0, 0]},
             "body/hips/spine": {"rotation": [12, 0, 0], "cycle": {"rotation": [14, 0, 0], "period": 3.2}},
             "body/hips/spine/neck": {"rotation": [-10, 0, 0]}}, low)},
        "aim": {"joints": merged(
            leg([-12, 0, -6], [8, 0, 0], [10, 0, 6], [6, 0, 0]), up,
            {"body/hips/spine": {"rotation": [4, 0, 0], "cycle": {"rotation": [5, 0, 0], "period": 2.9}},
             "body/hips/spine/neck": {"rotation": [6, 0, 0]}})},
    }
    recoil = dict(up["body/hips/spine/weapon"])
    kick = {"rotation": [recoil["rotation"][0] - 6] + recoil["rotation"][1:],
            "position": [recoil["position"][0], recoil["position"][1] + 0.015, recoil["position"][2] - 0.05]}
    states["shoot"] = {"base": "aim", "joints": {
        "body/hips/spine/weapon": {"keys": [{"at": 0, **recoil}, {"at": 0.2, **kick}, {"at": 1, **recoil}]},
        "body/hips/spine": {"keys": [{"at": 0, "rotation": [4, 0, 0]}, {"at": 0.2, "rotation": [1, 0, 0]},
                                     {"at": 1, "rotation": [4, 0, 0]}]}}}
    states["hit"] = {"base": "idle", "joints": {
        "body/hips/spine": {"keys": [{"at": 0, "rotation": [3, 0, 0]}, {"at": 0.25, "rotation": [-20, 12, 0]},
                                     {"at": 1, "rotation": [3, 0, 0]}]},
        "body/hips/spine/neck": {"keys": [{"at": 0, "rotation": [0, 0, 0]}, {"at": 0.25, "rotation": [-22, 0, 8]},
                                          {"at": 1, "rotation": [0, 0, 0]}]},
        "body": {"keys": [{"at": 0, "position": [0, 0, 0]}, {"at": 0.25, "position": [0, -0.04, -0.08]},
                          {"at": 1, "position": [0, 0, 0]}]}}}
    # Looking round at a wandering point, a startled first reaction, a paratrooper hanging from his canopy.
    states["look_here_there"] = {"base": "idle", "joints": {
        "body/hips/spine/neck": {"keys": [{"at": 0, "rotation": [0, 0, 0]}, {"at": 0.3, "rotation": [-4, -55, 0]},
                                          {"at": 0.7, "rotation": [-4, 55, 0]}, {"at": 1, "rotation": [0, 0, 0]}]},
        "body/hips/spine": {"keys": [{"at": 0, "rotation": [3, 0, 0]}, {"at": 0.3, "rotation": [3, -20, 0]},
                                     {"at": 0.7, "rotation": [3, 20, 0]}, {"at": 1, "rotation": [3, 0, 0]}]}}}
    states["idle_look"] = {"base": "idle", "joints": {
        "body/hips/spine/neck": {"keys": [{"at": 0, "rotation": [0, 0, 0]}, {"at": 0.4, "rotation": [-18, 25, 0]},
                                          {"at": 1, "rotation": [0, 0, 0]}]}}}
    states["first_reaction_state"] = {"base": "aim", "joints": {
        "body": {"keys": [{"at": 0, "position": [0, 0, 0]}, {"at": 0.3, "position": [0, -0.18, -0.1]},
                          {"at": 1, "position": [0, 0, 0]}]},
        "body/hips/spine/neck": {"keys": [{"at": 0, "rotation": [0, 0, 0]}, {"at": 0.3, "rotation": [-10, 30, 0]},
                                          {"at": 1, "rotation": [6, 0, 0]}]}}}
    states["parachute"] = {"joints": merged(
        leg([-18, 0, -6], [25, 0, 0], [-8, 0, 6], [15, 0, 0]), low,
        {"body/hips/spine/arm_l": {"rotation": [-170, 0, -12], "cycle": {"rotation": [-160, 0, -18], "period": 2.2}},
         "body/hips/spine/arm_l/forearm": {"rotation": [-20, 0, 0]},
         "body/hips/spine/neck": {"rotation": [-20, 0, 0]}})}
    return states, low


# Pose states under the names each soldier controller (and the clip-driven soldier's clips) uses, taken from
# the figure's states: (controller state, figure state).
SOLDIER_STATES = [("idle", "idle"), ("walk", "walk"), ("idle_state", "look_here_there"), ("hit_state", "hit"),
                  ("hit_state_2", "hit"), ("first_reaction_state", "first_reaction_state"), ("run", "run"),
                  ("aim", "aim"), ("shooting_state", "shoot"), ("crouch_state", "crouch")]
WANDER_STATES = [("walk", "walk"), ("look_here_there", "look_here_there"), ("idle_look", "idle_look"),
                 ("run", "run"), ("crouch", "crouch"), ("stand_aim", "aim"), ("firing_stand", "shoot"),
                 ("idle_pillar", "idle")]
CLIP_STATES = [("idle", "idle"), ("parachute", "parachute"), ("fire", "shoot")]
DEATH_NAMES = ["die", "die_forward", "die_sideways", "die_explosion"]


def flattened(states, name):
    """A state's joints with its base's joints under them."""
    state = states[name]
    joints = dict(flattened(states, state["base"])) if "base" in state else {}
    joints.update(state.get("joints", {}))
    return joints


def renamed(states, names):
    out = {}
    for new, old in names + [(d, d) for d in DEATH_NAMES]:
        out[new] = {"joints": flattened(states, old)}
    return out


# The ways to fall, as (time, body tilt, body drop) keys plus the limbs' end pose; the lift that lays the
# lowest part on the ground is worked out from the figure.
DEATHS = {
    "die": {"body": [(0, [0, 0, 0], [0, 0, 0]), (0.3, [-12, 0, 0], [0, -0.12, 0]), (0.75, [-80, 0, 4], None),
                     (1, [-90, 0, 4], None)],
            "limbs": merged(leg([-28, 0, -10], [40, 0, 0], [-8, 0, 12], [18, 0, 0]),
                            {"body/hips/spine/arm_l": {"rotation": [-30, 0, -70]},
                             "body/hips/spine/arm_l/forearm": {"rotation": [-40, 0, 0]},
                             "body/hips/spine/arm_r": {"rotation": [-20, 0, 80]},
                             "body/hips/spine/arm_r/forearm": {"rotation": [-25, 0, 0]},
                             "body/hips/spine/neck": {"rotation": [-10, 25, 0]},
                             "body/hips/spine": {"rotation": [-6, 0, 0]},
                             "body/hips/spine/weapon": {"rotation": [0, 70, 90], "position": [0.55, 0.2, 0.1]}})},
    "die_forward": {"body": [(0, [0, 0, 0], [0, 0, 0]), (0.35, [20, 0, 0], [0, -0.3, 0.05]),
                             (0.8, [82, 0, -5], None), (1, [90, 0, -5], None)],
                    "limbs": merged(leg([-20, 0, -8], [55, 0, 0], [12, 0, 10], [20, 0, 0]),
                                    {"body/hips/spine/arm_l": {"rotation": [-150, 0, -30]},
                                     "body/hips/spine/arm_l/forearm": {"rotation": [-30, 0, 0]},
                                     "body/hips/spine/arm_r": {"rotation": [-20, 0, 30]},
                                     "body/hips/spine/arm_r/forearm": {"rotation": [-10, 0, 0]},
                                     "body/hips/spine/neck": {"rotation": [-30, -60, 0]},
                                     "body/hips/spine": {"rotation": [4, 0, 0]},
                                     "body/hips/spine/weapon": {"rotation": [0, -60, 90],
                                                                "position": [-0.6, 0.3, 0.25]}})},
    "die_sideways": {"body": [(0, [0, 0, 0], [0, 0, 0]), (0.3, [0, 8, -14], [0.05, -0.15, 0]),
                              (0.75, [0, 15, -80], None), (1, [0, 15, -90], None)],
                     "limbs": merged(leg([-35, 0, -6], [60, 0, 0], [-5, 0, 20], [25, 0, 0]),
                                     {"body/hips/spine/arm_l": {"rotation": [-60, 0, -40]},
                                      "body/hips/spine/arm_l/forearm": {"rotation": [-50, 0, 0]},
                                      "body/hips/spine/arm_r": {"rotation": [-10, 0, 120]},
                                      "body/hips/spine/arm_r/forearm": {"rotation": [-20, 0, 0]},
                                      "body/hips/spine/neck": {"rotation": [0, 10, -25]},
                                      "body/hips/spine": {"rotation": [10, 0, -8]},
                                      "body/hips/spine/weapon": {"rotation": [0, 40, 90],
                                                                 "position": [0.4, 0.5, 0.4]}})},
    "die_explosion": {"body": [(0, [0, 0, 0], [0, 0, 0]), (0.25, [-35, 0, 10], [0, 0.45, -0.9]),
                               (0.6, [-85, 0, 15], [0, 0.35, -2.2]), (1, [-90, 0, 15], [0, None, -2.6])],
                      "limbs": merged(leg([-50, 0, -25], [30, 0, 0], [-10, 0, 30], [50, 0, 0]),
                                      {"body/hips/spine/arm_l": {"rotation": [-170, 0, -20]},
                                       "body/hips/spine/arm_l/forearm": {"rotation": [-20, 0, 0]},
                                       "body/hips/spine/arm_r": {"rotation": [-100, 0, 60]},
                                       "body/hips/spine/arm_r/forearm": {"rotation": [-35, 0, 0]},
                                       "body/hips/spine/neck": {"rotation": [-25, 0, 20]},
                                       "body/hips/spine": {"rotation": [-10, 0, 0]},
                                       "body/hips/spine/weapon": {"rotation": [10, 120, 80],
                                                                  "position": [1.1, 0.4, -0.3]}})},
}


def pose_of(state_joints, path):
    e = state_joints.get(path, {})
    if "keys" in e:
        e = e["keys"][-1]
    return q_euler(e["rotation"]) if "rotation" in e else (0, 0, 0, 1), tuple(e.get("position", (0, 0, 0)))


def lowest_point(meshes, joints_pose, body_rotation, body_offset):
    """Lowest world height of the figure's meshes (cubes by their corners, rounder shapes by their boxes)."""
    world = {}

    def place(path):
        if path in world:
            return world[path]
        rest, parent = JOINTS[path]
        q, off = joints_pose(path)
        if path == "body":
            q, off = q_euler(body_rotation), tuple(body_offset)
        local = add(rest, off)
        if parent is None:
            world[path] = (q, local)
        else:
            pq, pp = place(parent)
            world[path] = (q_mul(pq, q), add(pp, q_rot(pq, local)))
        return world[path]

    low = 1e9
    for path, pieces in meshes.items():
        if path == "head":
            jq, jp = place("body/hips/spine/neck")
            rest_off = (0, HEAD_HEIGHT - NECK_WORLD, 0)
            jp = add(jp, q_rot(jq, rest_off))
        elif path not in JOINTS:
            continue
        else:
            jq, jp = place(path)
        for piece in pieces:
            pr = q_euler(piece["rotation"]) if piece.get("rotation") else (0, 0, 0, 1)
            hx, hy, hz = (s / 2 for s in piece["size"])
            if piece["primitive"] in ("cylinder", "capsule"):
                hy = piece["size"][1]
            for cx in (-hx, hx):
                for cy in (-hy, hy):
                    for cz in (-hz, hz):
                        p = add(piece["position"], q_rot(pr, (cx, cy, cz)))
                        low = min(low, add(jp, q_rot(jq, p))[1])
    return low


def death_states(meshes, standing):
    states = {}
    for name, death in DEATHS.items():
        limbs = death["limbs"]
        end_rot = death["body"][-1][1]
        fixed_end = death["body"][-1][2]
        end_offset = [0, 0, 0] if fixed_end is None else [fixed_end[0], 0, fixed_end[2]]

        def end_pose(path, limbs=limbs):
            return pose_of(limbs, path)

        lift = -lowest_point(meshes, end_pose, end_rot, end_offset) + 0.01
        joints = {}
        keys = []
        for at, rot, pos in death["body"]:
            if pos is None:
                pos = [0, lift * (0.6 if at < 1 else 1), 0]
            elif pos[1] is None:
                pos = [pos[0], lift, pos[2]]
            keys.append({"at": at, "rotation": rot, "position": r3(pos)})
        joints["body"] = {"keys": keys}
        for path, end in limbs.items():
            start = standing.get(path, {})
            start_key = {"at": 0}
            if "rotation" in start:
                start_key["rotation"] = start["rotation"]
            if "position" in start:
                start_key["position"] = start["position"]
            end_key = {"at": 0.7}
            end_key.update(end)
            joints[path] = {"keys": [start_key, end_key]}
        states[name] = {"joints": joints}
    return states


def talk_states():
    gesture = {"body/hips/spine/arm_r": {"rotation": [-35, 0, 12], "cycle": {"rotation": [-50, 20, 20], "period": 1.7}},
               "body/hips/spine/arm_r/forearm": {"rotation": [-70, 0, 0],
                                                 "cycle": {"rotation": [-95, 0, 0], "period": 1.3, "phase": 0.3}},
               "body/hips/spine/arm_l": {"rotation": [-10, 0, -10]},
               "body/hips/spine/arm_l/forearm": {"rotation": [-60, 0, 0],
                                                 "cycle": {"rotation": [-75, 0, 0], "period": 2.3}},
               "body/hips/spine/neck": {"rotation": [0, -10, 0],
                                        "cycle": {"rotation": [6, 10, 0], "period": 2.9, "phase": 0.5}}}
    return {"talk": {"base": "idle", "joints": gesture},
            "last_talk": {"base": "idle", "joints": merged(gesture, {
                "body/hips/spine/arm_r": {"keys": [{"at": 0, "rotation": [-35, 0, 12]},
                                                   {"at": 0.5, "rotation": [-75, 0, 25]},
                                                   {"at": 1, "rotation": [-5, 0, 6]}]},
                "body/hips/spine/arm_r/forearm": {"keys": [{"at": 0, "rotation": [-70, 0, 0]},
                                                           {"at": 1, "rotation": [-10, 0, 0]}]}})}}


def agent_states(meshes):
    arms = {"body/hips/spine/arm_l": {"rotation": [-2, 0, -6]},
            "body/hips/spine/arm_l/forearm": {"rotation": [-12, 0, 0]},
            "body/hips/spine/arm_r": {"rotation": [-2, 0, 6]},
            "body/hips/spine/arm_r/forearm": {"rotation": [-12, 0, 0]}}

    def swing(amount, period):
        out = {}
        for side, phase in (("l", 0.5), ("r", 0.0)):
            out["body/hips/spine/arm_%s" % side] = {
                "rotation": [-amount, 0, -6 if side == "l" else 6],
                "cycle": {"rotation": [amount, 0, -6 if side == "l" else 6], "period": period, "phase": phase}}
            out["body/hips/spine/arm_%s/forearm" % side] = {"rotation": [-25 - amount, 0, 0]}
        return out

    stand = leg([0, 0, -2], [1, 0, 0], [0, 0, 2], [1, 0, 0])
    states = {
        "idle": {"joints": merged(stand, arms, {
            "body/hips/spine": {"rotation": [1, 0, 0], "cycle": {"rotation": [3, 0, 0], "period": 4.1}},
            "body/hips/spine/neck": {"rotation": [0, -12, 0], "cycle": {"rotation": [0, 12, 0], "period": 8.3}}})},
        "walk": {"joints": merged(walk_legs(20, 35, 1.1), swing(14, 1.1),
                                  {"body/hips/spine": {"rotation": [2, 0, 0]}})},
        "run": {"joints": merged(walk_legs(38, 80, 0.75), swing(35, 0.75),
                                 {"body/hips/spine": {"rotation": [14, 0, 0]},
                                  "body/hips/spine/neck": {"rotation": [-10, 0, 0]}})},
        "crouch": {"joints": merged(arms, {
            "body": {"position": [0, -0.43, 0]},
            "body/hips/leg_l": {"rotation": [-82, 0, -4]}, "body/hips/leg_l/shin": {"rotation": [86, 0, 0]},
            "body/hips/leg_r": {"rotation": [8, 0, 6]}, "body/hips/leg_r/shin": {"rotation": [82, 0, 0]},
            "body/hips/spine": {"rotation": [25, 0, 0]},
            "body/hips/spine/arm_l": {"rotation": [-150, 0, -20]}, "body/hips/spine/arm_r": {"rotation": [-150, 0, 20]},
            "body/hips/spine/arm_l/forearm": {"rotation": [-100, 0, 0]},
            "body/hips/spine/arm_r/forearm": {"rotation": [-100, 0, 0]}})},
    }
    states["hit"] = {"base": "idle", "joints": {
        "body/hips/spine": {"keys": [{"at": 0, "rotation": [1, 0, 0]}, {"at": 0.25, "rotation": [-22, -10, 0]},
                                     {"at": 1, "rotation": [1, 0, 0]}]},
        "body/hips/spine/neck": {"keys": [{"at": 0, "rotation": [0, 0, 0]}, {"at": 0.25, "rotation": [-25, 0, -8]},
                                          {"at": 1, "rotation": [0, 0, 0]}]}}}
    states.update(talk_states())
    states.update(death_states(meshes, states["idle"]["joints"]))
    return states


FOLLOW = {"head": "body/hips/spine/neck", "chest": "body/hips/spine"}


def pose_file(states):
    return {"states": states, "follow": FOLLOW}


# ---------------------------------------------------------------- prefabs
def mesh_object(piece):
    o = {"name": piece["name"], "position": r3(piece["position"])}
    if piece.get("rotation"):
        o["rotation"] = piece["rotation"]
    o["scale"] = r3(piece["size"])
    o["components"] = [{"type": "mesh_filter", "primitive": piece["primitive"]},
                       {"type": "mesh_renderer", "materials": ["material:" + piece["material"]]}]
    return o


def joint_object(path, meshes, rest_pose, weapon_at):
    name = path.split("/")[-1]
    o = {"name": name, "position": r3(weapon_at if path == WEAPON else JOINTS[path][0])}
    rotation = rest_pose.get(path, {}).get("rotation")
    if rotation and any(rotation):
        o["rotation"] = rotation
    children = [mesh_object(p) for p in meshes.get(path, [])]
    children += [joint_object(c, meshes, rest_pose, weapon_at) for c, (_, parent) in JOINTS.items() if parent == path]
    if children:
        o["children"] = children
    return o


BULLET = "prefab:weapons/enemy_bullet"
MUZZLE = "@body/hips/spine/weapon"
EFFECTS = {"blood": "prefab:effects/blood", "explosion": "prefab:effects/explosion",
           "barrel_explosion": "prefab:effects/explosion"}
# The clip-driven soldier's clips by index: 4 death, 5 shooting, 6 death by explosion, 7 the first clip.
CLIPS = ["idle", "idle", "idle", "idle", "die", "fire", "die_explosion"]

# The high-value target looks like the others: only identification through the scope tells him apart.
KINDS["agent_high"] = dict(KINDS["agent"], high=True)
KINDS["agent_runner"] = dict(KINDS["agent"], high=True, escape=True)


def role_components(kind):
    """What makes a figure a soldier of its kind: health and death, how it moves, how it fires."""
    role = kind["role"]
    if role in ("clips", "paratrooper"):
        first = "parachute" if role == "paratrooper" else "idle"
        clips = sorted(set(CLIPS + [first]))
        comps = [{"type": "enemy_controller", "animations": CLIPS + [first], "bullet": BULLET,
                  "bullet_fire_pos": MUZZLE, "blood": EFFECTS["blood"], "blood_ins_pos": "@chest",
                  "air_strike_explosion": EFFECTS["explosion"], "is_paratrooper": role == "paratrooper"},
                 {"type": "animation", "clips": ["anim:soldier/" + c for c in clips], "play_automatically": False}]
        comps[0]["health_dis_contrl"] = "@health_bar"
        if role == "paratrooper":
            comps[0]["parachute_obj"] = "@parachute"
            comps.append({"type": "rigid_body", "is_kinematic": True, "use_gravity": False})
        return comps
    comps = [dict({"type": "enemy_damage"}, **EFFECTS)]
    if role == "agent":
        walker = {"type": "gentle_man_walk_run"}
        if kind.get("escape"):
            # The runner's route is one stop long: he runs for it and never stops to talk.
            walker.update({"is_escape_mission": True, "points_to_go": 1})
        return comps + [walker, {"type": "identity_shower", "tex_for_high": "@arrow_high", "tex_for_low": "@arrow_low",
                                 "target_is_high": bool(kind.get("high"))},
                        {"type": "scope_identification"}]
    if role == "patrol":
        comps += [{"type": "enemy_movement2", "speed": kind["speed"]},
                  {"type": "enemy_attacking_1", "enabled": False, "speed": kind["run_speed"], "bullet": BULLET,
                   "bullet_fire_pos": MUZZLE}]
    elif role == "sentry":
        comps += [{"type": "enemy_movement_static"},
                  {"type": "enemy_attacking_static", "enabled": False, "bullet": BULLET, "bullet_fire_pos": MUZZLE}]
    else:
        comps += [{"type": "nav_mesh_agent", "speed": kind["speed"], "radius": 0.35, "acceleration": 12,
                   "angular_speed": 360, "stopping_distance": 0.2},
                  {"type": "enemy_movement1"},
                  {"type": "firing_stand_shooter", "bullet": BULLET, "bullet_fire_pos": MUZZLE}]
    return comps


def parachute():
    """The canopy over a paratrooper, and its lines."""
    return {"name": "parachute", "position": [0, 3.2, 0], "children": [
        {"name": "canopy", "position": [0, 0, 0], "scale": [3.2, 0.5, 3.2],
         "components": [{"type": "mesh_filter", "primitive": "sphere"},
                        {"type": "mesh_renderer", "materials": ["material:units/uniform_tan"]}]},
        {"name": "lines", "position": [0, -0.9, 0], "scale": [0.04, 0.9, 0.04],
         "components": [{"type": "mesh_filter", "primitive": "cylinder"},
                        {"type": "mesh_renderer", "materials": ["material:units/boots"]}]}]}


def health_bar():
    """The bar over a clip-driven soldier's head: a dark back and a red fill 3 units wide in the bar's own
    space, which the bar's controller narrows toward the left edge as health falls; the fill is the thicker
    slab, so it shows through the back on both sides."""
    def slab(name, material, depth):
        return {"name": name, "scale": [3, 0.3, depth],
                "components": [{"type": "mesh_filter", "primitive": "cube"},
                               {"type": "mesh_renderer", "materials": ["material:effects/" + material],
                                "cast_shadows": False, "receive_shadows": False}]}
    return {"name": "health_bar", "position": [0, 2.1, 0], "scale": [0.2, 0.2, 0.2],
            "components": [{"type": "health_bar_controller", "fg_object": "@fill"}],
            "children": [slab("back", "health_bar_back", 0.05),
                         {"name": "fill", "children": [slab("slab", "health_bar_fill", 0.08)]}]}


def arrow(name, material):
    """The marker over an identified agent's head, hidden until identification ends."""
    return {"name": name, "active": False, "position": [0, HEAD_HEIGHT + 0.55, 0], "rotation": [0, 0, 45],
            "scale": [0.22, 0.22, 0.06],
            "components": [{"type": "mesh_filter", "primitive": "cube"},
                           {"type": "mesh_renderer", "materials": ["material:" + material]}]}


def figure(name, kind, rest_pose, weapon_at):
    meshes = build_meshes(kind)
    head = {"name": "head", "tag": "head", "layer": 9, "position": [0, HEAD_HEIGHT, 0],
            "components": [{"type": "sphere_collider", "radius": 0.14}],
            "children": [mesh_object(p) for p in meshes["head"]]}
    chest = {"name": "chest", "tag": "chest", "layer": 9, "position": [0, CHEST_HEIGHT, 0],
             "components": [{"type": "box_collider", "size": [0.44, 0.4, 0.26]}]}
    comps = role_components(kind)
    comps += [{"type": "capsule_collider", "radius": 0.28, "height": 1.45, "center": [0, 0.725, 0]}]
    if "controller" in kind:
        comps.append({"type": "animator", "controller": "controller:" + kind["controller"]})
    comps += [{"type": "pose_driver", "pose": "pose:" + kind["pose"]}, {"type": "soldier_spacing"}]
    children = [joint_object("body", meshes, rest_pose, weapon_at), chest, head]
    if kind["role"] == "paratrooper":
        children.append(parachute())
    if kind["role"] in ("clips", "paratrooper"):
        children.append(health_bar())
    if kind["role"] == "agent":
        children += [arrow("arrow_high", "units/tie_red"), arrow("arrow_low", "units/uniform_green")]
    return {"name": name, "tag": "enemy_soldier", "layer": 9, "components": comps, "children": children}


WEAPON = "body/hips/spine/weapon"


def weapon_rest(states):
    """The weapon's place when idle, which becomes its rest place in the figure."""
    return tuple(states["idle"]["joints"].get(WEAPON, {}).get("position", (0, 0, 0)))


def relative_to_rest(states, rest):
    """Pose positions are offsets from the rest place: turns the weapon's places in spine space into offsets."""
    for state in states.values():
        entry = state.get("joints", {}).get(WEAPON)
        if not entry:
            continue
        for target in entry.get("keys", [entry]):
            if "position" in target:
                target["position"] = r3(sub(target["position"], rest))


def outputs():
    """Every file this tool makes, as (path, text)."""
    rifle_states, _ = soldier_states("rifle")
    pistol_states, _ = soldier_states("pistol")
    rifle_meshes = build_meshes(KINDS["soldier_0"])
    pistol_meshes = build_meshes(KINDS["soldier_6"])
    rifle_states.update(death_states(rifle_meshes, rifle_states["idle"]["joints"]))
    pistol_states.update(death_states(pistol_meshes, pistol_states["idle"]["joints"]))
    agent = agent_states(build_meshes(KINDS["agent"]))
    figures = {"rifle": rifle_states, "pistol": pistol_states, "agent": agent}
    sets = {"soldier": ("rifle", renamed(rifle_states, SOLDIER_STATES)),
            "soldier_wander": ("rifle", renamed(rifle_states, WANDER_STATES)),
            "soldier_clips": ("rifle", renamed(rifle_states, CLIP_STATES)),
            "officer": ("pistol", renamed(pistol_states, WANDER_STATES)),
            "agent": ("agent", agent)}
    figures = json.loads(json.dumps(figures))  # no entry shared between states any more
    rests = {key: weapon_rest(states) for key, states in figures.items()}
    rest_poses = {key: flattened(states, "idle") for key, states in figures.items()}
    files = []
    for key, (figure_kind, states) in sets.items():
        states = json.loads(json.dumps(states))
        relative_to_rest(states, rests[figure_kind])
        files.append(("poses/%s.json" % key, pose_file(states)))
    for name, kind in KINDS.items():
        figure_kind = POSE_FIGURE[kind["pose"]]
        files.append(("prefabs/enemies/%s.json" % name,
                      figure(name, kind, rest_poses[figure_kind], rests[figure_kind])))
    return [(os.path.join(CONTENT, relative), content_json.dumps(value)) for relative, value in files]


POSE_FIGURE = {"soldier": "rifle", "soldier_wander": "rifle", "soldier_clips": "rifle", "officer": "pistol",
               "agent": "agent"}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    args = parser.parse_args()
    stale = []
    for path, text in outputs():
        problem = content_json.write_if_changed(path, text, args.check, ROOT, "make_figures.py")
        if problem:
            stale.append(problem)
    for line in stale:
        print(line, file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
