"""Building blocks shared by the roster: eyes, mouths, fins, tails, body shading,
and clipping a drawing to a region (for the head and icon portraits)."""

import math

from . import geom
from .art import Group, Linear, Radial, Shape, alpha, darken, lighten, vgrad
from .geom import (above, below, circle, clip, curve, ellipse, left_of, polygon, polyline, right_of, smooth,
                   span_at_x)


# ---------------------------------------------------------------- faces

def eye(x, y, r, iris="#2E3F74", outline="#1E1A2A", mood="happy", lid=None, look=0.28, pupil=None,
        glow=None, width=None):
    """A big cartoon eye. mood: happy (round, friendly), angry (a lid slanting down to the
    nose), fierce (angry and a slit pupil, for bosses), sleepy (half lid)."""
    w = width if width is not None else max(0.03, 0.24 * r)
    g = Group()
    if glow:
        g.append(Shape(circle(x, y, r * 1.55), Radial((x, y), r * 1.55, alpha(glow, 0.55), alpha(glow, 0.0))))
    g.append(Shape(circle(x, y, r), Radial((x - 0.25 * r, y + 0.3 * r), 1.3 * r, "#FFFFFF", "#DDE6F0"), outline, w))
    ir = 0.62 * r
    ix, iy = x + look * r, y - 0.04 * r
    iris_dark = darken(iris, 0.55)
    g.append(Shape(circle(ix, iy, ir), Radial((ix - 0.2 * ir, iy + 0.25 * ir), 1.1 * ir, lighten(iris, 0.15), iris_dark)))
    if pupil == "slit":
        g.append(Shape(ellipse(ix + 0.05 * ir, iy, 0.2 * ir, 0.8 * ir), "#0B0A12"))
    elif pupil == "dot":
        g.append(Shape(circle(ix + 0.05 * ir, iy, 0.45 * ir), "#0B0A12"))
    g.append(Shape(circle(ix + 0.34 * ir, iy + 0.36 * ir, 0.36 * ir), "#FFFFFF"))
    g.append(Shape(circle(ix - 0.36 * ir, iy - 0.34 * ir, 0.15 * ir), "#FFFFFF", opacity=0.8))
    if mood in ("angry", "fierce", "sleepy"):
        lid_color = lid or "#888888"
        ring = geom.outline_of(circle(x, y, r * 1.02), 16)
        # keep the part above the line (its left, as it runs from the back to the nose)
        if mood == "sleepy":
            edge = geom.half_plane((x - r, y + 0.2 * r), (x + r, y + 0.2 * r))
        else:
            edge = geom.half_plane((x - r, y + 0.75 * r), (x + r, y + 0.05 * r))
        lid_poly = clip(ring, edge)
        if lid_poly:
            g.append(Shape(polygon(lid_poly), lid_color, outline, w))
    return g


def brow(x0, y0, x1, y1, color, width, bend=0.03):
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2 + bend
    return Group([Shape(curve([(x0, y0), (mx, my), (x1, y1)]), None, color, width)])


def blush(x, y, rx=0.1, ry=0.05, color="#FF6F91", opacity=0.5):
    return Group([Shape(ellipse(x, y, rx, ry), color, opacity=opacity)])


def smile(points, color, width=0.04):
    return Group([Shape(curve(points), None, color, width)])


def teeth_row(x0, y0, x1, y1, n, size, down=True, color="#FFFFFF", outline="#3A2A2A", width=0.02):
    """Triangular teeth along a line; down: pointing to -y."""
    pts = []
    for i in range(n):
        a = geom.lerp2((x0, y0), (x1, y1), i / n)
        b = geom.lerp2((x0, y0), (x1, y1), (i + 1) / n)
        m = geom.lerp2(a, b, 0.5)
        tip = (m[0], m[1] - size if down else m[1] + size)
        pts.append(polygon([a, tip, b]))
    return Group([Shape(geom.join(*pts), color, outline, width)])


# ---------------------------------------------------------------- fins and tails

def leaf(length, width, droop=30.0, tip=0.15, root=(0.0, 0.0), bulge=0.5):
    """A fin from its root (the origin) towards -x, turned `droop` degrees down."""
    L, W = length, width
    pts = [(0.05, 0.035), (-0.3 * L, 0.5 * W * (0.6 + bulge)), (-0.75 * L, 0.42 * W), (-L, tip * W, "c"),
           (-0.85 * L, -0.2 * W), (-0.45 * L, -0.42 * W), (0.04, -0.04)]
    p = smooth(pts)
    return p.transformed(geom.translate(*root) * geom.Affine.trs(rotate=droop))


def rays(length, width, droop, n=3, spread=0.35, reach=0.78):
    lines = []
    for i in range(n):
        t = (i + 0.5) / n - 0.5
        end = (-reach * length, t * spread * width * 2 + 0.05 * width)
        mid = (-0.45 * reach * length, t * spread * width + 0.02 * width)
        lines.append(curve([(-0.04, 0.0), mid, end]))
    return geom.join(*lines).transformed(geom.Affine.trs(rotate=droop))


def pectoral(length, width, droop, light, dark, outline, ow=0.05, n_rays=3, bulge=0.5):
    p = leaf(length, width, droop, bulge=bulge)
    end = geom.Affine.trs(rotate=droop).apply((-length, 0))
    g = Group([Shape(p, Linear((0, 0), dark, end, light), outline, ow)])
    if n_rays:
        lines = inside_lines(rays(length, width, droop, n_rays), p)
        g.append(Shape(lines, None, alpha(darken(dark, 0.15), 0.55), ow * 0.5))
    return g


def inside_lines(lines, shape_path):
    """The parts of the lines inside the (first closed contour of the) shape."""
    poly = geom.outline_of(shape_path, 16)
    return clip_lines_inside([pts for pts, _ in lines.flatten(12)], poly)


def union(paths, fill, outline, width, opacity=1.0):
    """Overlapping blobs (fur, bubbles, frills) drawn as one outlined shape: the outlines
    first, then the fills over their inner halves."""
    p = geom.join(*paths)
    return [Shape(p, fill, outline, width * 2, opacity), Shape(p, fill, opacity=opacity)]


def tail_shape(style, L, S, r0=0.12, droop=0.0):
    """Tail outline in tail space (root at the origin, extending to -x)."""
    if style == "fan":
        pts = [(0.12, r0), (-0.35 * L, 0.55 * S), (-L, S, "c"), (-0.86 * L, 0.4 * S), (-0.72 * L, 0.0),
               (-0.86 * L, -0.4 * S), (-L, -S, "c"), (-0.35 * L, -0.55 * S), (0.12, -r0)]
    elif style == "round":
        pts = [(0.12, r0), (-0.35 * L, 0.7 * S), (-0.85 * L, 0.92 * S), (-1.02 * L, 0.35 * S), (-1.04 * L, 0.0),
               (-1.02 * L, -0.35 * S), (-0.85 * L, -0.92 * S), (-0.35 * L, -0.7 * S), (0.12, -r0)]
    elif style == "crescent":
        pts = [(0.12, r0), (-0.3 * L, 0.32 * S), (-0.75 * L, 0.75 * S), (-L, S, "c"), (-0.78 * L, 0.45 * S),
               (-0.6 * L, 0.0), (-0.78 * L, -0.45 * S), (-L, -S, "c"), (-0.75 * L, -0.75 * S), (-0.3 * L, -0.32 * S),
               (0.12, -r0)]
    elif style == "shark":
        pts = [(0.12, r0), (-0.35 * L, 0.45 * S), (-0.8 * L, 0.95 * S), (-1.05 * L, 1.25 * S, "c"), (-0.82 * L, 0.5 * S),
               (-0.55 * L, 0.0), (-0.7 * L, -0.4 * S), (-0.72 * L, -0.78 * S, "c"), (-0.38 * L, -0.45 * S), (0.12, -r0)]
    elif style == "veil":
        pts = [(0.12, r0), (-0.3 * L, 0.75 * S), (-0.75 * L, 1.0 * S), (-1.0 * L, 0.82 * S), (-0.9 * L, 0.5 * S),
               (-1.08 * L, 0.2 * S), (-0.98 * L, -0.15 * S), (-1.1 * L, -0.5 * S), (-0.92 * L, -0.95 * S),
               (-0.55 * L, -1.05 * S), (-0.25 * L, -0.75 * S), (0.12, -r0)]
    elif style == "spade":
        pts = [(0.12, r0), (-0.4 * L, 0.6 * S), (-0.85 * L, 0.55 * S), (-L, 0.0, "c"), (-0.85 * L, -0.55 * S),
               (-0.4 * L, -0.6 * S), (0.12, -r0)]
    else:
        raise ValueError(style)
    p = smooth(pts)
    if droop:
        p = p.transformed(geom.Affine.trs(rotate=droop))
    return p


def tail_rays(style, L, S, n=5, droop=0.0, reach=0.8):
    lines = []
    for i in range(n):
        t = (i / (n - 1) - 0.5) * 2 if n > 1 else 0
        end = (-reach * L * (1 - 0.12 * (1 - abs(t)) if style in ("fan", "crescent") else 1), t * S * 0.72)
        lines.append(curve([(-0.1 * L, t * 0.04), (-0.5 * L, t * S * 0.35), end]))
    p = geom.join(*lines)
    if droop:
        p = p.transformed(geom.Affine.trs(rotate=droop))
    return p


def tail(style, L, S, light, dark, outline, ow=0.055, r0=0.12, n_rays=5, droop=0.0, ray_color=None):
    p = tail_shape(style, L, S, r0, droop)
    g = Group([Shape(p, Linear((0, 0), dark, (-L, 0), light), outline, ow)])
    if n_rays:
        lines = inside_lines(tail_rays(style, L, S, n_rays, droop), p)
        g.append(Shape(lines, None, ray_color or alpha(darken(dark, 0.1), 0.5), ow * 0.5))
    return g


# ---------------------------------------------------------------- body shading

def top_band(poly, x0, x1, inset, thick, n=28):
    """A crescent that follows the top of the outline between x0 and x1 (a rim light)."""
    upper, lower = [], []
    for i in range(n + 1):
        x = geom.lerp(x0, x1, i / n)
        s = span_at_x(poly, x)
        if not s:
            continue
        taper = math.sin(math.pi * i / n) ** 0.7
        y = s[1] - inset
        upper.append((x, y))
        lower.append((x, y - thick * taper))
    return polygon(upper + lower[::-1])


def bottom_band(poly, x0, x1, inset, thick, n=28):
    upper, lower = [], []
    for i in range(n + 1):
        x = geom.lerp(x0, x1, i / n)
        s = span_at_x(poly, x)
        if not s:
            continue
        taper = math.sin(math.pi * i / n) ** 0.7
        y = s[0] + inset
        lower.append((x, y))
        upper.append((x, y + thick * taper))
    return polygon(lower + upper[::-1])


def region_below(poly, g):
    return clip(poly, below(g))


def region_above(poly, g):
    return clip(poly, above(g))


def band_x(poly, e0, e1):
    """The part of the outline between the curved vertical edges x = e0(y) and x = e1(y)."""
    return geom.clip_all(poly, right_of(e0), left_of(e1))


def shaded_body(path, top, bottom, outline, ow=0.06):
    b = path.bounds()
    return Shape(path, vgrad(b[3], top, b[1], bottom), outline, ow)


# ---------------------------------------------------------------- clipping drawings

def _inside(edge, path):
    return all(edge.f(p) <= 0 for p in path.points())


def _outside(edge, path):
    return all(edge.f(p) > 0 for p in path.points())


def clip_group(group, edge, tolerance=0.002):
    """The part of every shape on the kept side of the edge."""
    out = Group()
    for s in group:
        if _inside(edge, s.path):
            out.append(s)
            continue
        if _outside(edge, s.path):
            continue
        new = geom.Path()
        for pts, closed in s.path.flatten(18):
            if closed and s.fill is not None:
                poly = clip(pts, edge)
                if len(poly) >= 3:
                    new.add(polygon(geom.simplify(poly, tolerance)))
            else:
                run = []
                dense = []
                seq = pts + ([pts[0]] if closed else [])
                for i in range(len(seq) - 1):
                    a, b = seq[i], seq[i + 1]
                    k = max(1, int(geom.dist(a, b) / 0.01))
                    dense.extend(geom.lerp2(a, b, j / k) for j in range(k))
                dense.append(seq[-1])
                for p in dense:
                    if edge.f(p) <= 0:
                        run.append(p)
                    else:
                        if len(run) > 1:
                            new.add(polyline(geom.simplify(run, tolerance, closed=False)))
                        run = []
                if len(run) > 1:
                    new.add(polyline(geom.simplify(run, tolerance, closed=False)))
        if new.subpaths:
            out.append(Shape(new, s.fill, s.outline, s.width, s.opacity))
    return out


def fit(group, size, centre=(0.0, 0.0)):
    """Scaled so its larger side is `size`, centred on `centre`."""
    x0, y0, x1, y1 = group.bounds()
    k = size / max(x1 - x0, y1 - y0)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    m = geom.translate(*centre) * geom.Affine(k, 0, 0, k) * geom.translate(-cx, -cy)
    return group.transformed(m), m


# ---------------------------------------------------------------- more pieces

def tube(points, w0, w1, tip_round=True, steps=16):
    """A tapering tube along a smooth centreline (tentacles, tails, stalks, horns)."""
    line = geom.curve(points).flatten(steps)[0][0]
    lengths = [0.0]
    for i in range(1, len(line)):
        lengths.append(lengths[-1] + geom.dist(line[i - 1], line[i]))
    total = lengths[-1] or 1.0
    left, right = [], []
    for i, p in enumerate(line):
        a = line[max(0, i - 1)]
        b = line[min(len(line) - 1, i + 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / ln, dx / ln
        w = geom.lerp(w0, w1, lengths[i] / total) / 2
        left.append((p[0] + nx * w, p[1] + ny * w))
        right.append((p[0] - nx * w, p[1] - ny * w))
    end = line[-1]
    tip = []
    if tip_round and w1 > 0:
        a = line[-2]
        dx, dy = end[0] - a[0], end[1] - a[1]
        ln = math.hypot(dx, dy) or 1.0
        tip = [(end[0] + dx / ln * w1 * 0.45, end[1] + dy / ln * w1 * 0.45)]
    pts = left + tip + right[::-1]
    return polygon(geom.simplify(pts, 0.0015)), line


def sparkle(x, y, r, rot=0.0):
    pts = []
    for i in range(8):
        a = math.radians(rot + 45 * i)
        rr = r if i % 2 == 0 else r * 0.28
        pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    return polygon(pts)


def outline_normals(poly):
    n = len(poly)
    ccw = geom.signed_area(poly) > 0
    out = []
    for i in range(n):
        a, b = poly[i - 1], poly[(i + 1) % n]
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1.0
        out.append((dy / ln, -dx / ln) if ccw else (-dy / ln, dx / ln))
    return out


def nearest_index(poly, p):
    return min(range(len(poly)), key=lambda i: geom.dist(poly[i], p))


def spikes(poly, at, height, width, tilt=0.0, inset=0.04):
    """Triangles standing out of the outline at the points nearest to `at`, leaning
    `tilt` (towards -x for positive values)."""
    normals = outline_normals(poly)
    paths = []
    for (px, py), h, w in zip(at, height if isinstance(height, list) else [height] * len(at),
                              width if isinstance(width, list) else [width] * len(at)):
        i = nearest_index(poly, (px, py))
        p, nrm = poly[i], normals[i]
        t = (-nrm[1], nrm[0])
        base = (p[0] - nrm[0] * inset, p[1] - nrm[1] * inset)
        a = (base[0] + t[0] * w / 2, base[1] + t[1] * w / 2)
        b = (base[0] - t[0] * w / 2, base[1] - t[1] * w / 2)
        tip = (p[0] + nrm[0] * h - tilt * h, p[1] + nrm[1] * h)
        paths.append(polygon([a, tip, b]))
    return geom.join(*paths)


def arcs_in(poly, rows, x0, x1, dx, r, y_of_row, stagger=True):
    """Scale arcs (open half circles facing -x) laid in rows inside the outline."""
    lines = []
    for j in range(rows):
        y = y_of_row(j)
        off = dx / 2 if stagger and j % 2 else 0.0
        x = x1 - off
        while x > x0:
            lines.append(geom.arc_points(x, y, r, 100, 260, 10))
            x -= dx
    return clip_lines_inside(lines, poly)


def clip_lines_inside(lines, poly):
    pieces = geom.clip_lines(lines, poly)
    return geom.join(*[polyline(geom.simplify(p, 0.002, closed=False)) for p in pieces if len(p) > 1])
