"""The engine's math conventions for the generators, in one place: left-handed, y up, z forward; a yaw turns
+z toward +x; Euler angles are degrees (x, y, z) applied z first, then x, then y. Quaternions are (x, y, z, w).

Generated content is compared byte for byte, so a change here must keep every floating-point step as it is
(run each tool's --check after touching it)."""

import math

# ---------------------------------------------------------------- vectors (tuples of three)


def add(a, b):
    return tuple(a[i] + b[i] for i in range(3))


def sub(a, b):
    return tuple(a[i] - b[i] for i in range(3))


def scale(a, s):
    return tuple(c * s for c in a)


def dot(a, b):
    return sum(a[i] * b[i] for i in range(3))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def length(a):
    return math.sqrt(dot(a, a))


def norm(a):
    n = length(a)
    return tuple(c / n for c in a)

# ---------------------------------------------------------------- quaternions


def q_axis(deg, axis):
    """The turn by `deg` degrees about `axis` (any length; no turn for a zero axis)."""
    n = math.sqrt(sum(a * a for a in axis))
    if n < 1e-12:
        return (0.0, 0.0, 0.0, 1.0)
    h = math.radians(deg) / 2
    s = math.sin(h) / n
    return (axis[0] * s, axis[1] * s, axis[2] * s, math.cos(h))


def q_mul(a, b):
    """The turn b followed by the turn a."""
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by, aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw, aw * bw - ax * bx - ay * by - az * bz)


def q_inv(q):
    """The inverse of a unit quaternion."""
    return (-q[0], -q[1], -q[2], q[3])


def q_rot(q, v):
    """The vector v turned by the unit quaternion q."""
    u = q[:3]
    t = [2 * c for c in cross(u, v)]
    c2 = cross(u, t)
    return tuple(v[i] + t[i] * q[3] + c2[i] for i in range(3))


def q_euler(e):
    """The quaternion of Euler angles (x, y, z) in degrees: z first, then x, then y."""
    return q_mul(q_mul(q_axis(e[1], (0, 1, 0)), q_axis(e[0], (1, 0, 0))), q_axis(e[2], (0, 0, 1)))


def q_from_to(a, b):
    """The shortest turn taking direction a onto direction b."""
    a, b = norm(a), norm(b)
    d = dot(a, b)
    if d < -0.999999:
        axis = cross((1, 0, 0), a)
        if length(axis) < 1e-6:
            axis = cross((0, 1, 0), a)
        return q_axis(180, axis)
    c = cross(a, b)
    q = (c[0], c[1], c[2], 1 + d)
    n = math.sqrt(sum(x * x for x in q))
    return tuple(x / n for x in q)


def q_to_euler(q):
    """Euler angles (x, y, z) in degrees of a unit quaternion, the inverse of q_euler (x in -90..90)."""
    x, y, z, w = q
    m00 = 1 - 2 * (y * y + z * z)
    m02 = 2 * (x * z + w * y)
    m10 = 2 * (x * y + w * z)
    m11 = 1 - 2 * (x * x + z * z)
    m12 = 2 * (y * z - w * x)
    m20 = 2 * (x * z - w * y)
    m22 = 1 - 2 * (x * x + y * y)
    sx, cx = -m12, math.hypot(m10, m11)
    if cx > 1e-6:
        e = (math.atan2(sx, cx), math.atan2(m02, m22), math.atan2(m10, m11))
    else:
        e = (math.copysign(math.pi / 2, sx), math.atan2(-m20, m00), 0.0)
    return [math.degrees(a) for a in e]

# ---------------------------------------------------------------- yaw and pitch on the ground plan


def heading(dx, dz):
    """Yaw in degrees of the direction (dx, dz) on the ground: 0 along +z, positive toward +x."""
    return math.degrees(math.atan2(dx, dz))


def bearing(frm, to):
    """Yaw in degrees from one point to another."""
    return heading(to[0] - frm[0], to[2] - frm[2])


def pitch(frm, to):
    """Elevation in degrees from one point to another; negative looks down."""
    flat = math.hypot(to[0] - frm[0], to[2] - frm[2])
    return math.degrees(math.atan2(to[1] - frm[1], flat))


def yaw_turn(yaw_deg):
    """(sin, cos) of a yaw, kept by whoever turns many points by the same yaw."""
    r = math.radians(yaw_deg)
    return math.sin(r), math.cos(r)


def along(origin, yaw_deg, forward, side=0.0, up=0.0):
    """The point `forward` metres along yaw from origin, `side` metres to its right, `up` metres higher."""
    s, c = yaw_turn(yaw_deg)
    return (origin[0] + s * forward + c * side, origin[1] + up, origin[2] + c * forward - s * side)


def into_yaw_frame(dx, dz, turn):
    """An offset (dx, dz) on the ground as (right, forward) of something turned by the yaw whose yaw_turn is
    `turn`."""
    s, c = turn
    return dx * c - dz * s, dx * s + dz * c
