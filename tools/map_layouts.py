"""The scenery of each map, described as code: where the player's vantage stands, the field soldiers move
on, and the buildings, walls, cover and props that make the place read from a sniper's height. Point
placement is left to the map builder, which fits every point family around whatever is built here.

Each layout function returns a finished MapBuilder. Seeds are fixed, so the output never changes unless
the layout does."""

import math

from map_builder import MapBuilder
from vx_math import heading


def _blocks(b, rects, body, roof, heights, gap=3.0, tall=None):
    """Fills each (x0, x1, z0, z1) rectangle with a row of houses separated by alleys."""
    for x0, x1, z0, z1 in rects:
        x = x0
        while x < x1 - 4:
            w = min(b.rng.uniform(6, 11), x1 - x)
            if w < 4:
                break
            d = b.rng.uniform(0.6, 1.0) * (z1 - z0)
            h = b.rng.uniform(*heights)
            if tall and b.rng.random() < tall[0]:
                h = b.rng.uniform(*tall[1])
            zc = z0 + d / 2 if b.rng.random() < 0.5 else z1 - d / 2
            b.house((x + w / 2, zc), (w, h, d), 0, b.rng.choice(body), roof)
            x += w + gap


def _wall_run(b, a, c, height, material, thickness=0.6, gaps=()):
    """A straight wall from a to c (x, z), leaving out the (start, end) fractions listed in gaps."""
    length = math.hypot(c[0] - a[0], c[1] - a[1])
    yaw = heading(c[0] - a[0], c[1] - a[1])
    cuts = [0.0] + [v for g in gaps for v in g] + [1.0]
    for s, e in zip(cuts[0::2], cuts[1::2]):
        if e - s <= 0.01:
            continue
        m = (s + e) / 2
        p = (a[0] + (c[0] - a[0]) * m, height / 2, a[1] + (c[1] - a[1]) * m)
        b.solid("walls", "wall", p, (thickness, height, length * (e - s)), material, "wall", yaw)


def _road(b, center, size, material="road_dirt", yaw=0.0):
    b.visual("terrain", "road", (center[0], 0.01, center[1]), (size[0], 0.02, size[1]), material, yaw)


def desert_town():
    b = MapBuilder("desert_town", 101, vantage=(0, 18, 0), yaw_limits=(-58, 58, 0), pitch_limits=(-40, 20),
                   ground=(-100, 100, 22, 200), sky="desert_noon")
    b.backdrop("sand_far")
    b.ground_slab("sand")
    b.tower((0, 0), 18, 4, "adobe_dark", "wood")
    b.solid("vantage", "stair_block", (0, 4, -6), (6, 8, 6), "adobe", "building_blocker")
    _road(b, (0, 110), (14, 176))
    for z in (72, 124, 170):
        _road(b, (0, z), (196, 12))
    houses = ["adobe", "adobe_light", "adobe_dark"]
    _blocks(b, [(-96, -12, 30, 62), (12, 96, 30, 62), (-96, -30, 82, 114), (30, 96, 82, 114),
                (-96, -12, 132, 160), (12, 96, 132, 160), (-96, -12, 178, 196), (12, 96, 178, 196)],
            houses, "roof_clay", (3.5, 6.5), tall=(0.15, (8, 11)))
    # The square in the middle of the town: a fountain, market stalls and a minaret beside the mosque.
    b.solid("props", "fountain", (0, 0.4, 98), (7, 0.8, 7), "adobe_light", "blocker", mesh="cylinder")
    b.house((-20, 98), (12, 7, 14), 0, "adobe_light", "roof_dome")
    b.visual("buildings", "dome", (-20, 7.5, 98), (8, 6, 8), "roof_dome", mesh="sphere")
    b.solid("buildings", "minaret", (-11, 11, 108), (2.4, 22, 2.4), "adobe_light", "building_blocker",
            mesh="cylinder")
    for i, x in enumerate((16, 22, 28)):
        b.solid("props", "stall", (x, 0.5, 92 + i * 4), (3, 1.0, 2), "wood", "blocker")
        b.visual("props", "awning", (x, 2.4, 92 + i * 4), (3.4, 0.1, 2.6), ("cloth_red", "cloth_blue",
                                                                             "cloth_green")[i])
    _wall_run(b, (-98, 24), (-98, 198), 2.6, "adobe_dark", gaps=((0.4, 0.5),))
    _wall_run(b, (98, 24), (98, 198), 2.6, "adobe_dark", gaps=((0.55, 0.65),))
    for x, z in ((-40, 68), (45, 120), (-60, 128), (70, 66), (8, 150), (-30, 168), (60, 172)):
        b.tree((x, z), 7, "palm_leaves", "palm_trunk")
    b.solid("props", "water_tower", (52, 5, 76), (4, 10, 4), "metal_rust", "building_blocker", mesh="cylinder")
    for x, z in ((-8, 40), (9, 58), (-45, 120), (40, 150), (-70, 100)):
        b.solid("props", "crate", (x, 0.6, z), (1.2, 1.2, 1.2), "wood", "blocker", yaw=b.rng.uniform(0, 90))
    b.place_points(meeting_hint=(0, 110))
    return b


def harbour():
    b = MapBuilder("harbour", 202, vantage=(-10, 22, 0), yaw_limits=(-55, 62, 5), pitch_limits=(-42, 20),
                   ground=(-110, 110, 34, 196), sky="harbour_overcast")
    b.backdrop("water", size=1200)
    b.ground_slab("concrete_quay")
    b.visual("terrain", "breakwater", (-10, 0.6, 8), (16, 1.2, 54), "rock")
    b.tower((-10, 0), 22, 4, "lighthouse_white", "metal_dark")
    b.visual("vantage", "lamp_room", (-10, 23.2, 0), (3, 2.4, 3), "glass", mesh="cylinder")
    b.visual("terrain", "quay_edge", (0, 0.15, 35), (220, 0.3, 1.2), "metal_yellow")
    _road(b, (0, 186), (220, 12), "asphalt")
    _road(b, (60, 120), (12, 140), "asphalt")
    colours = ["container_red", "container_blue", "container_green", "container_orange"]
    # Container yards in rows, one to three high, with lanes between them for the soldiers.
    for row_z in (58, 84, 110):
        for col in range(-96, 40, 17):
            if b.rng.random() < 0.3:
                continue
            levels = b.rng.choice((1, 1, 2, 3))
            for lv in range(levels):
                yaw = 90 if b.rng.random() < 0.2 else 0
                b.solid("buildings", "container", (col + 5, 1.3 + lv * 2.6, row_z), (12, 2.6, 2.6) if yaw == 0
                        else (2.6, 2.6, 12), b.rng.choice(colours), "building_blocker")
    for x, z, w, d in ((-80, 160, 36, 20), (-30, 164, 30, 18), (84, 150, 30, 26), (20, 168, 22, 16)):
        b.house((x, z), (w, 11, d), 0, "metal_shed", "metal_dark")
    # Two gantry cranes on the quay: solid legs, the beam drawn only.
    for cx in (-60, 30):
        for dx in (-7, 7):
            for dz in (40, 50):
                b.solid("props", "crane_leg", (cx + dx, 9, dz), (1.2, 18, 1.2), "metal_yellow",
                        "building_blocker")
        b.visual("props", "crane_beam", (cx, 18.6, 45), (16, 1.4, 30), "metal_yellow")
    for z in (46, 140):
        for x in range(-100, 105, 25):
            b.solid("props", "bollard", (x, 0.4, z), (0.6, 0.8, 0.6), "metal_dark", "blocker", mesh="cylinder")
    b.visual("props", "ship_hull", (-40, 2, 18), (60, 6, 12), "ship_hull")
    b.visual("props", "ship_bridge", (-58, 7, 18), (10, 6, 9), "lighthouse_white")
    _wall_run(b, (-108, 130), (-108, 194), 2.4, "concrete")
    _wall_run(b, (108, 60), (108, 194), 2.4, "concrete", gaps=((0.35, 0.45),))
    for x, z in ((5, 140), (-10, 96), (45, 70), (-52, 132), (70, 100)):
        b.solid("props", "crate_stack", (x, 0.75, z), (2.4, 1.5, 1.6), "wood", "blocker")
    b.place_points(meeting_hint=(0, 130))
    return b


def mountain_base():
    b = MapBuilder("mountain_base", 303, vantage=(0, 26, 0), yaw_limits=(-60, 55, -5), pitch_limits=(-45, 18),
                   ground=(-110, 110, 30, 205), sky="mountain_dawn")
    b.backdrop("snow_far")
    b.ground_slab("snow")
    b.solid("vantage", "cliff", (0, 13, -4), (10, 26, 12), "rock", "building_blocker")
    b.visual("vantage", "cliff_face", (0, 9, 3), (16, 18, 6), "rock", euler=[12, 8, 0])
    for x, z, s, h in ((-220, 320, 140, 110), (-40, 360, 180, 150), (160, 330, 150, 120), (300, 180, 120, 90),
                       (-300, 150, 120, 80)):
        b.visual("terrain", "peak", (x, h * 0.35, z), (s, h, s), "rock_snow", euler=[45, 30, 45])
    _road(b, (20, 120), (10, 176), "road_gravel")
    _road(b, (0, 150), (200, 10), "road_gravel")
    # The base: a fenced compound with hangars at the back, barracks, bunkers and fuel tanks.
    _wall_run(b, (-80, 60), (80, 60), 2.2, "fence", thickness=0.3, gaps=((0.55, 0.7),))
    _wall_run(b, (-80, 60), (-80, 190), 2.2, "fence", thickness=0.3, gaps=((0.45, 0.55),))
    _wall_run(b, (80, 60), (80, 190), 2.2, "fence", thickness=0.3, gaps=((0.3, 0.4),))
    for x in (-50, -5, 45):
        b.house((x, 178), (26, 10, 18), 0, "hangar_green", "metal_dark")
    for i, x in enumerate((-60, -38, 52, 70)):
        b.house((x, 108 + (i % 2) * 16), (14, 4.5, 7), 0, "barracks", "roof_metal")
    for x, z in ((-20, 80), (35, 85), (-55, 140), (60, 150), (5, 132)):
        b.solid("buildings", "bunker", (x, 1.2, z), (7, 2.4, 5), "concrete", "building_blocker")
        b.visual("buildings", "bunker_slit", (x, 1.6, z - 2.55), (4, 0.3, 0.1), "window_dark")
    for x in (-25, -15):
        b.solid("buildings", "fuel_tank", (x, 3, 160), (7, 6, 7), "metal_white", "building_blocker",
                mesh="cylinder")
    b.solid("buildings", "radar_mast", (30, 6, 120), (1.4, 12, 1.4), "metal_dark", "building_blocker")
    b.visual("buildings", "radar_dish", (30, 12.5, 120), (6, 2, 6), "metal_white", mesh="sphere")
    b.visual("terrain", "helipad", (-30, 0.02, 125), (14, 0.04, 14), "helipad", mesh="cylinder")
    for _ in range(14):
        x, z = b.rng.uniform(-100, 100), b.rng.uniform(40, 200)
        if abs(x) < 84 and 56 < z < 194:
            continue
        s = b.rng.uniform(2, 5)
        b.solid("props", "rock", (x, s * 0.35, z), (s, s * 0.7, s * 1.2), "rock", "building_blocker",
                yaw=b.rng.uniform(0, 90))
    for x, z in ((-90, 45), (-70, 200), (95, 48), (100, 120), (-100, 100), (90, 200)):
        b.tree((x, z), 9, "pine", "bark")
    b.place_points(meeting_hint=(-30, 125))
    return b


def city_block():
    b = MapBuilder("city_block", 404, vantage=(0, 30, 0), yaw_limits=(-52, 52, 0), pitch_limits=(-48, 15),
                   ground=(-95, 95, 24, 200), sky="city_dusk")
    b.backdrop("asphalt_far")
    b.ground_slab("pavement")
    b.solid("vantage", "office_tower", (0, 14, -8), (16, 28, 16), "glass_blue", "building_blocker")
    b.tower((0, 0), 30, 4, "concrete", "metal_dark")
    _road(b, (0, 112), (20, 176), "asphalt")
    for z in (74, 140):
        _road(b, (0, z), (190, 16), "asphalt")
    offices = ["concrete", "brick", "glass_blue", "brick_dark"]
    _blocks(b, [(-92, -16, 30, 64), (16, 92, 30, 64), (-92, -16, 84, 130), (16, 92, 84, 130),
                (-92, -16, 150, 196), (16, 92, 150, 196)], offices, "roof_tar", (8, 16), gap=5,
            tall=(0.25, (20, 28)))
    # Street furniture the soldiers can hide behind: parked cars, a bus, kiosks; lamp posts drawn only.
    for x, z, yaw in ((-6, 50, 0), (7, 92, 0), (-7, 120, 0), (30, 72, 90), (-44, 140, 90), (60, 141, 90),
                      (6, 160, 0)):
        b.solid("props", "car", (x, 0.75, z), (2.0, 1.5, 4.4), b.rng.choice(("car_red", "car_white",
                                                                             "car_black")), "blocker", yaw)
    b.solid("props", "bus", (-30, 1.6, 75), (2.6, 3.2, 11), "car_yellow", "blocker", 90)
    for x, z in ((12, 130), (-12, 84)):
        b.solid("props", "kiosk", (x, 1.3, z), (2.5, 2.6, 2.5), "metal_green", "blocker")
    for z in range(34, 196, 18):
        for x in (-11, 11):
            b.visual("props", "lamp_post", (x, 3, z), (0.2, 6, 0.2), "metal_dark", mesh="cylinder")
    for x, z in ((-30, 108), (-40, 112), (-52, 104)):
        b.tree((x, z), 8, "leaves", "bark")
    b.place_points(meeting_hint=(0, 108))
    return b


def forest_camp():
    b = MapBuilder("forest_camp", 505, vantage=(0, 16, 0), yaw_limits=(-60, 60, 0), pitch_limits=(-38, 22),
                   ground=(-105, 105, 26, 200), sky="forest_morning")
    b.backdrop("grass_far")
    b.ground_slab("grass")
    b.solid("vantage", "rock_outcrop", (0, 7, -2), (9, 14, 9), "rock", "building_blocker", yaw=20)
    b.tower((0, 0), 16, 4, "wood", "wood")
    _road(b, (10, 120), (8, 168), "road_dirt")
    # A clearing with the camp: tents, log cabins, a watchtower and a campfire, all ringed by forest.
    for x, z in ((-20, 95), (-8, 104), (14, 98), (26, 110), (-30, 118), (8, 126)):
        b.solid("buildings", "tent", (x, 1.1, z), (4, 2.2, 5), b.rng.choice(("tent_olive", "tent_tan")),
                "building_blocker", yaw=b.rng.uniform(-20, 20))
    for x, z in ((-50, 140), (40, 150), (-10, 170), (60, 90)):
        b.house((x, z), (9, 4, 7), b.rng.choice((0, 90)), "logs", "roof_wood")
    for x, z in ((-38, 70), (45, 128)):
        for dx, dz in ((-1.5, -1.5), (-1.5, 1.5), (1.5, -1.5), (1.5, 1.5)):
            b.solid("buildings", "tower_leg", (x + dx, 3, z + dz), (0.4, 6, 0.4), "wood", "building_blocker")
        b.visual("buildings", "tower_hut", (x, 7, z), (4, 2, 4), "logs")
    b.solid("props", "campfire", (0, 0.25, 112), (1.6, 0.5, 1.6), "rock", "blocker", mesh="cylinder")
    for x, z in ((-4, 88), (20, 120), (-25, 135), (35, 80)):
        b.solid("props", "log_pile", (x, 0.5, z), (4, 1.0, 1.2), "logs", "blocker", yaw=b.rng.uniform(0, 180))
    placed = 0
    while placed < 70:
        x, z = b.rng.uniform(-102, 102), b.rng.uniform(30, 198)
        clearing = ((x - 5) / 60) ** 2 + ((z - 112) / 52) ** 2 < 1
        if clearing or (abs(x - 10) < 8):
            continue
        b.tree((x, z), b.rng.uniform(9, 15), b.rng.choice(("pine", "leaves")), "bark")
        placed += 1
    b.place_points(meeting_hint=(0, 112))
    return b


def oil_refinery():
    b = MapBuilder("oil_refinery", 606, vantage=(0, 24, 0), yaw_limits=(-56, 56, 0), pitch_limits=(-44, 18),
                   ground=(-105, 105, 28, 205), sky="refinery_haze")
    b.backdrop("sand_far")
    b.ground_slab("concrete_stained")
    b.tower((0, 0), 24, 4, "metal_rust", "metal_dark")
    b.solid("vantage", "chimney", (-7, 20, -4), (3, 40, 3), "brick_dark", "building_blocker", mesh="cylinder")
    _road(b, (0, 116), (14, 176), "asphalt")
    _road(b, (0, 96), (210, 12), "asphalt")
    # Tank farm on both sides of the main road, a process unit with chimneys, pipe racks and a control room.
    for x, z, d in ((-70, 60, 20), (-40, 62, 16), (48, 60, 20), (78, 64, 14), (-75, 170, 22), (70, 176, 22)):
        b.solid("buildings", "oil_tank", (x, 6, z), (d, 12, d), "metal_white", "building_blocker",
                mesh="cylinder")
    for x, z in ((-30, 140), (-18, 150), (30, 145)):
        b.solid("buildings", "process_column", (x, 10, z), (3.5, 20, 3.5), "metal_rust", "building_blocker",
                mesh="cylinder")
    for z in (120, 128):
        b.visual("props", "pipe", (0, 4, z), (0.8, 150, 0.8), "metal_rust", euler=[0, 0, 90], mesh="cylinder")
    for x in range(-70, 75, 20):
        b.solid("props", "rack_leg", (x, 2, 124), (0.5, 4, 9), "metal_dark", "building_blocker")
    b.house((45, 108), (18, 6, 10), 0, "concrete", "roof_tar")
    b.house((-45, 190), (24, 8, 12), 0, "metal_shed", "metal_dark")
    for x, z in ((-12, 80), (14, 84), (-20, 110), (22, 160), (-50, 100), (60, 135)):
        b.solid("props", "barrel_pallet", (x, 0.6, z), (2.4, 1.2, 2.4), "barrel_red", "blocker")
    # A flare stack, loading racks with tanker trucks, and ground pipes along the tank farm.
    b.solid("buildings", "flare_stack", (85, 15, 120), (1.6, 30, 1.6), "metal_dark", "building_blocker",
            mesh="cylinder")
    b.visual("buildings", "flare", (85, 31, 120), (2.2, 2.2, 2.2), "barrel_red", mesh="sphere")
    for x in (-62, -48):
        b.solid("props", "tanker_cab", (x, 1.4, 147), (2.6, 2.8, 3), "car_white", "blocker")
        b.solid("props", "tanker", (x, 1.6, 140), (2.6, 2.6, 10), "metal_white", "building_blocker")
        b.visual("props", "loading_arm", (x + 2.4, 4.5, 141), (0.4, 0.4, 6), "metal_yellow")
    for x0, x1, z in ((-95, -25, 78), (25, 95, 80)):
        b.visual("props", "ground_pipe", ((x0 + x1) / 2, 0.4, z), (0.7, x1 - x0, 0.7), "metal_rust",
                 euler=[0, 0, 90], mesh="cylinder")
    _wall_run(b, (-103, 30), (-103, 203), 2.4, "fence", thickness=0.3)
    _wall_run(b, (103, 30), (103, 203), 2.4, "fence", thickness=0.3, gaps=((0.5, 0.6),))
    b.place_points(meeting_hint=(0, 100))
    return b


MAPS = {m.__name__: m for m in (desert_town, harbour, mountain_base, city_block, forest_camp, oil_refinery)}
