#!/usr/bin/env python3
"""Writes the ocean pictures of the ocean selection screen: content/art/map/oceans.json.

One entry per ocean, `art/map/<id>` (the entry card's picture) and `art/map/<id>/cover`
(the same scene, wider), each a little undersea scene in the ocean's own palette with
its boss hinted at. Deterministic output; `--check` fails when the shipped file differs.
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "content", "art", "map", "oceans.json")


def r3(v):
    return round(v, 3)


def lin(x0, y0, c0, x1, y1, c1):
    return {"linear": [[r3(x0), r3(y0)], c0, [r3(x1), r3(y1)], c1]}


def path(points, close=True):
    d = "M %s %s" % (r3(points[0][0]), r3(points[0][1]))
    for p in points[1:]:
        d += " L %s %s" % (r3(p[0]), r3(p[1]))
    return d + (" Z" if close else "")


def wave(y, amp, n, x0=-1.0, x1=1.0, bottom=-1.0):
    pts = [(x0, bottom)]
    steps = 24
    for i in range(steps + 1):
        x = x0 + (x1 - x0) * i / steps
        pts.append((x, y + amp * math.sin(i / steps * math.pi * n)))
    pts.append((x1, bottom))
    return path(pts)


def rays(color):
    out = []
    for i, x in enumerate([-0.7, -0.25, 0.2, 0.6]):
        w = 0.08 + 0.03 * (i % 2)
        out.append({"path": path([(x - w, 1.0), (x + w, 1.0), (x + w + 0.35, -0.4), (x - w + 0.15, -0.4)]),
                    "fill": lin(0, 1, color, 0, -0.4, "#FFFFFF00")})
    return out


def bubbles(seed):
    out = []
    for i in range(7):
        x = -0.85 + ((i * 37 + seed * 11) % 100) / 100 * 1.7
        y = -0.5 + ((i * 53 + seed * 29) % 100) / 100 * 1.3
        r = 0.025 + ((i * 17 + seed) % 5) * 0.01
        out.append({"circle": [r3(x), r3(y), r3(r)], "fill": "#FFFFFF33",
                    "outline": {"color": "#FFFFFF88", "width": 0.01}})
    return out


def kelp(x, h, color, sway):
    pts = []
    for i in range(9):
        t = i / 8
        pts.append((x + sway * math.sin(t * 3.2) * t, -1.0 + h * t))
    d = "M %s %s" % (r3(pts[0][0]), r3(pts[0][1]))
    for p in pts[1:]:
        d += " L %s %s" % (r3(p[0]), r3(p[1]))
    return {"path": d, "outline": {"color": color, "width": 0.06}}


def tentacle(x0, y0, length, curl, color, width):
    pts = []
    for i in range(14):
        t = i / 13
        a = curl * t * t * 3.0
        pts.append((x0 + math.sin(a) * length * 0.35 + t * 0.05, y0 + t * length * math.cos(a * 0.5)))
    d = "M %s %s" % (r3(pts[0][0]), r3(pts[0][1]))
    for p in pts[1:]:
        d += " L %s %s" % (r3(p[0]), r3(p[1]))
    shapes = [{"path": d, "outline": {"color": color, "width": width}}]
    for i in range(2, 12, 3):
        shapes.append({"circle": [r3(pts[i][0] + 0.03), r3(pts[i][1]), r3(width * 0.25)], "fill": "#F6C6D0"})
    return shapes


def atlantic():
    s = [{"rect": [-1, -1, 2, 2, 0], "fill": lin(0, 1, "#3C9AD8", 0, -1, "#0A2A55")}]
    s += rays("#FFFFFF2A")
    s += [kelp(x, h, c, w) for x, h, c, w in [(-0.85, 1.1, "#2E8B57", 0.12), (-0.15, 0.8, "#3FA36A", -0.1),
                                              (0.3, 1.2, "#2E8B57", 0.15), (0.85, 0.9, "#3FA36A", -0.12)]]
    s.append({"path": wave(-0.72, 0.06, 3), "fill": lin(0, -0.6, "#6B7F8E", 0, -1, "#2F3E4C")})
    s.append({"ellipse": [-0.35, -0.75, 0.22, 0.12], "fill": "#56697A"})
    s.append({"ellipse": [0.55, -0.8, 0.28, 0.14], "fill": "#4B5D6D"})
    # The kraken's arms reaching up from behind the rocks.
    s += tentacle(-0.5, -0.8, 1.25, 1.1, "#A23A6C", 0.13)
    s += tentacle(0.5, -0.85, 1.05, -1.0, "#8E2F5C", 0.11)
    s += bubbles(1)
    return s


def pacific():
    s = [{"rect": [-1, -1, 2, 2, 0], "fill": lin(0, 1, "#35C6E8", 0, -1, "#064A7A")}]
    s += rays("#FFFFFF30")
    # The surface with an island on the horizon.
    s.append({"path": wave(0.72, 0.03, 5, bottom=1.0), "fill": "#7FE3F5AA"})
    s.append({"path": "M -0.95 0.74 Q -0.75 0.95 -0.5 0.74 Z", "fill": "#2F8F4E"})
    # The megalodon's shadow gliding by.
    s.append({"path": "M -0.75 0.05 C -0.4 0.35 0.35 0.35 0.7 0.1 L 0.95 0.28 L 0.85 0.02 L 0.98 -0.22 L 0.7 -0.05 "
                      "C 0.35 -0.25 -0.4 -0.25 -0.75 0.05 Z", "fill": "#0B2F4FCC"})
    s.append({"path": "M -0.05 0.27 L 0.12 0.52 L 0.2 0.26 Z", "fill": "#0B2F4FCC"})
    s.append({"circle": [-0.55, 0.08, 0.035], "fill": "#F3F6F8"})
    s.append({"path": "M -0.7 -0.02 L -0.45 -0.06 L -0.62 -0.1 Z", "fill": "#F3F6F8"})
    s.append({"path": wave(-0.75, 0.08, 2), "fill": lin(0, -0.6, "#F2D49B", 0, -1, "#C69C5A")})
    s += [kelp(x, h, c, w) for x, h, c, w in [(-0.7, 0.5, "#3BAA5C", 0.08), (0.75, 0.45, "#3BAA5C", -0.08)]]
    s += bubbles(2)
    return s


def arctic():
    s = [{"rect": [-1, -1, 2, 2, 0], "fill": lin(0, 1, "#BFE9F7", 0, -1, "#1B4F7A")}]
    # Northern lights above the ice.
    for i, (y, c) in enumerate([(0.9, "#7CF7C355"), (0.8, "#A58BFF44")]):
        s.append({"path": wave(y, 0.05, 3 + i, bottom=y - 0.12), "fill": c})
    # Ice floes and an iceberg reaching down into the water.
    s.append({"path": "M -1 0.55 L -0.35 0.55 L -0.4 0.45 L -1 0.45 Z", "fill": "#F4FBFF"})
    s.append({"path": "M 0.05 0.58 L 0.3 0.78 L 0.45 0.62 L 0.7 0.7 L 0.85 0.55 L 0.8 0.1 L 0.55 -0.3 L 0.25 -0.05 "
                      "L 0.1 0.25 Z", "fill": lin(0, 0.8, "#FFFFFF", 0, -0.3, "#8FD3EE")})
    s.append({"path": "M 0.3 0.7 L 0.45 0.62 L 0.5 0.2 L 0.35 0.0 Z", "fill": "#FFFFFF66"})
    # The leviathan's eye glowing in the deep.
    s.append({"ellipse": [-0.45, -0.35, 0.3, 0.14], "fill": "#0E2C4A"})
    s.append({"ellipse": [-0.4, -0.34, 0.11, 0.06], "fill": {"radial": [[-0.4, -0.34], 0.11, "#DFFBFF", "#49C3F0"]}})
    s.append({"circle": [-0.4, -0.34, 0.03], "fill": "#0E2C4A"})
    s.append({"path": wave(-0.8, 0.05, 3), "fill": lin(0, -0.7, "#E5F4FA", 0, -1, "#9CC4D8")})
    s += bubbles(3)
    return s


def coral():
    s = [{"rect": [-1, -1, 2, 2, 0], "fill": lin(0, 1, "#4FE0D0", 0, -1, "#0B6B8C")}]
    s += rays("#FFFFFF33")
    s.append({"path": wave(-0.7, 0.06, 2), "fill": lin(0, -0.6, "#F7DFA6", 0, -1, "#D8B26A")})
    # Branching corals and fans.
    for x, c, h in [(-0.75, "#FF6F91", 0.7), (-0.3, "#FFB347", 0.5), (0.2, "#B57BFF", 0.75), (0.7, "#FF5E5E", 0.6)]:
        base = -0.72
        s.append({"path": "M %s %s L %s %s" % (r3(x), base, r3(x), r3(base + h)), "outline": {"color": c, "width": 0.07}})
        for k, side in enumerate([-1, 1, -1]):
            y = base + h * (0.35 + 0.2 * k)
            s.append({"path": "M %s %s L %s %s" % (r3(x), r3(y), r3(x + side * 0.16), r3(y + 0.18)),
                      "outline": {"color": c, "width": 0.05}})
        s.append({"circle": [r3(x), r3(base + h), 0.05], "fill": c})
    s.append({"ellipse": [-0.05, -0.78, 0.18, 0.08], "fill": "#E0568A"})
    # Little reef fish and the hydra's three heads peeking over the reef.
    for x, y, c in [(-0.5, 0.35, "#FFD23F"), (-0.3, 0.45, "#FFD23F"), (0.45, 0.3, "#FF8C42")]:
        s.append({"ellipse": [x, y, 0.07, 0.04], "fill": c})
        s.append({"path": path([(x - 0.06, y), (x - 0.12, y + 0.04), (x - 0.12, y - 0.04)]), "fill": c})
    for i, x in enumerate([-0.15, 0.05, 0.25]):
        s.append({"path": "M %s -0.35 Q %s %s %s %s" % (r3(x), r3(x - 0.1), r3(0.0 + 0.05 * i), r3(x + 0.02), r3(0.12 + 0.04 * (i % 2))),
                  "outline": {"color": "#2F7A4A", "width": 0.07}})
        s.append({"circle": [r3(x + 0.02), r3(0.14 + 0.04 * (i % 2)), 0.06], "fill": "#3C9A5E"})
        s.append({"circle": [r3(x + 0.04), r3(0.16 + 0.04 * (i % 2)), 0.015], "fill": "#FFF3A0"})
    s += bubbles(4)
    return s


OCEANS = [("atlantic", atlantic), ("pacific", pacific), ("arctic", arctic), ("coral", coral)]


def entries():
    out = []
    for ocean, draw in OCEANS:
        shapes = draw()
        # A rim so the picture reads as a window onto that sea.
        rim = {"rect": [-1, -1, 2, 2, 0.0], "outline": {"color": "#0A1E3A", "width": 0.03}}
        out.append({"key": "art/map/%s" % ocean, "bakeScale": 160, "shapes": shapes + [rim]})
        out.append({"key": "art/map/%s/cover" % ocean, "bakeScale": 120, "shapes": shapes})
    return out


def render():
    return json.dumps({"entries": entries()}, indent=1) + "\n"


def main():
    text = render()
    if "--check" in sys.argv:
        try:
            with open(OUT) as f:
                shipped = f.read()
        except OSError:
            shipped = ""
        if shipped != text:
            print("content/art/map/oceans.json is not what scripts/art/gen_oceans.py makes; run it")
            return 1
        return 0
    with open(OUT, "w") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
