"""Reads and checks content/levels/levels.tsv, the one place a level is edited (its header explains the
columns). Every fault is reported with the line it is on, and nothing is written while any remains."""

import re

KINDS = ("simple", "timed", "plain", "agent", "multiple-agent", "escape")
COLUMNS = ("level", "map", "kind", "waves", "wave_max", "humvees", "helis", "time", "first", "elements", "yaw",
           "pitch", "sky", "fog", "objective")
MISSIONS, LEVELS_PER_MISSION = 3, 30
LAST_ENEMY_TYPE = 6
SMALLEST_WAVE, LARGEST_WAVE = 2, 10


class TableError(ValueError):
    pass


def flags(kind):
    """The level definition's kind flags for a kind of the table."""
    return {"is_prisonor_level": kind == "timed",
            "is_simple_level": kind in ("simple", "timed"),
            "multiple_agent": kind == "multiple-agent",
            "is_escape_mission": kind == "escape"}


def needs_convoy(kind):
    """Kinds whose win waits for the arriving car."""
    return kind in ("plain", "agent", "multiple-agent")


def largest_wave(wave_max):
    """The most soldiers one wave can bring (the spawner draws 1..wave_max-1 and clamps to 2..10)."""
    return min(max(wave_max - 1, SMALLEST_WAVE), LARGEST_WAVE)


def soldiers_at_most(level):
    return len(level["elements"]) + level["waves"] * largest_wave(level["wave_max"])


def _number(text, what, lo=0, hi=None):
    if not re.fullmatch(r"-?\d+", text):
        raise TableError("%s must be a whole number, got \"%s\"" % (what, text))
    v = int(text)
    if v < lo or (hi is not None and v > hi):
        raise TableError("%s must be %s, got %d" % (what, "%d..%d" % (lo, hi) if hi is not None else ">= %d" % lo, v))
    return v


def _angles(text, what, count):
    parts = text.split(":")
    if len(parts) != count or not all(re.fullmatch(r"-?\d+(\.\d+)?", p) for p in parts):
        raise TableError("%s must be %s in degrees, got \"%s\"" % (what, ":".join(["n"] * count), text))
    return [float(p) for p in parts]


def parse_line(text, maps, skies):
    """One level from a table line; `maps` maps a map name to its capacities, `skies` lists sky names."""
    cells = text.split(None, len(COLUMNS) - 1)
    if len(cells) != len(COLUMNS):
        raise TableError("expected %d columns (%s), got %d" % (len(COLUMNS), " ".join(COLUMNS), len(cells)))
    c = dict(zip(COLUMNS, cells))
    level = {"level": _number(c["level"], "level", 1)}
    if c["map"] not in maps:
        raise TableError("unknown map \"%s\" (maps: %s)" % (c["map"], ", ".join(sorted(maps))))
    level["map"] = c["map"]
    capacity = maps[c["map"]]
    if c["kind"] not in KINDS:
        raise TableError("unknown kind \"%s\" (kinds: %s)" % (c["kind"], ", ".join(KINDS)))
    level["kind"] = c["kind"]
    for key in ("waves", "wave_max", "humvees", "helis", "time"):
        level[key] = _number(c[key], key)
    if level["humvees"] > capacity["humvee_entries"]:
        raise TableError("humvees %d exceeds the %d humvee entry points of %s" %
                         (level["humvees"], capacity["humvee_entries"], level["map"]))
    if level["helis"] > capacity["heli_entries"]:
        raise TableError("helis %d exceeds the %d helicopter entry points of %s" %
                         (level["helis"], capacity["heli_entries"], level["map"]))
    if (level["kind"] == "timed") != (level["time"] > 0):
        raise TableError("time must be above 0 on timed levels and 0 elsewhere, got %d on a %s level" %
                         (level["time"], level["kind"]))
    if level["time"] and not 60 <= level["time"] <= 300:
        raise TableError("time must be 60..300 seconds, got %d" % level["time"])
    level["first"] = _number(c["first"], "first", 0, capacity["starts"] - 1)
    elements = c["elements"].split(",")
    level["elements"] = [_number(e, "elements entry", 0, LAST_ENEMY_TYPE) for e in elements]
    if len(level["elements"]) > capacity["starts"]:
        raise TableError("%d elements, but %s has %d soldier start positions" %
                         (len(level["elements"]), level["map"], capacity["starts"]))
    lo, hi, start = _angles(c["yaw"], "yaw", 3)
    if not (-360 <= lo < hi <= 360 and lo <= start <= hi):
        raise TableError("yaw must be min < max within -360..360 with the start between them, got %s" % c["yaw"])
    level["yaw"] = (lo, hi, start)
    plo, phi = _angles(c["pitch"], "pitch", 2)
    if not -89 <= plo < 0 < phi <= 89:
        raise TableError("pitch must be min < 0 < max within -89..89, got %s" % c["pitch"])
    level["pitch"] = (plo, phi)
    if c["sky"] not in skies:
        raise TableError("unknown sky \"%s\" (skies of scene \"1\": %s)" % (c["sky"], ", ".join(skies)))
    level["sky"] = c["sky"]
    if c["fog"] not in ("fog", "thin"):
        raise TableError("fog must be \"fog\" or \"thin\", got \"%s\"" % c["fog"])
    level["thin_fog"] = c["fog"] == "thin"
    level["objective"] = c["objective"].strip()
    needed = soldiers_at_most(level)
    if needed > capacity["reservable"]:
        raise TableError("up to %d soldiers, but %s offers only %d wandering and firing points each" %
                         (needed, level["map"], capacity["reservable"]))
    return level


def read(path, maps, skies):
    """The levels of the table in order; raises TableError naming the file and line of the first fault."""
    levels = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            try:
                level = parse_line(line.rstrip("\n"), maps, skies)
                if level["level"] != len(levels) + 1:
                    raise TableError("levels must run 1, 2, 3, ... in order; expected %d, got %d" %
                                     (len(levels) + 1, level["level"]))
            except TableError as e:
                raise TableError("%s:%d: %s" % (path, number, e)) from None
            levels.append(level)
    if len(levels) != MISSIONS * LEVELS_PER_MISSION:
        raise TableError("%s: expected %d levels, got %d" % (path, MISSIONS * LEVELS_PER_MISSION, len(levels)))
    for m in range(MISSIONS):
        kinds = {lv["kind"] for lv in levels[m * LEVELS_PER_MISSION:(m + 1) * LEVELS_PER_MISSION]}
        missing = [k for k in KINDS if k not in kinds]
        if missing:
            raise TableError("%s: mission %d has no level of kind %s" % (path, m + 1, ", ".join(missing)))
    return levels
