/*
 * Builds the styled pieces of the match HUD and keeps a frame on the safe area. The hud functions
 * create an element, set its look and return it; Joystick combines several of them into a touch
 * zone holding a base, which in turn holds the knob. SafeAreaFitter works apart from these,
 * polling the device and moving its anchors only when the screen or safe area changes.
 */
#include "ui/match/MatchUiKit.h"

#include "ui/match/FadingJoystick.h"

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

// The anchor doubles as the pivot, so `position` is the gap between matching corners: with {1, 1}
// and {-20, -20} the plate's top right corner sits 20 units inside its parent's.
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

// Outline and shadow grow with the type: size 70 gets a 4.2 unit outline and a shadow 4.9 lower.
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

// Half the diameter as corner radius turns the square into a circle. `icon` may be null, as for
// the joystick's knob. Touch handling is left to the caller.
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

Image& Icon(GameObject& parent, const char* key, float size) {
    Image& icon = CreateImage(parent, key, Color::Clear(), {size, size});
    icon.artKey = key;
    icon.raycastTarget = false;
    return icon;
}

// The zone spans the left half and the lower 72 percent of the parent, 960 x 777.6 units on 1920 x
// 1080. Base and knob take no touches, so a press on them falls to the zone, whose FadingJoystick
// moves the base.
FadingJoystick& Joystick(GameObject& parent, const char* name, float percentFade) {
    Image& zone = CreateImage(parent, name, Color::Clear(), {0, 0});
    RectTransform& zoneRt = RectOf(zone.gameObject());
    zoneRt.SetAnchors({0, 0}, {0.5f, 0.72f});
    zoneRt.SetOffsets({0, 0}, {0, 0});
    auto* stick = zone.gameObject().AddComponent<FadingJoystick>();
    stick->PercentFade = percentFade;
    Image& bg = CreateImage(zone.gameObject(), "Background", Color(0.05f, 0.15f, 0.3f, 0.45f), {300, 300});
    RectTransform& bgRt = RectOf(bg.gameObject());
    // The same lower left anchor that a press sets, so the resting place and pressed places are
    // measured alike.
    bgRt.SetAnchor({0, 0});
    bgRt.anchoredPosition = {260, 240};
    bg.cornerRadius = 150;
    bg.outlineColor = Color(1, 1, 1, 0.7f);
    bg.outlineWidth = 6;
    bg.raycastTarget = false;
    bg.art = [](UiPainter& p, const Affine2& w, const Rect& r, float a) {
        // Four small arrows around the rim.
        Vector2 c = r.center();
        float s = r.width * 0.5f;
        Color arrow(1, 1, 1, 0.55f * a);
        // One arrow per quarter turn. On the 300 unit base the tip is 129 from the centre, the
        // foot 108, and the foot reaches 18 to each side.
        for (int i = 0; i < 4; ++i) {
            float ang = static_cast<float>(i) * 1.5707964f;
            Vector2 d{std::cos(ang), std::sin(ang)}, side{-d.y, d.x};
            Vector2 tip = c + d * (s * 0.86f);
            p.Triangle(w, tip, tip - d * (s * 0.14f) + side * (s * 0.12f), tip - d * (s * 0.14f) - side * (s * 0.12f), arrow);
        }
    };
    Image& knob = RoundFace(bg.gameObject(), "Handle", 130, Color(0.25f, 0.75f, 1), nullptr);
    knob.raycastTarget = false;
    stick->background = &bgRt;
    stick->handle = &RectOf(knob.gameObject());
    stick->handleRange = 0.6f;
    return *stick;
}

}  // namespace hud

void SafeAreaFitter::Fit() {
    DeviceInfo* device = DeviceInfo::Current();
    if (!device) return;
    Vector2Int screen = device->screenSize();
    Rect safe = device->safeArea();
    // Guards the divisions below; nothing is recorded, so the next frame tries again.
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
