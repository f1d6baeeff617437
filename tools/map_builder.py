"""Builds one map prefab: scenery from primitives (what a layout asks for) and every point container the
mission's movers read, placed by seeded rejection sampling so that each point is reachable, free of
obstacles and, where a sniper needs it, in plain sight of the vantage point.

A map root holds, in this order: scenery groups, "player_start", "soldier_starts", "dest_wand" (wandering
points and patrol routes per spawn id), "dest_pos" (firing points and attack points per spawn id), the
vehicle containers, the agent containers and "convoy_route" (the arriving car's way in)."""

import math
import random

from content_json import rounded, vec
from map_geometry import Box, Layout, flat_distance
from vx_math import along, bearing, pitch

EYE_HEIGHT = 1.6     # camera height above the player's feet (the rig in scene "1")
CHEST, HEAD = 1.3, 1.62
# Metres a second toward a chaser waypoint: slow enough that a chaser turning at its rate gets within its
# arrival distance instead of circling the waypoint.
WAYPOINT_SPEED = 5
STARTS = 16          # soldier start positions (spawn ids 0..15)
ROUTE_POINTS = 3     # patrol route length per spawn id
WANDER = 56          # wandering points (reserved one per soldier for the whole mission)
FIRING = 60          # firing points (reserved likewise)
PILLARS = 8
OPEN_FIRING = 6
HUMVEE_SPAWNS, HUMVEE_ENDS = 3, 8
HELI_SPAWNS, HELI_DESTS, HELI_WAYPOINTS = 4, 8, 6
AGENTS, AGENT_STOPS = 4, 4
# Explosive barrels: one beside each of the nearest soldier starts, so a shot at it reaches the soldier
# standing there, and a few beside firing points the soldiers run to.
BARRELS_AT_STARTS, BARRELS_AT_FIRING = 4, 3
BARREL_SIZE = (0.62, 0.9, 0.62)
BARREL_REACH = (2.5, 4.0)   # from the soldier's spot: well inside the blast's killing distance


def _shape_object(name, center, size, material, mesh="cube", yaw=0.0, tag=None, collider=True, euler=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    o["position"] = vec(center)
    rot = euler if euler is not None else ([0, rounded(yaw, 1), 0] if yaw else None)
    if rot:
        o["rotation"] = rot
    scale = list(size)
    if mesh in ("cylinder", "capsule"):
        scale = [size[0], size[1] / 2, size[2]]
    o["scale"] = vec(scale, 3)
    comps = [{"type": "mesh_filter", "primitive": mesh},
             {"type": "mesh_renderer", "materials": ["material:scenery/" + material]}]
    if collider:
        comps.append({"type": "box_collider", "size": [1, 2, 1]} if mesh in ("cylinder", "capsule")
                     else {"type": "box_collider"})
    o["components"] = comps
    return o


def _point(name, p):
    return {"name": name, "position": vec(p)}


def _waypoint(name, p):
    """A waypoint of the chasers: how fast to fly to it; reaching it neither alerts nor loses."""
    return dict(_point(name, p), components=[{"type": "speed_giver", "speed": WAYPOINT_SPEED}])


def _container(name, tag, names_and_points, with_list=True):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if with_list:
        o["components"] = [{"type": "class_of_trans", "trasn": ["@" + n for n, _ in names_and_points]}]
    o["children"] = [_point(n, p) for n, p in names_and_points]
    return o


def backdrop_material(source, share, start):
    """The material of one backdrop slab: `source` (a material file's JSON) with its texture placed so that
    the slab, covering `share` of the whole square from `start` (shares of its size, per axis), shows
    the part of the texture the whole square would show there."""
    scale = source.get("texture_scale", [1, 1])
    offset = source.get("texture_offset", [0, 0])
    m = dict(source)
    m["texture_scale"] = [rounded(scale[i] * share[i], 5) for i in range(2)]
    # Only the fraction matters to a repeating texture, and it keeps the numbers small.
    m["texture_offset"] = [rounded((offset[i] + scale[i] * start[i]) % 1, 5) for i in range(2)]
    return m


class PlacementError(RuntimeError):
    pass


class MapBuilder:
    def __init__(self, name, seed, vantage, yaw_limits, pitch_limits, ground, sky, cell_size=0.4):
        """`vantage` is where the player's feet stand; `ground` the walkable rectangle
        (xmin, xmax, zmin, zmax) at y = 0; limits are the look the map is designed for."""
        self.name = name
        self.seed = seed
        self.rng = random.Random(seed)
        self.vantage = tuple(float(v) for v in vantage)
        self.eye = (self.vantage[0], self.vantage[1] + EYE_HEIGHT, self.vantage[2])
        self.yaw_limits = yaw_limits      # (min, max, start)
        self.pitch_limits = pitch_limits  # (min, max)
        self.ground = ground
        self.sky = sky
        self.cell_size = cell_size
        self.layout = Layout()
        # Points the player must keep seeing (point, height): cover placed later must not hide them.
        self.sight_targets = []
        self.groups = {}
        self.containers = []
        self._counters = {}
        # Materials made for this map: name -> (material it is made from, share of the square's size,
        # offset into the square as a share of its size), per axis.
        self.backdrop_materials = {}

    # ---- scenery

    def _group(self, group):
        return self.groups.setdefault(group, [])

    def _name(self, stem):
        n = self._counters.get(stem, 0)
        self._counters[stem] = n + 1
        return "%s_%02d" % (stem, n)

    def solid(self, group, stem, center, size, material, tag, yaw=0.0, mesh="cube"):
        """A box (or cylinder) that blocks sight and walking."""
        self._group(group).append(_shape_object(self._name(stem), center, size, material, mesh, yaw, tag))
        box = Box(center, size, yaw, stem)
        self.layout.boxes.append(box)
        return box

    def visual(self, group, stem, center, size, material, yaw=0.0, mesh="cube", euler=None):
        """Decoration only: no collider, so it neither blocks shots nor the nav mesh."""
        self._group(group).append(_shape_object(self._name(stem), center, size, material, mesh, yaw,
                                                collider=False, euler=euler))

    def ground_slab(self, material, tag="building_blocker"):
        x0, x1, z0, z1 = self.ground
        self._group("terrain").append(_shape_object(
            "ground", ((x0 + x1) / 2, -0.5, (z0 + z1) / 2), (x1 - x0, 1, z1 - z0), material, tag=tag))

    def backdrop(self, material, size=900):
        """The land beyond the playing field, drawn only: a square of `size` metres round the ground, laid
        as four slabs that reach a metre under the ground's edge, so that nothing is drawn under the ground
        itself (hidden, it still cost a software rasterizer a depth test per pixel each frame). Each slab
        gets its own placement of `material` (see backdrop_material) so the texture runs on across the
        seams as over one square."""
        x0, x1, z0, z1 = self.ground
        half = size / 2
        bx0, bz0 = (x0 + x1) / 2 - half, (z0 + z1) / 2 - half
        bx1, bz1 = bx0 + size, bz0 + size
        hx0, hx1, hz0, hz1 = x0 + 1, x1 - 1, z0 + 1, z1 - 1
        slabs = [("south", bx0, bx1, bz0, hz0), ("north", bx0, bx1, hz1, bz1),
                 ("west", bx0, hx0, hz0, hz1), ("east", hx1, bx1, hz0, hz1)]
        for side, sx0, sx1, sz0, sz1 in slabs:
            name = "backdrops/%s_%s" % (self.name, side)
            # A cube's top face runs u along +x and v along +z over the whole face.
            self.backdrop_materials[name] = (material, ((sx1 - sx0) / size, (sz1 - sz0) / size),
                                             ((sx0 - bx0) / size, (sz0 - bz0) / size))
            self._group("terrain").append(_shape_object(
                "backdrop_" + side, ((sx0 + sx1) / 2, -0.56, (sz0 + sz1) / 2), (sx1 - sx0, 1, sz1 - sz0), name,
                collider=False))

    def house(self, center_xz, size, yaw, body, roof, trim="window_dark", group="buildings"):
        """A block with a roof slab and a door and windows on the face turned most toward the player."""
        w, h, d = size
        c = (center_xz[0], h / 2, center_xz[1])
        self.solid(group, "house", c, size, body, "building_blocker", yaw)
        self.visual(group, "roof", (c[0], h + 0.15, c[2]), (w + 0.5, 0.3, d + 0.5), roof, yaw)
        to_player = bearing(c, self.vantage)
        faces = [(yaw, d / 2, w), (yaw + 180, d / 2, w), (yaw + 90, w / 2, d), (yaw - 90, w / 2, d)]
        face_yaw, depth, width = min(faces, key=lambda f: abs((f[0] - to_player + 180) % 360 - 180))
        front = along(c, face_yaw, depth + 0.05)
        self.visual(group, "door", (front[0], 1.1, front[2]), (1.2, 2.2, 0.1), trim, face_yaw)
        floors = max(1, int(h // 3.5))
        for f in range(floors):
            y = 2.0 + f * 3.2 if floors > 1 else h * 0.62
            if y > h - 0.8:
                break
            for side in (-0.3, 0.3):
                p = along(front, face_yaw, 0, side * width)
                if f == 0 and floors > 1 and abs(side * width) < 1.2:
                    continue
                self.visual(group, "window", (p[0], y, p[2]), (1.0, 1.1, 0.1), trim, face_yaw)

    def tower(self, center_xz, height, top, body, trim):
        """The player's vantage: a narrow block whose top the player stands on, with a low kerb round it
        (below the eye, so the view stays open)."""
        c = (center_xz[0], height / 2, center_xz[1])
        self.solid("vantage", "tower", c, (top, height, top), body, "building_blocker")
        self.visual("vantage", "kerb", (c[0], height + 0.1, c[2]), (top + 0.3, 0.2, top + 0.3), trim)

    def tree(self, center_xz, height, crown_mat, trunk_mat="bark"):
        x, z = center_xz
        self.solid("props", "trunk", (x, height * 0.3, z), (0.5, height * 0.6, 0.5), trunk_mat, "wall",
                   mesh="cylinder")
        self.visual("props", "crown", (x, height * 0.72, z), (height * 0.5,) * 3, crown_mat, mesh="sphere")

    # ---- sampling helpers

    def _inside(self, p, inset):
        x0, x1, z0, z1 = self.ground
        return x0 + inset <= p[0] <= x1 - inset and z0 + inset <= p[2] <= z1 - inset

    def _random_spot(self, inset=4.0):
        x0, x1, z0, z1 = self.ground
        return (self.rng.uniform(x0 + inset, x1 - inset), 0.0, self.rng.uniform(z0 + inset, z1 - inset))

    def within_look(self, p, margin=3.0):
        """The player can turn toward p within the designed yaw limits (seeing it is another matter)."""
        lo, hi, _ = self.yaw_limits
        return lo + margin <= bearing(self.eye, p) <= hi - margin

    def in_view(self, p, height, yaw_margin=4.0, pitch_margin=3.0, ignore=()):
        """The player can aim at p (raised by `height`) within the designed look and sees it unblocked."""
        target = (p[0], p[1] + height, p[2])
        lo, hi, _ = self.yaw_limits
        b = bearing(self.eye, target)
        if not lo + yaw_margin <= b <= hi - yaw_margin:
            return False
        e = pitch(self.eye, target)
        if not self.pitch_limits[0] + pitch_margin <= e <= self.pitch_limits[1] - pitch_margin:
            return False
        return self.layout.sight_free(self.eye, target, ignore)

    def _sample(self, what, accept, tries=40000):
        for _ in range(tries):
            p = self._random_spot()
            if accept(p):
                return p
        raise PlacementError("%s: could not place %s" % (self.name, what))

    @staticmethod
    def _apart(p, others, gap):
        return all(flat_distance(p, o) >= gap for o in others)

    # ---- point families

    def place_points(self, meeting_hint=None):
        """Places every point family; call once the scenery is complete."""
        self._player_start()
        starts = self._soldier_starts()
        self._cover_and_firing_points()
        self._routes_and_attack_points(starts)
        self._wandering_points()
        self._vehicle_points()
        self._agent_points(meeting_hint)
        self._barrels()

    def _player_start(self):
        self.containers.append(_point("player_start", self.vantage))


    def _soldier_starts(self):
        starts = []
        while len(starts) < STARTS:
            p = self._sample("soldier start %d" % len(starts), lambda q: (
                self.layout.spot_free(q, 1.5) and self._apart(q, starts, 8.0)
                and 35 <= flat_distance(q, self.eye) <= 175
                and self.in_view(q, CHEST) and self.in_view(q, HEAD)))
            starts.append(p)
        # Nearest first: levels with few soldiers use the closer, easier positions.
        starts.sort(key=lambda q: flat_distance(q, self.eye))
        self.sight_targets += [(p, h) for p in starts for h in (CHEST, HEAD)]
        self.containers.append({"name": "soldier_starts", "children": [
            _point("start_%02d" % i, p) for i, p in enumerate(starts)]})
        self.starts = starts
        return starts

    def _cover_spot_ok(self, box, margin=1.4):
        """Room for a piece of cover: inside the field, clear of other solids, off the soldier starts and
        not in the way of the player's view of them."""
        reach = max(box.half[0], box.half[2]) + margin
        return (self._inside(box.center, 3)
                and not any(other.contains_flat(box.center, reach) for other in self.layout.walls())
                and all(flat_distance(box.center, s) > 4 for s in self.starts)
                and not any(box.hits_segment(self.eye, (s[0], h, s[2])) for s, h in self.sight_targets))

    def _cover_and_firing_points(self):
        firing = []  # (name, point, pillar_spot or None)
        blockers_wanted = FIRING - PILLARS - OPEN_FIRING
        tries = 0
        while sum(1 for f in firing if f[0].startswith("blocker")) < blockers_wanted:
            tries += 1
            if tries > 20000:
                raise PlacementError(self.name + ": could not place cover")
            c = self._random_spot(6)
            face = bearing(self.eye, c)
            length = self.rng.choice((3.0, 4.0, 5.0))
            box = Box((c[0], 0.5, c[2]), (length, 1.0, 0.7), face)
            if not 40 <= flat_distance(c, self.eye) <= 170 or not self._cover_spot_ok(box):
                continue
            spots = [along(c, face, 1.25, s) for s in ((-length / 4, length / 4) if length < 5 else
                                                          (-length / 3, 0, length / 3))]
            if not all(self.layout.spot_free(s, 0.6) and self.in_view(s, HEAD + 0.1) for s in spots):
                continue
            self.solid("cover", "sandbags", box.center, (length, 1.0, 0.7), "sandbag", "blocker", face)
            for s in spots:
                firing.append((self._name("blocker"), s, None))
                self.sight_targets.append((s, HEAD + 0.1))
        while sum(1 for f in firing if f[0].startswith("pillar")) < PILLARS:
            tries += 1
            if tries > 40000:
                raise PlacementError(self.name + ": could not place pillars")
            c = self._random_spot(6)
            face = bearing(self.eye, c)
            box = Box((c[0], 1.75, c[2]), (1.2, 3.5, 1.2), face)
            if not 40 <= flat_distance(c, self.eye) <= 160 or not self._cover_spot_ok(box, 2.5):
                continue
            hide = along(c, face, 1.5)
            side = along(c, face, 0.3, self.rng.choice((-2.0, 2.0)))
            if not (self.layout.spot_free(hide, 0.6) and self.layout.spot_free(side, 0.6)
                    and self.in_view(side, CHEST) and self.layout.walk_free(hide, side, 0.3)):
                continue
            self.solid("cover", "pillar", box.center, (1.2, 3.5, 1.2), "concrete_pillar", "blocker", face)
            firing.append((self._name("pillar"), hide, side))
            self.sight_targets.append((side, CHEST))
        while len(firing) < FIRING:
            p = self._sample("open firing point", lambda q: (
                self.layout.spot_free(q, 1.0) and 40 <= flat_distance(q, self.eye) <= 170
                and self.in_view(q, CHEST) and self._apart(q, [f[1] for f in firing], 3)))
            firing.append((self._name("open"), p, None))
        self.firing = firing

    def _routes_and_attack_points(self, starts):
        routes, attacks = [], []
        for k, s in enumerate(starts):
            route = None
            for _ in range(4000):
                cand = [along(s, self.rng.uniform(0, 360), self.rng.uniform(4, 11)) for _ in range(ROUTE_POINTS)]
                legs = [(s, cand[0])] + [(cand[i], cand[(i + 1) % ROUTE_POINTS]) for i in range(ROUTE_POINTS)]
                if (all(self._inside(q, 3) and self.layout.spot_free(q, 1.0) and self.in_view(q, CHEST)
                        for q in cand)
                        and all(flat_distance(a, b) > 3 for a, b in legs)
                        and all(self.layout.walk_free(a, b, 0.6) for a, b in legs)):
                    route = cand
                    break
            if route is None:
                raise PlacementError("%s: no patrol route for spawn id %d" % (self.name, k))
            attack = None
            for _ in range(4000):
                a = along(s, self.rng.uniform(0, 360), self.rng.uniform(3, 9))
                if (self._inside(a, 3) and self.layout.spot_free(a, 1.0) and self.in_view(a, CHEST)
                        and all(self.layout.walk_free(q, a, 0.6) for q in route + [s])):
                    attack = a
                    break
            if attack is None:
                raise PlacementError("%s: no attack point for spawn id %d" % (self.name, k))
            routes.append(route)
            attacks.append(attack)
        self.routes, self.attacks = routes, attacks

    def _wandering_points(self):
        wander = []
        while len(wander) < WANDER:
            wander.append(self._sample("wandering point %d" % len(wander), lambda q: (
                self.layout.spot_free(q, 1.2) and self._apart(q, wander, 5.0)
                and 30 <= flat_distance(q, self.eye) and self.within_look(q))))
        self.wander = wander

    def _vehicle_points(self):
        x0, x1, z0, z1 = self.ground
        far = z1 - 6
        spawns = []
        for x in (-0.55, 0.0, 0.55):
            nominal = x * (x1 - x0) / 2 + (x0 + x1) / 2
            cands = [(nominal + self.rng.uniform(-25, 25), 0.0, far - self.rng.uniform(0, 45)) for _ in range(3000)]
            cands = [p for p in cands if self._inside(p, 4) and self.layout.spot_free(p, 3.0)
                     and self._apart(p, spawns, 20)]
            if not cands:
                raise PlacementError(self.name + ": no humvee entry point near x=%g" % nominal)
            spawns.append(max(cands, key=lambda p: p[2] - abs(p[0] - nominal) * 0.5))
        ends = []
        while len(ends) < HUMVEE_ENDS:
            ends.append(self._sample("humvee stop point", lambda q: (
                self.layout.spot_free(q, 3.5) and self._apart(q, ends, 12) and self._apart(q, self.starts, 4)
                and 55 <= flat_distance(q, self.eye) <= 140 and self.in_view(q, 1.5))))
        heli_spawns = [(x0 - 40, 55.0, z1 + 30), (x1 + 40, 50.0, z1 + 20), ((x0 + x1) / 2, 60.0, z1 + 80),
                       (x0 - 60, 45.0, (z0 + z1) / 2)]
        dests = []
        while len(dests) < HELI_DESTS:
            q = self._random_spot()
            q = (q[0], self.rng.uniform(22, 32), q[2])
            if (50 <= flat_distance(q, self.eye) <= 110 and self._apart(q, dests, 15)
                    and self.in_view(q, 0.0)):
                dests.append(q)
        cx = (x0 + x1) / 2
        cz = self.eye[2] + 0.55 * (z1 - self.eye[2])
        hub = (cx, 38.0, cz)
        loop = [(math.sin(a) * 45, self.rng.uniform(-6, 6), math.cos(a) * 30)
                for a in (2 * math.pi * i / HELI_WAYPOINTS for i in range(HELI_WAYPOINTS))]
        self.humvee_ends, self.heli_dests = ends, dests
        self.containers += [
            _container("humvee_spawn_pos", "humvee_spawn_pos",
                       [("entry_%02d" % i, p) for i, p in enumerate(spawns)]),
            _container("humvee_end_pos", "humvee_end_pos", [("stop_%02d" % i, p) for i, p in enumerate(ends)]),
            _container("heli_spawn_pos", "heli_spawn_pos",
                       [("entry_%02d" % i, p) for i, p in enumerate(heli_spawns)]),
            _container("heli_dest_pos", "heli_dest_pos", [("hover_%02d" % i, p) for i, p in enumerate(dests)]),
            {"name": "heli_wandering_pos", "tag": "heli_wandering_pos", "position": vec(hub),
             "children": [_waypoint("waypoint_%02d" % (i + 1), p) for i, p in enumerate(loop)]},
            # A bird that circles the waypoints over the field.
            {"prefab": "props/bird", "name": "bird", "position": vec(hub)},
        ]

    def _agent_points(self, hint):
        """The meeting place (near `hint` if it can be), the agents' places and route, and the convoy's way
        in from the edge of the field."""
        for attempt in range(20000):
            if hint is not None and attempt < 5000:
                m = (hint[0] + self.rng.uniform(-12, 12), 0.0, hint[1] + self.rng.uniform(-12, 12))
            else:
                m = self._random_spot(10)
            if not (self.layout.spot_free(m, 6.0) and 60 <= flat_distance(m, self.eye) <= 120
                    and self.in_view(m, HEAD) and self._apart(m, self.starts, 5)):
                continue
            road = bearing(self.eye, m) + self.rng.choice((-90, 90, 0, 180)) + self.rng.uniform(-20, 20)
            stop = along(m, road, self.rng.uniform(7, 11))
            drops = [along(stop, road + 90, 2.2, 1.2 * (i - 1.5)) for i in range(AGENTS)]
            meet = [along(m, 90 * i + 45, 1.6) for i in range(AGENTS)]
            if not (self.layout.spot_free(stop, 3.0) and self._inside(stop, 6)
                    and all(self.in_view(q, HEAD) for q in meet)
                    and all(self.layout.spot_free(d, 0.8) and self.layout.walk_free(d, q, 0.4)
                            and self.layout.walk_free(d, m, 0.4) for d, q in zip(drops, meet))):
                continue
            entry = None
            for e in self._edge_points(stop):
                if self.layout.walk_free(e, stop, 2.0):
                    entry = e
                    break
            if entry is None:
                continue
            stops = self._exit_route(m, meet)
            if stops is None:
                continue
            self.meeting = meet
            self.agent_walks = ([(d, q) for d, q in zip(drops, meet)] + [(q, stops[1]) for q in meet]
                                + list(zip(stops, stops[1:])) + [(d, stops[0]) for d in drops] + [(entry, stop)])
            self.containers += [
                _container("gentle_man_dest_pos", "gentle_man_dest_pos",
                           [("meet_%02d" % i, p) for i, p in enumerate(meet)]),
                _container("gentle_man_pos", "gentle_man_pos", [("stop_%02d" % i, p) for i, p in enumerate(stops)]),
                {"name": "convoy_route", "children": [
                    _point("car_start", entry), _point("car_stop", stop),
                    {"name": "agent_drops", "children": [_point("drop_%02d" % i, p) for i, p in enumerate(drops)]}]},
            ]
            return
        raise PlacementError(self.name + ": no meeting place for the agents")

    def _exit_route(self, m, meet):
        """Route stops from the meeting place m: the first far enough away that the player has time to react,
        each walkable in a straight line from the one before (and stop 1 from every meeting spot), and each in
        plain sight: an agent who ends his walk there, or the runner who starts from the last, can be shot."""
        for _ in range(60):
            exit_yaw = self.rng.uniform(0, 360)
            stops = [m]
            for i in range(1, AGENT_STOPS):
                nxt = along(stops[-1], exit_yaw + self.rng.uniform(-25, 25), 36 if i == 1 else 16)
                if not (self._inside(nxt, 3) and self.layout.spot_free(nxt, 1.0) and self.within_look(nxt)
                        and self.layout.walk_free(stops[-1], nxt, 0.6) and self.in_view(nxt, CHEST)):
                    break
                stops.append(nxt)
            if len(stops) == AGENT_STOPS and all(self.layout.walk_free(q, stops[1], 0.6) for q in meet):
                return stops
        return None

    def _edge_points(self, towards):
        x0, x1, z0, z1 = self.ground
        cands = [(x, 0.0, z1 - 5) for x in range(int(x0) + 10, int(x1) - 9, 10)]
        cands += [(x0 + 5, 0.0, z) for z in range(int(z0) + 40, int(z1) - 9, 10)]
        cands += [(x1 - 5, 0.0, z) for z in range(int(z0) + 40, int(z1) - 9, 10)]
        cands.sort(key=lambda e: flat_distance(e, towards))
        return [e for e in cands if flat_distance(e, towards) > 25]

    # ---- barrels

    def _barrels(self):
        """Barrels that block no walk, no point and no line of sight the rest of the map relies on. They have
        their own random sequence, so the points placed before them do not move when barrels change."""
        rng = random.Random("%d/barrels" % self.seed)
        walks, points = [], list(self.starts) + list(self.wander) + [f[1] for f in self.firing]
        for s, route, attack in zip(self.starts, self.routes, self.attacks):
            walks += [(s, route[0]), (s, attack)] + [(route[i], route[(i + 1) % len(route)]) for i in
                                                     range(len(route))] + [(q, attack) for q in route]
            points += route + [attack]
        walks += self.agent_walks
        points += self.meeting + self.humvee_ends
        sights = list(self.sight_targets)
        sights += [(q, CHEST) for route in self.routes for q in route] + [(a, CHEST) for a in self.attacks]
        sights += [(q, 1.5) for q in self.humvee_ends] + [(q, 0.0) for q in self.heli_dests]
        sights += [(q, HEAD) for q in self.meeting]
        placed = []

        def fits(q):
            box = Box((q[0], BARREL_SIZE[1] / 2, q[2]), BARREL_SIZE)
            return (self._inside(q, 3) and self.layout.spot_free(q, 1.0) and self.in_view(q, 0.5)
                    and self._apart(q, points, 2.0) and self._apart(q, placed, 6.0)
                    and not any(box.hits_segment(a, b, 0.6, flat=True) for a, b in walks)
                    and not any(box.hits_segment(self.eye, (t[0], t[1] + h, t[2]), 0.1) for t, h in sights))

        def place_near(spot, what):
            for _ in range(4000):
                q = along(spot, rng.uniform(0, 360), rng.uniform(*BARREL_REACH))
                if fits(q):
                    placed.append(q)
                    self.layout.boxes.append(Box((q[0], BARREL_SIZE[1] / 2, q[2]), BARREL_SIZE, 0.0, "barrel"))
                    return
            raise PlacementError("%s: no room for a barrel by %s" % (self.name, what))

        for k in range(BARRELS_AT_STARTS):
            place_near(self.starts[k], "soldier start %d" % k)
        firing = [f for f in self.firing if f[0].startswith("blocker")]
        for f in rng.sample(firing, BARRELS_AT_FIRING):
            place_near(f[1], f[0])
        self._group("barrels").extend({"prefab": "props/barrel", "name": "barrel_%02d" % i, "position": vec(q)}
                                      for i, q in enumerate(placed))

    # ---- output

    def _dest_wand(self):
        routes = []
        for k, route in enumerate(self.routes):
            routes.append(_container("route_%02d" % k, None, [("p%d" % i, p) for i, p in enumerate(route)]))
        return {"name": "dest_wand", "tag": "dest_wand",
                "components": [{"type": "array_class_of_trans",
                                "class_of_trans_array": ["@patrol_routes/route_%02d" % k
                                                         for k in range(len(routes))]},
                               {"type": "position_distributor",
                                "wandering_pos": ["@wandering_points/wander_%02d" % i
                                                  for i in range(len(self.wander))]}],
                "children": [
                    {"name": "wandering_points",
                     "children": [_point("wander_%02d" % i, p) for i, p in enumerate(self.wander)]},
                    {"name": "patrol_routes", "children": routes}]}

    def _dest_pos(self):
        points = []
        for name, p, side in self.firing:
            o = _point(name, p)
            cover = {"type": "target_properties"}
            if side is not None:
                o["children"] = [_point("pillar_spot", (side[0] - p[0], 0, side[2] - p[2]))]
                cover.update(is_pillar=True, pillar_new_destination="@pillar_spot")
            elif name.startswith("blocker"):
                cover["is_blocker"] = True
            o["components"] = [cover]
            points.append(o)
        attacks = [_container("attack_%02d" % k, None, [("point", a)]) for k, a in enumerate(self.attacks)]
        return {"name": "dest_pos", "tag": "dest_pos",
                "components": [{"type": "dest_positions",
                                "dest_pos": ["@firing_points/" + name for name, _, _ in self.firing],
                                "array_class_of_trans": ["@attack_points/attack_%02d" % k
                                                         for k in range(len(self.attacks))]}],
                "children": [
            {"name": "firing_points", "children": points},
            {"name": "attack_points", "children": attacks}]}

    def prefab(self):
        children = []
        for group, objects in self.groups.items():
            children.append({"name": group, "children": objects})
        containers = list(self.containers)
        containers.insert(2, self._dest_wand())
        containers.insert(3, self._dest_pos())
        children += containers
        return {"name": self.name,
                "components": [{"type": "nav_mesh_surface", "cell_size": self.cell_size, "cell_height": 0.2}],
                "children": children}
