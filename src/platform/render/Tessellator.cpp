/*
 * Flattens paths into polylines and turns polylines into mesh triangles. PathBuilder collects
 * points in current_ and moves each finished contour to contours_, with its closed flag at the
 * same index; Parse drives the same drawing calls from text. The primitive outlines are made
 * directly as counter-clockwise polylines. Fill cuts a polygon into triangles through Triangulate,
 * while Stroke builds a strip along a line; both append to the mesh, so several shapes can share
 * one.
 */
#include "platform/render/Tessellator.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace reef {

namespace {
// A count of steps or segments from a float that may be huge, infinite or NaN (art is
// data): clamped before the conversion to int, which would otherwise be undefined.
int ClampedCount(float wanted, int lo, int hi) {
    // Testing the top first catches infinity and values too big for int before the cast, which
    // truncates: 10.8 gives 10.
    if (wanted >= static_cast<float>(hi)) return hi;
    if (wanted > static_cast<float>(lo)) return static_cast<int>(wanted);
    return lo;  // below lo, or NaN
}
}  // namespace

// ---- path building ----------------------------------------------------------------

void PathBuilder::Flush() {
    // A lone point makes no line and is dropped.
    if (current_.size() >= 2) {
        contours_.push_back(current_);
        closed_.push_back(false);
    }
    current_.clear();
}

void PathBuilder::MoveTo(Vector2 p) {
    Flush();
    current_.push_back(p);
    // start_ is remembered so that Close can bring the pen back to it.
    start_ = pen_ = p;
    hasLastControl_ = false;
}

void PathBuilder::LineTo(Vector2 p) {
    // After Close the list is empty but the pen is at the old start, so drawing on without a
    // MoveTo begins a new contour there.
    if (current_.empty()) current_.push_back(pen_);
    // Repeated points are skipped because a zero-length edge has no direction, which Stroke needs
    // for its normals.
    if (!(p == current_.back())) current_.push_back(p);
    pen_ = p;
    hasLastControl_ = false;
}

// Each cubic control lies two thirds of the way from an end point to c: from 0,0 with c at 3,3 and
// p at 6,0 they are 2,2 and 4,2.
void PathBuilder::QuadTo(Vector2 c, Vector2 p) {
    // Cubic with the same shape.
    Vector2 c1 = pen_ + (c - pen_) * (2.0f / 3.0f);
    Vector2 c2 = p + (c - p) * (2.0f / 3.0f);
    CubicTo(c1, c2, p);
    lastControl_ = c;
}

void PathBuilder::CubicTo(Vector2 c1, Vector2 c2, Vector2 p) {
    if (current_.empty()) current_.push_back(pen_);
    Vector2 p0 = pen_;
    // Enough steps that the chord error stays under the tolerance.
    float len = Vector2::Distance(p0, c1) + Vector2::Distance(c1, c2) + Vector2::Distance(c2, p);
    // Steps grow with the square root of the control polygon's length: length 1 at tolerance 0.004
    // gives 15.8 * 0.9 = 14.2, so 15 steps. The floor on the tolerance avoids a division by zero.
    int steps = ClampedCount(std::ceil(std::sqrt(len / std::max(tolerance_, 1e-5f)) * 0.9f), 4, 64);
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps), u = 1 - t;
        // At the last step u is 0, so the curve ends on p itself and the next segment joins
        // without a gap.
        Vector2 q = p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p * (t * t * t);
        if (!(q == current_.back())) current_.push_back(q);
    }
    pen_ = p;
    // Kept for a following S command, which mirrors it about the pen.
    lastControl_ = c2;
    hasLastControl_ = true;
}

void PathBuilder::Close() {
    if (current_.size() >= 2) {
        // The closing edge is implied, so a last point equal to the first is removed; if that
        // leaves one point, the contour is dropped.
        if (current_.back() == current_.front()) current_.pop_back();
        if (current_.size() >= 2) {
            contours_.push_back(current_);
            closed_.push_back(true);
        }
    }
    current_.clear();
    // Relative commands after a close are measured from the contour's start.
    pen_ = start_;
    hasLastControl_ = false;
}

// A cursor i moves through the text and cmd carries over between rounds, so "L 1 1 2 2" draws two
// lines. The lambdas skip separators and advance i only past a number that was read.
bool PathBuilder::Parse(std::string_view text) {
    size_t i = 0;
    auto skip = [&] {
        while (i < text.size() && (std::isspace(static_cast<unsigned char>(text[i])) || text[i] == ',')) ++i;
    };
    auto number = [&](float& out) {
        skip();
        if (i >= text.size()) return false;
        std::string buf;
        size_t j = i;
        if (text[j] == '-' || text[j] == '+') ++j;
        while (j < text.size() && (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == '.')) ++j;
        if (j < text.size() && (text[j] == 'e' || text[j] == 'E')) {
            ++j;
            if (j < text.size() && (text[j] == '-' || text[j] == '+')) ++j;
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
        }
        if (j == i) return false;
        // Copied because strtof needs a terminated string, which a string_view does not promise.
        buf.assign(text.substr(i, j - i));
        char* end = nullptr;
        out = std::strtof(buf.c_str(), &end);
        // A lone sign or dot gets through the scan above but converts to nothing.
        if (end == buf.c_str()) return false;
        i = j;
        return true;
    };
    auto point = [&](Vector2& p, bool relative) {
        if (!number(p.x) || !number(p.y)) return false;
        // The pen moves only once the whole command is read, so all relative points of one curve
        // are measured from the same start.
        if (relative) p += pen_;
        return true;
    };
    char cmd = 0;
    for (;;) {
        skip();
        if (i >= text.size()) break;
        if (std::isalpha(static_cast<unsigned char>(text[i]))) cmd = text[i++];
        else if (cmd == 0) return false;
        bool rel = std::islower(static_cast<unsigned char>(cmd));
        Vector2 a, b, c;
        switch (std::toupper(static_cast<unsigned char>(cmd))) {
            case 'M':
                if (!point(a, rel)) return false;
                MoveTo(a);
                cmd = rel ? 'l' : 'L';  // further pairs are lines
                break;
            case 'L':
                if (!point(a, rel)) return false;
                LineTo(a);
                break;
            case 'H': {
                float x;
                if (!number(x)) return false;
                LineTo({rel ? pen_.x + x : x, pen_.y});
                break;
            }
            case 'V': {
                float y;
                if (!number(y)) return false;
                LineTo({pen_.x, rel ? pen_.y + y : y});
                break;
            }
            case 'C':
                if (!point(a, rel) || !point(b, rel) || !point(c, rel)) return false;
                CubicTo(a, b, c);
                break;
            case 'S': {
                Vector2 start = pen_;
                if (!point(b, rel) || !point(c, rel)) return false;
                // The mirror image of the last control about the pen: pen 4,0 and control 3,2 give
                // 5,-2. After a line or move there is none, and the pen itself is used.
                Vector2 reflected = hasLastControl_ ? start * 2 - lastControl_ : start;
                CubicTo(reflected, b, c);
                break;
            }
            case 'Q':
                if (!point(a, rel) || !point(b, rel)) return false;
                QuadTo(a, b);
                break;
            case 'Z':
                Close();
                // Numbers straight after Z are then an error, since no command is active.
                cmd = 0;
                break;
            default:
                return false;
        }
    }
    // A last open contour has no later MoveTo to store it.
    Flush();
    return true;
}

// ---- primitives ---------------------------------------------------------------------

namespace tessellate {

Polyline Ellipse(Vector2 c, Vector2 r, int segments) {
    // Radius 0.5 gives 45 segments; the limits take over below about 0.27 and above about 1.07.
    if (segments <= 0) segments = ClampedCount(std::max(r.x, r.y) * 90.0f, 24, 96);
    Polyline p;
    p.reserve(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        // The last angle is one step short of a full turn, so the first point is not repeated.
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        p.push_back({c.x + std::cos(a) * r.x, c.y + std::sin(a) * r.y});
    }
    return p;
}

Polyline Circle(Vector2 centre, float radius, int segments) { return Ellipse(centre, {radius, radius}, segments); }

Polyline RoundedRect(const Rect& r, float radius, int seg) {
    Polyline p;
    RoundedRect(r, radius, seg, p);
    return p;
}

void RoundedRect(const Rect& r, float radius, int seg, Polyline& p) {
    // At most half the shorter side, so that the corner arcs cannot overlap: a 4 by 2 rectangle
    // with radius 5 gets 1. Width and height must not be negative, as std::clamp needs ordered
    // limits.
    radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) / 2);
    p.clear();
    if (radius <= 0) {
        p.insert(p.end(), {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}});
        return;
    }
    // Bottom right, top right, top left, bottom left, to match arcs starting at -90, 0, 90 and 180
    // degrees.
    const Vector2 centres[4] = {{r.xMax() - radius, r.y + radius},
                                {r.xMax() - radius, r.yMax() - radius},
                                {r.x + radius, r.yMax() - radius},
                                {r.x + radius, r.y + radius}};
    seg = std::max(1, seg);
    // Both ends of each arc are stored, 28 points for 6 segments; the straight sides are the edges
    // between arcs.
    p.reserve(static_cast<size_t>(4 * (seg + 1)));
    for (int corner = 0; corner < 4; ++corner) {
        float a0 = -kPi / 2 + corner * kPi / 2;
        for (int i = 0; i <= seg; ++i) {
            float a = a0 + (kPi / 2) * static_cast<float>(i) / static_cast<float>(seg);
            p.push_back({centres[corner].x + std::cos(a) * radius, centres[corner].y + std::sin(a) * radius});
        }
    }
}

// Shoelace sum over the edges, the last one wrapping to the first point; a unit square gives 2 or
// -2 by winding.
float SignedArea2(const Polyline& poly) {
    float a = 0;
    for (size_t i = 0, n = poly.size(); i < n; ++i) {
        const Vector2& p = poly[i];
        const Vector2& q = poly[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return a;
}

namespace {
// Positive when a, b, c turn left, zero when they lie on one line.
float Cross(Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Needs a counter-clockwise triangle; points on an edge count as inside.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}
}  // namespace

// Ear clipping: v lists the vertices still left, and a convex corner with no other vertex inside
// its triangle is cut off, until three remain. A simple polygon of n points gives n - 2 triangles,
// appended to out as indices into poly.
void Triangulate(const Polyline& poly, std::vector<int>& out) {
    const int n = static_cast<int>(poly.size());
    if (n < 3) return;
    std::vector<int> v(static_cast<size_t>(n));
    // Work counter-clockwise.
    bool ccw = SignedArea2(poly) > 0;
    // A clockwise outline is walked backwards (3, 2, 1, 0 for four points), so one sign test finds
    // convex corners either way.
    for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)] = ccw ? i : n - 1 - i;
    int remaining = n;
    int guard = 0;
    int i = 0;
    // guard counts the tries since the last cut, so an outline without ears cannot loop for ever:
    // with 4 vertices left it stops after 48.
    while (remaining > 3 && guard < remaining * remaining * 2 + 16) {
        ++guard;
        int i0 = v[static_cast<size_t>((i + remaining - 1) % remaining)];
        int i1 = v[static_cast<size_t>(i % remaining)];
        int i2 = v[static_cast<size_t>((i + 1) % remaining)];
        Vector2 a = poly[static_cast<size_t>(i0)], b = poly[static_cast<size_t>(i1)], c = poly[static_cast<size_t>(i2)];
        bool ear = Cross(a, b, c) > 0;
        if (ear) {
            for (int k = 0; k < remaining && ear; ++k) {
                int idx = v[static_cast<size_t>(k)];
                if (idx == i0 || idx == i1 || idx == i2) continue;
                Vector2 p = poly[static_cast<size_t>(idx)];
                // Another vertex at the same place as a corner, as where an outline touches
                // itself, would count as inside and block the ear.
                if (p == a || p == b || p == c) continue;
                if (InTriangle(p, a, b, c)) ear = false;
            }
        }
        if (ear) {
            out.push_back(i0);
            out.push_back(i1);
            out.push_back(i2);
            v.erase(v.begin() + (i % remaining));
            --remaining;
            guard = 0;
            // Cutting the last entry leaves i past the end.
            if (i >= remaining) i = 0;
        } else {
            i = (i + 1) % remaining;
        }
    }
    if (remaining == 3) {
        out.push_back(v[0]);
        out.push_back(v[1]);
        out.push_back(v[2]);
    } else if (remaining > 3) {
        // Self-intersecting or degenerate: fan what is left.
        for (int k = 1; k + 1 < remaining; ++k) {
            out.push_back(v[0]);
            out.push_back(v[static_cast<size_t>(k)]);
            out.push_back(v[static_cast<size_t>(k + 1)]);
        }
    }
}

void Fill(const Polyline& poly, const Paint& paint, Mesh& mesh) {
    if (poly.size() < 3) return;
    // Triangle indices start at 0 for this polygon, so they are shifted past the vertices already
    // in the mesh.
    int base = static_cast<int>(mesh.vertices.size());
    for (Vector2 p : poly) mesh.Add(p, Color32::From(paint.At(p)));
    std::vector<int> tri;
    Triangulate(poly, tri);
    for (int t : tri) mesh.indices.push_back(base + t);
}

// Each point gets two vertices, one on either side along the averaged normal of its edges, and
// neighbouring pairs are joined by two triangles.
void Stroke(const Polyline& line, bool closed, float width, Color color, Mesh& mesh) {
    const size_t n = line.size();
    if (n < 2 || width <= 0) return;
    const float h = width / 2;
    const Color32 c = Color32::From(color);
    int base = static_cast<int>(mesh.vertices.size());
    auto normal = [](Vector2 a, Vector2 b) {
        Vector2 d = (b - a).Normalized();
        return Vector2{-d.y, d.x};
    };
    for (size_t i = 0; i < n; ++i) {
        bool first = i == 0, last = i == n - 1;
        Vector2 p = line[i];
        Vector2 nPrev, nNext;
        if (closed || !first) nPrev = normal(line[(i + n - 1) % n], p);
        if (closed || !last) nNext = normal(p, line[(i + 1) % n]);
        // An open end has one edge only, so its normal serves for both and the end is cut square.
        if (!closed && first) nPrev = nNext;
        if (!closed && last) nNext = nPrev;
        Vector2 m = (nPrev + nNext).Normalized();
        float cosHalf = Vector2::Dot(m, nNext);
        // Dividing by the cosine keeps the edges at full width round a corner: a right angle has
        // 0.71, so len is 1.41 h. Sharper turns stop at 4 h instead of growing into long spikes.
        float len = cosHalf > 0.25f ? h / cosHalf : h * 4;  // miter, limited
        // The two normals cancel where the line doubles straight back, leaving no direction to
        // average.
        if (m == Vector2{}) {
            m = nNext;
            len = h;
        }
        mesh.Add(p + m * len, c);
        mesh.Add(p - m * len, c);
    }
    size_t segments = closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        // The pair for point i is at 2i and 2i + 1; the modulo joins the last pair to the first
        // when closed.
        int a = base + static_cast<int>(2 * i), b = base + static_cast<int>(2 * ((i + 1) % n));
        mesh.Triangle(a, a + 1, b + 1);
        mesh.Triangle(a, b + 1, b);
    }
}

}  // namespace tessellate
}  // namespace reef
