#!/usr/bin/env python3
"""Writes the map prefabs content/prefabs/maps/<map>.json from the layouts in map_layouts.py.

    tools/make_maps.py            write every map
    tools/make_maps.py --check    exit 1 (naming the files) when a committed map or backdrop material
                                  differs from its layout or a map uses a material that content/materials/
                                  does not have

The backdrop materials content/materials/scenery/backdrops/<map>_<side>.json are made here too, from the
material the layout names for its backdrop.

Standard library only."""

import argparse
import concurrent.futures
import json
import os
import sys

sys.dont_write_bytecode = True  # the tests run these tools from the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import content_json  # noqa: E402
from map_builder import backdrop_material  # noqa: E402
from map_layouts import MAPS  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
CONTENT = os.path.join(ROOT, "content")


def materials_used(tree, out):
    for c in tree.get("components", []):
        for m in c.get("materials", []):
            out.add(m.split(":", 1)[1])
    for child in tree.get("children", []):
        materials_used(child, out)
    return out


def _build(name):
    """One map's prefab and the backdrop materials it asks for; the maps are built side by side in worker
    processes."""
    builder = MAPS[name]()
    return builder.prefab(), builder.backdrop_materials


def material_path(name):
    return os.path.join(CONTENT, "materials", name + ".json")


def write_backdrop_materials(made, check):
    """Writes each map's backdrop materials and removes those no map asks for any more."""
    problems = []
    for name, (source, share, start) in sorted(made.items()):
        with open(material_path("scenery/" + source), encoding="utf-8") as f:
            text = content_json.dumps(backdrop_material(json.load(f), share, start))
        problem = content_json.write_if_changed(material_path("scenery/" + name), text, check, ROOT, "make_maps.py")
        if problem:
            problems.append(problem)
    folder = os.path.join(CONTENT, "materials", "scenery", "backdrops")
    for file in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
        if "backdrops/" + os.path.splitext(file)[0] in made:
            continue
        if check:
            problems.append(os.path.relpath(os.path.join(folder, file), ROOT) + " is no map's: run tools/make_maps.py")
        else:
            os.remove(os.path.join(folder, file))
            print("removed " + os.path.relpath(os.path.join(folder, file), ROOT))
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    args = parser.parse_args()
    problems = []
    with concurrent.futures.ProcessPoolExecutor(min(len(MAPS), os.cpu_count() or 1)) as pool:
        built = list(pool.map(_build, MAPS))
    made = {k: v for _, materials in built for k, v in materials.items()}
    problems += write_backdrop_materials(made, args.check)
    for name, (tree, _) in zip(MAPS, built):
        text = content_json.dumps(tree)
        path = os.path.join(CONTENT, "prefabs", "maps", name + ".json")
        for m in sorted(materials_used(tree, set())):
            if m[len("scenery/"):] not in made and not os.path.exists(material_path(m)):
                problems.append("%s uses material \"%s\", which content/materials/ lacks" % (name, m))
        problem = content_json.write_if_changed(path, text, args.check, ROOT, "make_maps.py")
        if problem:
            problems.append(problem)
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
