/*
 * Builds the loading screen's widgets in code and ties them to their screen slot.
 * RegisterLoadingScreen stores two factories, one for the template and one for the slot's handler,
 * and the template name links them. BuildLoadingScreen creates the tree, then hands the slider and
 * percent label to the Loading view and the movable parts to LoadingLayout. From then on the view
 * drives the bar, the layout reacts to window size, and the art callbacks repaint the moving
 * pictures from unscaled time.
 */
#include "ui/menus/LoadingScreen.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/system/Device.h"
#include "platform/ui/AnimationPlayer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiPainter.h"
#include "gui/GUIAnimation.h"
#include "gui/GUIName.h"
#include "gui/GUIScreenRegistry.h"
#include "ui/menus/Loading.h"
#include "ui/menus/LoadingHandler.h"
#include "ui/match/MatchUiKit.h"
#include "ui/menus/MenuArt.h"

namespace reef {

using ui::UiPainter;

namespace {

using menu::DrawFishShape;

// Every length is a multiple of s, half the shorter side, so the logo keeps its proportions in
// both layouts. In the landscape box of 420 x 260, s is 130 and the bob moves the fish about 5
// units up and down. Shapes are painted back to front: glow, blade, fish, then face. The fish must
// follow the blade so that its body covers the inner end of the grip.
void DrawLogo(UiPainter& p, const Affine2& world, const Rect& r, float alpha) {
    Vector2 c = r.center();
    float s = std::min(r.width, r.height) * 0.5f;
    float bob = std::sin(Time::unscaledTime() * 2.2f) * s * 0.04f;
    c.y += bob;
    // A glow behind the hero fish.
    p.Ellipse(world, c, {s * 1.6f, s * 1.1f}, Color(1, 0.9f, 0.5f, 0.35f * alpha), Color(1, 0.9f, 0.5f, 0), 40);
    // The blade it carries in its mouth, pointing up ahead.
    Vector2 grip{c.x + s * 0.62f, c.y - s * 0.08f};
    // A unit vector, so the factors of s below are true lengths along the blade. `side` is the
    // same vector turned a quarter turn to the left, which makes positive offsets fall on the
    // blade's upper edge.
    Vector2 dir = Vector2{0.9f, 0.44f}.Normalized();
    Vector2 side{-dir.y, dir.x};
    Vector2 guard = grip + dir * (s * 0.22f);
    Vector2 tip = guard + dir * (s * 1.05f);
    const Vector2 blade[4] = {guard + side * (s * 0.09f), guard + dir * (s * 0.9f) + side * (s * 0.07f), tip,
                              guard - side * (s * 0.09f)};
    p.ConvexPolygon(world, blade, Color(0.82f, 0.88f, 0.96f, alpha));
    // This triangle reuses the blade's centre line and upper corner, so the highlight stays inside
    // the blade whatever the size.
    const Vector2 edge[3] = {guard, guard + dir * (s * 0.9f) + side * (s * 0.07f), tip};
    p.ConvexPolygon(world, edge, Color(1, 1, 1, alpha));
    p.Line(world, guard - side * (s * 0.2f), guard + side * (s * 0.2f), s * 0.09f, Color(0.98f, 0.72f, 0.15f, alpha));
    p.Line(world, grip, guard, s * 0.08f, Color(0.45f, 0.22f, 0.1f, alpha));
    Color body(1, 0.52f, 0.12f, alpha), fin(0.95f, 0.3f, 0.1f, alpha);
    DrawFishShape(p, world, c, s * 0.8f, true, body, fin);
    // Belly stripe, eye and cheeky grin.
    p.Ellipse(world, {c.x + s * 0.05f, c.y - s * 0.15f}, {s * 0.55f, s * 0.16f}, Color(1, 0.85f, 0.55f, alpha),
              Color(1, 0.75f, 0.4f, alpha), 24);
    p.Circle(world, {c.x + s * 0.42f, c.y + s * 0.12f}, s * 0.15f, Color(1, 1, 1, alpha), 20);
    p.Circle(world, {c.x + s * 0.47f, c.y + s * 0.12f}, s * 0.08f, Color(0.05f, 0.08f, 0.15f, alpha), 16);
    p.Circle(world, {c.x + s * 0.44f, c.y + s * 0.16f}, s * 0.03f, Color(1, 1, 1, alpha), 8);
}

// Paints a pale strip on the upper part of the fill, inset by 0.3 of the height at each end to
// stay clear of the round caps. A fill 46 high loses 27.6 units of width, so at low progress the
// width would go negative; the max stops it at zero.
void DrawBarShine(UiPainter& p, const Affine2& world, const Rect& r, float alpha) {
    Rect top{r.x + r.height * 0.3f, r.y + r.height * 0.55f, std::max(0.0f, r.width - r.height * 0.6f), r.height * 0.22f};
    p.RoundedRect(world, top, top.height * 0.5f, Color(1, 1, 1, 0.35f * alpha), Color(1, 1, 1, 0.5f * alpha));
}

// Lays the screen out for the window's shape: landscape on 1920 x 1080, portrait on
// 1080 x 1920, scaled so that the whole reference box is on screen (a squarer window
// leaves room around it rather than cutting the title or the bar off).
class LoadingLayout : public Component {
public:
    // BuildLoadingScreen sets these pointers after adding the component, and Fit checks each one
    // before using it. They are plain pointers to widgets of the same screen, so a widget that is
    // removed early must also be cleared here.
    ui::CanvasScaler* scaler = nullptr;
    ui::RectTransform* title = nullptr;
    ui::RectTransform* logo = nullptr;
    ui::Text* name = nullptr;
    ui::RectTransform* bar = nullptr;
    ui::Text* tip = nullptr;

protected:
    void Start() override { Fit(); }
    void Update() override { Fit(); }

private:
    // Runs every frame but does its work only when the window size changes. A size with a zero
    // side is skipped before it is stored, which also protects the aspect division below. A square
    // window counts as landscape. The landscape numbers repeat the ones in BuildLoadingScreen and
    // overwrite them on the first pass, so change both places together.
    void Fit() {
        DeviceInfo* device = DeviceInfo::Current();
        if (!device) return;
        Vector2Int screen = device->screenSize();
        if (screen.x <= 0 || screen.y <= 0 || screen == screen_) return;
        screen_ = screen;
        const bool portrait = screen.y > screen.x;
        const Vector2 reference = portrait ? Vector2{1080, 1920} : Vector2{1920, 1080};
        if (scaler) {
            scaler->referenceResolution = reference;
            // Wider than the reference: fit the height; narrower: fit the width.
            float aspect = static_cast<float>(screen.x) / static_cast<float>(screen.y);
            // For a 1280 x 1024 window the aspect is 1.25, below 1.78, so the width is fitted: the
            // scale is 1280 / 1920 = 0.67 and the height holds 1536 units, more than the 1080
            // needed.
            scaler->matchWidthOrHeight = aspect >= reference.x / reference.y ? 1.0f : 0.0f;
        }
        if (title) {
            // The title sits in the upper part, the bar and the tip low above the sea floor.
            title->SetAnchor({0.5f, portrait ? 0.6f : 750.0f / 1080.0f});
            title->anchoredPosition = {0, 0};
            title->sizeDelta = portrait ? Vector2{1000, 760} : Vector2{1100, 520};
        }
        if (logo) {
            logo->sizeDelta = portrait ? Vector2{560, 350} : Vector2{420, 260};
            logo->anchoredPosition = portrait ? Vector2{0, 190} : Vector2{0, 110};
        }
        if (name) {
            name->fontSize = portrait ? 150 : 170;
            ui::RectOf(name->gameObject()).sizeDelta = portrait ? Vector2{1000, 200} : Vector2{1100, 220};
            ui::RectOf(name->gameObject()).anchoredPosition = portrait ? Vector2{0, -190} : Vector2{0, -150};
        }
        if (bar) {
            bar->sizeDelta = portrait ? Vector2{900, 72} : Vector2{980, 64};
            bar->anchoredPosition = portrait ? Vector2{0, 480} : Vector2{0, 210};
        }
        if (tip) {
            // The portrait box is narrower, 940 against 1400 units, but twice as high, which
            // leaves room for a second line.
            tip->wrap = portrait;
            ui::RectOf(tip->gameObject()).sizeDelta = portrait ? Vector2{940, 120} : Vector2{1400, 60};
            ui::RectOf(tip->gameObject()).anchoredPosition = portrait ? Vector2{0, 370} : Vector2{0, 120};
        }
    }

    // Last size laid out. No real window is -1 x -1, so the first valid size is never mistaken for
    // an unchanged one.
    Vector2Int screen_{-1, -1};
};

// One slow swell, from 0 up to 0.05 at 0.8 and back to 0 at 1.6. The ends have the same value and
// flat tangents, so the looped animation repeats without a jump or a kink.
AnimationCurve PulseCurve() {
    AnimationCurve c;
    c.AddKey({0, 0, 0, 0});
    c.AddKey({0.8f, 0.05f, 0, 0});
    c.AddKey({1.6f, 0, 0, 0});
    return c;
}

}  // namespace

// Creates the tree from back to front: the background first, then the safe area holding the title,
// bar and tip. The view and the layout component are wired to the finished widgets at the end.
// Sizes and positions are in the reference units of the landscape canvas.
void BuildLoadingScreen(GameObject& root) {
    auto* view = root.AddComponent<Loading>();
    view->animController = root.AddComponent<AnimationPlayer>();
    ui::Canvas& canvas = ui::CreateCanvas(root, "Canvas", 90, {1920, 1080}, 1);
    GameObject& c = canvas.gameObject();

    ui::Image& bg = ui::CreateImage(c, "Background", Color(0.02f, 0.1f, 0.24f), {0, 0});
    ui::RectOf(bg.gameObject()).Stretch();
    bg.fill = ui::ImageFill::VerticalGradient;
    bg.gradientColor = Color(0.07f, 0.5f, 0.75f);
    // The gradient above supplies the water itself; this callback adds only the rays, fish, sea
    // floor and bubbles, so both are needed.
    bg.art = menu::DrawReefBackground;

    // The title, the bar and the tip keep clear of notches and rounded corners; the
    // sea behind them fills the whole screen.
    ui::RectTransform& safe = ui::CreateElement(c, "SafeArea");
    safe.Stretch();
    safe.gameObject().AddComponent<ui::SafeAreaFitter>();
    GameObject& front = safe.gameObject();

    ui::RectTransform& title = ui::CreateElement(front, "Title");
    title.SetAnchor({0.5f, 750.0f / 1080.0f});
    title.sizeDelta = {1100, 520};
    // The image colour is clear, so only what DrawLogo paints is visible.
    ui::Image& logo = ui::CreateImage(title.gameObject(), "Logo", Color::Clear(), {420, 260}, {0, 110});
    logo.raycastTarget = false;
    logo.art = DrawLogo;
    ui::Text& name = ui::CreateText(title.gameObject(), "Name", "Reefclash", 170, Color(1, 0.86f, 0.22f), {1100, 220},
                                    {0, -150});
    name.bold = true;
    name.outlineColor = Color(0.04f, 0.16f, 0.38f);
    name.outlineWidth = 7;
    name.shadowColor = Color(0, 0.05f, 0.15f, 0.55f);
    name.shadowOffset = {0, -12};
    // The animation sits on the parent of the logo and the name, so the two swell as one.
    auto* pulse = title.gameObject().AddComponent<GUIAnimation>();
    pulse->autoPlay = true;
    pulse->animType = GUIAnimType::Zoom;
    pulse->zoomScale = 1;
    pulse->playType = GUIAnimPlayType::Loop;
    pulse->isResetPos = true;
    pulse->animCurve = PulseCurve();

    ui::Image& bar = ui::CreateImage(front, "ProgressBar", Color(0.01f, 0.06f, 0.16f, 0.55f), {980, 64});
    ui::RectTransform& barRt = ui::RectOf(bar.gameObject());
    barRt.SetAnchor({0.5f, 0});
    barRt.anchoredPosition = {0, 210};
    bar.cornerRadius = 32;
    bar.outlineColor = Color(1, 1, 1, 0.75f);
    bar.outlineWidth = 5;
    bar.shadowColor = Color(0, 0, 0, 0.3f);
    auto* slider = bar.gameObject().AddComponent<ui::Slider>();
    // The bar only displays progress and must not be dragged. A slider that is not interactable
    // takes its disabled tint, so that tint is set to white to keep the colours at full strength.
    slider->interactable = false;
    slider->colors.disabledColor = Color::White();
    ui::RectTransform& fillArea = ui::CreateElement(bar.gameObject(), "Fill Area");
    // An inset of 9 on each side leaves 46 of the bar's 64 units, and the fill's radius of 23 is
    // half of that, giving it fully round ends. The track does the same with a radius of 32.
    fillArea.Stretch(9, 9, 9, 9);
    ui::Image& fill = ui::CreateImage(fillArea.gameObject(), "Fill", Color(1, 0.5f, 0.08f), {0, 0});
    fill.fill = ui::ImageFill::VerticalGradient;
    fill.gradientColor = Color(1, 0.86f, 0.25f);
    fill.cornerRadius = 23;
    fill.art = DrawBarShine;
    fill.raycastTarget = false;
    slider->fillRect = &ui::RectOf(fill.gameObject());
    ui::RectTransform& handleArea = ui::CreateElement(bar.gameObject(), "Handle Slide Area");
    // The side insets end the fish's travel 20 units short of each end of the bar.
    handleArea.Stretch(20, 0, 20, 0);
    ui::Image& handle = ui::CreateImage(handleArea.gameObject(), "Handle", Color::Clear(), {90, 90});
    handle.raycastTarget = false;
    handle.art = [](UiPainter& p, const Affine2& world, const Rect& r, float alpha) {
        DrawFishShape(p, world, r.center() + Vector2{0, std::sin(Time::unscaledTime() * 8) * 3}, r.width * 0.34f, true,
                 Color(0.2f, 0.85f, 1, alpha), Color(0.1f, 0.55f, 0.9f, alpha));
        p.Circle(world, r.center() + Vector2{r.width * 0.14f, r.height * 0.05f}, r.width * 0.07f, Color(1, 1, 1, alpha), 12);
        p.Circle(world, r.center() + Vector2{r.width * 0.16f, r.height * 0.05f}, r.width * 0.035f,
                 Color(0.05f, 0.08f, 0.15f, alpha), 10);
    };
    slider->handleRect = &ui::RectOf(handle.gameObject());

    ui::Text& percent = ui::CreateText(bar.gameObject(), "Percent", "0%", 40, Color::White(), {300, 64});
    percent.bold = true;
    percent.outlineColor = Color(0.3f, 0.12f, 0, 0.8f);
    percent.outlineWidth = 3;
    // Stretching replaces the size given above, so the label follows both bar sizes and needs no
    // entry in LoadingLayout.
    ui::RectOf(percent.gameObject()).Stretch();

    ui::Text& tip = ui::CreateText(front, "Tip", "Sharpening blades and filling the reef...", 38, Color(0.85f, 0.95f, 1, 0.9f),
                                   {1400, 60});
    ui::RectOf(tip.gameObject()).SetAnchor({0.5f, 0});
    ui::RectOf(tip.gameObject()).anchoredPosition = {0, 120};
    tip.shadowColor = Color(0, 0.05f, 0.15f, 0.5f);

    // Added to the canvas object because the scaler it adjusts is a component there.
    auto* layout = c.AddComponent<LoadingLayout>();
    layout->scaler = c.GetComponent<ui::CanvasScaler>();
    layout->title = &title;
    layout->logo = &ui::RectOf(logo.gameObject());
    layout->name = &name;
    layout->bar = &barRt;
    layout->tip = &tip;

    // These two links are what make the screen move: Loading::OnProgressChanged writes to both and
    // silently skips one that is null.
    view->progressSlider = slider;
    view->percentText = &percent;
}

// Must run before the loading slot is shown, as ShowLoadingDemo does. The handler's template name
// has to equal the registered one, since the name is the only link between the two factories. The
// handler is added to the slot object as a component, and the returned pointer refers to that
// component.
void RegisterLoadingScreen(Engine& engine) {
    engine.templates().Register(kLoadingTemplate, [](GameObject& root) { BuildLoadingScreen(root); });
    GUIScreenRegistry::Instance().SetHandler(GUIName::GUI_LoadingHandler, [](GameObject& slot) -> GUIHandlerBase* {
        auto* h = slot.AddComponent<LoadingHandler>();
        h->guiTemplate.name = kLoadingTemplate;
        h->guiName = "Loading";
        return h;
    });
}

}  // namespace reef
