/*
 * Paints the menu background, the fish and the icons from simple shapes, without image files.
 * Nothing is remembered between frames: motion comes from the unscaled clock and variety from
 * Hash01, which gives an index the same value each time. The background and the icons share the
 * signature that an Image takes as its art callback. Icons measure from the centre of their
 * rectangle in units of s, a fraction of its shorter side, with y pointing up. Later shapes cover
 * earlier ones, so the order of calls matters throughout.
 */
#include "ui/menus/MenuArt.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/ui/UiPainter.h"

namespace reef::menu {

namespace {
const Color kWhite(1, 1, 1);
Vector2 At(const Rect& r, float u, float v) { return {r.x + r.width * u, r.y + r.height * v}; }
// Taking the shorter side keeps an icon undistorted and inside a rectangle that is not square.
float Side(const Rect& r) { return std::min(r.width, r.height); }
}  // namespace

// Takes the fractional part of a large sine, which looks random but repeats exactly for the same
// index and salt. Because of floor, negative values work too: -2.25 becomes 0.75. The salt
// separates the properties of one object. DrawReefBackground uses 1 to 15 once each; reusing one
// would link two properties, such as a bubble's speed and its size.
float Hash01(int i, float salt) {
    float v = std::sin(static_cast<float>(i) * 12.9898f + salt * 78.233f) * 43758.5453f;
    return v - std::floor(v);
}

// `size` is half the body's length, not the whole fish. The tail reaches 1.2 sizes behind the
// centre, the nose 1 size ahead and the top fin 0.75 above. Facing left only flips the sign of the
// x offsets. The body is painted last to hide the roots of the tail and fin.
void DrawFishShape(UiPainter& p, const Affine2& world, Vector2 at, float size, bool facingRight, Color body, Color fin) {
    float dir = facingRight ? 1.0f : -1.0f;
    Vector2 tail{at.x - dir * size * 0.95f, at.y};
    p.Triangle(world, {tail.x + dir * size * 0.35f, at.y}, {tail.x - dir * size * 0.25f, at.y + size * 0.45f},
               {tail.x - dir * size * 0.25f, at.y - size * 0.45f}, fin);
    p.Triangle(world, {at.x - dir * size * 0.2f, at.y + size * 0.35f}, {at.x + dir * size * 0.25f, at.y + size * 0.3f},
               {at.x - dir * size * 0.35f, at.y + size * 0.75f}, fin);
    p.Ellipse(world, at, {size, size * 0.55f}, body, body, 28);
}

// Paints from far to near: rays, distant fish, back dunes, weed, front sand, rocks, bubbles.
// Horizontal places are fractions of the width, while most sizes are fixed units, so a wider
// rectangle spreads the same objects further apart. Adding the index inside each sine keeps
// neighbours from moving in step.
void DrawReefBackground(UiPainter& p, const Affine2& world, const Rect& r, float alpha) {
    float t = Time::unscaledTime();
    // Light rays from the surface, swaying slowly.
    for (int i = 0; i < 6; ++i) {
        float x = r.x + r.width * (0.08f + 0.17f * static_cast<float>(i)) + std::sin(t * 0.3f + static_cast<float>(i)) * 40;
        float w = 60 + 50 * Hash01(i, 1);
        float spread = 220 + 120 * Hash01(i, 2);
        const Vector2 ray[4] = {{x - w, r.yMax()}, {x + w, r.yMax()}, {x + w + spread, r.y + r.height * 0.2f},
                                {x - w + spread * 0.4f, r.y + r.height * 0.2f}};
        const Color lit(0.75f, 0.95f, 1, 0.07f * alpha), gone(0.75f, 0.95f, 1, 0);
        // The colours pair with the corners of `ray` in order: the two at the surface are lit, and
        // the two at a fifth of the height are transparent, so the ray fades as it goes down.
        const Color shade[4] = {lit, lit, gone, gone};
        p.Quad(world, ray, shade);
    }
    // Far fish drifting across.
    for (int i = 0; i < 5; ++i) {
        bool right = i % 2 == 0;
        float speed = 40 + 30 * Hash01(i, 3);
        // The path runs 200 units past both edges, so a fish wraps round out of sight. With a
        // width of 1920 the span is 2320 and x runs from -200 to 2120. The largest fish has size
        // 54 and a tail reaching 65 units, well within that margin.
        float span = r.width + 400;
        float s = std::fmod(t * speed + Hash01(i, 4) * span, span);
        float x = right ? r.x - 200 + s : r.xMax() + 200 - s;
        float y = r.y + r.height * (0.35f + 0.4f * Hash01(i, 5)) + std::sin(t + static_cast<float>(i)) * 12;
        float size = 28 + 26 * Hash01(i, 6);
        Color c(0.02f, 0.12f, 0.25f, 0.35f * alpha);
        DrawFishShape(p, world, {x, y}, size, right, c, c);
    }
    // Sea floor: dunes, rocks and weed.
    Color sandBack(0.09f, 0.27f, 0.38f, alpha), sandFront(0.76f, 0.62f, 0.38f, alpha);
    for (int i = 0; i < 5; ++i) {
        // Five dunes sit at 0, 25, 50, 75 and 100% of the width. Each reaches 22% to either side,
        // so neighbours overlap and leave no gap.
        float x = r.x + r.width * (static_cast<float>(i) / 4.0f);
        p.Ellipse(world, {x, r.y + 20}, {r.width * 0.22f, 120}, sandBack, sandBack, 36);
    }
    for (int i = 0; i < 14; ++i) {
        float x = r.x + r.width * Hash01(i, 7);
        float h = 120 + 160 * Hash01(i, 8);
        Vector2 base{x, r.y + 30};
        // The alpha is applied after the blend because both greens are opaque; without it the weed
        // would not fade with the rest.
        Color weed = Color::Lerp(Color(0.05f, 0.45f, 0.3f), Color(0.2f, 0.7f, 0.35f), Hash01(i, 9)).WithAlpha(alpha);
        Vector2 prev = base;
        const int segs = 6;
        for (int k = 1; k <= segs; ++k) {
            float f = static_cast<float>(k) / segs;
            // The sway is multiplied by f, so the root stays put and the tip swings the full 22
            // units. The f inside the sine delays the upper parts, which makes the bend travel
            // along the stalk.
            Vector2 next{base.x + std::sin(t * 1.3f + static_cast<float>(i) + f * 2.5f) * 22 * f, base.y + h * f};
            // The stroke tapers from about 15.5 units in the first segment to 4.8 in the last.
            p.Line(world, prev, next, 16 * (1.1f - f * 0.8f), weed);
            prev = next;
        }
    }
    for (int i = 0; i < 3; ++i) {
        float x = r.x + r.width * (0.15f + 0.35f * static_cast<float>(i));
        // Painted after the weed so that the roots appear to be buried in the sand.
        p.Ellipse(world, {x, r.y + 26}, {r.width * 0.2f, 70}, sandFront, sandFront.WithAlpha(alpha * 0.9f), 40);
    }
    for (int i = 0; i < 4; ++i) {
        float x = r.x + r.width * Hash01(i, 10);
        p.Ellipse(world, {x, r.y + 40}, {60 + 40 * Hash01(i, 11), 40}, Color(0.32f, 0.38f, 0.45f, alpha),
                  Color(0.22f, 0.27f, 0.35f, alpha), 20);
    }
    // Bubbles rising and wobbling.
    for (int i = 0; i < 28; ++i) {
        float speed = 50 + 80 * Hash01(i, 12);
        // The extra 120 lets bubbles start 60 units below the rectangle and wrap 60 above it. At a
        // height of 1080, y runs from -60 to 1140; the largest radius is 18, so the jump is not
        // seen.
        float travel = r.height + 120;
        float y = r.y - 60 + std::fmod(t * speed + Hash01(i, 13) * travel, travel);
        float x = r.x + r.width * Hash01(i, 14) + std::sin(t * 2 + static_cast<float>(i)) * 10;
        float rad = 5 + 13 * Hash01(i, 15);
        p.Ellipse(world, {x, y}, {rad, rad}, Color(0.8f, 0.95f, 1, 0.1f * alpha), Color(0.85f, 0.97f, 1, 0.35f * alpha), 16);
        p.Circle(world, {x - rad * 0.35f, y + rad * 0.35f}, rad * 0.25f, Color(1, 1, 1, 0.6f * alpha), 10);
    }
}

// ---- icons ---------------------------------------------------------------------------

void IconPlay(UiPainter& p, const Affine2& w, const Rect& r, float a) {
    float s = Side(r) * 0.32f;
    // The triangle's centroid lies 0.13 s left of its origin, so this shift to the right makes the
    // icon look centred.
    Vector2 c = r.center() + Vector2{s * 0.15f, 0};
    p.Triangle(w, c + Vector2{-s * 0.7f, s}, c + Vector2{s, 0}, c + Vector2{-s * 0.7f, -s}, kWhite.WithAlpha(a));
}

void IconGear(UiPainter& p, const Affine2& w, const Rect& r, float a) {
    float s = Side(r) * 0.3f;
    Vector2 c = r.center();
    for (int i = 0; i < 8; ++i) {
        float ang = static_cast<float>(i) * 3.14159265f / 4;
        Vector2 d{std::cos(ang), std::sin(ang)};
        // Each tooth starts at 0.6 s, inside the disc of radius 0.85 s painted next, so no gap can
        // show between them.
        p.Line(w, c + d * (s * 0.6f), c + d * (s * 1.15f), s * 0.42f, kWhite.WithAlpha(a));
    }
    p.Circle(w, c, s * 0.85f, kWhite.WithAlpha(a), 24);
    // The hub is painted in a fixed blue, not cut out, so it does not take on the colour of the
    // button behind it.
    p.Circle(w, c, s * 0.38f, Color(0.1f, 0.3f, 0.5f, a), 16);
}

void IconVideo(UiPainter& p, const Affine2& w, const Rect& r, float a) {
    float s = Side(r) * 0.3f;
    Vector2 c = r.center() - Vector2{s * 0.25f, 0};
    p.RoundedRect(w, {c.x - s, c.y - s * 0.65f, s * 1.5f, s * 1.3f}, s * 0.25f, kWhite.WithAlpha(a), kWhite.WithAlpha(a));
    p.Triangle(w, c + Vector2{s * 0.55f, 0}, c + Vector2{s * 1.2f, s * 0.6f}, c + Vector2{s * 1.2f, -s * 0.6f},
               kWhite.WithAlpha(a));
    // The camera body runs from -s to 0.5 s, with its middle at -0.25 s. The centroid of this play
    // mark is at -0.23 s, so it sits in the middle of the body.
    p.Triangle(w, c + Vector2{-s * 0.45f, s * 0.35f}, c + Vector2{s * 0.2f, 0}, c + Vector2{-s * 0.45f, -s * 0.35f},
               Color(0.9f, 0.3f, 0.2f, a));
}

void IconLock(UiPainter& p, const Affine2& w, const Rect& r, float a) {
    float s = Side(r) * 0.3f;
    Vector2 c = r.center() - Vector2{0, s * 0.3f};
    Color body(1, 0.82f, 0.25f, a), shackle(0.85f, 0.9f, 0.95f, a);
    p.Line(w, c + Vector2{-s * 0.55f, s * 0.4f}, c + Vector2{-s * 0.55f, s * 1.05f}, s * 0.28f, shackle);
    p.Line(w, c + Vector2{s * 0.55f, s * 0.4f}, c + Vector2{s * 0.55f, s * 1.05f}, s * 0.28f, shackle);
    // The half width of 0.69 s is the leg's offset of 0.55 s plus half its stroke of 0.28 s, so
    // the arch meets the outer edges of both legs.
    p.Ellipse(w, c + Vector2{0, s * 1.05f}, {s * 0.69f, s * 0.55f}, shackle, shackle, 20);
    p.Ellipse(w, c + Vector2{0, s * 1.05f}, {s * 0.41f, s * 0.3f}, Color(0, 0, 0, 0), Color(0, 0, 0, 0), 4);
    // Painted over the shackle: the body's top is at 0.55 s and the legs start at 0.4 s, so their
    // lower ends are hidden.
    p.RoundedRect(w, {c.x - s, c.y - s * 0.75f, s * 2, s * 1.3f}, s * 0.25f, Color(0.95f, 0.62f, 0.1f, a), body);
    p.Circle(w, c - Vector2{0, s * 0.1f}, s * 0.2f, Color(0.35f, 0.18f, 0.02f, a), 12);
}

namespace {
// Draws both arrows; `dir` is 1 for right and -1 for left and mirrors the x offsets. The circle's
// radius is half the stroke width, which rounds the point where the two strokes meet.
void Arrow(UiPainter& p, const Affine2& w, const Rect& r, float a, float dir) {
    float s = Side(r) * 0.28f;
    Vector2 c = r.center();
    Vector2 tip = c + Vector2{dir * s * 0.8f, 0};
    Vector2 top = c + Vector2{-dir * s * 0.5f, s};
    Vector2 bottom = c + Vector2{-dir * s * 0.5f, -s};
    p.Line(w, top, tip, s * 0.5f, kWhite.WithAlpha(a));
    p.Line(w, bottom, tip, s * 0.5f, kWhite.WithAlpha(a));
    p.Circle(w, tip, s * 0.25f, kWhite.WithAlpha(a), 10);
}
}  // namespace

void IconArrowLeft(UiPainter& p, const Affine2& w, const Rect& r, float a) { Arrow(p, w, r, a, -1); }
void IconArrowRight(UiPainter& p, const Affine2& w, const Rect& r, float a) { Arrow(p, w, r, a, 1); }

void IconHome(UiPainter& p, const Affine2& w, const Rect& r, float a) {
    float s = Side(r) * 0.32f;
    Vector2 c = r.center();
    p.Triangle(w, c + Vector2{-s * 1.1f, s * 0.1f}, c + Vector2{0, s * 1.05f}, c + Vector2{s * 1.1f, s * 0.1f},
               kWhite.WithAlpha(a));
    // The walls end at 0.15 s, slightly above the roof's base at 0.1 s, so the two shapes overlap
    // without a seam.
    p.FillRect(w, {c.x - s * 0.75f, c.y - s * 0.9f, s * 1.5f, s * 1.05f}, kWhite.WithAlpha(a));
    p.FillRect(w, {c.x - s * 0.22f, c.y - s * 0.9f, s * 0.44f, s * 0.6f}, Color(0.9f, 0.45f, 0.15f, a));
}

void IconClose(UiPainter& p, const Affine2& w, const Rect& r, float a) {
    float s = Side(r) * 0.25f;
    Vector2 c = r.center();
    p.Line(w, c + Vector2{-s, -s}, c + Vector2{s, s}, s * 0.45f, kWhite.WithAlpha(a));
    p.Line(w, c + Vector2{-s, s}, c + Vector2{s, -s}, s * 0.45f, kWhite.WithAlpha(a));
}

void IconMusic(UiPainter& p, const Affine2& w, const Rect& r, float a) {
    float s = Side(r) * 0.3f;
    Vector2 c = r.center();
    Color k = kWhite.WithAlpha(a);
    p.Ellipse(w, c + Vector2{-s * 0.55f, -s * 0.7f}, {s * 0.38f, s * 0.28f}, k, k, 16);
    p.Ellipse(w, c + Vector2{s * 0.65f, -s * 0.45f}, {s * 0.38f, s * 0.28f}, k, k, 16);
    p.Line(w, c + Vector2{-s * 0.22f, -s * 0.7f}, c + Vector2{-s * 0.22f, s * 0.9f}, s * 0.16f, k);
    p.Line(w, c + Vector2{s * 0.98f, -s * 0.45f}, c + Vector2{s * 0.98f, s * 1.1f}, s * 0.16f, k);
    // The beam joins the tops of both stems and rises by 0.2 s, since the right note sits higher
    // than the left one.
    p.Line(w, c + Vector2{-s * 0.22f, s * 0.9f}, c + Vector2{s * 0.98f, s * 1.1f}, s * 0.3f, k);
}

void IconSound(UiPainter& p, const Affine2& w, const Rect& r, float a) {
    float s = Side(r) * 0.3f;
    Vector2 c = r.center() - Vector2{s * 0.35f, 0};
    Color k = kWhite.WithAlpha(a);
    p.FillRect(w, {c.x - s * 0.8f, c.y - s * 0.35f, s * 0.5f, s * 0.7f}, k);
    const Vector2 cone[4] = {c + Vector2{-s * 0.35f, -s * 0.35f}, c + Vector2{s * 0.3f, -s * 0.9f},
                             c + Vector2{s * 0.3f, s * 0.9f}, c + Vector2{-s * 0.35f, s * 0.35f}};
    p.ConvexPolygon(w, cone, k);
    for (int i = 1; i <= 2; ++i) {
        // The two sound waves have radii of 0.85 s and 1.25 s around the same point. Each is an
        // arc from -0.8 to 0.8 radians drawn as six short strokes, and `prev` starts at the arc's
        // lower end so that the first stroke has a beginning.
        float rad = s * (0.45f + 0.4f * static_cast<float>(i));
        Vector2 prev = c + Vector2{s * 0.4f + rad * std::cos(-0.8f), rad * std::sin(-0.8f)};
        for (int k2 = 1; k2 <= 6; ++k2) {
            float ang = -0.8f + 1.6f * static_cast<float>(k2) / 6;
            Vector2 next = c + Vector2{s * 0.4f + rad * std::cos(ang), rad * std::sin(ang)};
            p.Line(w, prev, next, s * 0.15f, k);
            prev = next;
        }
    }
}

void IconHaptic(UiPainter& p, const Affine2& w, const Rect& r, float a) {
    float s = Side(r) * 0.3f;
    Vector2 c = r.center();
    Color k = kWhite.WithAlpha(a);
    p.RoundedRect(w, {c.x - s * 0.5f, c.y - s * 0.95f, s, s * 1.9f}, s * 0.2f, k, k);
    p.FillRect(w, {c.x - s * 0.32f, c.y - s * 0.6f, s * 0.64f, s * 1.25f}, Color(0.15f, 0.35f, 0.6f, a));
    // The side factor mirrors one bent pair of strokes to both sides of the phone.
    for (float side : {-1.0f, 1.0f}) {
        p.Line(w, c + Vector2{side * s * 0.8f, -s * 0.5f}, c + Vector2{side * s * 1.0f, 0}, s * 0.14f, k);
        p.Line(w, c + Vector2{side * s * 1.0f, 0}, c + Vector2{side * s * 0.8f, s * 0.5f}, s * 0.14f, k);
    }
}

void IconMap(UiPainter& p, const Affine2& w, const Rect& r, float a) {
    float s = Side(r) * 0.32f;
    Vector2 c = r.center();
    Color paper(0.98f, 0.92f, 0.75f, a), fold(0.85f, 0.76f, 0.55f, a);
    // Neighbouring panels use identical points along their shared edge, so no gap opens between
    // them. The edges alternate between high and low, and with the darker middle panel this reads
    // as folded paper. Moving a fold means changing it in both panels.
    const Vector2 left[4] = {c + Vector2{-s, -s * 0.8f}, c + Vector2{-s * 0.33f, -s}, c + Vector2{-s * 0.33f, s * 0.8f},
                             c + Vector2{-s, s}};
    const Vector2 mid[4] = {c + Vector2{-s * 0.33f, -s}, c + Vector2{s * 0.33f, -s * 0.8f}, c + Vector2{s * 0.33f, s},
                            c + Vector2{-s * 0.33f, s * 0.8f}};
    const Vector2 right[4] = {c + Vector2{s * 0.33f, -s * 0.8f}, c + Vector2{s, -s}, c + Vector2{s, s * 0.8f},
                              c + Vector2{s * 0.33f, s}};
    p.ConvexPolygon(w, left, paper);
    p.ConvexPolygon(w, mid, fold);
    p.ConvexPolygon(w, right, paper);
    p.Circle(w, c + Vector2{s * 0.6f, s * 0.3f}, s * 0.2f, Color(0.9f, 0.2f, 0.2f, a), 12);
}

void IconCheck(UiPainter& p, const Affine2& w, const Rect& r, float a) {
    float s = Side(r) * 0.3f;
    Vector2 c = r.center();
    p.Line(w, c + Vector2{-s * 0.9f, 0}, c + Vector2{-s * 0.25f, -s * 0.7f}, s * 0.35f, kWhite.WithAlpha(a));
    p.Line(w, c + Vector2{-s * 0.25f, -s * 0.7f}, c + Vector2{s * 0.95f, s * 0.75f}, s * 0.35f, kWhite.WithAlpha(a));
}

void IconShop(UiPainter& p, const Affine2& w, const Rect& r, float a) {
    float s = Side(r) * 0.3f;
    Vector2 c = r.center();
    Color k = kWhite.WithAlpha(a);
    // The bag narrows from 0.9 s at the bottom to 0.75 s at the top, and the handle's strokes
    // start exactly on that top edge.
    const Vector2 bag[4] = {c + Vector2{-s * 0.9f, -s}, c + Vector2{s * 0.9f, -s}, c + Vector2{s * 0.75f, s * 0.45f},
                            c + Vector2{-s * 0.75f, s * 0.45f}};
    p.ConvexPolygon(w, bag, k);
    p.Line(w, c + Vector2{-s * 0.4f, s * 0.45f}, c + Vector2{-s * 0.3f, s * 1.0f}, s * 0.16f, k);
    p.Line(w, c + Vector2{s * 0.4f, s * 0.45f}, c + Vector2{s * 0.3f, s * 1.0f}, s * 0.16f, k);
    p.Line(w, c + Vector2{-s * 0.3f, s * 1.0f}, c + Vector2{s * 0.3f, s * 1.0f}, s * 0.16f, k);
    p.Circle(w, c - Vector2{0, s * 0.3f}, s * 0.22f, Color(1, 0.6f, 0.1f, a), 12);
}

void IconStar(UiPainter& p, const Affine2& w, const Rect& r, float a) {
    float s = Side(r) * 0.4f;
    Vector2 c = r.center();
    Vector2 pts[10];
    for (int i = 0; i < 10; ++i) {
        // Starts at a quarter turn, so the first point is straight up, and advances 36 degrees
        // each time. Even indices lie on the outer radius and odd ones on the inner.
        float ang = 1.5707963f + static_cast<float>(i) * 3.14159265f / 5;
        float rad = i % 2 == 0 ? s : s * 0.45f;
        pts[i] = c + Vector2{std::cos(ang) * rad, std::sin(ang) * rad};
    }
    Color k(1, 0.85f, 0.2f, a);
    // A star is not convex, so it cannot go to ConvexPolygon whole. It is split into five spikes
    // and the inner pentagon. Adding 9 modulo 10 steps back one point without going negative: for
    // i = 0 the spike is made of points 9, 0 and 1.
    for (int i = 0; i < 10; i += 2) p.Triangle(w, pts[(i + 9) % 10], pts[i], pts[(i + 1) % 10], k);
    const Vector2 inner[5] = {pts[1], pts[3], pts[5], pts[7], pts[9]};
    p.ConvexPolygon(w, inner, k);
}

void IconInfo(UiPainter& p, const Affine2& w, const Rect& r, float a) {
    float s = Side(r) * 0.3f;
    Vector2 c = r.center();
    p.Circle(w, c + Vector2{0, s * 0.7f}, s * 0.2f, kWhite.WithAlpha(a), 10);
    p.Line(w, c + Vector2{0, -s * 0.8f}, c + Vector2{0, s * 0.25f}, s * 0.32f, kWhite.WithAlpha(a));
}

void IconPencil(UiPainter& p, const Affine2& w, const Rect& r, float a) {
    float s = Side(r) * 0.3f;
    Vector2 c = r.center();
    Vector2 d = Vector2{1, 1}.Normalized();
    p.Line(w, c - d * (s * 0.6f), c + d * s, s * 0.45f, Color(1, 0.8f, 0.25f, a));
    // The tip's base lies where the shaft ends, and its half width of 0.22 s nearly equals half
    // the shaft's stroke, so the two join evenly. {-d.y, d.x} is the direction across the pencil.
    p.Triangle(w, c - d * (s * 1.05f), c - d * (s * 0.6f) + Vector2{-d.y, d.x} * (s * 0.22f),
               c - d * (s * 0.6f) - Vector2{-d.y, d.x} * (s * 0.22f), kWhite.WithAlpha(a));
}

namespace {
// Here `s` is half an arm's length, not a fraction of a rectangle; callers pass their own scaled
// value and centre.
void Plus(UiPainter& p, const Affine2& w, Vector2 c, float s, Color color) {
    p.Line(w, c + Vector2{-s, 0}, c + Vector2{s, 0}, s * 0.55f, color);
    p.Line(w, c + Vector2{0, -s}, c + Vector2{0, s}, s * 0.55f, color);
}
}  // namespace

void IconShortcut(UiPainter& p, const Affine2& w, const Rect& r, float a) {
    float s = Side(r) * 0.32f;
    Vector2 c = r.center();
    p.RoundedRect(w, {c.x - s * 0.7f, c.y - s * 1.1f, s * 1.4f, s * 2.2f}, s * 0.25f, kWhite.WithAlpha(a), kWhite.WithAlpha(a));
    p.RoundedRect(w, {c.x - s * 0.5f, c.y - s * 0.75f, s * 1.0f, s * 1.6f}, s * 0.1f, Color(0.16f, 0.42f, 0.78f, a),
                  Color(0.3f, 0.62f, 0.95f, a));
    Plus(p, w, c, s * 0.32f, Color(1, 0.85f, 0.25f, a));
}

void IconInvite(UiPainter& p, const Affine2& w, const Rect& r, float a) {
    float s = Side(r) * 0.3f;
    // The figure reaches 0.85 s to the left, but the plus ends 1.63 s to the right, so moving the
    // origin left brings the pair close to the middle.
    Vector2 c = r.center() - Vector2{s * 0.3f, 0};
    p.Circle(w, c + Vector2{0, s * 0.55f}, s * 0.45f, kWhite.WithAlpha(a), 18);
    p.Ellipse(w, c + Vector2{0, -s * 0.65f}, {s * 0.85f, s * 0.55f}, kWhite.WithAlpha(a), kWhite.WithAlpha(a), 20);
    Plus(p, w, c + Vector2{s * 1.25f, s * 0.2f}, s * 0.38f, Color(1, 0.85f, 0.25f, a));
}

void IconWrench(UiPainter& p, const Affine2& w, const Rect& r, float a) {
    float s = Side(r) * 0.3f;
    Vector2 c = r.center();
    p.Line(w, c + Vector2{-s * 0.8f, -s * 0.8f}, c + Vector2{s * 0.4f, s * 0.4f}, s * 0.35f, kWhite.WithAlpha(a));
    p.Circle(w, c + Vector2{s * 0.55f, s * 0.55f}, s * 0.45f, kWhite.WithAlpha(a), 16);
    // This smaller circle is set further out along the diagonal and breaks through the head's rim,
    // which forms the open jaw. It is painted in a fixed blue, not cut out.
    p.Circle(w, c + Vector2{s * 0.75f, s * 0.75f}, s * 0.2f, Color(0.2f, 0.35f, 0.55f, a), 10);
}

// Draws only the red stroke, so it has to be painted after the icon it crosses.
void IconOffSlash(UiPainter& p, const Affine2& w, const Rect& r, float a) {
    float s = Side(r) * 0.36f;
    Vector2 c = r.center();
    p.Line(w, c + Vector2{-s, s}, c + Vector2{s, -s}, s * 0.22f, Color(0.95f, 0.2f, 0.2f, a));
}

}  // namespace reef::menu
