"""The roster: every fish and boss of content/configs/fishdataconfig.json (and the
bosses' small clone, minion). Each function draws one species in body space: about 2
units long, nose at +x, y up, centred on the origin."""

import math

from . import geom, parts
from .art import Group, Linear, Radial, Shape, alpha, darken, lighten, vgrad
from .fishkit import Fish, finish, standard, top_at, bottom_at
from .geom import circle, curve, ellipse, polygon, polyline, smooth

ROUND = [(-0.8, 0.3), (-0.45, 0.58), (0.1, 0.7), (0.62, 0.56), (0.95, 0.18), (0.99, -0.1), (0.72, -0.48),
         (0.1, -0.62), (-0.45, -0.5), (-0.82, -0.24), (-0.9, 0.03)]


def palette(top, bottom, outline, fin=None, fin_dark=None, tail=None, tail_dark=None, belly="#FFF1DC"):
    fin = fin or top
    fin_dark = fin_dark or bottom
    return {"top": top, "bottom": bottom, "outline": outline, "fin": fin, "fin_dark": fin_dark,
            "tail": tail or fin, "tail_dark": tail_dark or fin_dark, "belly": belly}


def stripe(f, e0, e1, color, edge=None, edge_w=0.05, opacity=1.0, keep=None):
    """A band across the torso between the curved edges x = e0(y) and x = e1(y)."""
    poly = f._poly if keep is None else keep
    if edge:
        wide = parts.band_x(poly, lambda y: e0(y) - edge_w, lambda y: e1(y) + edge_w)
        if wide:
            f.torso.append(Shape(polygon(geom.simplify(wide)), edge, opacity=opacity))
    band = parts.band_x(poly, e0, e1)
    if band:
        f.torso.append(Shape(polygon(geom.simplify(band)), color, opacity=opacity))


def bow(c, w, bend, h=0.7, lean=0.0):
    """Edges of a band centred on x = c, bulging by `bend` at y = 0, leaning back by `lean` per unit of y."""
    return (lambda y: c - w / 2 + bend * (1 - (y / h) ** 2) - lean * y,
            lambda y: c + w / 2 + bend * (1 - (y / h) ** 2) - lean * y)


def circle_points(r, n=12, squash=1.0, wobble=0.0, phase=0.0):
    return [(r * math.cos(2 * math.pi * i / n) * (1 + wobble * math.sin(3 * 2 * math.pi * i / n + phase)),
             r * squash * math.sin(2 * math.pi * i / n) * (1 + wobble * math.sin(3 * 2 * math.pi * i / n + phase)))
            for i in range(n)]


def tentacle(points, w0, light, dark, outline, ow, suckers=True, sucker_color="#FFD6E8", w1=0.05):
    shape, line = parts.tube(points, w0, w1)
    g = Group([Shape(shape, Linear(points[0], dark, points[-1], light), outline, ow)])
    if suckers:
        cups = []
        n = len(line)
        for k in range(3, n - 4, 4):
            a, p, c2 = line[k - 1], line[k], line[k + 1]
            dx, dy = c2[0] - a[0], c2[1] - a[1]
            ln = math.hypot(dx, dy) or 1.0
            w = geom.lerp(w0, w1, k / n) / 2
            # on the underside of the tentacle (its right as it runs out)
            cx, cy = p[0] + dy / ln * w * 0.45, p[1] - dx / ln * w * 0.45
            cups.append(circle(cx, cy, max(0.012, w * 0.38)))
        if cups:
            g.append(Shape(geom.join(*cups), sucker_color, darken(dark, 0.3), ow * 0.35))
    return g


def spike_row(f, at, h, w, color, tilt=0.0, outline=None, ow=None):
    p = parts.spikes(f._poly, at, h, w, tilt)
    b = p.bounds()
    f.behind.append(Shape(p, vgrad(b[3], lighten(color, 0.25), b[1], color), outline or f._palette["outline"],
                          (ow if ow is not None else f._ow * 0.75)))


def points_on_top(f, xs, inset=0.0):
    return [top_at(f._poly, x, inset) for x in xs]


def points_on_bottom(f, xs, inset=0.0):
    return [bottom_at(f._poly, x, inset) for x in xs]


def mouth_with_teeth(f, pts_upper, pts_lower, n_top, n_bottom, size, inside="#5A1422", teeth="#FFFFFF"):
    """An open mouth: a dark opening between two curves, teeth on both jaws."""
    out = f._palette["outline"]
    up = curve(pts_upper).flatten(10)[0][0]
    lo = curve(pts_lower).flatten(10)[0][0]
    f.face.append(Shape(polygon(up + lo[::-1]), inside, out, f._ow * 0.7))
    # teeth hang from the upper curve and stand on the lower one
    tooth = []
    for line, n, down in ((up, n_top, True), (lo, n_bottom, False)):
        if n <= 0:
            continue
        for i in range(n):
            t0, t1 = (i + 0.1) / n, (i + 0.9) / n
            a = _along(line, t0)
            b = _along(line, t1)
            m = _along(line, (t0 + t1) / 2)
            tooth.append(polygon([a, (m[0], m[1] - size if down else m[1] + size), b]))
    if tooth:
        f.face.append(Shape(geom.join(*tooth), teeth, darken(out, 0.0), f._ow * 0.3))


def _along(line, t):
    lengths = [0.0]
    for i in range(1, len(line)):
        lengths.append(lengths[-1] + geom.dist(line[i - 1], line[i]))
    target = t * lengths[-1]
    for i in range(1, len(line)):
        if lengths[i] >= target:
            seg = lengths[i] - lengths[i - 1] or 1.0
            return geom.lerp2(line[i - 1], line[i], (target - lengths[i - 1]) / seg)
    return line[-1]


def brows(f, x0, y0, x1, y1, width=None, color=None):
    f.face.extend(parts.brow(x0, y0, x1, y1, color or darken(f._palette["outline"], 0.1), width or f._ow * 1.1, -0.015))


def sparkles(f, spots, color="#FFFFFF", group=None):
    paths = [parts.sparkle(x, y, r, rot) for x, y, r, rot in spots]
    (group if group is not None else f.front).append(Shape(geom.join(*paths), color, opacity=0.95))


def spots(f, where, color, opacity=1.0, outline=None, ow=0.0):
    f.torso.append(Shape(geom.join(*[circle(x, y, r) for x, y, r in where]), color, outline, ow, opacity))


def gills(f, x, y, h, n=1, gap=0.08, color=None, width=None):
    lines = [curve([(x - i * gap + 0.02, y + h / 2), (x - i * gap - 0.04, y), (x - i * gap + 0.02, y - h / 2)])
             for i in range(n)]
    f.torso.append(Shape(geom.join(*lines), None, color or alpha(darken(f._palette["bottom"], 0.45), 0.7),
                         width or f._ow * 0.55))


# ---------------------------------------------------------------- the starter fish

def ryu():
    """A samurai: red and white, a headband with flowing ties, a crest of a dorsal fin."""
    f = Fish("Ryu")
    c = palette("#F2453A", "#B8141E", "#3A0B0E", fin="#FFFFFF", fin_dark="#E23A32", tail="#FFFFFF",
                tail_dark="#D92A26", belly="#FFF6F0")
    body = [(-0.84, 0.24), (-0.42, 0.52), (0.15, 0.64), (0.62, 0.54), (0.96, 0.24), (1.04, -0.06), (0.8, -0.4),
            (0.2, -0.57), (-0.42, -0.44), (-0.84, -0.22), (-0.93, 0.01)]
    c["dorsal_tip"], c["dorsal_root"] = "#FFFFFF", "#D8262A"
    standard(f, body, c, mood="angry", eye=(0.6, 0.2, 0.18), lid="#C81E24",
             dorsal=[(-0.6, 0.4), (-0.45, 0.98, "c"), (-0.26, 0.62), (-0.08, 1.02, "c"), (0.08, 0.64), (0.25, 0.85, "c"),
                     (0.35, 0.56)],
             anal=[(-0.45, -0.36), (-0.5, -0.76, "c"), (-0.12, -0.52)],
             belly=lambda x: -0.12 + 0.1 * x, tail=("fan", 0.72, 0.62), blade=(0.96, -0.2))
    # the headband (hachimaki): a white band over the brow, a red sun on it, a knot at the back
    low = lambda x: 0.33 - 0.42 * (x - 0.6)
    band = geom.clip_all(f._poly, geom.above(low), geom.below(lambda x: low(x) + 0.17))
    f.torso.append(Shape(polygon(geom.simplify(band)), vgrad(0.6, "#FFFFFF", 0.3, "#E2E8F0"), "#3A0B0E", 0.035))
    f.torso.append(Shape(circle(0.45, 0.49, 0.05), "#E0262E"))
    knot = (0.24, 0.6)
    for pts, w in (([knot, (0.0, 0.8), (-0.3, 0.84)], 0.15), ([knot, (0.02, 0.64), (-0.26, 0.62)], 0.13)):
        tp, _ = parts.tube(pts, w, 0.08)
        f.front.append(Shape(tp, vgrad(0.85, "#FFFFFF", 0.5, "#E2E8F0"), "#3A0B0E", 0.035))
    f.front.append(Shape(ellipse(knot[0], knot[1], 0.075, 0.065), "#FFFFFF", "#3A0B0E", 0.035))
    brows(f, 0.45, 0.44, 0.76, 0.34, 0.07, "#2A0A0C")
    return finish(f)


def iron():
    """Armoured: steel plates with rivets, a visor over the eye."""
    f = Fish("Iron")
    c = palette("#C9D3DE", "#6C7886", "#1C242E", fin="#AEB9C6", fin_dark="#5E6A78", tail="#B7C2CE",
                tail_dark="#566270", belly="#E4EAF0")
    body = [(-0.86, 0.3), (-0.5, 0.6), (0.12, 0.68), (0.72, 0.6), (0.99, 0.34), (1.03, -0.1), (0.86, -0.46),
            (0.2, -0.62), (-0.5, -0.52), (-0.86, -0.28), (-0.93, 0.0)]
    c["dorsal_tip"], c["dorsal_root"] = "#DDE4EC", "#7A8796"
    standard(f, body, c, mood="angry", eye=(0.62, 0.16, 0.17), lid="#7D8A99", iris="#2C7BE5",
             dorsal=[(-0.6, 0.45), (-0.52, 0.9, "c"), (-0.3, 0.66), (-0.18, 0.98, "c"), (0.05, 0.67), (0.18, 0.92, "c"),
                     (0.38, 0.6)],
             anal=[(-0.5, -0.4), (-0.45, -0.78, "c"), (-0.12, -0.55)],
             belly=lambda x: -0.22 + 0.04 * x, tail=("spade", 0.7, 0.62), pect=(0.46, 0.32, 26.0),
             blade=(0.98, -0.22), ow=0.065)
    out = c["outline"]
    # plates: seams across the flank, a row of rivets beside each
    seams, rivets = [], []
    for x in (-0.56, -0.2, 0.16):
        seams.append(curve([(x + 0.06, 0.8), (x - 0.02, 0.0), (x + 0.06, -0.8)]).flatten(10)[0][0])
        for y in (0.42, 0.14, -0.14, -0.4):
            xx = x + 0.13 - 0.08 * (1 - (y / 0.8) ** 2)  # just behind the seam
            if all(geom.inside_polygon((xx, y + dy), f._poly) for dy in (-0.06, 0.0, 0.06)):
                rivets.append(circle(xx, y, 0.032))
    lines = parts.clip_lines_inside(seams, f._poly)
    f.torso.append(Shape(lines, None, "#46515E", 0.04))
    f.torso.append(Shape(lines.transformed(geom.translate(0.03, 0)), None, "#F2F6FA", 0.02, opacity=0.7))
    # the visor: a darker plate over the head
    visor = geom.clip_all(f._poly, geom.right_of(lambda y: 0.36 - 0.1 * y), geom.above(lambda x: 0.3 - 0.1 * (x - 0.6)))
    f.torso.append(Shape(polygon(geom.simplify(visor)), vgrad(0.7, "#9AA6B4", 0.3, "#5E6A79"), out, 0.045))
    rivets += [circle(0.46, 0.47, 0.03), circle(0.66, 0.46, 0.03), circle(0.84, 0.38, 0.03)]
    f.torso.append(Shape(geom.join(*rivets), Radial((0, 0), 1.0, "#F4F7FA", "#F4F7FA"), "#39434F", 0.018))
    return finish(f)


def sanata():
    """Festive: red with a white belly, a Santa cap with a white trim and pompom, holly."""
    f = Fish("Sanata")
    c = palette("#F0414A", "#B81C2E", "#3E0A12", fin="#3FB65B", fin_dark="#1F7A3A", tail="#FFFFFF",
                tail_dark="#D62A36", belly="#FFFFFF")
    standard(f, ROUND, c, eye=(0.6, 0.16, 0.19), crown_x=0.2,
             anal=[(-0.45, -0.38), (-0.4, -0.78), (-0.12, -0.56)],
             belly=lambda x: -0.2 + 0.12 * x, tail=("fan", 0.66, 0.6), pect=(0.46, 0.3, 30.0))
    out = c["outline"]
    # the cap: a red cone drooping back over the head, a fur trim, a pompom
    hat = smooth([(-0.2, 0.58), (-0.12, 0.9), (0.1, 1.12), (0.42, 1.24), (0.3, 1.04, "c"), (0.5, 0.86), (0.66, 0.6)])
    hb = hat.bounds()
    f.front.append(Shape(hat, vgrad(hb[3], "#FF5A5F", hb[1], "#C41E30"), out, 0.055))
    fold = curve([(0.0, 0.78), (0.16, 0.98), (0.36, 1.12)])
    f.front.append(Shape(fold, None, alpha("#7A0E1C", 0.55), 0.04))
    bumps = []
    for i in range(7):
        t = i / 6
        x = geom.lerp(-0.3, 0.72, t)
        y = 0.56 + 0.18 * math.sin(math.pi * (t * 0.9 + 0.05)) - 0.02
        bumps.append(circle(x, y, 0.1))
    tb = geom.join(*bumps).bounds()
    f.front.extend(parts.union(bumps, vgrad(tb[3], "#FFFFFF", tb[1], "#DCE6F2"), out, 0.045))
    f.front.append(Shape(circle(0.44, 1.22, 0.12), Radial((0.4, 1.26), 0.14, "#FFFFFF", "#D6E0EC"), out, 0.045))
    # holly: two leaves and berries on the trim
    leaf1 = smooth([(0.56, 0.74), (0.66, 0.84), (0.8, 0.86, "c"), (0.7, 0.74)])
    leaf2 = smooth([(0.56, 0.74), (0.62, 0.9), (0.58, 1.0, "c"), (0.52, 0.86)])
    f.front.append(Shape(geom.join(leaf1, leaf2), "#2E9E4A", "#0E3A1A", 0.03))
    f.front.append(Shape(geom.join(circle(0.55, 0.72, 0.045), circle(0.62, 0.69, 0.04)), "#E81E36", "#4A0810", 0.022))
    f.anchors["crown"] = (0.44, 1.3)
    f.head_keeps_front = True
    return finish(f)


def wobbo():
    """A wobbly purple jelly: round, see-through spots, a frilly skirt, two bobbles."""
    f = Fish("Wobbo")
    c = palette("#C79BFF", "#7440D0", "#33145E", fin="#D9B8FF", fin_dark="#8A55E0", tail="#E2C8FF",
                tail_dark="#8A55E0", belly="#F0E2FF")
    pts = [(0.84, 0.05), (0.72, 0.48), (0.32, 0.74), (-0.12, 0.76), (-0.56, 0.56), (-0.8, 0.16), (-0.8, -0.22),
           (-0.58, -0.52), (-0.2, -0.64), (0.25, -0.62), (0.62, -0.44)]
    standard(f, pts, c, eye=(0.46, 0.2, 0.22), hip=(-0.6, 0.0), fin=(0.0, -0.28), blade=(0.8, -0.16),
             tail=("round", 0.55, 0.45), tail_r0=0.16, pect=(0.36, 0.3, 35.0), pect_back=(0.42, 0.3, 72.0),
             belly=lambda x: -0.3 + 0.06 * x, crown_x=0.1, shoulder_x=0.0,
             mouth=[(0.56, -0.2), (0.66, -0.3), (0.78, -0.2)])
    out = c["outline"]
    # the skirt: frills hanging under the jelly, behind it
    frill = []
    for i in range(6):
        x = geom.lerp(-0.6, 0.45, i / 5)
        frill.append(ellipse(x, -0.56 - 0.06 * math.sin(i * 1.7), 0.13, 0.16))
    fb = geom.join(*frill).bounds()
    f.behind.extend(parts.union(frill, vgrad(fb[3], "#A57BF0", fb[1], "#E0C6FF"), out, 0.05))
    # see-through jelly: a lighter core and bubbles
    f.torso.append(Shape(ellipse(-0.05, 0.05, 0.52, 0.46), Radial((-0.05, 0.1), 0.55, alpha("#F3E6FF", 0.55), alpha("#F3E6FF", 0.0))))
    spots(f, [(-0.4, 0.3, 0.09), (-0.15, -0.28, 0.07), (-0.52, -0.12, 0.055), (0.12, 0.46, 0.05), (0.2, -0.1, 0.04)],
          "#FFFFFF", 0.35)
    # two bobbles on stalks
    for base, tip in (((0.06, 0.72), (-0.05, 1.08)), ((0.3, 0.68), (0.38, 1.04))):
        stalk = curve([base, ((base[0] + tip[0]) / 2 + 0.06, (base[1] + tip[1]) / 2), tip])
        f.behind.append(Shape(stalk, None, out, 0.09))
        f.behind.append(Shape(stalk, None, "#B98CF5", 0.04))
        f.front.append(Shape(circle(tip[0], tip[1], 0.09), Radial((tip[0] - 0.03, tip[1] + 0.03), 0.1, "#FFE6FF", "#E07AE8"), out,
                             0.04))
    f.anchors["crown"] = (0.16, 0.78)
    f.face.extend(parts.blush(0.36, -0.12, 0.09, 0.05))
    f.head_cut = None  # all jelly, all head
    return finish(f)


# ---------------------------------------------------------------- the roster

def nemo():
    """A clownfish: orange with three white bands edged in black."""
    f = Fish("nemo")
    c = palette("#FFA53A", "#FF5A1F", "#3A1A10", fin="#FFE2B0", fin_dark="#FF6A22")
    standard(f, ROUND, c,
             dorsal=[(-0.62, 0.42), (-0.5, 0.86), (-0.22, 0.86), (-0.05, 0.7), (0.12, 0.92), (0.4, 0.86), (0.5, 0.55)],
             anal=[(-0.5, -0.36), (-0.46, -0.78), (-0.16, -0.74), (-0.02, -0.5)],
             tail=("round", 0.62, 0.52), pect=(0.46, 0.3, 30.0))
    ink = "#24120C"
    for cx, w, bend in ((0.3, 0.17, 0.09), (-0.22, 0.2, 0.07), (-0.72, 0.12, 0.03)):
        e0, e1 = bow(cx, w, bend)
        stripe(f, e0, e1, "#FFFFFF", ink, 0.045)
    return finish(f)


def piranha():
    """Deep-bodied, a red belly, an underbite full of teeth, a scowl."""
    f = Fish("piranha")
    c = palette("#8E9DB8", "#56627C", "#1B1E2A", fin="#E8503E", fin_dark="#9A2A24", tail="#8E9DB8",
                tail_dark="#4A556C", belly="#F0453A")
    body = [(-0.85, 0.24), (-0.45, 0.62), (0.15, 0.8), (0.6, 0.64), (0.92, 0.34), (1.04, 0.02), (1.06, -0.3),
            (0.78, -0.58), (0.2, -0.7), (-0.45, -0.52), (-0.85, -0.22), (-0.93, 0.01)]
    c["dorsal_tip"], c["dorsal_root"] = "#9FAEC8", "#56627C"
    standard(f, body, c, mood="angry", eye=(0.62, 0.26, 0.17), lid="#7B89A4", iris="#E0402E",
             dorsal=[(-0.35, 0.62), (-0.2, 1.0, "c"), (0.1, 0.75)],
             anal=[(-0.4, -0.45), (-0.38, -0.86, "c"), (-0.08, -0.62)],
             belly=lambda x: -0.18 + 0.16 * x, tail=("fan", 0.66, 0.62), blade=(1.02, -0.18),
             mouth=False, blush=False)
    c["belly"] = "#F0453A"
    spots(f, [(-0.5, 0.3, 0.03), (-0.3, 0.42, 0.035), (-0.1, 0.28, 0.03), (0.1, 0.5, 0.03), (-0.28, 0.12, 0.025),
              (-0.6, 0.05, 0.025), (0.22, 0.3, 0.028)], "#DCE6F5", 0.8)
    mouth_with_teeth(f, [(0.72, -0.14), (0.9, -0.1), (1.06, -0.05)], [(0.72, -0.14), (0.9, -0.3), (1.08, -0.26)],
                     4, 4, 0.07)
    brows(f, 0.46, 0.5, 0.78, 0.38, 0.065)
    return finish(f)


def gold():
    """A goldfish: shining gold scales, a flowing veil tail, sparkles."""
    f = Fish("gold")
    c = palette("#FFE25A", "#F08A14", "#6A3406", fin="#FFF2A8", fin_dark="#F7A21E", tail="#FFF6C8",
                tail_dark="#F59A1A", belly="#FFF6D0")
    body = [(-0.8, 0.26), (-0.42, 0.6), (0.12, 0.72), (0.6, 0.58), (0.94, 0.2), (0.98, -0.12), (0.7, -0.46),
            (0.12, -0.62), (-0.42, -0.5), (-0.8, -0.24), (-0.88, 0.01)]
    c["dorsal_tip"], c["dorsal_root"] = "#FFF4B0", "#F5A020"
    standard(f, body, c, eye=(0.6, 0.2, 0.19), iris="#3A2A7A",
             dorsal=[(-0.5, 0.5), (-0.52, 0.98), (-0.28, 1.06), (0.0, 0.9), (0.3, 0.62)],
             anal=[(-0.4, -0.42), (-0.52, -0.86), (-0.22, -0.8), (-0.05, -0.55)],
             belly=lambda x: -0.26 + 0.08 * x, tail=("veil", 0.92, 0.78), tail_r0=0.16, tail_rays=7,
             pect=(0.5, 0.34, 32.0))
    arcs = parts.arcs_in(f._poly, 5, -0.75, 0.25, 0.2, 0.1, lambda j: 0.44 - 0.2 * j)
    f.torso.append(Shape(arcs, None, "#D9780C", 0.03, opacity=0.55))
    f.torso.append(Shape(arcs.transformed(geom.translate(0.02, 0.015)), None, "#FFF6B8", 0.018, opacity=0.7))
    sparkles(f, [(-0.2, 0.52, 0.1, 0), (0.4, 0.42, 0.06, 15), (-0.5, -0.12, 0.07, 0), (0.95, 0.62, 0.08, 0)])
    return finish(f)


def puffer():
    """Round and spiky, spotted back, puffed cheeks, a little pout."""
    f = Fish("puffer")
    c = palette("#FFE07A", "#E8A83A", "#4A300E", fin="#FFE7A0", fin_dark="#E2A23E", tail="#FFE9A8",
                tail_dark="#D8962E", belly="#FFF8E6")
    pts = circle_points(0.74, 14, 0.94)
    standard(f, pts, c, eye=(0.42, 0.24, 0.2), hip=(-0.62, 0.0), fin=(0.05, -0.18), blade=(0.78, -0.14),
             tail=("fan", 0.46, 0.4), tail_r0=0.12, tail_rays=4, pect=(0.34, 0.26, 24.0), pect_back=(0.36, 0.24, 64.0),
             belly=lambda x: -0.18, crown_x=0.15, shoulder_x=0.0,
             mouth=False, blush=False)
    out = c["outline"]
    # spikes all round (behind the torso, so only their points show)
    around = [(0.74 * math.cos(a), 0.7 * math.sin(a)) for a in [math.radians(d) for d in range(20, 350, 24)]]
    around = [p for p in around if not (p[0] > 0.5 and -0.3 < p[1] < 0.1)]
    spike_row(f, around, 0.2, 0.13, "#F2C560")
    spots(f, [(-0.35, 0.42, 0.06), (-0.05, 0.5, 0.05), (-0.55, 0.12, 0.055), (-0.22, 0.2, 0.045), (0.12, 0.34, 0.035),
              (-0.42, -0.05, 0.04)], "#8A5A1E", 0.75)
    # little spines on the skin
    ticks = [polyline([(x, y), (x - 0.04, y + 0.03)]) for x, y in ((-0.1, -0.35), (0.15, -0.42), (-0.35, -0.4), (0.35, -0.3))]
    f.torso.append(Shape(geom.join(*ticks), None, "#C08A3A", 0.025))
    f.face.extend(parts.blush(0.42, -0.1, 0.14, 0.08, opacity=0.6))
    f.face.append(Shape(ellipse(0.74, -0.16, 0.06, 0.07), "#7A2A2A", out, 0.035))
    f.face.append(Shape(ellipse(0.755, -0.175, 0.025, 0.03), "#E86A7A"))
    f.head_cut = None
    return finish(f)


def swordy():
    """A swordfish: sleek and blue, a long bill, a tall sail of a dorsal fin."""
    f = Fish("swordy")
    c = palette("#3F86F0", "#1C3D96", "#0C1A40", fin="#5FA0FF", fin_dark="#1E4FB0", tail="#4F92FA",
                tail_dark="#173E96", belly="#E8F2FF")
    body = [(-0.9, 0.18), (-0.42, 0.42), (0.2, 0.5), (0.7, 0.38), (0.98, 0.16), (1.06, -0.02), (0.94, -0.2),
            (0.4, -0.38), (-0.3, -0.36), (-0.85, -0.16), (-0.96, 0.0)]
    c["dorsal_tip"], c["dorsal_root"] = "#6FAAFF", "#1E4FB0"
    standard(f, body, c, eye=(0.66, 0.1, 0.16), iris="#24306A",
             dorsal=[(-0.32, 0.4), (-0.18, 0.82), (0.05, 1.12, "c"), (0.1, 0.82), (0.34, 0.46)],
             anal=[(-0.5, -0.3), (-0.62, -0.6, "c"), (-0.3, -0.36)],
             belly=lambda x: -0.06 - 0.02 * x, tail=("crescent", 0.72, 0.7), tail_r0=0.1, hip=(-0.78, 0.0),
             pect=(0.5, 0.22, 24.0), blade=(1.0, -0.16), shoulder_x=0.3)
    # the bill, behind the head, pointing a little up
    bill = smooth([(0.8, 0.16), (1.3, 0.16), (1.86, 0.2, "c"), (1.3, 0.08), (0.82, 0.02)])
    f.behind.append(Shape(bill, vgrad(0.2, "#DDE8FA", 0.02, "#7E93B8"), c["outline"], 0.045))
    # a lateral line and a few darker stripes
    line = parts.clip_lines_inside([curve([(-0.9, 0.0), (-0.2, 0.06), (0.5, 0.02)]).flatten(12)[0][0]], f._poly)
    f.torso.append(Shape(line, None, alpha("#BFDBFF", 0.7), 0.03))
    for x in (-0.5, -0.25, 0.0, 0.25):
        e0, e1 = (lambda y, x=x: x + 0.15 * y, lambda y, x=x: x + 0.07 + 0.15 * y)
        band = geom.clip(parts.band_x(f._poly, e0, e1), geom.above(lambda xx: 0.08))
        if band:
            f.torso.append(Shape(polygon(geom.simplify(band)), "#2A5AC8", opacity=0.45))
    return finish(f)


def octo():
    """An octopus: a round pink mantle, tentacles for a tail."""
    f = Fish("octo")
    c = palette("#FF8CC4", "#D63D86", "#4A0C2C", fin="#FF9CCB", fin_dark="#C23479", tail="#FFA6D2",
                tail_dark="#C23479", belly="#FFE0EE")
    mantle = [(0.86, -0.05), (0.72, 0.42), (0.3, 0.76), (-0.2, 0.8), (-0.62, 0.56), (-0.78, 0.16), (-0.7, -0.22),
              (-0.36, -0.46), (0.15, -0.5), (0.6, -0.38)]
    standard(f, mantle, c, eye=(0.5, 0.12, 0.2), hip=(-0.45, -0.22), fin=(0.2, -0.38), blade=(0.84, -0.18),
             tail=("fan", 0.1, 0.1), tail_rays=0, belly=False, crown_x=0.0, shoulder_x=0.1,
             mouth=[(0.68, -0.24), (0.74, -0.3), (0.8, -0.24)])
    out = c["outline"]
    # tentacles for a tail: four arms streaming back from the root, tips curling
    f.tail = Group()
    arms = [
        ([(0.2, 0.2), (-0.3, 0.42), (-0.75, 0.3), (-0.95, 0.5), (-0.86, 0.66)], 0.24),
        ([(0.2, 0.05), (-0.35, 0.1), (-0.85, -0.05), (-1.1, 0.12), (-1.06, 0.26)], 0.26),
        ([(0.2, -0.1), (-0.3, -0.28), (-0.8, -0.3), (-1.02, -0.48), (-0.9, -0.6)], 0.26),
        ([(0.2, -0.2), (-0.2, -0.5), (-0.55, -0.66), (-0.62, -0.86), (-0.48, -0.9)], 0.22),
    ]
    for i, (pts, w) in enumerate(arms):
        light = c["tail"] if i % 2 else lighten(c["tail"], 0.1)
        f.tail.extend(tentacle(pts, w, light, c["tail_dark"], out, 0.05))
    # two short arms for fins
    f.fin_front = tentacle([(0.04, 0.0), (-0.2, -0.22), (-0.28, -0.46), (-0.16, -0.56)], 0.18, c["fin"], c["fin_dark"],
                           out, 0.048)
    f.fin_back = tentacle([(0.04, 0.0), (0.05, -0.3), (0.18, -0.52), (0.32, -0.5)], 0.16, darken(c["fin"], 0.15),
                          darken(c["fin_dark"], 0.2), out, 0.048)
    spots(f, [(-0.3, 0.5, 0.08), (-0.52, 0.2, 0.06), (0.0, 0.58, 0.05), (-0.2, 0.25, 0.045), (0.22, 0.42, 0.04)],
          "#FFD0E6", 0.8)
    f.face.extend(parts.blush(0.46, -0.16, 0.1, 0.05))
    f.head_cut = None  # the mantle is the head
    return finish(f)


def frosty():
    """Ice: pale cyan, crystal shards for a dorsal fin, a snowflake, icicles."""
    f = Fish("frosty")
    c = palette("#E6FBFF", "#6CC4F0", "#12486E", fin="#E9FAFF", fin_dark="#7BCBF2", tail="#F2FCFF",
                tail_dark="#6ABDE8", belly="#FFFFFF")
    body = [(-0.84, 0.26), (-0.42, 0.56), (0.15, 0.66), (0.62, 0.54), (0.96, 0.22), (1.02, -0.08), (0.78, -0.44),
            (0.15, -0.6), (-0.42, -0.48), (-0.84, -0.22), (-0.92, 0.02)]
    c["dorsal_tip"], c["dorsal_root"] = "#FFFFFF", "#8FD8F7"
    standard(f, body, c, eye=(0.6, 0.18, 0.19), iris="#1E7FC8",
             anal=[(-0.45, -0.4), (-0.5, -0.8, "c"), (-0.3, -0.62), (-0.2, -0.86, "c"), (-0.05, -0.52)],
             belly=lambda x: -0.22 + 0.06 * x, tail=("crescent", 0.7, 0.66), pect=(0.48, 0.3, 28.0))
    out = c["outline"]
    # crystal shards along the back
    shards = []
    for x, h, lean in ((-0.55, 0.32, 0.12), (-0.3, 0.5, 0.08), (-0.05, 0.42, 0.05), (0.2, 0.3, 0.0)):
        base = top_at(f._poly, x, 0.06)
        shards.append(polygon([(base[0] - 0.1, base[1]), (base[0] - lean - 0.02, base[1] + h * 0.7),
                               (base[0] - lean, base[1] + h), (base[0] - lean + 0.06, base[1] + h * 0.75),
                               (base[0] + 0.1, base[1])]))
    sb = geom.join(*shards).bounds()
    f.behind.append(Shape(geom.join(*shards), vgrad(sb[3], "#FFFFFF", sb[1], "#7ED0F5"), out, 0.045))
    # a snowflake on the flank
    cx, cy, r = -0.25, 0.05, 0.2
    arms = []
    for k in range(6):
        a = math.radians(90 + 60 * k)
        tip = (cx + r * math.cos(a), cy + r * math.sin(a))
        arms.append(polyline([(cx, cy), tip]))
        mid = (cx + 0.6 * r * math.cos(a), cy + 0.6 * r * math.sin(a))
        for side in (-1, 1):
            b = a + side * math.radians(40)
            arms.append(polyline([mid, (mid[0] + 0.35 * r * math.cos(b), mid[1] + 0.35 * r * math.sin(b))]))
    f.torso.append(Shape(geom.join(*arms), None, "#FFFFFF", 0.035, opacity=0.9))
    sparkles(f, [(-0.55, 0.45, 0.08, 0), (0.25, 0.45, 0.05, 20), (-0.6, -0.2, 0.05, 10)])
    return finish(f)


def lion():
    """A lionfish: striped red and cream, a mane of spiny fins around the head and back."""
    f = Fish("lion")
    c = palette("#F26A3A", "#B8321C", "#3E1008", fin="#FFE6D0", fin_dark="#E0522E", tail="#FFE2CC",
                tail_dark="#D9502C", belly="#FFEBDD")
    body = [(-0.84, 0.24), (-0.42, 0.52), (0.15, 0.62), (0.62, 0.52), (0.96, 0.2), (1.0, -0.1), (0.76, -0.42),
            (0.15, -0.56), (-0.42, -0.46), (-0.84, -0.2), (-0.92, 0.02)]
    standard(f, body, c, eye=(0.6, 0.18, 0.18), iris="#3A2A6A",
             belly=lambda x: -0.3, tail=("round", 0.62, 0.54), pect=(0.75, 0.6, 34.0), pect_back=(0.7, 0.5, 68.0))
    out = c["outline"]
    # the mane: long spines, each with a red and cream banded membrane, fanning over the back
    spines = Group()
    membrane = []
    for i, (x, ang, ln) in enumerate(((-0.55, 150, 0.62), (-0.35, 138, 0.78), (-0.12, 126, 0.9), (0.1, 112, 0.92),
                                      (0.3, 100, 0.8), (0.48, 88, 0.6))):
        base = top_at(f._poly, x, 0.05)
        a = math.radians(ang)
        tip = (base[0] + ln * math.cos(a), base[1] + ln * math.sin(a))
        membrane.append((base, tip))
    mem = []
    for (b0, t0), (b1, t1) in zip(membrane, membrane[1:]):
        mem.append(polygon([b0, geom.lerp2(b0, t0, 0.72), geom.lerp2(b1, t1, 0.72), b1]))
    f.behind.append(Shape(geom.join(*mem), alpha("#FFD0B8", 0.9), alpha(out, 0.6), 0.03))
    for b, t in membrane:
        sp, _ = parts.tube([b, geom.lerp2(b, t, 0.5), t], 0.07, 0.015)
        spines.append(Shape(sp, "#FFF4EA", out, 0.03))
        # red bands along the spine
        bands = []
        for k in (0.2, 0.45, 0.7):
            p = geom.lerp2(b, t, k)
            bands.append(circle(p[0], p[1], 0.032 * (1 - k * 0.5)))
        spines.append(Shape(geom.join(*bands), "#D83A22"))
    f.behind.extend(spines)
    # the body's stripes
    for x, w in ((0.36, 0.09), (0.12, 0.08), (-0.12, 0.08), (-0.36, 0.07), (-0.58, 0.06)):
        e0, e1 = bow(x, w, 0.06, lean=0.12)
        stripe(f, e0, e1, "#FFF0E2")
    # a striped big pectoral fan: rays over the fin
    def fan(length, width, droop, light, dark, n):
        g = Group()
        shape = parts.leaf(length, width, droop, tip=0.0, bulge=0.9)
        g.append(Shape(shape, Linear((0, 0), dark, geom.Affine.trs(rotate=droop).apply((-length, 0)), light), out, 0.045))
        lines = []
        for i in range(n):
            t = (i + 0.5) / n - 0.5
            end = geom.Affine.trs(rotate=droop).apply((-0.95 * length, t * width * 0.9))
            lines.append(curve([(0.0, 0.0), geom.lerp2((0, 0), end, 0.5), end]))
        g.append(Shape(parts.inside_lines(geom.join(*lines), shape), None, "#C23A1E", 0.035))
        return g
    f.fin_front = fan(0.72, 0.62, 36.0, "#FFE9DA", "#F08A60", 6)
    f.fin_back = fan(0.66, 0.5, 70.0, "#F2CDB8", "#D0603E", 5)
    return finish(f)


def manta():
    """A manta ray seen from above: flat, wide wings, horn-like head fins, a whip tail."""
    f = Fish("manta")
    c = palette("#5A7CC8", "#253872", "#0B1230", fin="#5A78BE", fin_dark="#22305C", tail="#3A4E86",
                tail_dark="#1C2A52", belly="#F4F7FF")
    wings = [(0.72, 0.2), (0.42, 0.44), (0.08, 0.8), (-0.16, 1.06, "c"), (-0.3, 0.72), (-0.62, 0.24), (-0.72, 0.0),
             (-0.62, -0.24), (-0.3, -0.72), (-0.16, -1.06, "c"), (0.08, -0.8), (0.42, -0.44), (0.72, -0.2), (0.8, 0.0)]
    standard(f, wings, c, eye=(0.5, 0.19, 0.12), hip=(-0.6, 0.0), fin=(-0.42, -0.12), blade=(0.86, 0.0),
             tail=("fan", 0.1, 0.1), tail_rays=0, belly=False, shade=False, crown_x=0.3, shoulder_x=0.1,
             mouth=[(0.74, -0.08), (0.8, -0.12), (0.84, -0.06)], blush=False, pect=(0.3, 0.22, 20.0),
             pect_back=(0.3, 0.22, -20.0))
    out = c["outline"]
    # white shoulder patches
    for sgn in (1, -1):
        patch = smooth([(0.3, 0.18 * sgn), (0.12, 0.5 * sgn), (-0.08, 0.76 * sgn), (0.02, 0.46 * sgn), (0.1, 0.22 * sgn)])
        f.torso.append(Shape(patch, "#DCE6FA", opacity=0.85))
    # the spine ridge down the middle
    f.torso.append(Shape(smooth([(0.55, 0.08), (0.0, 0.1), (-0.6, 0.03), (-0.6, -0.03), (0.0, -0.1), (0.55, -0.08)]),
                         "#2A3C70", opacity=0.6))
    # horn-like head fins
    for sgn in (1, -1):
        horn = smooth([(0.66, 0.24 * sgn), (0.92, 0.3 * sgn), (1.02, 0.2 * sgn, "c"), (0.88, 0.14 * sgn), (0.7, 0.1 * sgn)])
        f.front.append(Shape(horn, vgrad(0.3 * sgn, "#4E66A8", 0.1 * sgn, "#2A3C70"), out, 0.045))
    # the second eye, on the other side of the head
    f.face.extend(parts.eye(0.5, -0.19, 0.12, "#2E3F74", darken(out, 0.1), "happy"))

    # whip tail
    f.tail = Group()
    tp, _ = parts.tube([(0.12, 0.0), (-0.4, 0.04), (-0.85, -0.06), (-1.2, 0.04)], 0.14, 0.02)
    f.tail.append(Shape(tp, Linear((0, 0), "#1C2A52", (-1.2, 0), "#50669E"), out, 0.045))
    # small pelvic flaps as fins
    f.fin_front = Group([Shape(parts.leaf(0.3, 0.2, 150.0), vgrad(0.1, "#4A62A2", -0.2, "#22305C"), out, 0.045)])
    f.fin_back = Group([Shape(parts.leaf(0.3, 0.2, -150.0), vgrad(0.2, "#22305C", -0.1, "#4A62A2"), out, 0.045)])
    f.anchors["fin"] = (-0.55, 0.0)
    f.head_cut = None  # the whole ray is its own portrait
    return finish(f)


def tuna():
    """Chunky and fast: a dark blue back, silver sides, yellow finlets and stripe."""
    f = Fish("tuna")
    c = palette("#2A4C8E", "#C6D4E4", "#0E1A36", fin="#FFD33A", fin_dark="#E0A012", tail="#35589A",
                tail_dark="#1A3266", belly="#F2F7FC")
    body = [(-0.86, 0.2), (-0.42, 0.56), (0.2, 0.7), (0.7, 0.52), (1.0, 0.2), (1.06, -0.06), (0.86, -0.36),
            (0.3, -0.6), (-0.36, -0.5), (-0.86, -0.18), (-0.96, 0.01)]
    c["dorsal_tip"], c["dorsal_root"] = "#3A60A8", "#1E3870"
    standard(f, body, c, eye=(0.66, 0.14, 0.17), iris="#1E2A5A", hip=(-0.8, 0.0),
             dorsal=[(-0.1, 0.6), (0.0, 0.95, "c"), (0.3, 0.62)],
             anal=[(-0.3, -0.45), (-0.52, -0.85, "c"), (-0.1, -0.55)],
             belly=lambda x: -0.2 + 0.04 * x, tail=("crescent", 0.7, 0.72), tail_r0=0.1, pect=(0.5, 0.22, 18.0),
             blade=(1.0, -0.2))
    c["fin"] = "#FFD33A"
    out = c["outline"]
    # the second dorsal and anal fins in yellow, and the finlets
    f.behind.append(Shape(smooth([(-0.42, 0.48), (-0.5, 0.84, "c"), (-0.24, 0.55)]), vgrad(0.84, "#FFE26A", 0.5, "#E8A818"), out, 0.05))
    finlets = []
    for x in (-0.58, -0.68, -0.78):
        t = top_at(f._poly, x, 0.02)
        finlets.append(polygon([(t[0] + 0.05, t[1] - 0.02), (t[0] - 0.07, t[1] + 0.12), (t[0] - 0.04, t[1] - 0.02)]))
        b = bottom_at(f._poly, x, 0.02)
        finlets.append(polygon([(b[0] + 0.05, b[1] + 0.02), (b[0] - 0.07, b[1] - 0.12), (b[0] - 0.04, b[1] + 0.02)]))
    f.behind.append(Shape(geom.join(*finlets), "#FFD33A", out, 0.035))
    # the dark blue back over the silver
    back = parts.region_above(f._poly, lambda x: 0.12 + 0.1 * math.sin(x * 2.2) - 0.05 * x)
    f.torso.append(Shape(polygon(geom.simplify(back)), vgrad(0.7, "#3A64B0", 0.1, "#1E3A78")))
    # a yellow stripe along the side
    st = geom.clip_all(f._poly, geom.above(lambda x: 0.06 + 0.08 * math.sin(x * 2.2) - 0.05 * x),
                       geom.below(lambda x: 0.12 + 0.1 * math.sin(x * 2.2) - 0.05 * x),
                       geom.left_of(lambda y: 0.48))
    f.torso.append(Shape(polygon(geom.simplify(st)), "#FFD33A", opacity=0.85))
    gills(f, 0.44, -0.02, 0.5)
    return finish(f)


def angler():
    """An anglerfish: round and deep blue, glowing spots, a big toothy grin, a lure."""
    f = Fish("angler")
    c = palette("#5D6CC4", "#262C6E", "#0C0E2E", fin="#6E7CD0", fin_dark="#2E3580", tail="#6E7CD0",
                tail_dark="#262C6E", belly="#8A96E0")
    body = [(-0.8, 0.24), (-0.45, 0.6), (0.1, 0.74), (0.62, 0.6), (0.95, 0.3), (1.06, -0.05), (0.96, -0.4),
            (0.6, -0.62), (0.0, -0.66), (-0.45, -0.5), (-0.8, -0.22), (-0.88, 0.01)]
    standard(f, body, c, eye=(0.5, 0.3, 0.17), iris="#2A9A8A", tail=("round", 0.55, 0.5),
             dorsal=[(-0.55, 0.42), (-0.5, 0.78, "c"), (-0.25, 0.62)],
             anal=[(-0.5, -0.36), (-0.5, -0.72, "c"), (-0.25, -0.55)],
             belly=lambda x: -0.34, blade=(1.02, -0.16), mouth=False, blush=False, crown_x=0.2)
    out = c["outline"]
    mouth_with_teeth(f, [(0.44, -0.12), (0.76, -0.06), (1.04, -0.04)], [(0.44, -0.12), (0.72, -0.4), (1.0, -0.36)],
                     5, 5, 0.075, inside="#1A0A24")
    # glowing spots
    glow = [(-0.3, 0.4, 0.05), (-0.05, 0.5, 0.04), (-0.5, 0.1, 0.045), (-0.2, 0.12, 0.035), (0.15, 0.55, 0.035)]
    f.torso.append(Shape(geom.join(*[circle(x, y, r * 2.2) for x, y, r in glow]), alpha("#7FF5E8", 0.25)))
    spots(f, glow, "#9CFFF2")
    # the lure: a stalk arching forward from the forehead, a glowing bulb
    stalk = curve([(0.3, 0.68), (0.5, 1.1), (0.95, 1.16), (1.18, 0.86)])
    f.front.append(Shape(stalk, None, out, 0.075))
    f.front.append(Shape(stalk, None, "#6E7CD0", 0.035))
    f.front.append(Shape(circle(1.18, 0.78, 0.24), Radial((1.18, 0.78), 0.24, alpha("#FFF7A0", 0.8), alpha("#FFE060", 0.0))))
    f.front.append(Shape(circle(1.18, 0.78, 0.1), Radial((1.15, 0.81), 0.11, "#FFFFF0", "#FFD23A"), "#6A4A0A", 0.035))
    f.anchors["crown"] = (0.12, 0.72)
    f.head_keeps_front = True
    return finish(f)


def shark():
    """A shark: grey and sleek, a white belly, a tall dorsal, gills, a toothy grin."""
    f = Fish("shark")
    c = palette("#9AAEC0", "#5A6E82", "#16212E", fin="#93A7BA", fin_dark="#4E6175", tail="#93A7BA",
                tail_dark="#4A5C70", belly="#F6F9FC")
    body = [(-0.95, 0.14), (-0.5, 0.4), (0.1, 0.52), (0.62, 0.44), (0.98, 0.24), (1.14, 0.04), (1.02, -0.12),
            (0.55, -0.32), (-0.2, -0.38), (-0.75, -0.22), (-1.0, -0.02)]
    c["dorsal_tip"], c["dorsal_root"] = "#A6B8CA", "#5A6E82"
    standard(f, body, c, eye=(0.72, 0.16, 0.14), iris="#1E2A40", hip=(-0.85, 0.0), fin=(0.2, -0.24),
             dorsal=[(-0.38, 0.44), (-0.2, 0.82), (-0.08, 1.0, "c"), (0.05, 0.7), (0.24, 0.46)],
             anal=[(-0.55, -0.22), (-0.62, -0.48, "c"), (-0.4, -0.3)],
             belly=lambda x: -0.08 - 0.08 * x if x > 0 else -0.08 + 0.04 * x, tail=("shark", 0.7, 0.62), tail_r0=0.1,
             pect=(0.62, 0.24, 38.0), blade=(1.04, -0.14), mouth=False, shoulder_x=0.3)
    gills(f, 0.46, 0.0, 0.3, 3, 0.075, width=0.03)
    mouth_with_teeth(f, [(0.7, -0.1), (0.88, -0.12), (1.04, -0.07)], [(0.7, -0.1), (0.86, -0.2), (1.02, -0.12)],
                     5, 0, 0.045, inside="#6A2A34")
    return finish(f)


def betta():
    """A betta: royal blue to violet, with huge flowing magenta fins."""
    f = Fish("betta")
    c = palette("#6A6CFF", "#7A2AD0", "#1E0C4A", fin="#FF5AA8", fin_dark="#9A2AD8", tail="#FF6EB4",
                tail_dark="#8A2ADA", belly="#E6E0FF")
    body = [(-0.72, 0.2), (-0.32, 0.42), (0.2, 0.5), (0.65, 0.4), (0.92, 0.15), (0.96, -0.08), (0.7, -0.32),
            (0.2, -0.45), (-0.32, -0.38), (-0.72, -0.18), (-0.8, 0.0)]
    c["dorsal_tip"], c["dorsal_root"] = "#FF6EB4", "#7A2AD0"
    standard(f, body, c, eye=(0.6, 0.1, 0.17), iris="#2A1A6A", hip=(-0.62, 0.0),
             dorsal=[(-0.55, 0.3), (-0.2, 0.44), (-0.35, 0.82), (-0.75, 1.0), (-1.15, 0.86), (-1.0, 0.6), (-0.82, 0.3)],
             anal=[(0.2, -0.4), (-0.1, -0.9), (-0.55, -1.1), (-1.05, -0.92), (-0.95, -0.6), (-0.7, -0.3)],
             belly=False, tail=("veil", 1.02, 0.9), tail_r0=0.14, tail_rays=7, tail_droop=6.0,
             pect=(0.52, 0.26, 36.0), crown_x=0.45)
    out = c["outline"]
    # rays on the flowing dorsal and anal fins
    rays = []
    for base, tip in (((-0.5, 0.4), (-0.75, 0.92)), ((-0.62, 0.34), (-1.0, 0.82)), ((-0.7, 0.3), (-1.05, 0.66)),
                      ((0.05, -0.42), (-0.3, -0.96)), ((-0.2, -0.4), (-0.62, -1.02)), ((-0.45, -0.36), (-0.92, -0.86))):
        rays.append(curve([base, geom.lerp2(base, tip, 0.5), tip]))
    f.behind.append(Shape(geom.join(*rays), None, alpha("#FFD0EA", 0.7), 0.03))
    # scale sheen
    arcs = parts.arcs_in(f._poly, 4, -0.7, 0.3, 0.17, 0.085, lambda j: 0.28 - 0.17 * j)
    f.torso.append(Shape(arcs, None, "#A8B4FF", 0.022, opacity=0.6))
    return finish(f)


# ---------------------------------------------------------------- bosses

def kraken():
    """The kraken: a dark purple mantle with ridges, glowing slit eyes, six heavy tentacles."""
    f = Fish("kraken", boss=True)
    c = palette("#7A3AA8", "#2E0E48", "#0E0318", fin="#8A4AB8", fin_dark="#3A1258", tail="#9050C0",
                tail_dark="#3A1258", belly="#B98AD8")
    mantle = [(0.95, -0.05), (0.82, 0.4), (0.45, 0.72), (-0.05, 0.85), (-0.55, 0.72), (-0.9, 0.4), (-1.0, 0.0),
              (-0.82, -0.32), (-0.35, -0.5), (0.25, -0.55), (0.72, -0.4)]
    standard(f, mantle, c, eye=(0.5, 0.1, 0.17), mood="fierce", lid="#4A1A6E", iris="#FFD23A", pupil="slit",
             eye_glow="#FFB020", hip=(-0.5, -0.25), fin=(0.2, -0.42), blade=(0.92, -0.18),
             tail=("fan", 0.1, 0.1), tail_rays=0, belly=False, crown_x=0.05, shoulder_x=0.2, blush=False,
             mouth=[(0.66, -0.26), (0.76, -0.2), (0.88, -0.28)], ow=0.065)
    out = c["outline"]
    # ridge spikes along the mantle
    spike_row(f, points_on_top(f, [-0.7, -0.4, -0.1, 0.2]), [0.2, 0.26, 0.24, 0.16], 0.18, "#5A2A80", tilt=0.5)
    # spots and a scar
    spots(f, [(-0.5, 0.45, 0.07), (-0.2, 0.55, 0.05), (-0.7, 0.1, 0.06), (0.1, 0.5, 0.04), (-0.35, 0.2, 0.04)],
          "#2A0A40", 0.7)
    f.torso.append(Shape(geom.join(polyline([(-0.1, 0.3), (0.2, 0.05)]), polyline([(-0.02, 0.28), (0.0, 0.22)]),
                                   polyline([(0.1, 0.18), (0.12, 0.12)])), None, "#C9A0E8", 0.03, opacity=0.7))
    brows(f, 0.32, 0.36, 0.7, 0.2, 0.07, "#0E0318")
    # six tentacles, curling
    f.tail = Group()
    arms = [
        ([(0.2, 0.3), (-0.35, 0.6), (-0.9, 0.5), (-1.2, 0.75), (-1.05, 0.95)], 0.3),
        ([(0.2, 0.15), (-0.4, 0.28), (-1.0, 0.15), (-1.35, 0.35), (-1.3, 0.55)], 0.32),
        ([(0.2, 0.0), (-0.45, -0.02), (-1.05, -0.12), (-1.45, -0.02), (-1.5, 0.16)], 0.32),
        ([(0.2, -0.12), (-0.4, -0.3), (-0.95, -0.38), (-1.3, -0.6), (-1.15, -0.78)], 0.32),
        ([(0.2, -0.22), (-0.25, -0.55), (-0.65, -0.72), (-0.8, -0.98), (-0.6, -1.06)], 0.28),
        ([(0.2, -0.3), (-0.05, -0.66), (-0.25, -0.92), (-0.15, -1.15), (0.05, -1.1)], 0.24),
    ]
    for i, (pts, w) in enumerate(arms):
        f.tail.extend(tentacle(pts, w, c["tail"] if i % 2 else lighten(c["tail"], 0.08), c["tail_dark"], out, 0.055,
                               sucker_color="#E0B8F5"))
    f.fin_front = tentacle([(0.04, 0.0), (-0.25, -0.3), (-0.32, -0.62), (-0.12, -0.72)], 0.24, c["fin"],
                           c["fin_dark"], out, 0.055, sucker_color="#E0B8F5")
    f.fin_back = tentacle([(0.04, 0.0), (0.1, -0.4), (0.3, -0.66), (0.5, -0.6)], 0.22, darken(c["fin"], 0.15),
                          darken(c["fin_dark"], 0.2), out, 0.055, sucker_color="#C9A0E0")
    f.head_cut = None  # the mantle is the head
    return finish(f)


def megalodon():
    """Megalodon: a huge dark shark, scarred, jaws open on rows of teeth, a red eye."""
    f = Fish("megalodon", boss=True)
    c = palette("#56687E", "#222C3A", "#080C14", fin="#4E6076", fin_dark="#1E2834", tail="#4E6076",
                tail_dark="#1A222E", belly="#B4C0CC")
    body = [(-1.0, 0.16), (-0.5, 0.5), (0.15, 0.66), (0.7, 0.56), (1.05, 0.32), (1.22, 0.1), (1.1, -0.16),
            (0.6, -0.46), (-0.2, -0.5), (-0.8, -0.28), (-1.05, -0.02)]
    c["dorsal_tip"], c["dorsal_root"] = "#5E7088", "#222C3A"
    standard(f, body, c, eye=(0.78, 0.24, 0.12), mood="fierce", lid="#3A4656", iris="#FF3A2A", pupil="dot",
             eye_glow="#FF2A1A", hip=(-0.9, 0.0), fin=(0.25, -0.3),
             dorsal=[(-0.42, 0.56), (-0.22, 1.0), (-0.1, 1.26, "c"), (0.1, 0.86), (0.34, 0.6)],
             anal=[(-0.6, -0.3), (-0.72, -0.62, "c"), (-0.42, -0.4)],
             belly=lambda x: -0.12 - 0.06 * x if x > 0 else -0.12 + 0.04 * x, tail=("shark", 0.85, 0.8), tail_r0=0.12,
             pect=(0.8, 0.3, 40.0), pect_back=(0.7, 0.28, 62.0), blade=(1.14, -0.12), mouth=False, blush=False,
             shoulder_x=0.3, ow=0.065)
    out = c["outline"]
    gills(f, 0.42, 0.02, 0.42, 4, 0.08, width=0.035)
    # scars
    f.torso.append(Shape(geom.join(polyline([(-0.5, 0.4), (-0.2, 0.12)]), polyline([(-0.42, 0.3), (-0.34, 0.34)]),
                                   polyline([(-0.32, 0.2), (-0.24, 0.25)]), polyline([(0.05, 0.45), (0.2, 0.3)])),
                         None, "#9AA8B8", 0.03, opacity=0.7))
    mouth_with_teeth(f, [(0.6, -0.08), (0.9, -0.06), (1.16, 0.02)], [(0.6, -0.08), (0.86, -0.42), (1.1, -0.3)],
                     7, 6, 0.09, inside="#3A0A10")
    brows(f, 0.62, 0.42, 0.94, 0.3, 0.07, "#05080C")
    return finish(f)


def leviathan():
    """The leviathan: a dark teal sea serpent, bone spikes down its back, horns, a long tail."""
    f = Fish("leviathan", boss=True)
    c = palette("#2A8A94", "#0C3A46", "#03161C", fin="#38A8A8", fin_dark="#0E4A52", tail="#2A8A94",
                tail_dark="#0C3A46", belly="#D8E8A8")
    body = [(-1.0, 0.22), (-0.55, 0.42), (0.0, 0.48), (0.5, 0.48), (0.9, 0.42), (1.2, 0.22), (1.28, -0.02),
            (1.1, -0.22), (0.6, -0.3), (0.0, -0.36), (-0.55, -0.32), (-1.0, -0.2), (-1.08, 0.01)]
    standard(f, body, c, eye=(0.86, 0.18, 0.12), mood="fierce", lid="#12505A", iris="#6AFFF0", pupil="slit",
             eye_glow="#30FFE0", hip=(-0.95, 0.0), fin=(0.3, -0.2),
             belly=lambda x: -0.16 + 0.02 * x, tail=("fan", 0.1, 0.1), tail_rays=0, blade=(1.22, -0.12),
             mouth=False, blush=False, crown_x=0.76, shoulder_x=0.5, pect=(0.5, 0.32, 40.0), pect_back=(0.5, 0.3, 70.0),
             ow=0.065)
    out = c["outline"]
    # belly plates
    lines = parts.clip_lines_inside([[(x, -0.1), (x - 0.04, -0.45)] for x in [-0.8 + 0.16 * k for k in range(12)]],
                                    parts.region_below(f._poly, lambda x: -0.16 + 0.02 * x))
    f.torso.append(Shape(lines, None, "#8AA070", 0.03))
    # bone spikes all down the back
    xs = [-0.9 + 0.17 * k for k in range(11)]
    spike_row(f, points_on_top(f, xs), [0.18 + 0.1 * math.sin(k * 0.5) for k in range(11)], 0.14, "#D8E0C0", tilt=0.6)
    # horns swept back from the head
    for pts, w in (([(0.9, 0.36), (0.7, 0.66), (0.42, 0.82)], 0.12), ([(1.02, 0.34), (0.92, 0.6), (0.74, 0.76)], 0.09)):
        hp, _ = parts.tube(pts, w, 0.0)
        f.behind.append(Shape(hp, vgrad(0.8, "#F0F0D8", 0.36, "#A8B090"), out, 0.045))
    mouth_with_teeth(f, [(0.84, -0.08), (1.06, -0.06), (1.26, -0.02)], [(0.84, -0.08), (1.04, -0.22), (1.22, -0.14)],
                     4, 3, 0.06, inside="#1A0A10")
    brows(f, 0.72, 0.34, 1.0, 0.24, 0.06, "#021014")
    spots(f, [(-0.6, 0.2, 0.04), (-0.3, 0.26, 0.05), (0.0, 0.2, 0.04), (0.3, 0.26, 0.045), (-0.8, 0.05, 0.03)],
          "#5AD8D0", 0.6)
    # the serpent's tail: a long tapering coil with a spiked fin at the end
    f.tail = Group()
    tp, line = parts.tube([(0.15, 0.0), (-0.4, 0.18), (-0.95, -0.1), (-1.4, 0.1)], 0.5, 0.14)
    f.tail.append(Shape(tp, Linear((0.0, 0.3), "#2A8A94", (0.0, -0.3), "#0C3A46"), out, 0.06))
    fin_pts = [(-1.3, 0.12), (-1.55, 0.5, "c"), (-1.62, 0.22), (-1.85, 0.16, "c"), (-1.62, 0.02), (-1.6, -0.26, "c"),
               (-1.36, 0.02)]
    f.tail.insert(0, Shape(smooth(fin_pts), vgrad(0.5, "#6AE0D8", -0.26, "#0E4A52"), out, 0.05))
    tail_spikes = []
    for k in range(2, len(line) - 2, 3):
        p = line[k]
        tail_spikes.append(polygon([(p[0] + 0.06, p[1] + 0.1), (p[0] - 0.06, p[1] + 0.3 - 0.01 * k), (p[0] - 0.08, p[1] + 0.08)]))
    f.tail.insert(0, Shape(geom.join(*tail_spikes), "#D8E0C0", out, 0.04))
    return finish(f)


def hydra():
    """The hydra: dark green, three heads on three necks, each with a spiked crest."""
    f = Fish("hydra", boss=True)
    c = palette("#4E9A44", "#1A4A1E", "#06160A", fin="#5EAA4E", fin_dark="#1E5222", tail="#4E9A44",
                tail_dark="#1A4A1E", belly="#D8E070")
    body = [(-0.95, 0.24), (-0.5, 0.56), (0.1, 0.66), (0.6, 0.52), (0.98, 0.26), (1.08, -0.04), (0.88, -0.36),
            (0.2, -0.55), (-0.5, -0.46), (-0.92, -0.2), (-1.02, 0.02)]
    standard(f, body, c, eye=(0.66, 0.18, 0.14), mood="fierce", lid="#2A6A2A", iris="#FF8A1A", pupil="slit",
             eye_glow="#FF7A10", hip=(-0.85, 0.0), fin=(0.1, -0.24),
             belly=lambda x: -0.2 + 0.06 * x, tail=("spade", 0.8, 0.55), tail_r0=0.14, blade=(1.04, -0.18),
             mouth=False, blush=False, crown_x=0.55, pect=(0.5, 0.32, 32.0), ow=0.065)
    out = c["outline"]
    mouth_with_teeth(f, [(0.72, -0.12), (0.9, -0.1), (1.06, -0.06)], [(0.72, -0.12), (0.88, -0.28), (1.04, -0.2)],
                     4, 3, 0.06, inside="#2A0A0A")
    brows(f, 0.52, 0.34, 0.82, 0.24, 0.06, "#041008")
    # belly plates
    plates = parts.clip_lines_inside([[(x, -0.15), (x - 0.05, -0.6)] for x in [-0.8 + 0.18 * k for k in range(10)]],
                                     parts.region_below(f._poly, lambda x: -0.2 + 0.06 * x))
    f.torso.append(Shape(plates, None, "#8A9A3A", 0.03))
    # the crest on the main head and scales
    spike_row(f, points_on_top(f, [0.2, 0.4, 0.6, 0.78]), [0.16, 0.24, 0.22, 0.14], 0.14, "#C8D050", tilt=0.5)
    spike_row(f, points_on_top(f, [-0.8, -0.55, -0.3, -0.05]), [0.14, 0.18, 0.18, 0.14], 0.14, "#2E6A2A", tilt=0.4)
    arcs = parts.arcs_in(f._poly, 3, -0.85, 0.3, 0.2, 0.09, lambda j: 0.38 - 0.18 * j)
    f.torso.append(Shape(arcs, None, "#2A6A2A", 0.025, opacity=0.7))
    # two more heads on necks rising from the back
    for base, head, s in (((-0.1, 0.5), (0.3, 1.24), 1.0), ((-0.52, 0.45), (-0.42, 1.1), 0.85)):
        neck, _ = parts.tube([base, (base[0] + 0.05, (base[1] + head[1]) / 2), (head[0] - 0.1, head[1] - 0.05)], 0.3 * s,
                             0.22 * s, tip_round=False)
        nb = neck.bounds()
        f.behind.append(Shape(neck, vgrad(nb[3], "#4E9A44", nb[1], "#24602A"), out, 0.055))
        hx, hy = head
        skull = smooth([(hx - 0.2 * s, hy + 0.08 * s), (hx + 0.05 * s, hy + 0.2 * s), (hx + 0.32 * s, hy + 0.1 * s),
                        (hx + 0.4 * s, hy - 0.04 * s), (hx + 0.2 * s, hy - 0.16 * s), (hx - 0.16 * s, hy - 0.16 * s)])
        crest = parts.spikes(geom.outline_of(skull), [(hx - 0.12 * s, hy + 0.14 * s), (hx + 0.04 * s, hy + 0.2 * s),
                                                      (hx + 0.2 * s, hy + 0.16 * s)], 0.2 * s, 0.12 * s, 0.5)
        f.behind.append(Shape(crest, "#C8D050", out, 0.04))
        sb = skull.bounds()
        f.behind.append(Shape(skull, vgrad(sb[3], "#5EAA4E", sb[1], "#24602A"), out, 0.055))
        f.behind.extend(parts.eye(hx + 0.12 * s, hy + 0.04 * s, 0.08 * s, "#FF8A1A", "#06160A", "fierce", "#2A6A2A",
                                  0.25, "slit", "#FF7A10", 0.025))
        f.behind.append(Shape(curve([(hx + 0.12 * s, hy - 0.1 * s), (hx + 0.26 * s, hy - 0.06 * s), (hx + 0.38 * s, hy - 0.06 * s)]),
                              None, out, 0.03))
    f.anchors["crown"] = (0.55, 0.62)
    f.head_cut = lambda y: (0.1 + 0.4 * (y / 0.66) ** 2) if y < 0.6 else -0.8
    return finish(f)


def minion():
    """The bosses' small clone: a little maroon imp of a fish with horns and fangs."""
    f = Fish("minion", boss=True)
    c = palette("#C8425A", "#5E1028", "#1A0410", fin="#D8566E", fin_dark="#6E1430", tail="#D8566E",
                tail_dark="#5E1028", belly="#F0A0B0")
    body = [(-0.78, 0.22), (-0.4, 0.56), (0.12, 0.66), (0.6, 0.52), (0.92, 0.2), (0.96, -0.12), (0.7, -0.46),
            (0.12, -0.6), (-0.4, -0.48), (-0.78, -0.2), (-0.86, 0.01)]
    standard(f, body, c, eye=(0.56, 0.2, 0.18), mood="fierce", lid="#8A1E38", iris="#FFE03A", pupil="slit",
             hip=(-0.66, 0.0), belly=lambda x: -0.26 + 0.06 * x, tail=("fan", 0.6, 0.56), mouth=False, blush=False,
             dorsal=[(-0.45, 0.5), (-0.3, 0.92, "c"), (-0.12, 0.62), (0.0, 0.86, "c"), (0.16, 0.62)],
             blade=(0.9, -0.2))
    out = c["outline"]
    mouth_with_teeth(f, [(0.62, -0.16), (0.78, -0.12), (0.94, -0.1)], [(0.62, -0.16), (0.78, -0.3), (0.92, -0.24)],
                     3, 2, 0.06, inside="#2A0410")
    for base, tip in (((0.36, 0.58), (0.22, 0.92)), ((0.58, 0.5), (0.6, 0.86))):
        hp, _ = parts.tube([base, geom.lerp2(base, tip, 0.5), tip], 0.12, 0.0)
        f.behind.append(Shape(hp, vgrad(0.9, "#FFF0D0", 0.5, "#B8A070"), out, 0.04))
    brows(f, 0.4, 0.42, 0.72, 0.32, 0.06, "#12020A")
    return finish(f)


ROSTER = [ryu, iron, sanata, wobbo, nemo, piranha, gold, puffer, swordy, octo, frosty, lion, manta, tuna, angler, shark,
          betta, kraken, megalodon, leviathan, hydra, minion]
