/*
 * Builds the menus' controls from plain images and labels, and animates them on unscaled time. A
 * text button starts as a face from ButtonFace, which WireButton then joins to the press graphic,
 * the click sound and the focus ring; IconButton does the same work on a round face. DialogCard
 * stacks a self-fitting canvas, a dim and a popping card, then hands canvas and card to the
 * portrait arrangement.
 */
#include "ui/menus/MenuKit.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/system/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UiSystem.h"
#include "services/audio/AudioController.h"
#include "services/audio/SoundName.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiPainter.h"
#include "ui/ads/BannerStrip.h"
#include "ui/match/MatchUiKit.h"
#include "ui/menus/MenuPortrait.h"

namespace reef::menu {

using namespace ui;

void FocusRing::LateUpdate() {
    bool show = target && target->isSelected() && target->isActiveAndEnabled();
    // Switches the ring object only when the state changes. shown_ starts false, which matches the
    // inactive ring AddFocusRing creates.
    if (ring && show != shown_) {
        ring->gameObject().SetActive(show);
        shown_ = show;
    }
    // The alpha swings between 0.4 and 1, so a visible ring never fades out completely.
    if (show && ring) ring->outlineColor = kFocus.WithAlpha(0.7f + 0.3f * std::sin(Time::unscaledTime() * 7));
}

// Restarts the pop. t_ is 1 at rest, so Update does nothing until this sets it to 0, and the first
// size is set here so the object doesn't show at full size before Update runs.
void PopIn::OnEnable() {
    t_ = 0;
    gameObject().localScale = Vector3(0.85f * baseScale, 0.85f * baseScale, 1);
}

void PopIn::Update() {
    if (t_ >= 1) return;
    t_ = std::min(1.0f, t_ + Time::unscaledDeltaTime() / 0.2f);
    // Out-back: past full size a little, then settling.
    float u = t_ - 1;
    // u runs from -1 to 0, so s goes from 0 to 1 and peaks near 1.05 at about t_ = 0.64. Scaled by
    // 0.15 below, that overshoots baseScale by less than one percent.
    float s = 1 + 2.2f * u * u * u + 1.2f * u * u;
    float scale = (0.85f + 0.15f * s) * baseScale;
    gameObject().localScale = Vector3(scale, scale, 1);
}

void PulsingHalo(UiPainter& p, const Affine2& world, const Rect& r, float alpha) {
    float k = 0.5f + 0.5f * std::sin(Time::unscaledTime() * 3.2f);
    // The margin breathes between 10 and 24 units a side while the alpha factor below moves from
    // 0.18 to 0.4, so the halo is brightest when widest.
    float grow = 10 + 14 * k;
    Rect halo{r.x - grow, r.y - grow, r.width + 2 * grow, r.height + 2 * grow};
    Color c(0.6f, 1, 0.55f, (0.18f + 0.22f * k) * alpha);
    p.RoundedRect(world, halo, r.height * 0.4f + grow, c, c);
}

Vector2 WindowSize(Engine& engine) {
    // The device's window when there is one: a frame a headless run does not draw may
    // lay the UI out at another size.
    if (DeviceInfo* device = DeviceInfo::Current()) {
        Vector2Int size = device->screenSize();
        return {static_cast<float>(size.x), static_cast<float>(size.y)};
    }
    return UiSystem::Of(engine).screenSize();
}

void MenuCanvasFit::Fit() {
    Vector2 screen = WindowSize(gameObject().engine());
    // Runs every frame, so an unchanged window stops here. screen_ starts at (-1, -1), which lets
    // the first real size through.
    if (screen == screen_) return;
    screen_ = screen;
    auto* scaler = GetComponent<CanvasScaler>();
    if (!scaler || screen.y <= 0) return;
    // The 0.01 slack keeps near-16:9 windows matching the height: 1360 x 768 is about 1.771, just
    // under 1.778, and still gets 1. A 1024 x 768 window is 1.333 and gets 0.
    scaler->matchWidthOrHeight = screen.x / screen.y >= 16.0f / 9.0f - 0.01f ? 1.0f : 0.0f;
}

void AddClickSound(Button& button) {
    button.onClick.AddListener([] {
        // The controller is looked up at each press, and the press stays silent when there is
        // none.
        if (AudioController* audio = AudioController::GetInstance(false)) audio->PlaySFX(SoundName::EatSushi, 0.45f);
    });
}

Image& Panel(GameObject& parent, std::string name, Vector2 size, Vector2 anchor, Vector2 position, float radius) {
    Image& img = hud::Plate(parent, std::move(name), size, anchor, position, radius);
    img.raycastTarget = true;
    return img;
}

Text& Label(GameObject& parent, std::string name, std::string text, float size, Color color, Vector2 box,
            Vector2 position) {
    return hud::Label(parent, std::move(name), std::move(text), size, color, box, position);
}

GameObject& DialogCard(GameObject& root, int sortingOrder, float dimAlpha, Vector2 size) {
    Canvas& canvas = CreateCanvas(root, "Canvas", sortingOrder, {1920, 1080}, 1);
    GameObject& c = canvas.gameObject();
    c.AddComponent<MenuCanvasFit>();
    Image& dim = CreateImage(c, "Dim", Color(0, 0.03f, 0.1f, dimAlpha), {0, 0});
    RectOf(dim.gameObject()).Stretch();
    // Centred in the space above the banner strip, which the menus under a dialog show.
    Image& card = Panel(c, "Card", size, {0.5f, 0.5f}, {0, ads::kBannerStripHeight / 2}, 56);
    card.color = Color(0.04f, 0.14f, 0.3f, 0.97f);
    card.gradientColor = Color(0.1f, 0.32f, 0.58f, 0.97f);
    GameObject& k = card.gameObject();
    // Added before the portrait arrangement because a Placement scales an element with a PopIn
    // through baseScale; a scale written straight to the object would be overwritten by the
    // animation.
    k.AddComponent<PopIn>();
    PortraitDialog(c, k);
    return k;
}

FocusRing& AddFocusRing(Selectable& control, Image& face, float radius) {
    RectTransform& faceRt = RectOf(face.gameObject());
    Image& ring = CreateImage(face.gameObject(), "FocusRing", Color::Clear(), {0, 0});
    // Negative insets push the ring 12 units past the face on each side; adding the same 12 to the
    // radius keeps its corners parallel to the face's.
    RectOf(ring.gameObject()).Stretch(-12, -12, -12, -12);
    (void)faceRt;
    ring.cornerRadius = radius + 12;
    ring.outlineColor = kFocus;
    ring.outlineWidth = 8;
    ring.raycastTarget = false;
    ring.gameObject().SetActive(false);
    // Sits on the control, not on the ring, so that hiding the ring doesn't stop the component
    // that must show it again.
    auto* focus = control.gameObject().AddComponent<FocusRing>();
    focus->target = &control;
    focus->ring = &ring;
    return *focus;
}

Image& ButtonFace(GameObject& parent, std::string name, std::string label, Color color, Vector2 size,
                 Vector2 position, Image::Art icon) {
    Image& face = CreateImage(parent, std::move(name), color, size, position);
    face.fill = ImageFill::VerticalGradient;
    face.gradientColor = Color::Lerp(color, Color::White(), 0.3f);
    face.cornerRadius = size.y * 0.32f;
    face.outlineColor = Color(1, 1, 1, 0.8f);
    face.outlineWidth = 4;
    face.shadowColor = Color(0, 0.02f, 0.1f, 0.45f);
    face.shadowOffset = {0, -size.y * 0.08f};
    Vector2 textAt{0, 0};
    // An empty icon leaves the label centred. On a 400 x 100 face the icon is 80 wide with its
    // centre at -145, and the label's centre moves 30 to the right.
    if (icon) {
        Image& ic = CreateImage(face.gameObject(), "Icon", Color::Clear(), {size.y * 0.8f, size.y * 0.8f},
                                {-size.x * 0.5f + size.y * 0.55f, 0});
        ic.art = std::move(icon);
        ic.raycastTarget = false;
        textAt.x = size.y * 0.3f;
    }
    hud::Label(face.gameObject(), "Label", std::move(label), size.y * 0.42f, Color::White(),
               {size.x - (icon ? size.y * 0.6f : 0), size.y}, textAt);
    return face;
}

// The face needs its final cornerRadius before this call, since the ring copies it once.
void WireButton(Button& button, Image& face) {
    button.targetGraphic = &face;
    AddClickSound(button);
    AddFocusRing(button, face, face.cornerRadius);
}

Button& IconButton(GameObject& parent, std::string name, float diameter, Color color, Image::Art icon, Vector2 position,
                   bool clickSound) {
    Image& face = hud::RoundFace(parent, std::move(name), diameter, color, std::move(icon));
    RectOf(face.gameObject()).anchoredPosition = position;
    auto* button = face.gameObject().AddComponent<Button>();
    button->targetGraphic = &face;
    if (clickSound) AddClickSound(*button);
    // Half the diameter makes the ring a circle too: a 96-wide face gets a 120-wide ring of radius
    // 60.
    AddFocusRing(*button, face, diameter * 0.5f);
    return *button;
}

}  // namespace reef::menu
