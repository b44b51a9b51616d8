/*
 * Builds the common parts of the menu-side screens: each builder creates one element under the
 * object it is given, styles it and returns a reference for the caller to fill or hook up.
 * ScreenCanvas is the outermost part and attaches an OrientationScaler, which then re-checks the
 * window every frame. The sea is not made of objects: Backdrop hands DrawSea to its image as a
 * paint callback, and the picture is worked out from the clock at each draw. Labels and round
 * faces come from the match's hud kit.
 */
#include "ui/kit/ScreenKit.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/system/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiPainter.h"
#include "services/screen/DetectNotchScreen.h"
#include "ui/match/MatchUiKit.h"
#include "ui/menus/MenuArt.h"

namespace reef::ui {

namespace {
// The menus' stable pseudo-random 0..1 per index, so the scenery is the same every run.
using menu::Hash01;

void DrawSea(UiPainter& p, const Affine2& w, const Rect& r, float a) {
    // Every position below is a function of this clock and the index, so nothing is stored between
    // draws. Unscaled time keeps the sea moving while the game's time scale is zero.
    float t = Time::unscaledTime();
    for (int i = 0; i < 5; ++i) {
        // The five rays start at 10, 30, 50, 70 and 90 percent of the width, and each sways up to
        // 50 units either way, out of step with the others by its index.
        float x = r.x + r.width * (0.1f + 0.2f * static_cast<float>(i)) + std::sin(t * 0.25f + static_cast<float>(i)) * 50;
        float half = 50 + 60 * Hash01(i, 1);
        float spread = 260 + 160 * Hash01(i, 2);
        const Vector2 ray[4] = {{x - half, r.yMax()}, {x + half, r.yMax()}, {x + half + spread, r.y + r.height * 0.15f},
                                {x - half + spread * 0.4f, r.y + r.height * 0.15f}};
        // Both ends share one colour and differ only in alpha, so a ray fades out downwards
        // without changing tint. The shades are in the same order as the corners: two at the top,
        // then two at the bottom.
        const Color lit(0.75f, 0.95f, 1, 0.08f * a), gone(0.75f, 0.95f, 1, 0);
        const Color shade[4] = {lit, lit, gone, gone};
        p.Quad(w, ray, shade);
    }
    // Bubbles rising and wobbling.
    for (int i = 0; i < 18; ++i) {
        float speed = 40 + 60 * Hash01(i, 3);
        // The path is 80 units taller than the view, 40 below and 40 above, while the largest
        // bubble has a radius of 17. A bubble therefore wraps out of sight: at a height of 1080 it
        // climbs from -40 to 1120 and starts over.
        float span = r.height + 80;
        float y = r.y - 40 + std::fmod(t * speed + Hash01(i, 4) * span, span);
        float x = r.x + r.width * Hash01(i, 5) + std::sin(t * 1.5f + static_cast<float>(i)) * 10;
        float radius = 5 + 12 * Hash01(i, 6);
        p.Circle(w, {x, y}, radius, Color(0.85f, 0.97f, 1, 0.18f * a), 14);
        p.Circle(w, {x - radius * 0.35f, y + radius * 0.35f}, radius * 0.3f, Color(1, 1, 1, 0.35f * a), 8);
    }
    // The sea floor: two rows of dunes.
    for (int i = 0; i < 6; ++i) {
        float x = r.x + r.width * (static_cast<float>(i) / 5.0f);
        p.Ellipse(w, {x, r.y}, {r.width * 0.16f, 90}, Color(0.05f, 0.2f, 0.3f, a), Color(0.05f, 0.2f, 0.3f, a), 32);
    }
}
}  // namespace

namespace kit {

Canvas& ScreenCanvas(GameObject& root, int sortingOrder) {
    Canvas& canvas = CreateCanvas(root, "Canvas", sortingOrder, {1920, 1080}, 1);
    // The canvas starts on the landscape reference, and this component moves it to portrait when
    // needed. Until its scaler is set, Fit does nothing and does not record an orientation, so
    // setting the field after adding the component loses nothing.
    auto* fit = canvas.gameObject().AddComponent<OrientationScaler>();
    fit->scaler = canvas.gameObject().GetComponent<CanvasScaler>();
    return canvas;
}

Image& Backdrop(GameObject& parent, const char* name, bool dim) {
    Image& bg = CreateImage(parent, name, dim ? Color(0, 0.03f, 0.1f, 0.72f) : Color(0.01f, 0.08f, 0.2f), {0, 0});
    RectOf(bg.gameObject()).Stretch();
    if (!dim) {
        bg.fill = ImageFill::VerticalGradient;
        bg.gradientColor = Color(0.1f, 0.46f, 0.72f);
        bg.art = DrawSea;
    }
    // Takes the touches, so nothing under the screen reacts.
    bg.raycastTarget = true;
    return bg;
}

RectTransform& SafeFrame(GameObject& parent) {
    RectTransform& safe = CreateElement(parent, "SafeArea");
    safe.Stretch();
    safe.gameObject().AddComponent<DetectNotchScreen>();
    return safe;
}

Image& Card(GameObject& parent, std::string name, Vector2 size, Vector2 position) {
    Image& card = CreateImage(parent, std::move(name), kCard, size, position);
    card.fill = ImageFill::VerticalGradient;
    card.gradientColor = kCardTop;
    card.cornerRadius = 48;
    card.outlineColor = Color(0.7f, 0.92f, 1, 0.9f);
    card.outlineWidth = 6;
    card.shadowColor = Color(0, 0, 0.08f, 0.5f);
    card.shadowOffset = {0, -14};
    // The card takes touches itself, so a tap between its controls stops here and does not reach
    // what lies behind it.
    card.raycastTarget = true;
    return card;
}

// Returns the text, not the ribbon, so a caller can change the title later; the ribbon is the
// text's parent. The label box is 40 units narrower than the ribbon, which leaves 20 on each side.
Text& TitleRibbon(GameObject& parent, std::string text, float width, float y) {
    Image& ribbon = CreateImage(parent, "TitleRibbon", Color(0.95f, 0.6f, 0.08f), {width, 120}, {0, y});
    ribbon.fill = ImageFill::VerticalGradient;
    ribbon.gradientColor = kGold;
    ribbon.cornerRadius = 36;
    ribbon.outlineColor = Color(0.55f, 0.25f, 0, 0.9f);
    ribbon.outlineWidth = 5;
    ribbon.shadowColor = Color(0, 0, 0.1f, 0.4f);
    ribbon.raycastTarget = false;
    Text& title = hud::Label(ribbon.gameObject(), "TitleText", std::move(text), 70, Color::White(), {width - 40, 110});
    title.outlineColor = Color(0.5f, 0.22f, 0, 0.95f);
    return title;
}

// Relies on CreateButton putting the face image on the button's own object. The gradient colour is
// `color` moved 30 percent towards white, so a red of 0.18 becomes 0.426.
Button& PrimaryButton(GameObject& parent, std::string name, std::string label, Color color, Vector2 size,
                      Vector2 position) {
    Button& b = CreateButton(parent, std::move(name), std::move(label), color, size, position);
    auto* face = b.gameObject().GetComponent<Image>();
    face->fill = ImageFill::VerticalGradient;
    face->gradientColor = Color::Lerp(color, Color::White(), 0.3f);
    face->outlineColor = Color(1, 1, 1, 0.85f);
    face->outlineWidth = 5;
    face->shadowColor = Color(0, 0, 0.1f, 0.45f);
    face->shadowOffset = {0, -10};
    // This `label` is the text component and hides the string parameter, which was already moved
    // from above. Its outline follows the button's height: 4.8 units at 120.
    if (auto* label = b.gameObject().GetComponentInChildren<Text>()) {
        label->outlineColor = Color(0, 0.05f, 0.15f, 0.6f);
        label->outlineWidth = size.y * 0.04f;
    }
    return b;
}

// The cross scales with the face: at 110 units its arms reach 22 from the centre on both axes and
// are 13.2 thick. The face's centre is set a quarter of the diameter in from the parent's top
// right corner, so part of it overhangs the edges. kRed is this kit's own, not the hud's.
Button& CloseButton(GameObject& parent, std::string name, float diameter) {
    Image& face = hud::RoundFace(parent, std::move(name), diameter, kRed, [](UiPainter& p, const Affine2& w, const Rect& r, float a) {
        Vector2 c = r.center();
        float s = r.width * 0.2f;
        Color white(1, 1, 1, a);
        p.Line(w, c + Vector2{-s, -s}, c + Vector2{s, s}, r.width * 0.12f, white);
        p.Line(w, c + Vector2{-s, s}, c + Vector2{s, -s}, r.width * 0.12f, white);
    });
    RectTransform& rt = RectOf(face.gameObject());
    rt.SetAnchor({1, 1});
    rt.anchoredPosition = {-diameter * 0.25f, -diameter * 0.25f};
    auto* button = face.gameObject().AddComponent<Button>();
    button->targetGraphic = &face;
    return *button;
}

}  // namespace kit

// Cheap to call every frame, since it stops unless the orientation changed; the initial -1 matches
// neither value, so the first call with a scaler always applies. A square window, or no device,
// counts as landscape. Matching the width in portrait and the height in landscape gives one scale
// for both: 1170 x 2532 and 2532 x 1170 each come to 1170 / 1080, about 1.08.
void OrientationScaler::Fit() {
    Vector2Int screen{1280, 720};
    if (DeviceInfo* device = DeviceInfo::Current()) screen = device->screenSize();
    int portrait = screen.y > screen.x ? 1 : 0;
    if (portrait == orientation_ || !scaler) return;
    orientation_ = portrait;
    scaler->referenceResolution = portrait ? Vector2{1080, 1920} : Vector2{1920, 1080};
    scaler->matchWidthOrHeight = portrait ? 0.0f : 1.0f;
}

}  // namespace reef::ui
