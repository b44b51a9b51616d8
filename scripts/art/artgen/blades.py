"""The blades: 26 designs (content/configs/fishassetsconfig.json, BladeAssets) at three
levels each, and the shop picture. A blade lies along +x with its grip at the origin;
level 1 is simple and about 1.2 units long, level 2 about 1.5 with a guard and a gem,
level 3 about 1.8, ornate, with a glowing edge."""

import math

from . import geom, parts
from .art import Entry, Group, Linear, Radial, Shape, alpha, darken, lighten, vgrad
from .geom import circle, curve, ellipse, polygon, polyline, rounded_rect, smooth

LENGTH = {1: 1.2, 2: 1.5, 3: 1.8}
THICK = {1: 1.0, 2: 1.15, 3: 1.3}
GUARD_X = 0.27
BAKE = 128


class Look:
    """A blade's level: its length, thickness scale and what it gets."""

    def __init__(self, level):
        self.level = level
        self.L = LENGTH[level]
        self.k = THICK[level]
        self.guard = level >= 2
        self.gem = level >= 2
        self.ornate = level >= 3
        self.glow = level >= 3


# ---------------------------------------------------------------- shared pieces

def grip(lk, wrap="#7A4424", wrap_dark="#4A2412", metal="#F2C14A", metal_dark="#B07A12", out="#2A160C",
         pommel_gem=None, style="wrap", x1=0.26):
    """The handle from the pommel to x1: a wrapped grip, bands, a pommel."""
    h = 0.13 * lk.k
    x0 = -0.13
    g = Group()
    g.append(Shape(rounded_rect(x0, -h / 2, x1 - x0, h, h * 0.4), vgrad(h / 2, wrap, -h / 2, wrap_dark), out, 0.035))
    if style == "wrap":
        lines = []
        n = 4 + lk.level
        for i in range(n):
            xa = x0 + 0.03 + (x1 - x0 - 0.06) * i / n
            xb = xa + (x1 - x0 - 0.06) / n
            lines.append(polyline([(xa, h / 2 - 0.012), (xb, -h / 2 + 0.012)]))
        g.append(Shape(geom.join(*lines), None, alpha(lighten(wrap, 0.35), 0.8), 0.02))
    elif style == "diamond":
        diamonds = []
        n = 3 + lk.level
        step = (x1 - x0 - 0.04) / n
        for i in range(n):
            cx = x0 + 0.02 + step * (i + 0.5)
            diamonds.append(polygon([(cx - step * 0.42, 0), (cx, h * 0.36), (cx + step * 0.42, 0), (cx, -h * 0.36)]))
        g.append(Shape(geom.join(*diamonds), lighten(wrap, 0.55), None))
    elif style == "rings":
        rings = [rounded_rect(x0 + 0.05 + i * 0.09, -h / 2 - 0.005, 0.035, h + 0.01, 0.012) for i in range(4)]
        g.append(Shape(geom.join(*rings), vgrad(h / 2, lighten(metal, 0.2), -h / 2, metal_dark), out, 0.02))
    pr = 0.068 * lk.k
    g.append(Shape(circle(x0 - pr * 0.55, 0, pr), Radial((x0 - pr * 0.8, pr * 0.4), pr * 1.3, lighten(metal, 0.5), metal_dark),
                   out, 0.035))
    if pommel_gem and lk.ornate:
        g.extend(gem(x0 - pr * 0.55, 0, pr * 0.5, pommel_gem, out))
    return g


def gem(x, y, r, color, out="#1A1A2A"):
    g = Group()
    g.append(Shape(circle(x, y, r), Radial((x - r * 0.3, y + r * 0.35), r * 1.4, lighten(color, 0.6), darken(color, 0.35)),
                   out, max(0.015, r * 0.28)))
    g.append(Shape(polygon([(x - r * 0.5, y + r * 0.1), (x - r * 0.1, y + r * 0.55), (x + r * 0.1, y + r * 0.3)]), "#FFFFFF",
                   opacity=0.85))
    return g


def crossguard(lk, color="#F2C14A", dark="#B07A12", out="#2A160C", gem_color="#4FD1F5", half=None, width=0.1,
               x=GUARD_X, style="bar"):
    g = Group()
    if not lk.guard:
        # level 1: just a collar
        h = 0.17 * lk.k
        g.append(Shape(rounded_rect(x - 0.03, -h / 2, 0.07, h, 0.025), vgrad(h / 2, lighten(color, 0.3), -h / 2, dark), out, 0.03))
        return g
    half = half if half is not None else (0.22 if not lk.ornate else 0.3) * lk.k
    w = width * lk.k
    if style == "bar" and not lk.ornate:
        g.append(Shape(rounded_rect(x - w / 2, -half, w, 2 * half, w * 0.45),
                       Linear((x, half), lighten(color, 0.35), (x, -half), dark), out, 0.035))
    elif style == "bar":
        # ornate: arms curving towards the blade, ball finials, a boss in the middle
        arms, balls = [], []
        for sgn in (1, -1):
            pts = [(x - w * 0.1, 0.0), (x - w * 0.25, half * 0.45 * sgn), (x + w * 0.1, half * 0.85 * sgn),
                   (x + w * 0.9, half * sgn)]
            arm, _ = parts.tube(pts, w * 0.95, w * 0.5)
            arms.append(arm)
            balls.append(circle(x + w * 0.95, half * sgn, w * 0.42))
        paint = Linear((x, half), lighten(color, 0.4), (x, -half), dark)
        g.extend(parts.union(arms + balls, paint, out, 0.0175))
        g.append(Shape(polygon([(x - w * 0.75, 0.0), (x, w * 0.9), (x + w * 0.75, 0.0), (x, -w * 0.9)]),
                       Linear((x, w), lighten(color, 0.5), (x, -w), dark), out, 0.03))
    elif style == "disc":
        g.append(Shape(ellipse(x, 0, w * 0.55, half), Linear((x, half), lighten(color, 0.35), (x, -half), dark), out, 0.035))
        if lk.ornate:
            petals = [ellipse(x, half * 0.62 * s, w * 0.28, half * 0.25) for s in (1, -1)]
            g.append(Shape(geom.join(*petals), darken(color, 0.25), out, 0.02))
    if lk.gem:
        g.extend(gem(x, 0.0, (0.05 if not lk.ornate else 0.065) * lk.k, gem_color, out))
    return g


def glow(path, color, widths=(0.16, 0.1, 0.05), alphas=(0.16, 0.24, 0.4)):
    """A soft glow round a shape: strokes getting narrower and stronger (drawn behind it)."""
    return Group([Shape(path, None, alpha(color, a), w) for w, a in zip(widths, alphas)])


def sword_blade(x0, L, w, tip=0.3, taper=0.78):
    """A double-edged straight blade from x0 to the point at L, w wide at the base."""
    return smooth([(x0, w / 2), (L - tip, w / 2 * taper), (L, 0.0, "c"), (L - tip, -w / 2 * taper), (x0, -w / 2)],
                  corners=(0, 4))


def steel(path, top="#F4FBFF", bottom="#8FB3D9"):
    b = path.bounds()
    return vgrad(b[3], top, b[1], bottom)


def fuller(x0, x1, color="#FFFFFF", width=0.022, y=0.0):
    return Shape(polyline([(x0, y), (x1, y)]), None, color, width, opacity=0.85)


def sparkle_at(x, y, r, color="#FFFFFF"):
    return Shape(parts.sparkle(x, y, r), color, opacity=0.95)


def finish(lk, blade_path, glow_color, group_behind, group):
    """Level 3 glows round the blade."""
    if lk.glow:
        group_behind.extend(glow(blade_path, glow_color))
    return Group(list(group_behind) + list(group))


# ---------------------------------------------------------------- designs

def ryu(lk):
    """Ryu Katana: a curved single-edged blade with a wavy temper line, a round tsuba."""
    L, k = lk.L, lk.k
    out = "#1A1016"
    x0 = 0.31
    w = 0.12 * k
    bend = 0.08 * (L / 1.2)
    back = [(x0, w * 0.55)] + [(geom.lerp(x0, L - 0.12, t), w * 0.55 + bend * t * t) for t in (0.35, 0.7, 1.0)]
    tip = (L, bend * 0.86 + 0.02)
    edge = [(geom.lerp(x0, L - 0.12, t), -w * 0.45 + bend * t * t) for t in (1.0, 0.7, 0.35)] + [(x0, -w * 0.45)]
    blade = smooth(back + [(tip[0], tip[1], "c")] + edge, corners=(0, len(back) + len(edge)))
    g = Group()
    g.append(Shape(blade, Linear((0, w), "#FFFFFF", (0, -w), "#9FB4CC"), out, 0.035))
    # the temper line (hamon)
    ham = [(geom.lerp(x0 + 0.02, L - 0.16, t), -w * 0.12 + bend * t * t + 0.018 * math.sin(t * 24)) for t in
           [i / 24 for i in range(25)]]
    g.append(Shape(polyline(ham), None, alpha("#C8D8EA", 0.9), 0.022))
    habaki = rounded_rect(x0 - 0.04, -w * 0.6, 0.06, w * 1.2, 0.015)
    g.append(Shape(habaki, vgrad(w, "#FFE27A", -w, "#C08A1A"), out, 0.025))
    behind = Group()
    g2 = grip(lk, "#1E1A24", "#0E0A12", "#E0A21E", "#8A5A0A", out, "#E0262E", "diamond", x1=0.24)
    behind.extend(g2)
    if lk.guard:
        behind.extend(crossguard(lk, "#E0A21E", "#7A4A0A", out, "#E0262E", half=(0.17 if not lk.ornate else 0.21) * k,
                                 width=0.07, style="disc"))
    else:
        behind.extend(crossguard(lk, "#3A3640", "#1A1620", out))
    if lk.ornate:
        g.append(Shape(parts.sparkle(L - 0.2, bend * 0.8 + 0.1, 0.07), "#FFFFFF"))
    return finish(lk, blade, "#FF4A4A", Group(), behind + g)


def iron(lk):
    """Iron Mace: a steel shaft and a heavy head, flanged and spiked as it levels up."""
    L, k = lk.L, lk.k
    out = "#141A22"
    r = (0.17 if lk.level == 1 else 0.2 if lk.level == 2 else 0.24)
    cx = L - r
    g = Group()
    shaft = rounded_rect(0.2, -0.045 * k, cx - 0.2, 0.09 * k, 0.03)
    g.append(Shape(shaft, vgrad(0.05, "#C9D3DE", -0.05, "#5E6A78"), out, 0.03))
    behind = Group()
    head = circle(cx, 0, r)
    if lk.level >= 2:
        n = 8 if lk.level == 2 else 10
        sp = []
        for i in range(n):
            a = math.radians(360 * i / n + 22.5)
            tip = (cx + (r + 0.12 * k) * math.cos(a), (r + 0.12 * k) * math.sin(a))
            a0, a1 = a - 0.28, a + 0.28
            sp.append(polygon([(cx + r * 0.8 * math.cos(a0), r * 0.8 * math.sin(a0)), tip,
                               (cx + r * 0.8 * math.cos(a1), r * 0.8 * math.sin(a1))]))
        behind.append(Shape(geom.join(*sp), vgrad(r + 0.12, "#E4EAF0", -r - 0.12, "#7A8898"), out, 0.03))
    g.append(Shape(head, Radial((cx - r * 0.35, r * 0.4), r * 1.5, "#F2F6FA", "#5A6676"), out, 0.04))
    # flanges / bands on the head
    band = rounded_rect(cx - r * 0.18, -r * 0.98, r * 0.36, r * 1.96, r * 0.15)
    g.append(Shape(band, vgrad(r, "#A8B4C2", -r, "#4E5A68"), out, 0.025, opacity=0.9))
    if lk.gem:
        g.extend(gem(cx, 0, 0.06 * k, "#3A8AF0" if lk.level == 2 else "#5AD8FF", out))
    if lk.ornate:
        runes = [polyline([(cx - r * 0.65, r * 0.3), (cx - r * 0.45, r * 0.55)]),
                 polyline([(cx - r * 0.65, -r * 0.3), (cx - r * 0.45, -r * 0.55)])]
        g.append(Shape(geom.join(*runes), None, "#8AE8FF", 0.025))
    g0 = Group()
    g0.extend(grip(lk, "#4A5260", "#262C36", "#B8C3CF", "#5E6A78", out, "#5AD8FF", "rings", x1=0.22))
    g0.extend(crossguard(lk, "#B8C3CF", "#4E5A68", out, "#3A8AF0", half=0.15 * k, x=0.22))
    return finish(lk, head, "#5AD8FF", behind if not lk.glow else Group(), g0 + (behind if lk.glow else Group()) + g)


def sanata(lk):
    """Sanata Candy Cane: a red and white striped cane, hooked at its end."""
    L, k = lk.L, lk.k
    out = "#3A0A12"
    w = 0.11 * k
    hook_r = 0.14 * k
    straight_end = L - hook_r
    # the cane: a straight run then a hook curling back over the top
    centre = [(0.26, 0.0), (straight_end * 0.6, 0.0), (straight_end, 0.0)]
    centre += [(straight_end + hook_r * math.sin(math.radians(a)), hook_r - hook_r * math.cos(math.radians(a)))
               for a in (30, 60, 90, 120, 150, 180)]
    cane, line = parts.tube(centre, w, w * 0.98)
    g = Group()
    g.append(Shape(cane, vgrad(w, "#FFFFFF", -w, "#E6E6EE"), out, 0.035))
    # red stripes: slanted bands across the tube, evenly along the centreline
    stripes = []
    lengths = [0.0]
    for i in range(1, len(line)):
        lengths.append(lengths[-1] + geom.dist(line[i - 1], line[i]))
    period, half_len, slant = 0.11 * k, 0.028 * k, 0.05 * k
    sarc = period * 0.7
    while sarc < lengths[-1] - 0.02:
        j = next(i for i in range(1, len(line)) if lengths[i] >= sarc)
        p, q = line[j - 1], line[j]
        dx, dy = q[0] - p[0], q[1] - p[1]
        ln = math.hypot(dx, dy) or 1
        tx, ty, nx, ny = dx / ln, dy / ln, -dy / ln, dx / ln
        c = geom.lerp2(p, q, (sarc - lengths[j - 1]) / (lengths[j] - lengths[j - 1] or 1))
        hw = w * 0.5
        stripes.append(polygon([(c[0] - nx * hw - tx * half_len, c[1] - ny * hw - ty * half_len),
                                (c[0] + nx * hw + tx * (slant - half_len), c[1] + ny * hw + ty * (slant - half_len)),
                                (c[0] + nx * hw + tx * (slant + half_len), c[1] + ny * hw + ty * (slant + half_len)),
                                (c[0] - nx * hw + tx * half_len, c[1] - ny * hw + ty * half_len)]))
        sarc += period
    g.append(Shape(geom.join(*stripes), "#E8203A"))
    g.append(Shape(cane, None, out, 0.035))
    g.append(Shape(polyline([(0.3, w * 0.22), (straight_end, w * 0.22)]), None, "#FFFFFF", 0.02, opacity=0.7))
    behind = Group()
    behind.extend(grip(lk, "#2E9E4A", "#145A26", "#F2C14A", "#B07A12", out, "#E8203A", "wrap", x1=0.26))
    front = Group()
    if lk.guard:
        # a bow of ribbon for a guard, a bauble for a gem
        bow = [smooth([(GUARD_X, 0.0), (GUARD_X - 0.1, 0.2 * k), (GUARD_X + 0.06, 0.24 * k, "c"), (GUARD_X + 0.04, 0.04)]),
               smooth([(GUARD_X, 0.0), (GUARD_X - 0.1, -0.2 * k), (GUARD_X + 0.06, -0.24 * k, "c"), (GUARD_X + 0.04, -0.04)])]
        front.append(Shape(geom.join(*bow), vgrad(0.24, "#FF5A5F", -0.24, "#B81C2E"), out, 0.03))
        front.extend(gem(GUARD_X + 0.02, 0, 0.05 * k, "#3FB65B", out))
    else:
        front.extend(crossguard(lk, "#F2C14A", "#B07A12", out))
    if lk.ornate:
        leaves = [smooth([(straight_end * 0.55, w * 0.4), (straight_end * 0.55 + 0.08, w * 0.4 + 0.1), (straight_end * 0.55 + 0.18, w * 0.4 + 0.08, "c"),
                          (straight_end * 0.55 + 0.08, w * 0.4 + 0.02)]),
                  smooth([(straight_end * 0.55, w * 0.4), (straight_end * 0.55 - 0.04, w * 0.4 + 0.12), (straight_end * 0.55 - 0.01, w * 0.4 + 0.2, "c"),
                          (straight_end * 0.55 + 0.03, w * 0.4 + 0.08)])]
        front.append(Shape(geom.join(*leaves), "#2E9E4A", "#0E3A1A", 0.025))
        front.append(Shape(geom.join(circle(straight_end * 0.55, w * 0.4, 0.04), circle(straight_end * 0.55 + 0.06, w * 0.36, 0.035)),
                           "#E81E36", "#4A0810", 0.02))
        front.append(sparkle_at(L - 0.02, hook_r * 2 + 0.08, 0.08))
    return finish(lk, cane, "#FFE6A0", Group(), behind + g + front)


def wobbo(lk):
    """Wobbo Spoon: a big spoon, jelly-purple grip, a shining bowl."""
    L, k = lk.L, lk.k
    out = "#2A1048"
    bowl_rx = 0.2 * k + 0.03 * lk.level
    bowl_ry = 0.14 * k
    cx = L - bowl_rx
    neck = smooth([(0.24, 0.045 * k), (cx - bowl_rx * 0.9, 0.03 * k), (cx - bowl_rx * 0.7, 0.06 * k),
                   (cx - bowl_rx * 0.7, -0.06 * k), (cx - bowl_rx * 0.9, -0.03 * k), (0.24, -0.045 * k)], corners=(0, 5))
    metal = ("#E8ECF4", "#9098B0") if lk.level < 3 else ("#FFF2A8", "#D08A1A")
    g = Group()
    g.append(Shape(neck, vgrad(0.06, metal[0], -0.06, metal[1]), out, 0.03))
    bowl = ellipse(cx, 0, bowl_rx, bowl_ry)
    g.append(Shape(bowl, Radial((cx - bowl_rx * 0.3, bowl_ry * 0.3), bowl_rx * 1.3, lighten(metal[0], 0.5), metal[1]), out, 0.035))
    g.append(Shape(ellipse(cx + 0.02, -0.01, bowl_rx * 0.72, bowl_ry * 0.66), Radial((cx + 0.05, -0.04), bowl_rx, metal[1], lighten(metal[0], 0.3)),
                   opacity=0.8))
    g.append(Shape(ellipse(cx - bowl_rx * 0.3, bowl_ry * 0.4, bowl_rx * 0.3, bowl_ry * 0.16, -10), "#FFFFFF", opacity=0.8))
    behind = Group()
    behind.extend(grip(lk, "#B98AF0", "#7440D0", "#E0C6FF", "#8A55E0", out, "#FF7AE8", "rings", x1=0.24))
    behind.extend(crossguard(lk, "#D9B8FF", "#7440D0", out, "#FF7AE8", half=0.14 * k, x=0.24, style="disc"))
    if lk.ornate:
        g.append(sparkle_at(cx + bowl_rx * 0.4, bowl_ry * 0.9, 0.07))
        g.extend(gem(cx - bowl_rx * 1.05, 0, 0.045, "#FF7AE8", out))
    return finish(lk, bowl, "#D08AFF", Group(), behind + g)


def stripes_sword(lk):
    """Nemo Stripes: an orange blade with white bands edged in black."""
    L, k = lk.L, lk.k
    out = "#2A140C"
    w = 0.18 * k
    blade = sword_blade(0.3, L, w, tip=0.28 + 0.05 * lk.level)
    g = Group([Shape(blade, vgrad(w / 2, "#FFB45A", -w / 2, "#FF5A1F"), out, 0.04)])
    poly = geom.outline_of(blade)
    n = 2 + lk.level
    for i in range(n):
        x = 0.42 + (L - 0.75) * (i + 0.5) / n
        wide = geom.clip_all(poly, geom.right_of(lambda y, x=x: x - 0.055 + 0.1 * y), geom.left_of(lambda y, x=x: x + 0.055 + 0.1 * y))
        band = geom.clip_all(poly, geom.right_of(lambda y, x=x: x - 0.03 + 0.1 * y), geom.left_of(lambda y, x=x: x + 0.03 + 0.1 * y))
        if wide:
            g.append(Shape(polygon(wide), "#24120C"))
        if band:
            g.append(Shape(polygon(band), "#FFFFFF"))
    g.append(Shape(blade, None, out, 0.04))
    g.append(fuller(0.36, L - 0.3, "#FFE2B0", 0.02, 0.02))
    behind = Group()
    behind.extend(grip(lk, "#24120C", "#0E0604", "#FFFFFF", "#C8C8D0", out, "#FF7A2A", "wrap"))
    behind.extend(crossguard(lk, "#FFFFFF", "#B8C0CC", out, "#FF7A2A"))
    return finish(lk, blade, "#FFB040", Group(), behind + g)


def piranha(lk):
    """Piranha Fang: a curved ivory fang with a serrated inner edge."""
    L, k = lk.L, lk.k
    out = "#2A1A14"
    w = 0.22 * k
    pts = [(0.3, w * 0.5), (0.3 + (L - 0.3) * 0.45, w * 0.62), (L - 0.25, w * 0.4), (L, -0.05 * k, "c")]
    # serrated edge back from the point
    teeth = []
    n = 5 + lk.level
    for i in range(n):
        t = 1 - (i + 0.5) / n
        x = 0.32 + (L - 0.36) * t
        y = -w * 0.5 + 0.1 * k * (1 - t) * t
        teeth.append((x + 0.03, y - 0.03 * k, "c"))
        teeth.append((x - 0.01, y))
    blade = smooth(pts + teeth + [(0.3, -w * 0.5)], corners=(0,))
    g = Group([Shape(blade, vgrad(w, "#FFFBEA", -w, "#D8C8A0"), out, 0.04)])
    g.append(Shape(curve([(0.36, w * 0.25), (0.3 + (L - 0.3) * 0.45, w * 0.32), (L - 0.3, w * 0.16)]), None, "#FFFFFF", 0.025,
                   opacity=0.8))
    behind = Group()
    behind.extend(grip(lk, "#C83A2E", "#7A1A14", "#E8E0D0", "#8A8070", out, "#FF3A2A", "wrap"))
    behind.extend(crossguard(lk, "#5A627A", "#2A3042", out, "#FF3A2A", style="bar"))
    return finish(lk, blade, "#FF3A2A", Group(), behind + g)


def golden_fin(lk):
    """Golden Fin: a golden blade shaped like a fin, its rays fanning to the edge."""
    L, k = lk.L, lk.k
    out = "#5A3206"
    w = 0.2 * k
    blade = smooth([(0.3, w * 0.45), (0.3 + (L - 0.3) * 0.4, w * 0.9), (L - 0.2, w * 0.6), (L, 0.02, "c"),
                    (L - 0.3, -w * 0.35), (0.3 + (L - 0.3) * 0.35, -w * 0.5), (0.3, -w * 0.4)], corners=(0, 6))
    g = Group([Shape(blade, vgrad(w, "#FFF3A0", -w, "#E8921A"), out, 0.04)])
    rays = [curve([(0.34, 0.0), (0.3 + (L - 0.3) * t * 0.6, w * (0.35 * t - 0.1)), (0.3 + (L - 0.3) * t, w * (0.7 * t - 0.22) * (1.2 - t))])
            for t in (0.35, 0.55, 0.75, 0.92)]
    g.append(Shape(parts.inside_lines(geom.join(*rays), blade), None, "#D07A0E", 0.025, opacity=0.8))
    g.append(Shape(curve([(0.4, w * 0.35), (0.3 + (L - 0.3) * 0.4, w * 0.7), (L - 0.25, w * 0.45)]), None, "#FFFFFF", 0.022,
                   opacity=0.8))
    behind = Group()
    behind.extend(grip(lk, "#8A4A14", "#5A2A08", "#FFE25A", "#C08A1A", out, "#FF4A4A", "wrap"))
    behind.extend(crossguard(lk, "#FFE25A", "#C08A1A", out, "#FF4A4A"))
    if lk.glow or lk.gem:
        g.append(sparkle_at(0.3 + (L - 0.3) * 0.42, w * 0.95 + 0.06, 0.06 + 0.02 * lk.level))
    return finish(lk, blade, "#FFE26A", Group(), behind + g)


def puffer_spike(lk):
    """Puffer Spike: a long tapering spine with little spines along it."""
    L, k = lk.L, lk.k
    out = "#4A300E"
    w = 0.15 * k
    blade = smooth([(0.3, w / 2), (L * 0.7, w * 0.32), (L, 0.0, "c"), (L * 0.7, -w * 0.32), (0.3, -w / 2)], corners=(0, 4))
    behind = Group()
    n = 2 + lk.level
    spines = []
    for i in range(n):
        x = 0.45 + (L * 0.75 - 0.45) * i / max(1, n - 1)
        hw = w * (0.5 - 0.25 * (x - 0.3) / L)
        for s in (1, -1):
            spines.append(polygon([(x - 0.06, s * hw * 0.6), (x + 0.06, s * (hw + 0.12 * k)), (x + 0.04, s * hw * 0.6)]))
    behind.append(Shape(geom.join(*spines), "#F2C560", out, 0.03))
    g = Group([Shape(blade, vgrad(w / 2, "#FFF0B0", -w / 2, "#D8A23A"), out, 0.04)])
    dots = [circle(0.45 + 0.18 * i, 0.0, 0.025) for i in range(int((L - 0.7) / 0.18))]
    g.append(Shape(geom.join(*dots), "#8A5A1E", opacity=0.7))
    g0 = Group()
    g0.extend(grip(lk, "#E8A83A", "#A8701A", "#FFF0B0", "#C08A3A", out, "#FF9A3A", "wrap"))
    g0.extend(crossguard(lk, "#FFE07A", "#C08A3A", out, "#FF9A3A", style="disc"))
    return finish(lk, blade, "#FFE07A", Group(), g0 + behind + g)


def rapier(lk):
    """Swordy Rapier: a very long thin blade and a swept hilt."""
    L, k = lk.L, lk.k
    out = "#0C1A40"
    w = 0.075 * k
    blade = sword_blade(0.3, L + 0.04, w, tip=0.5, taper=0.55)
    g = Group([Shape(blade, steel(blade, "#FFFFFF", "#8FB3E0"), out, 0.03)])
    g.append(fuller(0.34, L - 0.4, "#FFFFFF", 0.014))
    behind = Group()
    behind.extend(grip(lk, "#1E4FB0", "#0C2A6A", "#DDE8FA", "#7E93B8", out, "#3A8AF0", "wrap"))
    front = Group()
    if lk.guard:
        # a ring guard, swept bars at level 3
        r = 0.14 * k
        front.append(Shape(ellipse(GUARD_X, 0, 0.05, r), None, out, 0.06))
        front.append(Shape(ellipse(GUARD_X, 0, 0.05, r), None, "#DDE8FA" if not lk.ornate else "#FFD23A", 0.03))
        if lk.ornate:
            sweep = curve([(GUARD_X, r), (0.1, r * 1.1), (-0.1, 0.05)])
            front.append(Shape(sweep, None, out, 0.055))
            front.append(Shape(sweep, None, "#FFD23A", 0.028))
        front.extend(gem(GUARD_X, 0, 0.045 * k, "#3A8AF0", out))
    else:
        front.extend(crossguard(lk, "#DDE8FA", "#7E93B8", out))
    return finish(lk, blade, "#8AC8FF", Group(), behind + g + front)


def octo_tentacle(lk):
    """Octo Tentacle: a wavy pink tentacle of a blade with suckers."""
    L, k = lk.L, lk.k
    out = "#4A0C2C"
    n = 6
    centre = [(0.26 + (L - 0.26) * i / n, 0.05 * k * math.sin(i * 1.3)) for i in range(n + 1)]
    centre[-1] = (L, 0.06 * k)
    shape, line = parts.tube(centre, 0.2 * k, 0.03)
    g = Group([Shape(shape, vgrad(0.12, "#FFA6D2", -0.12, "#C23479"), out, 0.04)])
    cups = []
    for i in range(4, len(line) - 6, 5):
        p = line[i]
        wdt = 0.2 * k * (1 - i / len(line)) / 2
        cups.append(circle(p[0], p[1] - wdt * 0.45, max(0.016, wdt * 0.4)))
    g.append(Shape(geom.join(*cups), "#FFE0EE", "#8A1A50", 0.015))
    behind = Group()
    behind.extend(grip(lk, "#6A2A8E", "#3A1255", "#FFB0D8", "#C23479", out, "#FF5AA8", "wrap"))
    behind.extend(crossguard(lk, "#FFB0D8", "#C23479", out, "#7A3AE8", style="disc"))
    return finish(lk, shape, "#FF8AC8", Group(), behind + g)


def icicle(lk):
    """Frosty Icicle: a faceted crystal of ice, see-through."""
    L, k = lk.L, lk.k
    out = "#12486E"
    w = 0.2 * k
    blade = polygon([(0.3, w * 0.5), (0.3 + (L - 0.3) * 0.55, w * 0.42), (L, 0.0), (0.3 + (L - 0.3) * 0.55, -w * 0.42),
                     (0.3, -w * 0.5)])
    g = Group([Shape(blade, Linear((0, w), "#F4FDFF", (0, -w), "#7FD4F8"), out, 0.035, opacity=0.92)])
    facet = polygon([(0.3, w * 0.5), (0.3 + (L - 0.3) * 0.55, w * 0.42), (L, 0.0), (0.3 + (L - 0.3) * 0.4, 0.0)])
    g.append(Shape(facet, "#FFFFFF", opacity=0.55))
    g.append(Shape(polyline([(0.3 + (L - 0.3) * 0.4, 0.0), (L - 0.05, 0.0)]), None, "#BEEBFF", 0.018))
    behind = Group()
    behind.extend(grip(lk, "#6ABDE8", "#2E7AB0", "#E9FAFF", "#7BCBF2", out, "#FFFFFF", "wrap"))
    front = Group()
    if lk.guard:
        h = (0.2 if not lk.ornate else 0.28) * k
        shards = polygon([(GUARD_X - 0.05, 0.0), (GUARD_X - 0.02, h * 0.6), (GUARD_X + 0.05, h), (GUARD_X + 0.04, 0.0),
                          (GUARD_X + 0.05, -h), (GUARD_X - 0.02, -h * 0.6)])
        front.append(Shape(shards, vgrad(h, "#FFFFFF", -h, "#7BCBF2"), out, 0.03))
        front.extend(gem(GUARD_X, 0, 0.045 * k, "#5AD8FF", out))
    else:
        front.extend(crossguard(lk, "#E9FAFF", "#7BCBF2", out))
    if lk.ornate:
        front.append(sparkle_at(L - 0.35, w * 0.45, 0.07))
        front.append(sparkle_at(0.6, -w * 0.3, 0.05))
    return finish(lk, blade, "#8AE8FF", Group(), behind + g + front)


def lion_mane(lk):
    """Lion Mane: a flame-edged blade banded red and cream, a mane of spines round the hilt."""
    L, k = lk.L, lk.k
    out = "#3E1008"
    w = 0.21 * k
    top, bot = [], []
    n = 4 + lk.level
    for i in range(n + 1):
        t = i / n
        x = 0.3 + (L - 0.32) * t
        hw = w / 2 * (1 - 0.75 * t)
        wave = 0.024 * k * (1 if i % 2 else -1) * (1 - 0.5 * t)
        top.append((x, hw + wave))
        bot.append((x, -hw + wave))
    blade = smooth(top + [(L, 0.0, "c")] + bot[::-1], corners=(0, len(top) + len(bot)))
    g = Group([Shape(blade, vgrad(w, "#FFF0E2", -w, "#F2B090"), out, 0.035)])
    poly = geom.outline_of(blade)
    for i in range(n):
        x = 0.4 + (L - 0.6) * i / n
        band = geom.clip_all(poly, geom.right_of(lambda y, x=x: x + 0.2 * y), geom.left_of(lambda y, x=x: x + 0.07 + 0.2 * y))
        if band:
            g.append(Shape(polygon(band), "#D9442A"))
    g.append(Shape(blade, None, out, 0.035))
    g.append(Shape(curve([(0.36, w * 0.2), (0.3 + (L - 0.3) * 0.5, w * 0.14), (L - 0.2, w * 0.05)]), None, "#FFFFFF", 0.02,
                   opacity=0.7))
    behind = Group()
    if lk.guard:
        m = 4 if not lk.ornate else 6
        ln = (0.3 if not lk.ornate else 0.4) * k
        tips = []
        for i in range(m):
            a = math.radians(100 + 80 * i / (m - 1))
            for s in (1, -1):
                tips.append((GUARD_X + ln * math.cos(a), s * ln * math.sin(a)))
        up = sorted([t for t in tips if t[1] > 0], key=lambda t: -t[0])
        dn = sorted([t for t in tips if t[1] < 0], key=lambda t: t[0])
        membrane = polygon([(GUARD_X + 0.04, 0.0)] + [geom.lerp2((GUARD_X, 0), t, 0.75) for t in up] +
                           [(GUARD_X - 0.06, 0.0)] + [geom.lerp2((GUARD_X, 0), t, 0.75) for t in dn])
        behind.append(Shape(membrane, Radial((GUARD_X, 0), ln, "#FF9A6A", "#FFE0C8"), alpha(out, 0.7), 0.025))
        spines = [parts.tube([(GUARD_X, 0.0), geom.lerp2((GUARD_X, 0.0), t, 0.5), t], 0.045 * k, 0.008)[0] for t in tips]
        behind.append(Shape(geom.join(*spines), "#FFF4EA", out, 0.022))
        dots = [circle(*geom.lerp2((GUARD_X, 0.0), t, 0.55), 0.018 * k) for t in tips]
        behind.append(Shape(geom.join(*dots), "#D83A22"))
    behind.extend(grip(lk, "#B8321C", "#6E1A0C", "#FFE6D0", "#C08A6A", out, "#FF6A3A", "wrap"))
    behind.extend(crossguard(lk, "#F26A3A", "#8E2A14", out, "#FFD23A", half=0.16 * k))
    return finish(lk, blade, "#FF8A4A", Group(), behind + g)


def manta_tail(lk):
    """Manta Tail: a whip-thin dark stinger with a barb near the point."""
    L, k = lk.L, lk.k
    out = "#0B1230"
    w = 0.11 * k
    barb_x = L - 0.28
    blade = smooth([(0.3, w / 2), (barb_x, w * 0.3), (barb_x - 0.06, w * 0.3 + 0.08 * k, "c"), (barb_x + 0.08, w * 0.28),
                    (L, 0.0, "c"), (barb_x + 0.08, -w * 0.28), (barb_x - 0.06, -w * 0.3 - 0.08 * k, "c"), (barb_x, -w * 0.3),
                    (0.3, -w / 2)], corners=(0, 8))
    g = Group([Shape(blade, vgrad(w, "#5A7CC8", -w, "#1C2A52"), out, 0.035)])
    g.append(fuller(0.34, barb_x - 0.1, "#9AB4F0", 0.018, 0.012))
    behind = Group()
    behind.extend(grip(lk, "#1C2A52", "#0B1230", "#DCE6FA", "#7E93B8", out, "#5AD8FF", "wrap"))
    behind.extend(crossguard(lk, "#DCE6FA", "#5A6E98", out, "#5AD8FF", style="bar"))
    return finish(lk, blade, "#6A9AFF", Group(), behind + g)


def tuna_harpoon(lk):
    """Tuna Harpoon: a silver-blue spear with a barbed head and yellow finlets."""
    L, k = lk.L, lk.k
    out = "#0E1A36"
    head_len = 0.3 * k
    hx = L - head_len
    shaft = rounded_rect(0.24, -0.04 * k, hx - 0.2, 0.08 * k, 0.03)
    head = smooth([(hx - 0.04, 0.05 * k), (hx + 0.02, 0.14 * k, "c"), (hx + 0.08, 0.06 * k), (L, 0.0, "c"), (hx + 0.08, -0.06 * k),
                   (hx + 0.02, -0.14 * k, "c"), (hx - 0.04, -0.05 * k)], corners=(0, 6))
    g = Group([Shape(shaft, vgrad(0.05, "#C6D4E4", -0.05, "#35589A"), out, 0.03),
               Shape(head, vgrad(0.14, "#F2F7FC", -0.14, "#8FA6C8"), out, 0.035)])
    fins = []
    for i in range(1 + lk.level):
        x = 0.45 + i * 0.14
        fins.append(polygon([(x - 0.03, 0.03 * k), (x - 0.1, 0.14 * k), (x + 0.06, 0.03 * k)]))
        fins.append(polygon([(x - 0.03, -0.03 * k), (x - 0.1, -0.14 * k), (x + 0.06, -0.03 * k)]))
    behind = Group([Shape(geom.join(*fins), vgrad(0.14, "#FFE26A", -0.14, "#F0B020"), out, 0.02)])
    g0 = Group()
    g0.extend(grip(lk, "#2A4C8E", "#14284E", "#FFD33A", "#C08A12", out, "#FFD33A", "wrap", x1=0.24))
    g0.extend(crossguard(lk, "#C6D4E4", "#5A6E98", out, "#FFD33A", x=0.24, half=0.15 * k))
    return finish(lk, head, "#8AD8FF", Group(), g0 + behind + g)


def angler_lantern(lk):
    """Angler Lantern: a curved rod ending in a glowing lure."""
    L, k = lk.L, lk.k
    out = "#0C0E2E"
    r = 0.1 * k + 0.02 * lk.level
    cx = L - r
    rod = curve([(0.24, 0.0), (0.6, 0.06 * k), (cx - r * 0.8, 0.1 * k), (cx - r * 0.9, 0.02)])
    g = Group([Shape(rod, None, out, 0.09 * k), Shape(rod, None, "#6E7CD0", 0.05 * k)])
    g.append(Shape(circle(cx, 0.0, r * 1.8), Radial((cx, 0), r * 1.8, alpha("#FFF7A0", 0.75), alpha("#FFE060", 0.0))))
    bulb = circle(cx, 0.0, r)
    g.append(Shape(bulb, Radial((cx - r * 0.3, r * 0.3), r * 1.2, "#FFFFF0", "#FFC83A"), "#6A4A0A", 0.035))
    g.append(Shape(circle(cx - r * 0.35, r * 0.35, r * 0.25), "#FFFFFF", opacity=0.9))
    hook = curve([(cx + r * 0.2, -r * 0.9), (cx + r * 0.3, -r * 1.8), (cx - r * 0.4, -r * 1.9), (cx - r * 0.5, -r * 1.4)])
    behind = Group()
    if lk.level >= 2:
        behind.append(Shape(hook, None, out, 0.05))
        behind.append(Shape(hook, None, "#C8D0E0", 0.025))
    g0 = Group()
    g0.extend(grip(lk, "#262C6E", "#10143A", "#9CFFF2", "#2A9A8A", out, "#9CFFF2", "wrap", x1=0.24))
    g0.extend(crossguard(lk, "#5D6CC4", "#262C6E", out, "#9CFFF2", x=0.24, style="disc"))
    glow_shape = Group()
    if lk.glow:
        glow_shape.append(Shape(circle(cx, 0, r * 1.9), Radial((cx, 0), r * 1.9, alpha("#FFF7A0", 0.55), alpha("#FFF7A0", 0.0))))
    return Group(list(glow_shape) + list(g0) + list(behind) + list(g))


def shark_jaw(lk):
    """Shark Jaw: a grey blade lined with white teeth on both edges."""
    L, k = lk.L, lk.k
    out = "#16212E"
    w = 0.17 * k
    blade = smooth([(0.3, w / 2), (L - 0.25, w * 0.45), (L, 0.0, "c"), (L - 0.25, -w * 0.45), (0.3, -w / 2)], corners=(0, 4))
    behind = Group()
    teeth = []
    n = 4 + lk.level
    for i in range(n):
        x = 0.38 + (L - 0.7) * i / max(1, n - 1)
        for s in (1, -1):
            teeth.append(polygon([(x - 0.045, s * w * 0.42), (x + 0.02, s * (w * 0.5 + 0.1 * k)), (x + 0.05, s * w * 0.42)]))
    behind.append(Shape(geom.join(*teeth), vgrad(w, "#FFFFFF", -w, "#E8ECF0"), out, 0.025))
    g = Group([Shape(blade, vgrad(w / 2, "#A6B8CA", -w / 2, "#4E6175"), out, 0.04)])
    g.append(Shape(ellipse((L + 0.3) / 2, 0.0, (L - 0.3) / 2 - 0.1, w * 0.12), "#DDE6EE", opacity=0.5))
    g0 = Group()
    g0.extend(grip(lk, "#3A4656", "#1A222E", "#E8ECF0", "#9AA8B8", out, "#FF3A2A", "wrap"))
    g0.extend(crossguard(lk, "#E8ECF0", "#8A98A8", out, "#FF3A2A"))
    return finish(lk, blade, "#9AD8FF", Group(), g0 + behind + g)


def betta_ribbon(lk):
    """Betta Ribbon: a slender silky blade, magenta to blue, ribbons streaming from the guard."""
    L, k = lk.L, lk.k
    out = "#1E0C4A"
    w = 0.13 * k
    blade = smooth([(0.3, w / 2), (L - 0.3, w * 0.5), (L, 0.04, "c"), (L - 0.36, -w * 0.35), (0.3, -w / 2)], corners=(0, 4))
    g = Group([Shape(blade, Linear((0.3, 0), "#FF6EB4", (L, 0), "#6A6CFF"), out, 0.035)])
    g.append(fuller(0.36, L - 0.35, "#FFD0EA", 0.018, 0.015))
    behind = Group()
    if lk.guard:
        n = 2 if not lk.ornate else 3
        for i in range(n):
            y0 = -0.04 - 0.05 * i
            pts = [(GUARD_X, 0.0), (GUARD_X - 0.15, y0 - 0.12), (GUARD_X - 0.3 - 0.1 * i, y0 - 0.06),
                   (GUARD_X - 0.45 - 0.1 * i, y0 - 0.2)]
            rib, _ = parts.tube(pts, 0.08, 0.05)
            behind.append(Shape(rib, Linear((GUARD_X, 0), "#FF5AA8", (GUARD_X - 0.5, 0), "#8A2ADA"), out, 0.025))
    behind.extend(grip(lk, "#7A2AD0", "#3E0E78", "#FFB0D8", "#C23479", out, "#FF5AA8", "wrap"))
    behind.extend(crossguard(lk, "#FFB0D8", "#9A2AD8", out, "#FF5AA8", style="disc"))
    return finish(lk, blade, "#FF8AD0", Group(), behind + g)


def trident_head(lk, x_base, L, prong, spread, color, dark, out, barbs=True):
    """Three prongs from a cross bar at x_base; returns a path."""
    k = lk.k
    bar = rounded_rect(x_base - 0.03, -spread - 0.04 * k, 0.07, 2 * spread + 0.08 * k, 0.03)
    paths = [bar]
    for y, l in ((0.0, L - x_base), (spread, prong), (-spread, prong)):
        tip = x_base + l
        w = 0.05 * k
        pts = [(x_base, y + w / 2), (tip - 0.08, y + w / 2)]
        if barbs:
            pts += [(tip - 0.14, y + w / 2 + 0.06 * k), (tip - 0.06, y + w / 2)]
        pts += [(tip, y), (tip - 0.06, y - w / 2)]
        if barbs:
            pts += [(tip - 0.14, y - w / 2 - 0.06 * k), (tip - 0.08, y - w / 2)]
        pts += [(x_base, y - w / 2)]
        paths.append(polygon(pts))
    return paths


def kraken_trident(lk):
    """Kraken Trident: a dark purple trident, a tentacle coiled round its shaft."""
    L, k = lk.L, lk.k
    out = "#0E0318"
    xb = L - 0.42
    shaft = rounded_rect(0.24, -0.04 * k, xb - 0.2, 0.08 * k, 0.03)
    head = trident_head(lk, xb, L, 0.32, 0.14 * k, "#7A3AA8", "#2E0E48", out)
    g = Group([Shape(shaft, vgrad(0.05, "#8A4AB8", -0.05, "#2E0E48"), out, 0.03)])
    hb = geom.join(*head)
    g.append(Shape(hb, vgrad(0.2, "#B070E0", -0.2, "#3A1258"), out, 0.03))
    # a tentacle wound around the shaft
    coil = [(0.3 + i * 0.05, 0.06 * k * math.sin(i * 1.2)) for i in range(int((xb - 0.35) / 0.05))]
    if len(coil) > 3:
        tp, _ = parts.tube(coil, 0.06 * k, 0.02)
        g.append(Shape(tp, "#C080E8", out, 0.02))
    if lk.gem:
        g.extend(gem(xb, 0, 0.05 * k, "#FFD23A", out))
    g0 = Group()
    g0.extend(grip(lk, "#3A1258", "#1A0630", "#C9A0E8", "#6A2C8E", out, "#FFD23A", "wrap", x1=0.24))
    g0.extend(crossguard(lk, "#8A4AB8", "#3A1258", out, "#FFD23A", x=0.24, half=0.14 * k))
    return finish(lk, hb, "#C070FF", Group(), g0 + g)


def meg_tooth(lk):
    """Megalodon Tooth: a huge serrated triangular tooth."""
    L, k = lk.L, lk.k
    out = "#1A1A1E"
    w = 0.36 * k
    pts = [(0.3, w / 2)]
    n = 8 + 2 * lk.level
    for i in range(1, n):
        t = i / n
        x = 0.3 + (L - 0.3) * t
        y = w / 2 * (1 - t) ** 0.9
        pts.append((x, y + (0.012 if i % 2 else 0)))
    pts.append((L, 0.0))
    for i in range(n - 1, 0, -1):
        t = i / n
        x = 0.3 + (L - 0.3) * t
        y = -w / 2 * (1 - t) ** 0.9
        pts.append((x, y - (0.012 if i % 2 else 0)))
    pts.append((0.3, -w / 2))
    blade = polygon(pts)
    g = Group([Shape(blade, vgrad(w / 2, "#FFFBEA", -w / 2, "#B8AC90"), out, 0.035)])
    g.append(Shape(polygon([(0.34, w * 0.3), (0.3 + (L - 0.3) * 0.7, w * 0.08), (0.34, 0.0)]), "#FFFFFF", opacity=0.5))
    root = rounded_rect(0.24, -w / 2, 0.1, w, 0.04)
    g.insert(0, Shape(root, vgrad(w, "#56687E", -w, "#222C3A"), out, 0.035))
    g0 = Group()
    g0.extend(grip(lk, "#222C3A", "#0E141C", "#B4C0CC", "#56687E", out, "#FF3A2A", "wrap", x1=0.24))
    if lk.gem:
        g.extend(gem(0.29, 0, 0.055 * k, "#FF3A2A", out))
    return finish(lk, blade, "#FF4A3A", Group(), g0 + g)


def frost_spear(lk):
    """Leviathan Frost Spear: a teal shaft, a long icy head with side spikes."""
    L, k = lk.L, lk.k
    out = "#03161C"
    head_len = 0.45 * k
    hx = L - head_len
    shaft = rounded_rect(0.24, -0.04 * k, hx - 0.2, 0.08 * k, 0.03)
    head = polygon([(hx, 0.07 * k), (hx + 0.08, 0.17 * k), (hx + 0.14, 0.07 * k), (L, 0.0), (hx + 0.14, -0.07 * k),
                    (hx + 0.08, -0.17 * k), (hx, -0.07 * k)])
    g = Group([Shape(shaft, vgrad(0.05, "#38A8A8", -0.05, "#0C3A46"), out, 0.03),
               Shape(head, Linear((0, 0.17), "#F0FFFF", (0, -0.17), "#5AD8E0"), out, 0.035, opacity=0.95)])
    g.append(Shape(polygon([(hx + 0.14, 0.0), (L - 0.02, 0.0), (hx + 0.14, 0.05 * k)]), "#FFFFFF", opacity=0.6))
    if lk.level >= 2:
        spikes = []
        for x in ([hx - 0.2] if lk.level == 2 else [hx - 0.2, hx - 0.42]):
            for s in (1, -1):
                spikes.append(polygon([(x - 0.05, s * 0.04 * k), (x + 0.06, s * 0.16 * k), (x + 0.04, s * 0.04 * k)]))
        g.insert(0, Shape(geom.join(*spikes), "#D8E0C0", out, 0.025))
    if lk.gem:
        g.extend(gem(hx - 0.02, 0, 0.05 * k, "#6AFFF0", out))
    g0 = Group()
    g0.extend(grip(lk, "#0C3A46", "#031A20", "#D8E8A8", "#5A7A4A", out, "#6AFFF0", "wrap", x1=0.24))
    g0.extend(crossguard(lk, "#2A8A94", "#0C3A46", out, "#6AFFF0", x=0.24, half=0.14 * k))
    return finish(lk, head, "#6AFFF0", Group(), g0 + g)


def hydra_triple(lk):
    """Hydra Triple Blade: three green blades fanning out of one hilt."""
    L, k = lk.L, lk.k
    out = "#06160A"
    w = 0.12 * k
    g = Group()
    blades = []
    for ang, ln in ((14, 0.82), (-14, 0.82), (0, 1.0)):
        b = sword_blade(0.3, 0.3 + (L - 0.3) * ln, w, tip=0.22)
        b = b.transformed(geom.rotate(ang, (0.3, 0.0)))
        blades.append(b)
        g.append(Shape(b, steel(b, "#E0FFD0", "#4E9A44"), out, 0.035))
        g.append(Shape(polyline([(0.34, 0.0), (0.3 + (L - 0.3) * ln - 0.28, 0.0)]).transformed(geom.rotate(ang, (0.3, 0.0))),
                       None, "#FFFFFF", 0.016, opacity=0.7))
    g0 = Group()
    g0.extend(grip(lk, "#1A4A1E", "#0A2410", "#D8E070", "#8A9A3A", out, "#FF8A1A", "wrap"))
    g0.extend(crossguard(lk, "#C8D050", "#6A7A2A", out, "#FF8A1A", half=0.2 * k))
    behind = Group()
    if lk.glow:
        for b in blades:
            behind.extend(glow(b, "#9AFF6A", (0.12, 0.07, 0.035), (0.14, 0.2, 0.35)))
    return Group(list(behind) + list(g0) + list(g))


def sea_trident(lk):
    """Sea Trident: a golden trident with a teal jewel."""
    L, k = lk.L, lk.k
    out = "#4A2A06"
    xb = L - 0.45
    shaft = rounded_rect(0.24, -0.04 * k, xb - 0.2, 0.08 * k, 0.03)
    head = trident_head(lk, xb, L, 0.36, 0.16 * k, "#FFD23A", "#B07A12", out, barbs=lk.level >= 2)
    hb = geom.join(*head)
    g = Group([Shape(shaft, vgrad(0.05, "#FFE27A", -0.05, "#B07A12"), out, 0.03),
               Shape(hb, vgrad(0.22, "#FFF2A8", -0.22, "#D08A1A"), out, 0.03)])
    if lk.gem:
        g.extend(gem(xb, 0, 0.055 * k, "#2AD8C8", out))
    if lk.ornate:
        g.append(Shape(polyline([(xb - 0.25, 0.0), (xb - 0.05, 0.0)]), None, "#FFFFFF", 0.015, opacity=0.7))
    g0 = Group()
    g0.extend(grip(lk, "#1E7A8A", "#0C3A46", "#FFE27A", "#B07A12", out, "#2AD8C8", "wrap", x1=0.24))
    g0.extend(crossguard(lk, "#FFE27A", "#B07A12", out, "#2AD8C8", x=0.24, half=0.14 * k))
    return finish(lk, hb, "#FFE27A", Group(), g0 + g)


def anchor(lk):
    """Anchor: an anchor on a shaft, its arms curving back from the end, rope round it."""
    L, k = lk.L, lk.k
    out = "#141A22"
    crown_x = L - 0.08
    arm_r = 0.3 * k
    shaft = rounded_rect(0.24, -0.05 * k, crown_x - 0.24, 0.1 * k, 0.03)
    # the arms: an arc centred back along the shaft, flukes at both ends
    cx = crown_x - arm_r
    arc = [(cx + arm_r * math.cos(math.radians(a)), arm_r * math.sin(math.radians(a))) for a in range(-70, 71, 10)]
    arm, _ = parts.tube(arc, 0.08 * k, 0.08 * k, tip_round=False)
    flukes = []
    for s in (1, -1):
        a = math.radians(70 * s)
        p = (cx + arm_r * math.cos(a), arm_r * math.sin(a))
        flukes.append(polygon([(p[0] + 0.04, p[1] + s * 0.02), (p[0] - 0.14 * k, p[1] + s * 0.04 * k), (p[0] - 0.02, p[1] - s * 0.12 * k)]))
    g = Group([Shape(shaft, vgrad(0.06, "#B8C3CF", -0.06, "#4E5A68"), out, 0.035),
               Shape(arm, vgrad(arm_r, "#C9D3DE", -arm_r, "#56627A"), out, 0.035),
               Shape(geom.join(*flukes), vgrad(arm_r, "#C9D3DE", -arm_r, "#56627A"), out, 0.03),
               Shape(circle(crown_x, 0, 0.06 * k), "#8A98A8", out, 0.03)])
    # the stock bar across the shaft near the grip
    if lk.level >= 2:
        stock = rounded_rect(0.42, -0.2 * k, 0.07, 0.4 * k, 0.03)
        g.insert(0, Shape(stock, vgrad(0.2, "#A0643A", -0.2, "#5A3018"), out, 0.03))
    rope = []
    for i in range(3 + lk.level):
        x = 0.6 + i * 0.08
        rope.append(ellipse(x, 0.0, 0.035, 0.075 * k, -20))
    g.append(Shape(geom.join(*rope), "#E0C890", "#5A4020", 0.02))
    if lk.gem:
        g.extend(gem(crown_x, 0, 0.04 * k, "#E0262E", out))
    g0 = Group()
    g0.extend(grip(lk, "#3A4656", "#1A222E", "#B8C3CF", "#4E5A68", out, "#E0262E", "rings", x1=0.24))
    return finish(lk, arm, "#8AD8FF", Group(), g0 + g)


def coral_sword(lk):
    """Coral Sword: a pink coral blade, branching knobs along its back."""
    L, k = lk.L, lk.k
    out = "#4A0E22"
    w = 0.17 * k
    blade = sword_blade(0.3, L, w, tip=0.32)
    behind = Group()
    knobs = []
    n = 2 + lk.level
    for i in range(n):
        x = 0.45 + (L - 0.8) * i / max(1, n - 1)
        br, _ = parts.tube([(x, w * 0.3), (x + 0.05, w * 0.5 + 0.06 * k), (x + 0.03, w * 0.5 + 0.13 * k)], 0.06 * k, 0.04 * k)
        knobs.append(br)
        knobs.append(circle(x + 0.03, w * 0.5 + 0.13 * k, 0.035 * k))
    behind.append(Shape(geom.join(*knobs), "#FF8AA0", out, 0.025))
    g = Group([Shape(blade, vgrad(w / 2, "#FFB0C0", -w / 2, "#E8506E"), out, 0.04)])
    pores = [circle(0.42 + 0.12 * i, 0.02 * ((i % 2) * 2 - 1), 0.02) for i in range(int((L - 0.7) / 0.12))]
    g.append(Shape(geom.join(*pores), "#C8304E", opacity=0.6))
    g0 = Group()
    g0.extend(grip(lk, "#E8D8B0", "#A8906A", "#FF8AA0", "#C8304E", out, "#2AD8C8", "wrap"))
    g0.extend(crossguard(lk, "#FF8AA0", "#A8203E", out, "#2AD8C8"))
    return finish(lk, blade, "#FF8AB0", Group(), g0 + behind + g)


def harpoon(lk):
    """Harpoon: a wooden shaft, an iron barbed head, a rope lashing."""
    L, k = lk.L, lk.k
    out = "#2A160C"
    head_len = 0.32 * k
    hx = L - head_len
    shaft = rounded_rect(0.0, -0.045 * k, hx + 0.02, 0.09 * k, 0.03)
    barbs = 1 + (lk.level >= 2) + (lk.level >= 3)
    pts = [(hx, 0.04 * k)]
    for i in range(barbs):
        bx = hx + 0.05 + i * 0.08
        pts += [(bx - 0.04, 0.15 * k - 0.02 * i), (bx + 0.04, 0.05 * k)]
    pts += [(L, 0.0)]
    for i in reversed(range(barbs)):
        bx = hx + 0.05 + i * 0.08
        pts += [(bx + 0.04, -0.05 * k), (bx - 0.04, -0.15 * k + 0.02 * i)]
    pts += [(hx, -0.04 * k)]
    head = polygon(pts)
    g = Group([Shape(shaft, vgrad(0.05, "#C8905A", -0.05, "#7A4A24"), out, 0.03),
               Shape(head, vgrad(0.15, "#C9D3DE", -0.15, "#4E5A68"), out, 0.03)])
    rope = [ellipse(hx - 0.05 - i * 0.045, 0.0, 0.022, 0.07 * k, -25) for i in range(2 + lk.level)]
    g.append(Shape(geom.join(*rope), "#E8D8A0", "#5A4020", 0.018))
    if lk.gem:
        g.extend(gem(hx + 0.06, 0, 0.035 * k, "#2A8AF0", out))
    g0 = Group()
    g0.extend(grip(lk, "#5A3018", "#2A160C", "#B8C3CF", "#4E5A68", out, "#2A8AF0", "rings", x1=0.24))
    return finish(lk, head, "#9AD8FF", Group(), g0 + g)


def star_blade(lk):
    """Star Blade: a night-blue blade full of stars, a star for a guard."""
    L, k = lk.L, lk.k
    out = "#0C0E2E"
    w = 0.17 * k
    blade = sword_blade(0.3, L, w, tip=0.3)
    g = Group([Shape(blade, Linear((0.3, 0), "#2A2A8A", (L, 0), "#6A4AD8"), out, 0.04)])
    stars = [parts.sparkle(0.45 + (L - 0.8) * t, w * 0.18 * math.sin(t * 9), 0.03 + 0.015 * (i % 2)) for i, t in
             enumerate([j / (3 + lk.level) for j in range(3 + lk.level)])]
    g.append(Shape(geom.join(*stars), "#FFF4B0"))
    g.append(Shape(polyline([(0.34, w * 0.32), (L - 0.3, w * 0.26)]), None, "#B8B0FF", 0.018, opacity=0.8))
    front = Group()
    if lk.guard:
        r = (0.18 if not lk.ornate else 0.24) * k
        star = polygon(geom.star_points(GUARD_X, 0.0, r, r * 0.45, 5, 90))
        front.append(Shape(star, Radial((GUARD_X - 0.03, 0.05), r * 1.2, "#FFF8C0", "#F2A91A"), out, 0.03))
        front.extend(gem(GUARD_X, 0, 0.045 * k, "#6A4AD8", out))
    else:
        front.extend(crossguard(lk, "#FFE27A", "#C08A1A", out))
    behind = Group()
    behind.extend(grip(lk, "#1E1E5A", "#0C0C2E", "#FFE27A", "#C08A1A", out, "#FFE27A", "wrap"))
    if lk.ornate:
        front.append(sparkle_at(L - 0.1, w * 0.6, 0.08, "#FFF4B0"))
    return finish(lk, blade, "#FFE27A", Group(), behind + g + front)


def imp_dagger(lk):
    """The minion's dagger (the bosses' clones carry it): a short jagged maroon blade."""
    L, k = lk.L, lk.k
    out = "#1A0410"
    w = 0.16 * k
    blade = polygon([(0.3, w / 2), (0.3 + (L - 0.3) * 0.35, w * 0.55), (0.3 + (L - 0.3) * 0.45, w * 0.3),
                     (0.3 + (L - 0.3) * 0.7, w * 0.4), (L, 0.0), (0.3 + (L - 0.3) * 0.6, -w * 0.35),
                     (0.3 + (L - 0.3) * 0.5, -w * 0.5), (0.3, -w / 2)])
    g = Group([Shape(blade, vgrad(w, "#F0A0B0", -w, "#8A1E38"), out, 0.035)])
    g.append(fuller(0.36, L - 0.3, "#FFD0DA", 0.018, 0.01))
    behind = Group()
    behind.extend(grip(lk, "#5E1028", "#2A0410", "#FFE03A", "#B08A12", out, "#FFE03A", "wrap"))
    behind.extend(crossguard(lk, "#C8425A", "#5E1028", out, "#FFE03A"))
    return finish(lk, blade, "#FF5A7A", Group(), behind + g)


BLADES = [
    ("Ryu", ryu), ("Iron", iron), ("Sanata", sanata), ("Wobbo", wobbo), ("nemo", stripes_sword), ("piranha", piranha),
    ("gold", golden_fin), ("puffer", puffer_spike), ("swordy", rapier), ("octo", octo_tentacle), ("frosty", icicle),
    ("lion", lion_mane), ("manta", manta_tail), ("tuna", tuna_harpoon), ("angler", angler_lantern), ("shark", shark_jaw),
    ("betta", betta_ribbon), ("kraken", kraken_trident), ("megalodon", meg_tooth), ("leviathan", frost_spear),
    ("hydra", hydra_triple), ("trident", sea_trident), ("anchor", anchor), ("coralsword", coral_sword),
    ("harpoon", harpoon), ("starblade", star_blade),
    ("minion", imp_dagger),  # not a shop blade: the picture the boss table names for the clones
]


def entries(blade_id, make):
    out = []
    best = None
    for level in (1, 2, 3):
        lk = Look(level)
        g = make(lk)
        anchors = {"grip": (0.0, 0.0), "tip": (lk.L, 0.0), "heads": (0.48, 0.0)}
        out.append(Entry("art/blade/%s/%d" % (blade_id, level), g, anchors, BAKE))
        best = g
    # the shop picture: level 3 held up at an angle, centred
    x0, y0, x1, y1 = best.bounds()
    shown = best.transformed(geom.rotate(35.0) * geom.translate(-(x0 + x1) / 2, -(y0 + y1) / 2))
    out.insert(0, Entry("art/blade/%s" % blade_id, shown, {}, BAKE))
    return out
