"""Art entries as the engine reads them (src/platform/art/VectorArt.h): shapes with
fills, outlines and opacity, anchors, a bake scale; colours; the JSON writer.

The writer is deterministic: entries keep their order, numbers are rounded to 3
decimals, one shape per line.
"""

import json

from . import geom


# ---------------------------------------------------------------- colours

def rgb(hexstr):
    h = hexstr.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in range(0, len(h), 2))


def hexc(c):
    c = [max(0, min(255, int(round(v)))) for v in c]
    return "#" + "".join("%02X" % v for v in c)


def mix(a, b, t):
    ca, cb = rgb(a), rgb(b)
    if len(ca) != len(cb):
        ca = ca[:3] + ((255,) if len(ca) == 3 else ())
        cb = cb[:3] + ((255,) if len(cb) == 3 else ())
    return hexc([x + (y - x) * t for x, y in zip(ca, cb)])


def lighten(c, t):
    return mix(c[:7], "#FFFFFF", t)


def darken(c, t):
    return mix(c[:7], "#000000", t)


def alpha(c, a):
    return c[:7] + "%02X" % max(0, min(255, int(round(a * 255))))


def shade(c, t):
    """Darker and a little more saturated (for outlines and shadows): t in 0..1."""
    r, g, b = rgb(c[:7])
    m = max(r, g, b)
    # push away from grey, then darken
    r, g, b = [v + (v - m) * 0.25 * t for v in (r, g, b)]
    return darken(hexc((r, g, b)), t)


# ---------------------------------------------------------------- paints

class Solid:
    def __init__(self, color):
        self.color = color

    def transformed(self, m):
        return self

    def json(self):
        return self.color


class Linear:
    def __init__(self, p0, c0, p1, c1):
        self.p0, self.c0, self.p1, self.c1 = p0, c0, p1, c1

    def transformed(self, m):
        return Linear(m.apply(self.p0), self.c0, m.apply(self.p1), self.c1)

    def json(self):
        return {"linear": [list(self.p0), self.c0, list(self.p1), self.c1]}


class Radial:
    def __init__(self, centre, radius, c0, c1):
        self.centre, self.radius, self.c0, self.c1 = centre, radius, c0, c1

    def transformed(self, m):
        return Radial(m.apply(self.centre), self.radius * m.length_scale(), self.c0, self.c1)

    def json(self):
        return {"radial": [list(self.centre), self.radius, self.c0, self.c1]}


def paint(p):
    if p is None or isinstance(p, (Solid, Linear, Radial)):
        return p
    return Solid(p)


def vgrad(top_y, top, bottom_y, bottom, x=0.0):
    return Linear((x, top_y), top, (x, bottom_y), bottom)


# ---------------------------------------------------------------- shapes and entries

class Shape:
    def __init__(self, path, fill=None, outline=None, width=0.0, opacity=1.0):
        self.path = path
        self.fill = paint(fill)
        self.outline = outline
        self.width = width if outline else 0.0
        self.opacity = opacity

    def transformed(self, m):
        return Shape(self.path.transformed(m), self.fill.transformed(m) if self.fill else None,
                     self.outline, self.width * m.length_scale(), self.opacity)

    def json(self):
        d = {"path": path_text(self.path)}
        if self.fill is not None:
            d["fill"] = self.fill.json()
        if self.outline and self.width > 0:
            d["outline"] = {"color": self.outline, "width": self.width}
        if self.opacity < 1:
            d["opacity"] = self.opacity
        return d


class Group(list):
    """A list of shapes that transforms as one."""

    def transformed(self, m):
        return Group(s.transformed(m) for s in self)

    def at(self, x, y, rot=0.0, s=1.0):
        return self.transformed(geom.translate(x, y) * geom.Affine.trs(rotate=rot, scale=s))

    def bounds(self):
        bs = [shape_bounds(s) for s in self]
        if not bs:
            return (0, 0, 0, 0)
        return (min(b[0] for b in bs), min(b[1] for b in bs), max(b[2] for b in bs), max(b[3] for b in bs))


def shape_bounds(s):
    x0, y0, x1, y1 = s.path.bounds()
    g = s.width / 2
    return (x0 - g, y0 - g, x1 + g, y1 + g)


class Entry:
    def __init__(self, key, shapes, anchors=None, bake_scale=128):
        self.key = key
        self.shapes = Group(shapes)
        self.anchors = dict(anchors or {})
        self.bake_scale = bake_scale

    def bounds(self):
        return self.shapes.bounds()


def fmt(v):
    v = round(float(v), 3)
    if v == 0:
        v = 0.0
    s = ("%.3f" % v).rstrip("0").rstrip(".")
    return s if s not in ("", "-") else "0"


def path_text(path):
    out = []
    for segs, closed in path.subpaths:
        for s in segs:
            out.append(s[0])
            for q in s[1:]:
                out.append(fmt(q[0]))
                out.append(fmt(q[1]))
        if closed:
            out.append("Z")
    return " ".join(out)


def _round(o):
    if isinstance(o, float):
        return float(fmt(o))
    if isinstance(o, (list, tuple)):
        return [_round(v) for v in o]
    if isinstance(o, dict):
        return {k: _round(v) for k, v in o.items()}
    return o


def entry_json(e):
    head = {"key": e.key, "bakeScale": e.bake_scale,
            "anchors": {k: [float(fmt(v[0])), float(fmt(v[1]))] for k, v in e.anchors.items()}}
    if not e.anchors:
        del head["anchors"]
    lines = []
    for s in e.shapes:
        lines.append("      " + json.dumps(_round(s.json()), separators=(", ", ": ")))
    text = "    {" + json.dumps(head)[1:-1] + ",\n     \"shapes\": [\n" + ",\n".join(lines) + "\n     ]}"
    return text


def file_text(entries):
    body = ",\n".join(entry_json(e) for e in entries)
    text = "{\n  \"entries\": [\n" + body + "\n  ]\n}\n"
    json.loads(text)  # the writer's own check: valid JSON
    return text


def write_file(path, entries):
    text = file_text(entries)
    with open(path, "w", newline="\n") as f:
        f.write(text)
    return text
