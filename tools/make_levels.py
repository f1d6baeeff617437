#!/usr/bin/env python3
"""Turns the level table content/levels/levels.tsv into content:

  content/prefabs/levels/level_N.json   one level root per line of the table (tag "env", its level
                                        definition `array_start_pos`, and its map nested as "map")
  content/scenes/1.json                 the per-level tables of the mission scene: `game_starter`'s
                                        env_array and env_array_pos, `enemy_spawner`'s wave and vehicle
                                        tables, `env_start_meta`'s sky per level and its start mode.
                                        Everything else in the scene is hand-edited and kept as it is (the
                                        file is rewritten in the project's JSON layout, so keep it plain
                                        JSON without comments).

    tools/make_levels.py            write the files (and remove level files no line of the table makes)
    tools/make_levels.py --check    exit 1 (naming the files) when a committed file differs from the table

Reads the map prefabs for their point capacities, so run tools/make_maps.py first when a map changed.
Standard library only."""

import argparse
import json
import os
import sys

sys.dont_write_bytecode = True  # the tests run these tools from the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import content_json  # noqa: E402
import level_table  # noqa: E402
import vx_math  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
CONTENT = os.path.join(ROOT, "content")
TABLE = os.path.join(CONTENT, "levels", "levels.tsv")
SCENE = os.path.join(CONTENT, "scenes", "1.json")


def _child(tree, name):
    for c in tree.get("children", []):
        if c["name"] == name:
            return c
    raise level_table.TableError("map \"%s\" has no object \"%s\"" % (tree["name"], name))


def map_capacity(name):
    with open(os.path.join(CONTENT, "prefabs", "maps", name + ".json"), encoding="utf-8") as f:
        tree = json.load(f)
    route = _child(tree, "convoy_route")
    wander = _child(_child(tree, "dest_wand"), "wandering_points")["children"]
    firing = _child(_child(tree, "dest_pos"), "firing_points")["children"]
    return {"starts": len(_child(tree, "soldier_starts")["children"]),
            "reservable": min(len(wander), len(firing)),
            "humvee_entries": len(_child(tree, "humvee_spawn_pos")["children"]),
            "heli_entries": len(_child(tree, "heli_spawn_pos")["children"]),
            "car_start": _child(route, "car_start")["position"],
            "car_stop": _child(route, "car_stop")["position"]}


def all_maps():
    folder = os.path.join(CONTENT, "prefabs", "maps")
    return {f[:-5]: map_capacity(f[:-5]) for f in sorted(os.listdir(folder)) if f.endswith(".json")}


def passengers(level):
    """The convoy car's agents: two on plain levels, three on agent levels, four on multiple-agent levels,
    the high-value target among them at a place that changes from level to level."""
    count = {"plain": 2, "agent": 3, "multiple-agent": 4}[level["kind"]]
    agents = ["agent"] * count
    if level["kind"] != "plain":
        agents[level["level"] % count] = "agent_high"
    return agents


def level_prefab(level, capacity):
    n = capacity["starts"]
    lo, hi, start = level["yaw"]
    plo, phi = level["pitch"]
    definition = {"type": "array_start_pos"}
    definition.update(level_table.flags(level["kind"]))
    definition.update({
        "array_enemy_pos": ["@map/soldier_starts/start_%02d" % ((level["first"] + i) % n) for i in range(n)],
        "level_elements": level["elements"],
        "player_start_pos": "@map/player_start",
        # The level definition stores limits as (maximum, minimum, start).
        "rot_x_limits": content_json.vec((hi, lo, start)),
        "rot_y_limits": content_json.vec((phi, plo, 0)),
        "should_not_fog": level["thin_fog"],
        "total_time": level["time"],
        "mission_text": level["objective"],
    })
    map_instance = {"prefab": "maps/" + level["map"], "name": "map"}
    if level["first"] % n:
        # Spawn id k is the level's k-th start, the map's start first + k: its patrol route and attack point
        # are the ones the map made for that start.
        order = [(level["first"] + i) % n for i in range(n)]
        map_instance["overrides"] = {
            "dest_wand:array_class_of_trans": {
                "class_of_trans_array": ["@patrol_routes/route_%02d" % k for k in order]},
            "dest_pos:dest_positions": {
                "array_class_of_trans": ["@attack_points/attack_%02d" % k for k in order]}}
    children = [map_instance]
    if level_table.needs_convoy(level["kind"]):
        a, b = capacity["car_start"], capacity["car_stop"]
        yaw = vx_math.bearing(a, b)
        agents = passengers(level)
        children.append({"prefab": "vehicles/convoy_car", "name": "convoy_car", "position": a,
                         "rotation": [0, content_json.rounded(yaw, 1), 0],
                         "overrides": {":moving_car_script": {
                             "target_transform": "@../map/convoy_route/car_stop",
                             "gentle_man_agents": ["prefab:enemies/" + k for k in agents],
                             "pos_to_gen_gentle_man": ["@../map/convoy_route/agent_drops/drop_%02d" % i
                                                       for i in range(len(agents))],
                             "spwan_gentle_man_agent_info": len(agents)}}})
    if level["kind"] == "escape":
        # Parked on the level root, the car script lets the runner out when the mission state sends for him:
        # he starts at the far route stop and runs for the meeting place.
        definition_runner = {"type": "moving_car_script", "stop_for_seconds": True,
                             "gentle_man_agents": ["prefab:enemies/agent_runner"],
                             "pos_to_gen_gentle_man": ["@map/gentle_man_pos/stop_03"],
                             "spwan_gentle_man_agent_info": 1}
        return {"name": "level_%d" % level["level"], "tag": "env", "components": [definition, definition_runner],
                "children": children}
    return {"name": "level_%d" % level["level"], "tag": "env", "components": [definition], "children": children}


def _component(scene, type_name):
    for o in scene["objects"]:
        for c in o.get("components", []):
            if c.get("type") == type_name:
                return c
    raise level_table.TableError("%s: no object carries a %s" % (SCENE, type_name))


def sky_names(scene):
    return [s.split("/", 1)[1] for s in _component(scene, "env_start_meta")["skyboxes"]]


def patch_scene(scene, levels):
    """Writes the per-level tables (entry 0 of each is not a level) into the scene's components."""
    starter = _component(scene, "game_starter")
    starter["env_array"] = [""] + ["prefab:levels/level_%d" % lv["level"] for lv in levels]
    starter["env_array_pos"] = [None] + ["@/level_origin"] * len(levels)
    spawner = _component(scene, "enemy_spawner")
    for field, key in (("number_of_waves", "waves"), ("max_number_of_waves", "wave_max"),
                       ("number_of_humvees", "humvees"), ("number_of_helis", "helis")):
        spawner[field] = [0] + [lv[key] for lv in levels]
    skies = sky_names(scene)
    sky = _component(scene, "env_start_meta")
    sky["public_seq_array"] = [-1] + [skies.index(lv["sky"]) for lv in levels]
    # Every level takes its sky from the table; "random_after" is the mode that also tints the sun and
    # keeps the thin fog of levels that ask for it.
    sky["start_effects_type"] = 1
    sky["random_after_no"] = len(levels)
    return scene


def outputs():
    """Every file the table produces, as (path, text)."""
    with open(SCENE, encoding="utf-8") as f:
        scene = json.load(f)
    maps = all_maps()
    levels = level_table.read(TABLE, maps, sky_names(scene))
    files = [(os.path.join(CONTENT, "prefabs", "levels", "level_%d.json" % lv["level"]),
              content_json.dumps(level_prefab(lv, maps[lv["map"]]))) for lv in levels]
    files.append((SCENE, content_json.dumps(patch_scene(scene, levels))))
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    args = parser.parse_args()
    try:
        files = outputs()
    except (level_table.TableError, OSError, json.JSONDecodeError) as e:
        print("make_levels: %s" % e, file=sys.stderr)
        return 2
    stale = []
    for path, text in files:
        problem = content_json.write_if_changed(path, text, args.check, ROOT, "make_levels.py")
        if problem:
            stale.append(problem)
    produced = {os.path.normpath(p) for p, _ in files}
    folder = os.path.join(CONTENT, "prefabs", "levels")
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if os.path.normpath(path) in produced:
            continue
        if args.check:
            stale.append(os.path.relpath(path, ROOT) + " belongs to no line of the table: run tools/make_levels.py")
        else:
            os.remove(path)
            print("removed " + os.path.relpath(path, ROOT))
    for line in stale:
        print(line, file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
