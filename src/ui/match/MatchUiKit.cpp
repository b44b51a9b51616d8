#include "ui/match/MatchUiKit.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/system/Device.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiPainter.h"

namespace reef::ui {
namespace hud {

Image& Plate(GameObject& parent, std::string name, Vector2 size, Vector2 anchor, Vector2 position, float radius) {
    Image& img = CreateImage(parent, std::move(name), kPlate, size, position);
    RectTransform& rt = RectOf(img.gameObject());
    rt.SetAnchor(anchor);
    rt.pivot = anchor;
    img.fill = ImageFill::VerticalGradient;
    img.gradientColor = kPlateTop;
    img.cornerRadius = radius;
    img.outlineColor = kRim;
    img.outlineWidth = 3;
    img.shadowColor = Color(0, 0, 0.05f, 0.35f);
    img.raycastTarget = false;
    return img;
}

Text& Label(GameObject& parent, std::string name, std::string text, float size, Color color, Vector2 box,
            Vector2 position) {
    Text& t = CreateText(parent, std::move(name), std::move(text), size, color, box, position);
    t.bold = true;
    t.outlineColor = Color(0.02f, 0.08f, 0.2f, 0.9f);
    t.outlineWidth = size * 0.06f;
    t.shadowColor = Color(0, 0.03f, 0.1f, 0.5f);
    t.shadowOffset = {0, -size * 0.07f};
    t.raycastTarget = false;
    return t;
}

Image& RoundFace(GameObject& parent, std::string name, float diameter, Color color, Image::Art icon) {
    Image& face = CreateImage(parent, std::move(name), color, {diameter, diameter});
    face.fill = ImageFill::VerticalGradient;
    face.gradientColor = Color::Lerp(color, Color::White(), 0.35f);
    face.cornerRadius = diameter * 0.5f;
    face.outlineColor = Color(1, 1, 1, 0.85f);
    face.outlineWidth = diameter * 0.045f;
    face.shadowColor = Color(0, 0, 0.1f, 0.4f);
    face.shadowOffset = {0, -diameter * 0.06f};
    face.art = std::move(icon);
    return face;
}

namespace {
Vector2 At(const Rect& r, float u, float v) { return {r.x + r.width * u, r.y + r.height * v}; }
float Side(const Rect& r) { return std::min(r.width, r.height); }
}  // namespace

void ClockIcon(UiPainter& p, const Affine2& w, const Rect& r, float a) {
    Vector2 c = r.center();
    float s = Side(r) * 0.5f;
    p.Circle(w, c, s, Color(1, 1, 1, a), 28);
    p.Circle(w, c, s * 0.8f, Color(0.1f, 0.3f, 0.55f, a), 28);
    p.Line(w, c, c + Vector2{0, s * 0.6f}, s * 0.16f, Color(1, 1, 1, a));
    p.Line(w, c, c + Vector2{s * 0.45f, 0}, s * 0.16f, Color(1, 0.86f, 0.22f, a));
    p.Circle(w, c, s * 0.13f, Color(1, 1, 1, a), 10);
}

void BladeIcon(UiPainter& p, const Affine2& w, const Rect& r, float a) {
    // A short sword leaning right, point up.
    Vector2 grip = At(r, 0.22f, 0.22f), guard = At(r, 0.36f, 0.36f), tip = At(r, 0.86f, 0.86f);
    Vector2 dir = (tip - guard).Normalized(), side{-dir.y, dir.x};
    float s = Side(r);
    const Vector2 blade[4] = {guard + side * (s * 0.08f), tip - dir * (s * 0.12f) + side * (s * 0.06f), tip,
                              guard - side * (s * 0.08f)};
    p.ConvexPolygon(w, blade, Color(0.86f, 0.92f, 1, a));
    p.Line(w, guard - side * (s * 0.18f), guard + side * (s * 0.18f), s * 0.1f, Color(1, 0.75f, 0.15f, a));
    p.Line(w, grip, guard, s * 0.1f, Color(0.55f, 0.28f, 0.12f, a));
}

void BoltIcon(UiPainter& p, const Affine2& w, const Rect& r, float a) {
    Color c(1, 0.86f, 0.22f, a);
    p.Triangle(w, At(r, 0.62f, 0.98f), At(r, 0.2f, 0.42f), At(r, 0.55f, 0.46f), c);
    p.Triangle(w, At(r, 0.45f, 0.54f), At(r, 0.8f, 0.58f), At(r, 0.38f, 0.02f), c);
}

void PauseIcon(UiPainter& p, const Affine2& w, const Rect& r, float a) {
    float s = Side(r);
    Vector2 c = r.center();
    Color white(1, 1, 1, a);
    p.RoundedRect(w, {c.x - s * 0.2f, c.y - s * 0.22f, s * 0.14f, s * 0.44f}, s * 0.05f, white, white);
    p.RoundedRect(w, {c.x + s * 0.06f, c.y - s * 0.22f, s * 0.14f, s * 0.44f}, s * 0.05f, white, white);
}

void RushIcon(UiPainter& p, const Affine2& w, const Rect& r, float a) {
    // Two chevrons and speed lines.
    Color white(1, 1, 1, a);
    float s = Side(r);
    Vector2 c = r.center();
    for (int i = 0; i < 2; ++i) {
        float x = c.x - s * 0.12f + static_cast<float>(i) * s * 0.2f;
        p.Line(w, {x - s * 0.1f, c.y + s * 0.18f}, {x + s * 0.08f, c.y}, s * 0.08f, white);
        p.Line(w, {x + s * 0.08f, c.y}, {x - s * 0.1f, c.y - s * 0.18f}, s * 0.08f, white);
    }
    p.Line(w, {c.x - s * 0.36f, c.y + s * 0.1f}, {c.x - s * 0.24f, c.y + s * 0.1f}, s * 0.04f, white.WithAlpha(a * 0.7f));
    p.Line(w, {c.x - s * 0.4f, c.y - s * 0.1f}, {c.x - s * 0.26f, c.y - s * 0.1f}, s * 0.04f, white.WithAlpha(a * 0.7f));
}

void InkSplash(UiPainter& p, const Affine2& w, const Rect& r, float a) {
    // Big blots of octopus ink over the view, thinning towards the middle.
    static constexpr float kBlots[][3] = {{0.1f, 0.85f, 0.28f}, {0.85f, 0.8f, 0.3f}, {0.2f, 0.15f, 0.3f},
                                          {0.88f, 0.2f, 0.26f}, {0.5f, 0.95f, 0.22f}, {0.5f, 0.05f, 0.2f},
                                          {0.02f, 0.5f, 0.2f},  {0.98f, 0.5f, 0.22f}, {0.35f, 0.6f, 0.14f},
                                          {0.66f, 0.38f, 0.16f}};
    float s = std::max(r.width, r.height);
    for (const auto& b : kBlots) {
        Vector2 c = At(r, b[0], b[1]);
        p.Ellipse(w, c, {s * b[2], s * b[2] * 0.85f}, kInk.WithAlpha(0.92f * a), kInk.WithAlpha(0.75f * a), 36);
        p.Circle(w, c + Vector2{s * b[2] * 0.9f, -s * b[2] * 0.3f}, s * b[2] * 0.22f, kInk.WithAlpha(0.85f * a), 18);
    }
}

}  // namespace hud

void SafeAreaFitter::Fit() {
    DeviceInfo* device = DeviceInfo::Current();
    if (!device) return;
    Vector2Int screen = device->screenSize();
    Rect safe = device->safeArea();
    if (screen.x <= 0 || screen.y <= 0) return;
    if (screen.x == screen_.x && screen.y == screen_.y && safe.x == last_.x && safe.y == last_.y &&
        safe.width == last_.width && safe.height == last_.height)
        return;
    screen_ = screen;
    last_ = safe;
    float w = static_cast<float>(screen.x), h = static_cast<float>(screen.y);
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    // The safe area's origin is top-left with y down; anchors grow upwards.
    rt->SetAnchors({safe.x / w, 1 - (safe.y + safe.height) / h}, {(safe.x + safe.width) / w, 1 - safe.y / h});
    rt->SetOffsets({0, 0}, {0, 0});
}

}  // namespace reef::ui
