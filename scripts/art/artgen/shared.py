"""Shared art: the bubble shield, the crowns, the off-screen markers, the name plate,
the particle sprites (white, so the particle system can tint them) and the fish bones."""

import math

from . import geom, parts
from .art import Entry, Group, Linear, Radial, Shape, alpha, darken, lighten, vgrad
from .geom import circle, curve, ellipse, polygon, polyline, rounded_rect, smooth


def shield():
    r = 1.4
    g = Group()
    g.append(Shape(circle(0, 0, r), Radial((0, 0), r, alpha("#7FE6FF", 0.0), alpha("#7FE6FF", 0.42))))
    g.append(Shape(circle(0, 0, r * 0.985), Radial((-0.4, 0.45), r * 1.1, alpha("#FFFFFF", 0.12), alpha("#FFFFFF", 0.0))))
    g.append(Shape(circle(0, 0, r), None, alpha("#DFFBFF", 0.85), 0.05))
    g.append(Shape(circle(0, 0, r - 0.06), None, alpha("#7FE6FF", 0.5), 0.05))
    # the shine: a crescent at the top left, a small glint below it, a soft one at the bottom right
    crescent = smooth([(-1.05, 0.5), (-0.62, 1.02), (-0.05, 1.2), (-0.55, 0.9), (-0.92, 0.42)])
    g.append(Shape(crescent, "#FFFFFF", opacity=0.75))
    g.append(Shape(ellipse(-1.05, 0.18, 0.07, 0.12, -20), "#FFFFFF", opacity=0.7))
    g.append(Shape(smooth([(0.55, -1.1), (1.05, -0.62), (0.78, -0.78)]), "#FFFFFF", opacity=0.35))
    return Entry("fish_shield", g, {"centre": (0.0, 0.0)}, 96)


CROWNS = {1: ("#FFE25A", "#E09A1A", "#6A3A06", "#E0262E"),   # gold, ruby
          2: ("#F2F6FA", "#9AA8B8", "#2E3844", "#2A8AF0"),   # silver, sapphire
          3: ("#F0B27A", "#B0642A", "#4A2410", "#2E9E4A")}   # bronze, emerald


def crown(rank):
    light, dark, out, jewel = CROWNS[rank]
    w, h = 0.5, 0.38
    pts = [(-w / 2, 0.0), (-w / 2 - 0.02, h * 0.78), (-w * 0.26, h * 0.44), (0.0, h * 1.0), (w * 0.26, h * 0.44),
           (w / 2 + 0.02, h * 0.78), (w / 2, 0.0)]
    g = Group()
    body = polygon(pts)
    g.append(Shape(body, vgrad(h, lighten(light, 0.3), 0.0, dark), out, 0.035))
    g.append(Shape(rounded_rect(-w / 2 - 0.015, -0.02, w + 0.03, 0.11, 0.03), vgrad(0.09, light, -0.02, dark), out, 0.03))
    balls = [circle(-w / 2 - 0.02, h * 0.78, 0.04), circle(0.0, h * 1.0, 0.045), circle(w / 2 + 0.02, h * 0.78, 0.04)]
    g.append(Shape(geom.join(*balls), Radial((-0.01, h), 0.3, lighten(light, 0.6), light), out, 0.025))
    g.extend(parts_gem(0.0, 0.035, 0.038, jewel, out))
    g.extend(parts_gem(-w * 0.3, 0.035, 0.025, lighten(jewel, 0.2), out))
    g.extend(parts_gem(w * 0.3, 0.035, 0.025, lighten(jewel, 0.2), out))
    g.append(Shape(polygon([(-w * 0.36, h * 0.2), (-w * 0.4, h * 0.62), (-w * 0.3, h * 0.42)]), "#FFFFFF", opacity=0.5))
    if rank == 1:
        g.append(Shape(parts.sparkle(w * 0.34, h * 1.02, 0.06), "#FFFFFF"))
    rank_word = {1: "gold", 2: "silver", 3: "bronze"}[rank]
    return Entry("crown_%d" % rank, g, {"base": (0.0, 0.0), "top": (0.0, h + 0.05)}, 160), rank_word


def parts_gem(x, y, r, color, out):
    return [Shape(circle(x, y, r), Radial((x - r * 0.3, y + r * 0.3), r * 1.4, lighten(color, 0.6), darken(color, 0.3)), out,
                  0.015),
            Shape(circle(x - r * 0.3, y + r * 0.3, r * 0.3), "#FFFFFF", opacity=0.85)]


def marker(key, light, dark, out, symbol):
    """An off-screen arrow pointing +x: a rounded badge with a pointer and a symbol."""
    g = Group()
    pointer = polygon([(0.2, 0.28), (0.62, 0.0), (0.2, -0.28)])
    g.append(Shape(pointer, Linear((0.2, 0), dark, (0.62, 0), light), out, 0.06))
    g.append(Shape(circle(0, 0, 0.36), Radial((-0.1, 0.12), 0.45, lighten(light, 0.35), dark), out, 0.06))
    g.append(Shape(circle(0, 0, 0.27), None, alpha("#FFFFFF", 0.5), 0.025))
    g.extend(symbol)
    g.append(Shape(ellipse(-0.1, 0.18, 0.14, 0.06, 20), "#FFFFFF", opacity=0.45))
    return Entry(key, g, {"tip": (0.62, 0.0), "centre": (0.0, 0.0)}, 128)


def skull(out):
    head = smooth([(-0.16, 0.04), (-0.14, 0.16), (0.0, 0.22), (0.14, 0.16), (0.16, 0.04), (0.1, -0.06), (0.08, -0.14),
                   (-0.08, -0.14), (-0.1, -0.06)])
    eyes = geom.join(ellipse(-0.065, 0.04, 0.045, 0.05), ellipse(0.065, 0.04, 0.045, 0.05))
    teeth = geom.join(*[polyline([(x, -0.07), (x, -0.14)]) for x in (-0.035, 0.0, 0.035)])
    return [Shape(head, "#FFFFFF", out, 0.03), Shape(eyes, out), Shape(teeth, None, out, 0.02)]


def fish_symbol(out):
    body = smooth([(0.17, 0.0), (0.05, 0.1), (-0.1, 0.07), (-0.16, 0.0), (-0.1, -0.07), (0.05, -0.1)])
    tail = polygon([(-0.13, 0.0), (-0.24, 0.09), (-0.22, -0.09)])
    return [Shape(geom.join(tail, body), "#FFFFFF", out, 0.03), Shape(circle(0.08, 0.02, 0.022), out)]


def label_plate():
    g = Group([Shape(rounded_rect(-1.0, -0.25, 2.0, 0.5, 0.25), vgrad(0.25, alpha("#1A2E48", 0.82), -0.25, alpha("#0A1424", 0.82)),
                     alpha("#8FC8F0", 0.55), 0.03),
               Shape(rounded_rect(-0.92, 0.04, 1.84, 0.14, 0.07), alpha("#FFFFFF", 0.08))])
    return Entry("label_plate", g, {"centre": (0.0, 0.0)}, 96)


def soft(path, color="#FFFFFF", layers=((0.09, 0.15), (0.05, 0.3), (0.02, 0.55))):
    """A filled shape with a soft edge: translucent strokes round a solid core."""
    g = Group()
    for w, a in layers:
        g.append(Shape(path, None, alpha(color, a), w * 2))
    g.append(Shape(path, color))
    return g


def fx_slash():
    crescent = smooth([(0.72, -0.12), (0.45, 0.3), (0.0, 0.46), (-0.45, 0.3), (-0.72, -0.12), (-0.36, 0.12), (0.0, 0.2),
                       (0.36, 0.12)], corners=(0, 4))
    return Entry("fx_slash", soft(crescent), {"centre": (0.0, 0.0)}, 96)


def fx_spark():
    g = Group([Shape(circle(0, 0, 0.3), Radial((0, 0), 0.3, alpha("#FFFFFF", 0.55), alpha("#FFFFFF", 0.0)))])
    g.extend(soft(parts.sparkle(0, 0, 0.34), "#FFFFFF", ((0.04, 0.2), (0.02, 0.45))))
    return Entry("fx_spark", g, {"centre": (0.0, 0.0)}, 96)


def fx_glow():
    g = Group([Shape(circle(0, 0, 0.5), Radial((0, 0), 0.5, alpha("#FFFFFF", 0.9), alpha("#FFFFFF", 0.0))),
               Shape(circle(0, 0, 0.22), Radial((0, 0), 0.22, alpha("#FFFFFF", 0.7), alpha("#FFFFFF", 0.0)))])
    return Entry("fx_glow", g, {"centre": (0.0, 0.0)}, 64)


def fx_horn():
    """A horn: a curved cone pointing +x (the horn power-up's sprite)."""
    horn = smooth([(-0.3, 0.16), (0.0, 0.18), (0.26, 0.14), (0.46, 0.1, "c"), (0.22, 0.02), (-0.04, -0.08), (-0.3, -0.14)])
    g = soft(horn, "#FFFFFF", ((0.06, 0.15), (0.03, 0.35)))
    rings = [curve([(x, 0.16 - 0.02 * i), (x + 0.03, 0.04 - 0.03 * i), (x + 0.01, -0.08 - 0.02 * i)]) for i, x in
             enumerate((-0.15, 0.02, 0.17))]
    g.append(Shape(geom.join(*rings), None, alpha("#C8C8C8", 0.9), 0.025))
    return Entry("fx_horn", g, {"base": (-0.3, 0.0), "tip": (0.46, 0.1)}, 96)


def fx_wave():
    g = Group()
    for w, a in ((0.16, 0.12), (0.1, 0.25), (0.05, 0.5), (0.025, 0.8)):
        g.append(Shape(circle(0, 0, 0.5), None, alpha("#FFFFFF", a), w))
    return Entry("fx_wave", g, {"centre": (0.0, 0.0)}, 96)


def bone_fish():
    """A fish skeleton facing +x (what is left of an eaten fish)."""
    out = "#4A4034"
    bone = "#F6F0DE"
    shade = "#D8CCB0"
    g = Group()
    # tail bones
    tail = geom.join(*[tb for tb in (smooth([(-0.78, 0.0), (-1.2, 0.5, "c"), (-1.1, 0.0), (-1.2, -0.5, "c")]),)])
    g.append(Shape(tail, alpha(bone, 0.9), out, 0.04))
    g.append(Shape(geom.join(polyline([(-0.8, 0.0), (-1.12, 0.38)]), polyline([(-0.8, 0.0), (-1.12, -0.38)]),
                             polyline([(-0.8, 0.0), (-1.08, 0.0)])), None, shade, 0.025))
    # ribs: curved bones above and below the spine
    ribs = []
    for i in range(6):
        x = -0.62 + i * 0.16
        h = 0.18 + 0.3 * math.sin(math.pi * (i + 1) / 7)
        ribs.append(curve([(x, 0.0), (x - 0.06, h * 0.6), (x - 0.14, h)]))
        ribs.append(curve([(x, 0.0), (x - 0.06, -h * 0.6), (x - 0.14, -h)]))
    ribs_path = geom.join(*ribs)
    g.append(Shape(ribs_path, None, out, 0.075))
    g.append(Shape(ribs_path, None, bone, 0.04))
    spine = polyline([(-0.82, 0.0), (0.3, 0.0)])
    g.append(Shape(spine, None, out, 0.1))
    g.append(Shape(spine, None, bone, 0.06))
    knots = [circle(-0.7 + i * 0.16, 0.0, 0.045) for i in range(7)]
    g.append(Shape(geom.join(*knots), bone, out, 0.025))
    # the skull with an empty eye and a jaw
    head = smooth([(0.22, 0.38), (0.58, 0.4), (0.9, 0.18), (0.98, -0.04), (0.8, -0.3), (0.4, -0.36), (0.2, -0.2), (0.16, 0.1)])
    g.append(Shape(head, vgrad(0.4, bone, -0.36, shade), out, 0.05))
    g.append(Shape(circle(0.6, 0.1, 0.13), "#3A3228", out, 0.03))
    g.append(Shape(circle(0.63, 0.13, 0.035), "#FFFFFF", opacity=0.5))
    g.append(Shape(curve([(0.3, 0.3), (0.38, 0.0), (0.3, -0.26)]), None, shade, 0.035))
    g.append(Shape(polyline([(0.98, -0.06), (0.72, -0.12)]), None, out, 0.035))
    teeth = [polygon([(x, -0.09), (x + 0.025, -0.16), (x + 0.05, -0.1)]) for x in (0.74, 0.81, 0.88)]
    g.append(Shape(geom.join(*teeth), "#FFFFFF", out, 0.015))
    return Entry("bone_fish", g, {"centre": (0.0, 0.0)}, 128)


def entries():
    out = [shield()]
    for rank in (1, 2, 3):
        out.append(crown(rank)[0])
    out.append(marker("marker_boss", "#FF5A4A", "#B8141E", "#3A0608", skull("#3A0608")))
    out.append(marker("marker_fish", "#FFE25A", "#E0A012", "#4A3006", fish_symbol("#4A3006")))
    out.append(label_plate())
    out.extend([fx_slash(), fx_spark(), fx_glow(), fx_horn(), fx_wave(), bone_fish()])
    return out
