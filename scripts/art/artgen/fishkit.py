"""A fish as the rig sees it (content/art/README.md): body, tail, fin_back, fin_front in
their own pivot spaces with the body's anchors, and the pictures made from them (the
whole fish, the icon, the head)."""

from . import geom
from .art import Entry, Group, Shape, darken, lighten, vgrad
from .geom import right_of, smooth, span_at_x
from . import parts


class Fish:
    def __init__(self, asset_id, boss=False):
        self.id = asset_id
        self.boss = boss
        self.behind = Group()     # body space, drawn first (dorsal and anal fins, back spikes)
        self.torso = Group()      # body space: the torso and its markings
        self.face = Group()       # body space: eye, mouth, blush
        self.front = Group()      # body space, drawn last (hats, lures, crests)
        self.tail = Group()       # tail space: root at the origin, extending to -x
        self.fin_front = Group()  # fin space: root at the origin
        self.fin_back = Group()
        self.anchors = {}
        self.head_cut = None      # y -> x: the head and icon keep x >= head_cut(y); None: the whole body
        self.head_keeps_front = False  # the front drawings (hats, lures) go into the head uncut
        self.bake = 160 if boss else 128
        self.icon_size = 1.0
        self.head_size = 0.46

    def body_group(self):
        return Group(list(self.behind) + list(self.torso) + list(self.face) + list(self.front))

    def whole_group(self):
        fin = self.anchors["fin"]
        hip = self.anchors["hip"]
        g = Group()
        g.extend(self.fin_back.at(*fin))
        g.extend(self.tail.at(*hip))
        g.extend(self.body_group())
        g.extend(self.fin_front.at(*fin))
        return g

    def head_group(self):
        """The head as a bust: the body's drawing on the nose side of the head cut."""
        if self.head_cut is None:
            return self.body_group()
        if not self.head_keeps_front:
            return parts.clip_group(self.body_group(), right_of(self.head_cut))
        rest = Group(list(self.behind) + list(self.torso) + list(self.face))
        return Group(list(parts.clip_group(rest, right_of(self.head_cut))) + list(self.front))

    def entries(self):
        base = "art/fish/" + self.id
        for name in ("blade", "head", "shoulder", "crown", "hip", "fin"):
            if name not in self.anchors:
                raise ValueError("%s: anchor %s missing" % (self.id, name))
        head, _ = parts.fit(self.head_group(), 1.0)
        icon, _ = parts.fit(head, self.icon_size)
        small, _ = parts.fit(head, self.head_size)
        b = self.whole_group().bounds()
        whole_anchors = dict(self.anchors)
        whole_anchors["name"] = (0.0, b[3] + 0.25)
        # The pictures are for menus at a fixed size: no boss needs more than a fish there.
        picture = min(self.bake, 128)
        return [
            Entry(base, self.whole_group(), whole_anchors, picture),
            Entry(base + "/body", self.body_group(), self.anchors, self.bake),
            Entry(base + "/tail", self.tail, {"root": (0.0, 0.0)}, self.bake),
            Entry(base + "/fin_back", self.fin_back, {"root": (0.0, 0.0)}, self.bake),
            Entry(base + "/fin_front", self.fin_front, {"root": (0.0, 0.0)}, self.bake),
            Entry(base + "/icon", icon, {}, picture),
            Entry(base + "/head", small, {}, 128),
        ]


def top_at(poly, x, inset=0.0):
    s = span_at_x(poly, x)
    return (x, s[1] - inset)


def bottom_at(poly, x, inset=0.0):
    s = span_at_x(poly, x)
    return (x, s[0] + inset)


def standard(f, body_pts, c, *, eye=(0.6, 0.2, 0.19), mood="happy", hip=(-0.7, 0.0), fin=(0.12, -0.22),
             blade=(0.93, -0.2), crown_x=None, shoulder_x=0.2, head_cut=None, tail=("fan", 0.7, 0.6),
             tail_r0=0.13, tail_droop=0.0, tail_rays=5, pect=(0.5, 0.32, 28.0), pect_back=(0.56, 0.3, 70.0),
             dorsal=None, anal=None, belly=None, gloss=True, shade=True, mouth=None, blush=True, ow=0.06,
             iris="#2E3F74", look=0.28, pupil=None, eye_glow=None, lid=None):
    """The usual fish: a smooth torso through body_pts (going round), shading, a belly,
    gloss, an eye, fins and a tail. c: a palette dict (top, bottom, outline, fin, fin_dark,
    tail, tail_dark, belly). Returns the torso's outline polygon for markings."""
    body = smooth(body_pts)
    poly = geom.outline_of(body, 20)
    x0, y0, x1, y1 = body.bounds()
    out = c["outline"]
    # fins that stand out of the torso, behind it
    if dorsal:
        dp = smooth(dorsal)
        db = dp.bounds()
        f.behind.append(Shape(dp, vgrad(db[3], c.get("dorsal_tip", c["fin"]), db[1], c.get("dorsal_root", c["fin_dark"])),
                              out, ow * 0.9))
    if anal:
        ap = smooth(anal)
        ab = ap.bounds()
        f.behind.append(Shape(ap, vgrad(ab[1], c["fin"], ab[3], c["fin_dark"]), out, ow * 0.9))
    f.torso.append(Shape(body, vgrad(y1, c["top"], y0, c["bottom"]), out, ow))
    if belly:
        g = belly if callable(belly) else (lambda x, b=belly: b)
        region = parts.region_below(poly, g)
        if region:
            f.torso.append(Shape(geom.polygon(geom.simplify(region)), vgrad(g(0.0), c["belly"], y0, lighten(c["belly"], 0.4)),
                                 opacity=0.92))
    f._poly = poly
    f._bounds = (x0, y0, x1, y1)
    f._palette = c
    f._ow = ow
    if shade:
        f._shade = Shape(parts.bottom_band(poly, x0 + 0.12, x1 - 0.1, 0.0, 0.14), darken(c["bottom"], 0.35), opacity=0.28)
    else:
        f._shade = None
    f._gloss = gloss
    ex, ey, er = eye
    f.face.extend(parts.eye(ex, ey, er, iris, darken(out, 0.1), mood, lid or c["top"], look, pupil, eye_glow))
    if blush:
        f.face.extend(parts.blush(ex - 0.02, ey - er - 0.1, 0.1, 0.05))
    if mouth is None:
        mx, my = blade
        mouth = [(mx - 0.1, my + 0.06), (mx - 0.04, my - 0.01), (mx + 0.03, my + 0.05)]
    if mouth:
        f.face.extend(parts.smile(mouth, darken(out, 0.1), ow * 0.65))
    # tail
    style, L, S = tail
    f.tail.extend(parts.tail(style, L, S, c["tail"], c["tail_dark"], out, ow * 0.92, tail_r0, tail_rays, tail_droop))
    # pectoral fins: the front one over the torso, the back one peeking out below it
    fl, fw, fd = pect
    f.fin_front.extend(parts.pectoral(fl, fw, fd, c["fin"], c["fin_dark"], out, ow * 0.85))
    bl, bw, bd = pect_back
    f.fin_back.extend(parts.pectoral(bl, bw, bd, darken(c["fin"], 0.18), darken(c["fin_dark"], 0.22), out, ow * 0.85,
                                     n_rays=2))
    cx = crown_x if crown_x is not None else ex - 0.12
    f.anchors = {
        "blade": blade,
        "head": (ex - 0.05, ey),
        "shoulder": top_at(poly, shoulder_x, 0.04),
        "crown": top_at(poly, cx, 0.03),
        "hip": hip,
        "fin": fin,
    }
    if head_cut is None:
        gx = ex - er - 0.45
        h = max(y1, -y0)
        head_cut = lambda y, gx=gx, h=h: gx + 0.42 * (y / h) ** 2
    f.head_cut = head_cut
    return poly


def finish(f):
    """Adds the shading and gloss over the markings (call after the markings)."""
    x0, _, x1, _ = f._bounds
    if f._shade is not None:
        f.torso.append(f._shade)
    if f._gloss:
        f.torso.append(Shape(parts.top_band(f._poly, x0 + 0.18, x1 - 0.12, 0.07, 0.12), "#FFFFFF", opacity=0.38))
        gx = (x0 + x1) / 2 - 0.1
        s = span_at_x(f._poly, gx)
        if s:
            f.torso.append(Shape(geom.ellipse(gx, s[1] - 0.3, 0.3, 0.07, -4), "#FFFFFF", opacity=0.18))
    return f
