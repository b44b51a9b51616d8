"""Skill objects: the floating darts (the player's gold, the bots' red), the forward dart,
the ink cloud, the chilly waves (the player's icy cyan, the bots' deep blue) and the frost
a slowed fish wears. Each is centred on its origin; darts lie along +x."""

import math

from .art import Entry, Group, Linear, Radial, Shape, alpha, darken, lighten
from .geom import circle, ellipse, polygon, smooth, star_points


def dart(key, light, dark, glow):
    g = Group()
    # a soft halo so a dart reads against any water
    g.append(Shape(circle(0, 0, 0.55), Radial((0, 0), 0.55, alpha(glow, 0.55), alpha(glow, 0.0))))
    # a four-pointed throwing star with a long point forwards
    pts = [(0.62, 0.0), (0.12, 0.11), (0.0, 0.4), (-0.11, 0.1), (-0.42, 0.0), (-0.11, -0.1), (0.0, -0.4),
           (0.12, -0.11)]
    g.append(Shape(polygon(pts), Linear((0.0, 0.4), lighten(light, 0.35), (0.0, -0.4), dark), darken(dark, 0.45),
                   0.035))
    # the bright edge of each blade
    for a, b in (((0.62, 0.0), (0.12, 0.11)), ((0.0, 0.4), (-0.11, 0.1)), ((-0.42, 0.0), (-0.11, -0.1)),
                 ((0.0, -0.4), (0.12, -0.11))):
        g.append(Shape(polygon([a, b, (0.0, 0.0)]), "#FFFFFF", opacity=0.35))
    g.append(Shape(circle(0, 0, 0.09), Radial((-0.02, 0.03), 0.1, "#FFFFFF", light), darken(dark, 0.45), 0.025))
    return Entry(key, g, {"tip": (0.62, 0.0)}, 128)


def forward_dart():
    g = Group()
    g.append(Shape(ellipse(-0.15, 0, 0.75, 0.28), Radial((0.1, 0), 0.75, alpha("#FFF4B0", 0.6), alpha("#FFB040", 0.0))))
    # a harpoon head with a shaft and fletching
    g.append(Shape(polygon([(-0.7, 0.035), (0.15, 0.035), (0.15, -0.035), (-0.7, -0.035)]), "#8A5A2B", "#3A220C", 0.02))
    g.append(Shape(polygon([(-0.72, 0.0), (-0.52, 0.16), (-0.42, 0.16), (-0.56, 0.0), (-0.42, -0.16), (-0.52, -0.16)]),
                   "#E8413C", "#6A1010", 0.02))
    head = polygon([(0.55, 0.0), (0.12, 0.17), (0.2, 0.0), (0.12, -0.17)])
    g.append(Shape(head, Linear((0.2, 0.17), "#FFFFFF", (0.2, -0.17), "#9AB0C4"), "#2E3844", 0.03))
    g.append(Shape(polygon([(0.55, 0.0), (0.2, 0.0), (0.14, 0.12)]), "#FFFFFF", opacity=0.55))
    return Entry("skill_dart_forward", g, {"tip": (0.55, 0.0)}, 128)


def ink():
    g = Group()
    ink_dark, ink_mid = "#140A26", "#2C1650"
    g.append(Shape(circle(0, 0, 1.45), Radial((0, 0), 1.45, alpha(ink_mid, 0.45), alpha(ink_mid, 0.0))))
    blobs = [(0.0, 0.0, 0.78), (0.62, 0.3, 0.5), (-0.6, 0.36, 0.52), (0.42, -0.56, 0.46), (-0.5, -0.48, 0.44),
             (0.05, 0.72, 0.38), (0.9, -0.12, 0.3), (-0.95, -0.05, 0.32)]
    for x, y, r in blobs:
        g.append(Shape(circle(x, y, r), Radial((x - r * 0.3, y + r * 0.3), r * 1.2, ink_mid, ink_dark), opacity=0.88))
    # droplets thrown off the cloud
    for a, d, r in ((20, 1.25, 0.1), (110, 1.18, 0.08), (200, 1.3, 0.11), (290, 1.2, 0.09), (340, 1.12, 0.07)):
        x, y = d * math.cos(math.radians(a)), d * math.sin(math.radians(a))
        g.append(Shape(circle(x, y, r), ink_dark, opacity=0.85))
    # a faint sheen so it reads as wet
    g.append(Shape(ellipse(-0.25, 0.32, 0.32, 0.14, 25), "#B89CFF", opacity=0.22))
    return Entry("skill_ink", g, {"centre": (0.0, 0.0)}, 96)


def wave(key, light, dark):
    g = Group()
    r = 1.25
    g.append(Shape(circle(0, 0, r), Radial((0, 0), r, alpha(light, 0.05), alpha(light, 0.35))))
    # three rings of cold water
    for rr, w, op in ((r, 0.09, 0.95), (r * 0.72, 0.06, 0.7), (r * 0.45, 0.045, 0.5)):
        g.append(Shape(circle(0, 0, rr), None, alpha(lighten(light, 0.4), op), w))
    # ice crystals around the rim
    for i in range(6):
        a = i * 60 + 15
        x, y = r * 0.86 * math.cos(math.radians(a)), r * 0.86 * math.sin(math.radians(a))
        g.append(Shape(polygon(star_points(x, y, 0.16, 0.05, 4, rot=a)), "#FFFFFF", dark, 0.02, opacity=0.9))
    g.append(Shape(polygon(star_points(0, 0, 0.3, 0.09, 6)), Radial((0, 0), 0.3, "#FFFFFF", light), dark, 0.025))
    return Entry(key, g, {"centre": (0.0, 0.0)}, 96)


def frost():
    g = Group()
    r = 1.05
    g.append(Shape(circle(0, 0, r), Radial((0, 0), r, alpha("#BFF3FF", 0.0), alpha("#9FE4FF", 0.42))))
    g.append(Shape(circle(0, 0, r), None, alpha("#E8FBFF", 0.8), 0.05))
    # icicles hanging off the ring
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        cx, cy = r * math.cos(a), r * math.sin(a)
        tx, ty = (r + 0.22) * math.cos(a), (r + 0.22) * math.sin(a)
        px, py = -math.sin(a) * 0.07, math.cos(a) * 0.07
        g.append(Shape(polygon([(cx + px, cy + py), (tx, ty), (cx - px, cy - py)]), "#E8FBFF", "#5AB8E0", 0.015))
    return Entry("skill_frost", g, {"centre": (0.0, 0.0)}, 96)


def entries():
    return [
        dart("skill_dart_player", "#FFD54A", "#C07A10", "#FFE58A"),
        dart("skill_dart_bot", "#FF6A5A", "#9A1E1E", "#FF8A7A"),
        forward_dart(),
        ink(),
        wave("skill_wave_player", "#7FE9FF", "#1A7FA8"),
        wave("skill_wave_bot", "#6A9CFF", "#1E3F9A"),
        frost(),
    ]
