/*
 * Parses vector-art entries from JSON and turns their shapes into either a coloured mesh or a
 * baked image with its texture. Parsing flattens every shape to contours with its transform
 * already applied, so later steps work in the entry's own units. The mesh and the image are built
 * on first request from the same contours, and both paint shapes in list order, fill before
 * outline. The image, its bounds and the texture are cached in mutable fields, so changing the
 * shapes or the scale after first use does not alter what was already built.
 */
#include "platform/art/VectorArt.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/render/GraphicsDevice.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/render/Rasterizer.h"
#include "platform/core/TextFormat.h"

namespace reef {

namespace {
using nlohmann::json;

// On failure `out` keeps its value, which lets a malformed translate or scale in a transform fall
// back to its starting value.
bool ReadVec(const json& j, Vector2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

bool ReadColor(const json& j, Color& out) {
    if (!j.is_string()) return false;
    std::string s = j.get<std::string>();
    // Length picks the form: 7 characters for #RRGGBB, 9 when alpha follows.
    if (s.size() != 7 && s.size() != 9) return false;
    out = Color::FromHex(s.c_str());
    return true;
}

// A plain colour is tried first, then the two gradient objects. `why` is written only on failure
// and ends up in the log line for the skipped shape.
bool ReadPaint(const json& j, Paint& out, std::string& why) {
    Color a, b;
    if (ReadColor(j, a)) {
        out = Paint::Solid(a);
        return true;
    }
    if (j.is_object() && j.contains("linear")) {
        const json& l = j["linear"];
        Vector2 p0, p1;
        if (l.is_array() && l.size() == 4 && ReadVec(l[0], p0) && ReadColor(l[1], a) && ReadVec(l[2], p1) &&
            ReadColor(l[3], b)) {
            out = Paint::Linear(p0, a, p1, b);
            return true;
        }
        why = "linear gradient wants [[x, y], colour, [x, y], colour]";
        return false;
    }
    if (j.is_object() && j.contains("radial")) {
        const json& r = j["radial"];
        Vector2 c;
        if (r.is_array() && r.size() == 4 && ReadVec(r[0], c) && r[1].is_number() && ReadColor(r[2], a) &&
            ReadColor(r[3], b)) {
            out = Paint::Radial(c, r[1].get<float>(), a, b);
            return true;
        }
        why = "radial gradient wants [[x, y], radius, colour, colour]";
        return false;
    }
    why = "a fill is \"#RRGGBB[AA]\", {\"linear\": ...} or {\"radial\": ...}";
    return false;
}

// The count must match exactly. A wrong type midway leaves `out` partly written, so callers use it
// only after true.
bool ReadNumbers(const json& j, size_t n, float* out) {
    if (!j.is_array() || j.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

bool ParseShape(const json& j, ArtShape& shape, std::string& why) {
    if (!j.is_object()) {
        why = "a shape is an object";
        return false;
    }
    float n[5];
    // The first key found decides the shape, in the order path, circle, ellipse, rect; further
    // ones are ignored. Each branch fills `contours` and `closed` in step, one flag per contour.
    if (auto p = j.find("path"); p != j.end()) {
        PathBuilder path;
        if (!p->is_string() || !path.Parse(p->get<std::string>())) {
            why = "bad path";
            return false;
        }
        shape.contours = path.contours();
        shape.closed = path.closed();
    } else if (auto c = j.find("circle"); c != j.end()) {
        if (!ReadNumbers(*c, 3, n)) { why = "circle wants [cx, cy, r]"; return false; }
        shape.contours = {tessellate::Circle({n[0], n[1]}, n[2])};
        shape.closed = {true};
    } else if (auto e = j.find("ellipse"); e != j.end()) {
        if (!ReadNumbers(*e, 4, n)) { why = "ellipse wants [cx, cy, rx, ry]"; return false; }
        shape.contours = {tessellate::Ellipse({n[0], n[1]}, {n[2], n[3]})};
        shape.closed = {true};
    } else if (auto r = j.find("rect"); r != j.end()) {
        // The five-number form is tried first; a four-number array fails it on size before
        // anything is written, then passes the second test with radius 0.
        if (!ReadNumbers(*r, 5, n) && !ReadNumbers(*r, 4, n)) { why = "rect wants [x, y, w, h, radius]"; return false; }
        float radius = r->size() == 5 ? n[4] : 0;
        shape.contours = {tessellate::RoundedRect(Rect(n[0], n[1], n[2], n[3]), radius)};
        shape.closed = {true};
    } else {
        why = "a shape needs path, circle, ellipse or rect";
        return false;
    }
    // A bad fill rejects the whole shape, as does a bad outline colour, whereas an outline that is
    // no object or an opacity that is no number is passed over and the default stays.
    if (auto f = j.find("fill"); f != j.end()) {
        Paint paint;
        if (!ReadPaint(*f, paint, why)) return false;
        shape.fill = paint;
    }
    if (auto o = j.find("outline"); o != j.end() && o->is_object()) {
        if (auto c = o->find("color"); c != o->end() && !ReadColor(*c, shape.outlineColor)) {
            why = "bad outline colour";
            return false;
        }
        if (auto w = o->find("width"); w != o->end() && w->is_number()) shape.outlineWidth = w->get<float>();
    }
    if (auto op = j.find("opacity"); op != j.end() && op->is_number()) shape.opacity = Mathf::Clamp01(op->get<float>());
    if (auto t = j.find("transform"); t != j.end() && t->is_object()) {
        Vector2 translate, scale{1, 1};
        float rotate = 0;
        if (auto v = t->find("translate"); v != t->end()) ReadVec(*v, translate);
        if (auto v = t->find("scale"); v != t->end()) ReadVec(*v, scale);
        if (auto v = t->find("rotate"); v != t->end() && v->is_number()) rotate = v->get<float>();
        Affine2 m = Affine2::TRS(translate, rotate, scale);
        for (Polyline& c : shape.contours)
            for (Vector2& p : c) p = m.Apply(p);
        // Gradients move with the shape.
        if (shape.fill) {
            shape.fill->from = m.Apply(shape.fill->from);
            shape.fill->to = m.Apply(shape.fill->to);
            // A radius or width is a single number, so uneven scaling uses the geometric mean:
            // scale [4, 1] gives sqrt(4) = 2, and an outline of 0.05 becomes 0.1. The absolute
            // value keeps mirrored art, with one negative scale, from taking the root of a
            // negative number.
            shape.fill->radius *= std::sqrt(std::fabs(scale.x * scale.y));
        }
        shape.outlineWidth *= std::sqrt(std::fabs(scale.x * scale.y));
    }
    return true;
}
}  // namespace

Rect ArtEntry::Bounds() const {
    bool any = false;
    Vector2 lo, hi;
    for (const ArtShape& s : shapes) {
        // The outline is counted half to each side of the path: with width 0.1, a point at x = 1
        // reaches from 0.95 to 1.05.
        float grow = s.outlineWidth / 2;
        for (const Polyline& c : s.contours)
            for (Vector2 p : c) {
                Vector2 a{p.x - grow, p.y - grow}, b{p.x + grow, p.y + grow};
                // The first point seeds both corners, so art that lies away from the origin is not
                // stretched to include it.
                if (!any) {
                    lo = a;
                    hi = b;
                    any = true;
                }
                lo = {std::min(lo.x, a.x), std::min(lo.y, a.y)};
                hi = {std::max(hi.x, b.x), std::max(hi.y, b.y)};
            }
    }
    return any ? Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y) : Rect();
}

std::optional<Vector2> ArtEntry::Anchor(std::string_view name) const {
    for (const ArtAnchor& a : anchors)
        if (a.name == name) return a.position;
    return std::nullopt;
}

void ArtEntry::BuildMesh() const {
    mesh_ = std::make_unique<Mesh>();
    for (const ArtShape& s : shapes) {
        for (size_t i = 0; i < s.contours.size(); ++i) {
            // A contour without a flag counts as closed. Open contours are never filled, only
            // stroked. Opacity has to go into the vertex colours here because the mesh carries no
            // separate opacity.
            bool closed = i < s.closed.size() ? s.closed[i] : true;
            if (s.fill && closed) {
                Paint p = *s.fill;
                p.color0.a *= s.opacity;
                p.color1.a *= s.opacity;
                tessellate::Fill(s.contours[i], p, *mesh_);
            }
            if (s.outlineWidth > 0)
                tessellate::Stroke(s.contours[i], closed, s.outlineWidth,
                                   s.outlineColor.WithAlpha(s.outlineColor.a * s.opacity), *mesh_);
        }
    }
}

const Mesh& ArtEntry::mesh() const {
    if (!mesh_) BuildMesh();
    return *mesh_;
}

Rect ArtEntry::BakedBounds() const {
    // Baking is what sets the bounds, so it has to run before they are read.
    baked();
    return bakedBounds_;
}

const PixelImage& ArtEntry::baked() const {
    if (baked_) return *baked_;
    const float margin = 2;  // pixels of empty border, so filtering ends in transparency
    Rect b = Bounds();
    // Huge art is baked at a lower scale rather than cropped or left to eat memory.
    const float scale = Rasterizer::FitScale(std::clamp(bakeScale, 8.0f, 1024.0f), b.width, b.height, margin);
    // The size is tested as float before the casts below, because converting a float beyond int
    // range is undefined; 2.0e9 stays under the int limit of 2147483647.
    const float wide = b.width * scale + 2 * margin, high = b.height * scale + 2 * margin;
    if (!std::isfinite(wide) || !std::isfinite(high) || wide >= 2.0e9f || high >= 2.0e9f) {
        // Points out at the edge of float range: nothing sensible to draw.
        Log::Warning("Art '" + key + "' has bounds too large to bake; it is drawn empty");
        bakedBounds_ = {0, 0, 0, 0};
        // Caching a one-pixel image makes later calls return at the top, so the warning is logged
        // once per entry.
        baked_ = std::make_unique<PixelImage>(1, 1);
        return *baked_;
    }
    int w = std::max(1, static_cast<int>(std::ceil(b.width * scale + 2 * margin)));
    int h = std::max(1, static_cast<int>(std::ceil(b.height * scale + 2 * margin)));
    // The area covers whole pixels, so rounding up adds space at the right and bottom while the
    // top left corner stays put. Art 2 by 1 units at scale 100 gives 204 by 104 pixels, and bounds
    // 2.04 by 1.04 that start 0.02 left of the art.
    bakedBounds_ = {b.x - margin / scale, b.yMax() + margin / scale - h / scale, w / scale, h / scale};
    Rasterizer r(w, h, Rasterizer::SamplesFor(w * h));
    // Art has y up and image rows run downwards, so y is negated and the top of the baked bounds
    // lands on row 0. This needs the bounds set just above.
    r.SetTransform({scale, 0, 0, -scale, -bakedBounds_.x * scale, bakedBounds_.yMax() * scale});
    std::vector<int> tri;
    for (const ArtShape& s : shapes) {
        for (size_t i = 0; i < s.contours.size(); ++i) {
            bool closed = i < s.closed.size() ? s.closed[i] : true;
            if (s.fill && closed) {
                tri.clear();
                tessellate::Triangulate(s.contours[i], tri);
                r.FillTriangles(s.contours[i], tri, *s.fill, s.opacity);
            }
            if (s.outlineWidth > 0) {
                Mesh stroke;
                tessellate::Stroke(s.contours[i], closed, s.outlineWidth, s.outlineColor, stroke);
                std::vector<Vector2> pts;
                pts.reserve(stroke.vertices.size());
                // Only the positions of the stroke are used; its colour comes from the solid
                // paint, and opacity is applied once, by the rasteriser.
                for (const Vertex& v : stroke.vertices) pts.push_back(v.position);
                r.FillTriangles(pts, stroke.indices, Paint::Solid(s.outlineColor), s.opacity);
            }
        }
    }
    baked_ = std::make_unique<PixelImage>(r.Resolve());
    return *baked_;
}

TextureId ArtEntry::Texture() const {
    GraphicsDevice* device = GraphicsDevice::Current();
    if (!device) return kNoTexture;
    // A new device has another serial, so its texture is made again from the cached pixels without
    // rasterising. The serial is stored first, so creation is tried once per device whatever it
    // returns.
    if (device->serial() != textureDevice_) {
        textureDevice_ = device->serial();
        texture_ = device->CreateTexture(baked());
    }
    return texture_;
}

// A missing key or shapes array rejects the entry, but a bad shape is only skipped, so an entry
// can come back with fewer shapes than its text lists, or none.
std::unique_ptr<ArtEntry> ArtEntry::Parse(const std::string& text, const std::string& origin) {
    std::string why = "not an object";
    json j = ParseJson<json>(text, &why);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error(text::Cat("Art ", origin, " is not a JSON object: ", why));
        return nullptr;
    }
    auto entry = std::make_unique<ArtEntry>();
    if (!j.contains("key") || !j["key"].is_string() || j["key"].get<std::string>().empty()) {
        Log::Error(text::Cat("Art ", origin, " has no key"));
        return nullptr;
    }
    entry->key = j["key"].get<std::string>();
    // Stored as read; baked() clamps it to 8 to 1024 and may lower it further for large art.
    if (auto s = j.find("bakeScale"); s != j.end() && s->is_number()) entry->bakeScale = s->get<float>();
    if (auto a = j.find("anchors"); a != j.end() && a->is_object())
        for (auto it = a->begin(); it != a->end(); ++it) {
            Vector2 p;
            if (ReadVec(it.value(), p)) entry->anchors.push_back({it.key(), p});
        }
    if (!j.contains("shapes") || !j["shapes"].is_array()) {
        Log::Error(text::Cat("Art ", entry->key, " (", origin, ") has no shapes"));
        return nullptr;
    }
    int index = 0;
    for (const json& s : j["shapes"]) {
        ArtShape shape;
        std::string why;
        if (!ParseShape(s, shape, why)) {
            Log::Warning(text::Cat("Art ", entry->key, ": shape ", index, " skipped: ", why));
        } else {
            entry->shapes.push_back(std::move(shape));
        }
        // Skipped shapes are counted too, so the number in the log is the position in the JSON
        // array, from 0.
        ++index;
    }
    return entry;
}

}  // namespace reef
