#!/usr/bin/env python3
"""Writes the map prefabs content/prefabs/maps/<map>.json from the layouts in map_layouts.py.

    tools/make_maps.py            write every map
    tools/make_maps.py --check    exit 1 (naming the files) when a committed map differs from its layout
                                  or uses a material that content/materials/ does not have

Standard library only."""

import argparse
import concurrent.futures
import os
import sys

sys.dont_write_bytecode = True  # the tests run these tools from the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import content_json  # noqa: E402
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
    """One map's prefab; the maps are built side by side in worker processes."""
    return MAPS[name]().prefab()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    args = parser.parse_args()
    problems = []
    with concurrent.futures.ProcessPoolExecutor(min(len(MAPS), os.cpu_count() or 1)) as pool:
        trees = list(pool.map(_build, MAPS))
    for name, tree in zip(MAPS, trees):
        text = content_json.dumps(tree)
        path = os.path.join(CONTENT, "prefabs", "maps", name + ".json")
        for m in sorted(materials_used(tree, set())):
            if not os.path.exists(os.path.join(CONTENT, "materials", m + ".json")):
                problems.append("%s uses material \"%s\", which content/materials/ lacks" % (name, m))
        problem = content_json.write_if_changed(path, text, args.check, ROOT, "make_maps.py")
        if problem:
            problems.append(problem)
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
