/*
 * Makes the shared parts of the popups and the art they move with. The building functions create
 * styled objects and return the component, so a caller can go on adjusting it. Motion comes in two
 * ways: Rays reads the unscaled clock while drawing, whereas SparkBurst and Pulse step their own
 * time in Update, and both go on when game time stops. FitRibbon ties a title to a RibbonFit on
 * its ribbon, which from then on sets the size of both.
 */
#include "ui/popups/PopupKit.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiPainter.h"
#include "ui/match/MatchUiKit.h"

namespace reef::ui {

namespace popup {

GameObject& Screen(GameObject& root, int sortingOrder, float dim) {
    Canvas& canvas = CreateCanvas(root, "Canvas", sortingOrder, {1920, 1080}, 1);
    Image& back = CreateImage(canvas.gameObject(), "Backdrop", Color(0.01f, 0.04f, 0.12f, dim), {0, 0});
    RectOf(back.gameObject()).Stretch();
    back.fill = ImageFill::VerticalGradient;
    back.gradientColor = Color(0.02f, 0.12f, 0.3f, dim * 0.85f);
    // The backdrop takes the touches that miss the popup's own controls, so they don't reach what
    // lies beneath.
    back.raycastTarget = true;
    return canvas.gameObject();
}

Image& Panel(GameObject& parent, Vector2 size, Vector2 position) {
    Image& panel = CreateImage(parent, "Panel", Color(0.06f, 0.2f, 0.42f, 0.97f), size, position);
    panel.fill = ImageFill::VerticalGradient;
    panel.gradientColor = Color(0.1f, 0.42f, 0.72f, 0.97f);
    panel.cornerRadius = 48;
    panel.outlineColor = Color(0.7f, 0.92f, 1, 0.9f);
    panel.outlineWidth = 6;
    panel.shadowColor = Color(0, 0, 0, 0.45f);
    panel.shadowOffset = {0, -16};
    // Covers the upper part of the panel: at a height of 860 it is 258 tall, centred 275 above the
    // middle, so its top stops about 26 short of the panel's edge. It takes no touches, leaving
    // them to the panel.
    Image& shine = CreateImage(panel.gameObject(), "Shine", Color(1, 1, 1, 0.0f), {size.x - 60, size.y * 0.3f},
                               {0, size.y * 0.32f});
    shine.fill = ImageFill::VerticalGradient;
    shine.gradientColor = Color(1, 1, 1, 0.1f);
    shine.cornerRadius = 36;
    shine.raycastTarget = false;
    return panel;
}

Text& Ribbon(GameObject& parent, const std::string& title, Color color, float width, Vector2 position) {
    Image& ribbon = CreateImage(parent, "Ribbon", color, {width, 130}, position);
    ribbon.fill = ImageFill::VerticalGradient;
    ribbon.gradientColor = Color::Lerp(color, Color::White(), 0.35f);
    ribbon.cornerRadius = 30;
    ribbon.outlineColor = Color(1, 1, 1, 0.85f);
    ribbon.outlineWidth = 5;
    ribbon.shadowColor = Color(0, 0, 0, 0.35f);
    ribbon.raycastTarget = false;
    Text& t = hud::Label(ribbon.gameObject(), "Title", title, 76, Color::White(), {width, 130});
    return t;
}

// The title must be a direct child of its ribbon, as Ribbon makes it, since the parent is what
// gets resized. The ribbon's width and the title's font size at this moment become the starting
// values of the fit, so set them before calling.
void FitRibbon(Text& title, float maxWidth, float minFontSize) {
    GameObject* ribbon = title.gameObject().parent();
    if (!ribbon) return;
    auto* fit = ribbon->GetComponent<RibbonFit>();
    if (!fit) fit = ribbon->AddComponent<RibbonFit>();
    fit->title = &title;
    fit->builtWidth = RectOf(*ribbon).sizeDelta.x;
    // The limits are held to the built values: the widest ribbon is never narrower than the built
    // one, and the smallest font never larger than the title's own.
    fit->maxWidth = std::max(maxWidth, fit->builtWidth);
    fit->fontSize = title.fontSize;
    fit->minFontSize = std::min(minFontSize, title.fontSize);
    fit->Fit();
}

Button& CandyButton(GameObject& parent, const std::string& name, const std::string& label, Color color, Vector2 size,
                    Vector2 position, bool video) {
    Button& b = CreateButton(parent, name, label, color, size, position);
    // A button whose target graphic is not an Image keeps its plain look, and its label is still
    // styled below.
    auto* img = dynamic_cast<Image*>(b.targetGraphic);
    if (img) {
        img->fill = ImageFill::VerticalGradient;
        img->gradientColor = Color::Lerp(color, Color::White(), 0.3f);
        img->outlineColor = Color(1, 1, 1, 0.8f);
        img->outlineWidth = 4;
        img->shadowColor = Color(0, 0, 0, 0.35f);
        img->shadowOffset = {0, -10};
    }
    if (Text* t = b.gameObject().GetComponentInChildren<Text>(true)) {
        t->fontSize = size.y * 0.4f;
        t->outlineColor = Color(0, 0, 0, 0.4f);
        t->outlineWidth = 4;
        // Leaves room for the video badge. On a 520 by 140 button the badge is 98 wide and centred
        // 77 from the left edge, so it ends at 126, which is just this inset of 0.9 times the
        // height.
        if (video) RectOf(t->gameObject()).Stretch(size.y * 0.9f, 0, 0, 0);
    }
    if (video) {
        Image& badge = CreateImage(b.gameObject(), "Video", Color::Clear(), {size.y * 0.7f, size.y * 0.7f},
                                   {-size.x * 0.5f + size.y * 0.55f, 0});
        badge.raycastTarget = false;
        badge.art = [](UiPainter& p, const Affine2& w, const Rect& r, float a) {
            p.RoundedRect(w, r, r.height * 0.22f, Color(1, 1, 1, 0.95f * a), Color(1, 1, 1, a));
            Vector2 c = r.center();
            float s = r.height * 0.24f;
            p.Triangle(w, {c.x - s * 0.7f, c.y + s}, {c.x - s * 0.7f, c.y - s}, {c.x + s, c.y}, Color(0.9f, 0.25f, 0.2f, a));
        };
    }
    return b;
}

Image& Rays(GameObject& parent, float size, Vector2 position, Color color) {
    Image& rays = CreateImage(parent, "Rays", Color::Clear(), {size, size}, position);
    rays.raycastTarget = false;
    // The colour is captured by value because the art is drawn long after this function has
    // returned.
    rays.art = [color](UiPainter& p, const Affine2& w, const Rect& r, float a) {
        Vector2 c = r.center();
        float turn = Time::unscaledTime() * 0.5f;
        float rad = r.width * 0.5f;
        const int n = 12;
        for (int i = 0; i < n; ++i) {
            float a0 = turn + static_cast<float>(i) * 6.2831853f / n;
            // Twelve rays start 30 degrees apart and each spans 0.22 radians, about 12.6 degrees,
            // so the gaps are wider than the rays.
            float a1 = a0 + 0.22f;
            p.Triangle(w, c, c + Vector2{std::cos(a0), std::sin(a0)} * rad, c + Vector2{std::cos(a1), std::sin(a1)} * rad,
                       color.WithAlpha(color.a * a * 0.5f));
        }
        p.Ellipse(w, c, {rad * 0.55f, rad * 0.55f}, color.WithAlpha(color.a * a * 0.8f), color.WithAlpha(0), 36);
    };
    return rays;
}

Slider& Bar(GameObject& parent, const std::string& name, Vector2 size, Vector2 position, Color fillColor) {
    Image& bar = CreateImage(parent, name, Color(0.01f, 0.06f, 0.16f, 0.7f), size, position);
    bar.cornerRadius = size.y * 0.5f;
    bar.outlineColor = Color(1, 1, 1, 0.8f);
    bar.outlineWidth = 4;
    auto* slider = bar.gameObject().AddComponent<Slider>();
    slider->interactable = false;
    // The bar only displays a value, so its slider is not interactable; white as the disabled tint
    // keeps that state from dimming it.
    slider->colors.disabledColor = Color::White();
    RectTransform& area = CreateElement(bar.gameObject(), "Fill Area");
    area.Stretch(7, 7, 7, 7);
    Image& fill = CreateImage(area.gameObject(), "Fill", fillColor, {0, 0});
    fill.fill = ImageFill::VerticalGradient;
    fill.gradientColor = Color::Lerp(fillColor, Color::White(), 0.4f);
    // The fill is inset by 7 on each side, and its radius is smaller by the same 7 so the two
    // curves run parallel: a bar 40 tall has 20 outside and 13 inside. Heights of 14 or less leave
    // no room for a fill.
    fill.cornerRadius = size.y * 0.5f - 7;
    fill.raycastTarget = false;
    slider->fillRect = &RectOf(fill.gameObject());
    return *slider;
}

// The points are laid out along the diagonal dir from the centre, in shares of half the shorter
// side: grip at -0.75, guard at -0.35, tip at 0.95. The outline goes round in order and stays
// convex, as the polygon call needs. The handle is drawn last, over the guard.
void DrawBlade(UiPainter& p, const Affine2& w, const Rect& r, float a, Color metal) {
    Vector2 c = r.center();
    float s = std::min(r.width, r.height) * 0.5f;
    Vector2 dir = Vector2{0.7f, 0.7f};
    Vector2 side{-dir.y, dir.x};
    Vector2 grip = c - dir * (s * 0.75f);
    Vector2 guard = c - dir * (s * 0.35f);
    Vector2 tip = c + dir * (s * 0.95f);
    const Vector2 blade[4] = {guard + side * (s * 0.16f), tip - dir * (s * 0.3f) + side * (s * 0.12f), tip,
                              guard - side * (s * 0.16f)};
    p.ConvexPolygon(w, blade, metal.WithAlpha(a));
    const Vector2 edge[3] = {guard, tip - dir * (s * 0.3f) + side * (s * 0.12f), tip};
    p.ConvexPolygon(w, edge, Color(1, 1, 1, 0.8f * a));
    p.Line(w, guard - side * (s * 0.34f), guard + side * (s * 0.34f), s * 0.16f, Color(0.98f, 0.72f, 0.15f, a));
    p.Line(w, grip, guard, s * 0.14f, Color(0.45f, 0.22f, 0.1f, a));
}

// The head faces right: the eye sits right of the centre and the pupil a little further, so a
// caller wanting the other direction has to mirror the transform.
void DrawHead(UiPainter& p, const Affine2& w, const Rect& r, float a, Color skin) {
    Vector2 c = r.center();
    float s = std::min(r.width, r.height) * 0.5f;
    p.Ellipse(w, c, {s * 0.9f, s * 0.75f}, skin.WithAlpha(a), Color::Lerp(skin, Color::Black(), 0.25f).WithAlpha(a), 28);
    p.Circle(w, {c.x + s * 0.3f, c.y + s * 0.2f}, s * 0.26f, Color(1, 1, 1, a), 16);
    p.Circle(w, {c.x + s * 0.36f, c.y + s * 0.2f}, s * 0.13f, Color(0.05f, 0.08f, 0.15f, a), 12);
    p.Line(w, {c.x + s * 0.2f, c.y - s * 0.35f}, {c.x + s * 0.75f, c.y - s * 0.2f}, s * 0.08f, Color(0.3f, 0.05f, 0.05f, a));
}

}  // namespace popup

void SparkBurst::Awake() {
    image_ = gameObject().GetComponent<Image>();
    // Uses the image already on the object if there is one. Its own colour is clear, so only the
    // art below shows, and nothing at all between bursts.
    if (!image_) image_ = gameObject().AddComponent<Image>();
    image_->color = Color::Clear();
    image_->raycastTarget = false;
    image_->art = [this](UiPainter& p, const Affine2& w, const Rect& r, float a) {
        if (!playing()) return;
        float t = age_ / seconds;
        Vector2 c = r.center();
        float rad = r.width * 0.5f;
        float fade = 1 - t;
        p.RoundedOutline(w, Rect{c.x - rad * t, c.y - rad * t, 2 * rad * t, 2 * rad * t}, rad * t, 8 * fade,
                         color.WithAlpha(a * fade));
        for (int i = 0; i < sparks; ++i) {
            // Each play turns the pattern by 0.4 radians, so repeated bursts don't look the same.
            float ang = static_cast<float>(i) * 6.2831853f / static_cast<float>(sparks) + static_cast<float>(plays_) * 0.4f;
            Vector2 d{std::cos(ang), std::sin(ang)};
            // Sparks fly outwards while they shorten: in a 560 wide rect, halfway through, one
            // reaches from 168 to 203 from the centre.
            float from = rad * (0.2f + 0.8f * t), to = from + rad * 0.25f * fade;
            p.Line(w, c + d * from, c + d * to, 6 * fade + 1, Color::Lerp(color, Color::White(), 0.4f).WithAlpha(a * fade));
            p.Circle(w, c + d * (to + 6), 5 * fade, Color(1, 1, 1, a * fade), 8);
        }
    };
}

void SparkBurst::Play() {
    age_ = 0;
    ++plays_;
}

void SparkBurst::Update() {
    // Time runs only within a burst: a negative age stays put until Play sets it to 0, and
    // counting stops once seconds is reached.
    if (age_ >= 0 && age_ < seconds) age_ += Time::unscaledDeltaTime();
}

void RibbonFit::Fit() {
    if (!title) return;
    // Measuring is skipped while the text is unchanged, so repeated calls cost little; a change of
    // font size or limits alone is not picked up. once_ lets the first call through even for a
    // title that is still empty.
    if (once_ && title->text == fitted_) return;
    once_ = true;
    fitted_ = title->text;
    // The title at its own size; one too long for the widest ribbon is set smaller, by
    // the ratio of the widths, rounded down so it lands inside.
    title->fontSize = fontSize;
    const float room = maxWidth - 2 * kPadding;
    float textWidth = title->PreferredSize().x;
    if (textWidth > room && textWidth > 0) {
        // With font 76 and room for 800, a text 1000 wide gives 60.8 and is set at 60; one 1200
        // wide gives 50, which a minimum of 56 raises again. The width is then measured anew for
        // the ribbon.
        title->fontSize = std::max(minFontSize, std::floor(fontSize * room / textWidth));
        textWidth = title->PreferredSize().x;
    }
    // At the smallest size a title still too long gets a ribbon past the widest: the
    // art always holds its text.
    const float width = std::max(builtWidth, textWidth + 2 * kPadding);
    RectOf(gameObject()).sizeDelta.x = width;
    RectOf(title->gameObject()).sizeDelta.x = width;
}

void Pulse::Update() {
    t_ += Time::unscaledDeltaTime();
    float s = baseScale * (1 + amount * std::sin(t_ * speed));
    // Overwrites the object's scale at each update, so a lasting change of size has to go through
    // baseScale. An amount of 0.04 swings it between 0.96 and 1.04 of that.
    gameObject().localScale = Vector3(s, s, 1);
}

}  // namespace reef::ui
