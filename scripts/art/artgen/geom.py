"""Geometry for the art generator: paths of lines and cubic beziers, affine transforms,
smooth curves through points, flattening, and clipping of polygons by curved edges.

Art units, y up, like the engine (src/platform/art/VectorArt.h). Everything here is plain
Python with no randomness, so the generated JSON is the same on every run.
"""

import math

KAPPA = 0.5522847498  # cubic bezier control distance of a quarter circle


# ---------------------------------------------------------------- affine transforms

class Affine:
    """x' = a x + c y + tx, y' = b x + d y + ty (the engine's Affine2 layout)."""

    __slots__ = ("a", "b", "c", "d", "tx", "ty")

    def __init__(self, a=1.0, b=0.0, c=0.0, d=1.0, tx=0.0, ty=0.0):
        self.a, self.b, self.c, self.d, self.tx, self.ty = a, b, c, d, tx, ty

    @staticmethod
    def trs(translate=(0.0, 0.0), rotate=0.0, scale=(1.0, 1.0)):
        r = math.radians(rotate)
        cs, sn = math.cos(r), math.sin(r)
        if not isinstance(scale, (tuple, list)):
            scale = (scale, scale)
        return Affine(cs * scale[0], sn * scale[0], -sn * scale[1], cs * scale[1], translate[0], translate[1])

    def __mul__(self, o):
        return Affine(self.a * o.a + self.c * o.b, self.b * o.a + self.d * o.b,
                      self.a * o.c + self.c * o.d, self.b * o.c + self.d * o.d,
                      self.a * o.tx + self.c * o.ty + self.tx, self.b * o.tx + self.d * o.ty + self.ty)

    def apply(self, p):
        return (self.a * p[0] + self.c * p[1] + self.tx, self.b * p[0] + self.d * p[1] + self.ty)

    def det(self):
        return self.a * self.d - self.b * self.c

    def length_scale(self):
        return math.sqrt(abs(self.det()))


def translate(x, y):
    return Affine(tx=x, ty=y)


def rotate(deg, about=(0.0, 0.0)):
    return translate(*about) * Affine.trs(rotate=deg) * translate(-about[0], -about[1])


def scale(sx, sy=None, about=(0.0, 0.0)):
    if sy is None:
        sy = sx
    return translate(*about) * Affine(sx, 0, 0, sy) * translate(-about[0], -about[1])


# ---------------------------------------------------------------- paths

class Path:
    """Subpaths of segments: ("M", p), ("L", p), ("C", c1, c2, p); each subpath closed or open."""

    def __init__(self):
        self.subpaths = []  # list of (segments, closed)

    def copy(self):
        p = Path()
        p.subpaths = [(list(s), c) for s, c in self.subpaths]
        return p

    def add(self, other):
        self.subpaths.extend((list(s), c) for s, c in other.subpaths)
        return self

    def transformed(self, m):
        out = Path()
        for segs, closed in self.subpaths:
            out.subpaths.append(([(s[0],) + tuple(m.apply(q) for q in s[1:]) for s in segs], closed))
        # A mirror reverses winding; the engine fills either winding, so nothing to do.
        return out

    def flatten(self, steps=14):
        """Polylines (list of (points, closed)); closed ones do not repeat the first point."""
        out = []
        for segs, closed in self.subpaths:
            pts = []
            pen = None
            for s in segs:
                if s[0] == "M":
                    pen = s[1]
                    pts.append(pen)
                elif s[0] == "L":
                    pen = s[1]
                    pts.append(pen)
                else:
                    c1, c2, p = s[1], s[2], s[3]
                    n = steps
                    for i in range(1, n + 1):
                        t = i / n
                        u = 1 - t
                        pts.append((u * u * u * pen[0] + 3 * u * u * t * c1[0] + 3 * u * t * t * c2[0] + t * t * t * p[0],
                                    u * u * u * pen[1] + 3 * u * u * t * c1[1] + 3 * u * t * t * c2[1] + t * t * t * p[1]))
                    pen = p
            if closed and len(pts) > 1 and dist(pts[0], pts[-1]) < 1e-9:
                pts.pop()
            out.append((pts, closed))
        return out

    def points(self):
        for segs, _ in self.subpaths:
            for s in segs:
                for q in s[1:]:
                    yield q

    def bounds(self):
        xs, ys = [], []
        for pts, _ in self.flatten(8):
            for p in pts:
                xs.append(p[0])
                ys.append(p[1])
        if not xs:
            return (0, 0, 0, 0)
        return (min(xs), min(ys), max(xs), max(ys))


def dist(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


def lerp(a, b, t):
    return a + (b - a) * t


def lerp2(p, q, t):
    return (p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t)


def polygon(points, closed=True):
    p = Path()
    segs = [("M", tuple(points[0]))] + [("L", tuple(q)) for q in points[1:]]
    p.subpaths.append((segs, closed))
    return p


def polyline(points):
    return polygon(points, closed=False)


def join(*paths):
    out = Path()
    for p in paths:
        out.add(p)
    return out


def ellipse(cx, cy, rx, ry, rot=0.0):
    k = KAPPA
    pts = [(rx, 0), (0, ry), (-rx, 0), (0, -ry)]
    ctl = []
    for i in range(4):
        p0 = pts[i]
        p1 = pts[(i + 1) % 4]
        # tangent directions of a counter-clockwise ellipse
        t0 = (-p0[1] * rx / ry if ry else 0, p0[0] * ry / rx if rx else 0)
        t1 = (-p1[1] * rx / ry if ry else 0, p1[0] * ry / rx if rx else 0)
        ctl.append(((p0[0] + k * t0[0], p0[1] + k * t0[1]), (p1[0] - k * t1[0], p1[1] - k * t1[1]), p1))
    segs = [("M", pts[0])] + [("C",) + c for c in ctl]
    path = Path()
    path.subpaths.append((segs, True))
    return path.transformed(translate(cx, cy) * Affine.trs(rotate=rot))


def circle(cx, cy, r):
    return ellipse(cx, cy, r, r)


def rounded_rect(x, y, w, h, r):
    r = max(0.0, min(r, w / 2, h / 2))
    k = KAPPA * r
    x1, y1 = x + w, y + h
    segs = [("M", (x + r, y)), ("L", (x1 - r, y)), ("C", (x1 - r + k, y), (x1, y + r - k), (x1, y + r)),
            ("L", (x1, y1 - r)), ("C", (x1, y1 - r + k), (x1 - r + k, y1), (x1 - r, y1)),
            ("L", (x + r, y1)), ("C", (x + r - k, y1), (x, y1 - r + k), (x, y1 - r)),
            ("L", (x, y + r)), ("C", (x, y + r - k), (x + r - k, y), (x + r, y))]
    p = Path()
    p.subpaths.append((segs, True))
    return p


def smooth(points, closed=True, alpha=0.5, corners=()):
    """A centripetal Catmull-Rom curve through the points, as cubic beziers.

    Points given as (x, y, "c") or whose index is in `corners` are corners: the curve
    reaches them with no tangent (a point, for fin tips and spikes).
    """
    pts = []
    sharp = set(corners)
    for i, p in enumerate(points):
        if len(p) > 2 and p[2] == "c":
            sharp.add(i)
        pts.append((float(p[0]), float(p[1])))
    n = len(pts)
    if n < 2:
        raise ValueError("smooth needs two points")

    def get(i):
        if closed:
            return pts[i % n]
        if i < 0:
            return (2 * pts[0][0] - pts[1][0], 2 * pts[0][1] - pts[1][1])
        if i >= n:
            return (2 * pts[-1][0] - pts[-2][0], 2 * pts[-1][1] - pts[-2][1])
        return pts[i]

    def tangent(i):
        """Tangent at point i (per unit of the parameter of the segment after it)."""
        idx = i % n if closed else i
        if idx in sharp:
            return None
        p0, p1, p2 = get(i - 1), get(i), get(i + 1)
        d0 = max(dist(p0, p1) ** alpha, 1e-6)
        d1 = max(dist(p1, p2) ** alpha, 1e-6)
        m = [((p1[k] - p0[k]) / d0 - (p2[k] - p0[k]) / (d0 + d1) + (p2[k] - p1[k]) / d1) for k in range(2)]
        return m, d0, d1

    segs = [("M", pts[0])]
    count = n if closed else n - 1
    for i in range(count):
        p1, p2 = get(i), get(i + 1)
        ta, tb = tangent(i), tangent(i + 1)
        d = dist(p1, p2) ** alpha
        if ta is None:
            c1 = lerp2(p1, p2, 0.2)
        else:
            c1 = (p1[0] + ta[0][0] * d / 3, p1[1] + ta[0][1] * d / 3)
        if tb is None:
            c2 = lerp2(p2, p1, 0.2)
        else:
            c2 = (p2[0] - tb[0][0] * d / 3, p2[1] - tb[0][1] * d / 3)
        segs.append(("C", c1, c2, p2))
    p = Path()
    p.subpaths.append((segs, closed))
    return p


def curve(points, alpha=0.5):
    return smooth(points, closed=False, alpha=alpha)


def arc_points(cx, cy, r, a0, a1, n=24, ry=None):
    ry = r if ry is None else ry
    return [(cx + r * math.cos(math.radians(lerp(a0, a1, i / n))), cy + ry * math.sin(math.radians(lerp(a0, a1, i / n))))
            for i in range(n + 1)]


def star_points(cx, cy, r_out, r_in, n, rot=90.0):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + 180.0 * i / n)
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# ---------------------------------------------------------------- polygons

def signed_area(poly):
    a = 0.0
    for i in range(len(poly)):
        x0, y0 = poly[i]
        x1, y1 = poly[(i + 1) % len(poly)]
        a += x0 * y1 - x1 * y0
    return a / 2


def inside_polygon(p, poly):
    x, y = p
    c = False
    n = len(poly)
    j = n - 1
    for i in range(n):
        xi, yi = poly[i]
        xj, yj = poly[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            c = not c
        j = i
    return c


def outline_of(path, steps=14):
    """The first closed contour of a path as a polygon."""
    for pts, closed in path.flatten(steps):
        if closed:
            return pts
    raise ValueError("no closed contour")


def span_at_x(poly, x):
    """(ymin, ymax) where the vertical line at x crosses the polygon, or None."""
    ys = []
    n = len(poly)
    for i in range(n):
        x0, y0 = poly[i]
        x1, y1 = poly[(i + 1) % n]
        if (x0 <= x < x1) or (x1 <= x < x0):
            t = (x - x0) / (x1 - x0)
            ys.append(y0 + (y1 - y0) * t)
    if len(ys) < 2:
        return None
    return (min(ys), max(ys))


def span_at_y(poly, y):
    xs = []
    n = len(poly)
    for i in range(n):
        x0, y0 = poly[i]
        x1, y1 = poly[(i + 1) % n]
        if (y0 <= y < y1) or (y1 <= y < y0):
            t = (y - y0) / (y1 - y0)
            xs.append(x0 + (x1 - x0) * t)
    if len(xs) < 2:
        return None
    return (min(xs), max(xs))


def simplify(points, tolerance=0.0025, closed=True):
    """Douglas-Peucker (keeps the shape within `tolerance`)."""
    if len(points) < 4:
        return list(points)

    def rdp(pts):
        if len(pts) < 3:
            return pts
        a, b = pts[0], pts[-1]
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy)
        best, idx = -1.0, 0
        for i in range(1, len(pts) - 1):
            p = pts[i]
            if ln < 1e-12:
                d = dist(p, a)
            else:
                d = abs(dy * (p[0] - a[0]) - dx * (p[1] - a[1])) / ln
            if d > best:
                best, idx = d, i
        if best <= tolerance:
            return [a, b]
        left = rdp(pts[: idx + 1])
        right = rdp(pts[idx:])
        return left[:-1] + right

    if closed:
        # split at the point farthest from the first so both halves are open chains
        far = max(range(len(points)), key=lambda i: dist(points[0], points[i]))
        a = rdp(points[: far + 1])
        b = rdp(points[far:] + [points[0]])
        return a[:-1] + b[:-1]
    return rdp(list(points))


class Edge:
    """A curved edge that clips: keeps the side where f(p) <= 0, walks the edge between
    where a polygon leaves and re-enters that side."""

    def __init__(self, f, walk):
        self.f = f
        self.walk = walk  # (exit point, entry point) -> points strictly between


def below(g, samples=24):
    """Keep y <= g(x)."""
    return Edge(lambda p: p[1] - g(p[0]),
                lambda a, b: [(lerp(a[0], b[0], i / samples), g(lerp(a[0], b[0], i / samples))) for i in range(1, samples)])


def above(g, samples=24):
    return Edge(lambda p: g(p[0]) - p[1],
                lambda a, b: [(lerp(a[0], b[0], i / samples), g(lerp(a[0], b[0], i / samples))) for i in range(1, samples)])


def left_of(e, samples=24):
    """Keep x <= e(y)."""
    return Edge(lambda p: p[0] - e(p[1]),
                lambda a, b: [(e(lerp(a[1], b[1], i / samples)), lerp(a[1], b[1], i / samples)) for i in range(1, samples)])


def right_of(e, samples=24):
    return Edge(lambda p: e(p[1]) - p[0],
                lambda a, b: [(e(lerp(a[1], b[1], i / samples)), lerp(a[1], b[1], i / samples)) for i in range(1, samples)])


def half_plane(p0, p1):
    """Keep the left side of the directed line p0 -> p1."""
    dx, dy = p1[0] - p0[0], p1[1] - p0[1]
    return Edge(lambda p: -(dx * (p[1] - p0[1]) - dy * (p[0] - p0[0])), lambda a, b: [])


def _crossing(a, b, f):
    fa = f(a)
    lo, hi = 0.0, 1.0
    # bisection on the segment for the sign change (f is only continuous, not linear)
    for _ in range(30):
        mid = (lo + hi) / 2
        fm = f(lerp2(a, b, mid))
        if (fm <= 0) == (fa <= 0):
            lo = mid
        else:
            hi = mid
    return lerp2(a, b, (lo + hi) / 2)


def clip(poly, edge):
    """The part of a simple polygon on the kept side of the edge (one piece expected)."""
    n = len(poly)
    inside = [edge.f(p) <= 0 for p in poly]
    if all(inside):
        return list(poly)
    if not any(inside):
        return []
    start = inside.index(True)
    order = poly[start:] + poly[:start]
    ins = inside[start:] + inside[:start]
    out = []
    exit_pt = None
    for i in range(n):
        s, e = order[i], order[(i + 1) % n]
        si, ei = ins[i], ins[(i + 1) % n]
        if si:
            out.append(s)
        if si and not ei:
            exit_pt = _crossing(s, e, edge.f)
            out.append(exit_pt)
        elif not si and ei:
            entry = _crossing(s, e, edge.f)
            if exit_pt is not None:
                out.extend(edge.walk(exit_pt, entry))
            out.append(entry)
            exit_pt = None
    return out


def clip_all(poly, *edges):
    for e in edges:
        poly = clip(poly, e)
        if not poly:
            return []
    return poly


def clip_lines(lines, poly, keep_inside=True):
    """Pieces of polylines inside (or outside) a polygon, found by dense sampling."""
    out = []
    for line in lines:
        dense = []
        for i in range(len(line) - 1):
            a, b = line[i], line[i + 1]
            n = max(1, int(dist(a, b) / 0.01))
            for k in range(n):
                dense.append(lerp2(a, b, k / n))
        dense.append(line[-1])
        run = []
        for p in dense:
            if inside_polygon(p, poly) == keep_inside:
                run.append(p)
            else:
                if len(run) > 1:
                    out.append(run)
                run = []
        if len(run) > 1:
            out.append(run)
    return out


def offset_polygon(poly, d):
    """Moves every vertex along its averaged normal by d (outwards for d > 0); for
    smooth, dense outlines only."""
    n = len(poly)
    ccw = signed_area(poly) > 0
    out = []
    for i in range(n):
        p0, p1, p2 = poly[i - 1], poly[i], poly[(i + 1) % n]
        t = (p2[0] - p0[0], p2[1] - p0[1])
        ln = math.hypot(*t) or 1.0
        nx, ny = (t[1] / ln, -t[0] / ln) if ccw else (-t[1] / ln, t[0] / ln)
        out.append((p1[0] + nx * d, p1[1] + ny * d))
    return out
