"""Plain geometry for laying out maps: boxes turned about the vertical axis, and the questions the map
builder asks of them (is a spot free, is a straight walk free, can the player see a point).

Conventions are the engine's, as vx_math has them: left-handed, y up, z forward, yaw in degrees turning +z
toward +x."""

import math

from vx_math import into_yaw_frame, yaw_turn


def flat_distance(a, b):
    return math.hypot(a[0] - b[0], a[2] - b[2])


class Box:
    """A solid box: centre, full size, and a turn about y. Blocks walking when taller than a step."""

    def __init__(self, center, size, yaw=0.0, label=""):
        self.center = tuple(float(c) for c in center)
        self.half = tuple(float(s) / 2 for s in size)
        self.yaw = float(yaw)
        self.label = label
        self._turn = yaw_turn(self.yaw)

    @property
    def top(self):
        return self.center[1] + self.half[1]

    @property
    def bottom(self):
        return self.center[1] - self.half[1]

    def _local(self, p):
        x, z = into_yaw_frame(p[0] - self.center[0], p[2] - self.center[2], self._turn)
        return (x, p[1] - self.center[1], z)

    def contains_flat(self, p, margin=0.0):
        x, _, z = self._local(p)
        return abs(x) <= self.half[0] + margin and abs(z) <= self.half[2] + margin

    def hits_segment(self, a, b, margin=0.0, flat=False):
        """Whether the segment a-b passes through the box grown by `margin` (on the ground plan only when
        `flat`)."""
        la, lb = self._local(a), self._local(b)
        lo, hi = 0.0, 1.0
        axes = (0, 2) if flat else (0, 1, 2)
        for axis in axes:
            h = self.half[axis] + (margin if axis != 1 else 0.0)
            d = lb[axis] - la[axis]
            if abs(d) < 1e-9:
                if abs(la[axis]) > h:
                    return False
                continue
            t1, t2 = (-h - la[axis]) / d, (h - la[axis]) / d
            if t1 > t2:
                t1, t2 = t2, t1
            lo, hi = max(lo, t1), min(hi, t2)
            if lo > hi:
                return False
        return True


class Layout:
    """The solid boxes of a map and the areas points must stay out of."""

    def __init__(self):
        self.boxes = []
        self.no_go = []  # (xmin, xmax, zmin, zmax)

    def walls(self, min_height=0.35):
        return [b for b in self.boxes if b.top > min_height and b.bottom < 2.0]

    def spot_free(self, p, margin):
        if any(x0 <= p[0] <= x1 and z0 <= p[2] <= z1 for x0, x1, z0, z1 in self.no_go):
            return False
        return not any(b.contains_flat(p, margin) for b in self.walls())

    def walk_free(self, a, b, margin):
        """A straight walk at ground level from a to b touches no obstacle and no no-go area."""
        for i in range(9):
            t = i / 8
            p = (a[0] + (b[0] - a[0]) * t, 0, a[2] + (b[2] - a[2]) * t)
            if any(x0 <= p[0] <= x1 and z0 <= p[2] <= z1 for x0, x1, z0, z1 in self.no_go):
                return False
        return not any(box.hits_segment(a, b, margin, flat=True) for box in self.walls())

    def sight_free(self, eye, target, ignore=()):
        return not any(b.hits_segment(eye, target) for b in self.boxes if b not in ignore)
