#include "ui/menus/OrientationLayout.h"

#include <algorithm>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/system/Device.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "ui/kit/ScreenKit.h"
#include "ui/menus/MenuKit.h"
#include "ui/popups/PopupKit.h"

namespace reef::menu {

using ui::RectTransform;

namespace {
// Widgets that animate their own scale (a pop-in, a pulse) keep a base scale to animate
// around; the layout sets that one instead of fighting the animation.
float* BaseScaleOf(GameObject& o) {
    if (auto* pop = o.GetComponent<PopIn>()) return &pop->baseScale;
    if (auto* pulse = o.GetComponent<ui::Pulse>()) return &pulse->baseScale;
    return nullptr;
}

GameObject* FindBelow(GameObject& root, std::string_view name) {
    GameObject* found = nullptr;
    root.ForEachInTree([&](GameObject& o) {
        if (!found && &o != &root && o.name == name) found = &o;
    });
    return found;
}
}  // namespace

Placement Placement::Of(RectTransform& rt) {
    Placement p;
    p.anchorMin = rt.anchorMin;
    p.anchorMax = rt.anchorMax;
    p.pivot = rt.pivot;
    p.position = rt.anchoredPosition;
    p.size = rt.sizeDelta;
    if (float* base = BaseScaleOf(rt.gameObject())) p.scale = *base;
    else p.scale = rt.gameObject().localScale.x;
    return p;
}

void Placement::ApplyTo(RectTransform& rt) const {
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.pivot = pivot;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    if (float* base = BaseScaleOf(rt.gameObject())) {
        // The animation multiplies its own factor in; at rest it shows the base.
        float now = rt.gameObject().localScale.x;
        float factor = *base != 0 ? now / *base : 1;
        *base = scale;
        rt.gameObject().localScale = Vector3(scale * factor, scale * factor, 1);
    } else {
        rt.gameObject().localScale = Vector3(scale, scale, 1);
    }
}

Placement PortraitPlace::Over(const Placement& built) const {
    Placement p = built;
    if (anchorMin) p.anchorMin = *anchorMin;
    if (anchorMax) p.anchorMax = *anchorMax;
    if (pivot) p.pivot = *pivot;
    if (position) p.position = *position;
    if (size) p.size = *size;
    if (scale) p.scale = *scale;
    return p;
}

float OrientationLayout::MatchFor(Vector2 screen, bool portrait) {
    if (screen.x <= 0 || screen.y <= 0) return portrait ? 0.0f : 1.0f;
    Vector2 ref = portrait ? kPortraitReference : kLandscapeReference;
    // A little slack so a window a pixel off the reference's aspect keeps its match.
    return screen.x / screen.y >= ref.x / ref.y - 0.01f ? 1.0f : 0.0f;
}

GameObject* OrientationLayout::FindPath(GameObject& root, const std::string& path) {
    GameObject* cur = &root;
    std::string_view rest = path;
    while (cur && !rest.empty()) {
        size_t slash = rest.find('/');
        cur = FindBelow(*cur, rest.substr(0, slash));
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    return cur == &root ? nullptr : cur;
}

OrientationLayout& OrientationLayout::Portrait(const std::string& path, const PortraitPlace& place) {
    GameObject* o = FindPath(gameObject(), path);
    RectTransform* rt = o ? o->GetComponent<RectTransform>() : nullptr;
    if (!rt) {
        Log::Warning("[Menus] No element " + path + " under " + gameObject().name + " for the portrait layout");
        return *this;
    }
    return Portrait(*rt, place);
}

OrientationLayout& OrientationLayout::Portrait(RectTransform& rt, const PortraitPlace& place) {
    Entry e;
    e.rt = &rt;
    e.portrait = place;
    e.landscape = Placement::Of(rt);
    entries_.push_back(e);
    // Added while already upright: goes to its place at once.
    if (portrait()) PortraitOf(e).ApplyTo(rt);
    return *this;
}

OrientationLayout& OrientationLayout::OnSwitch(std::function<void(bool)> f) {
    if (f && orientation_ >= 0) f(portrait());
    onSwitch_.push_back(std::move(f));
    return *this;
}

void OrientationLayout::Apply(bool upright) {
    int want = upright ? 1 : 0;
    if (auto* scaler = GetComponent<ui::CanvasScaler>()) {
        scaler->referenceResolution = upright ? kPortraitReference : kLandscapeReference;
        if (upright || fitLandscape) {
            if (screen_.x > 0) scaler->matchWidthOrHeight = MatchFor(screen_, upright);
        } else {
            scaler->matchWidthOrHeight = landscapeMatch;
        }
    }
    const Insets insets = upright ? SafeInsets() : Insets{};
    if (want == orientation_) {
        // Still upright on a window whose notch moved: the edge elements follow it.
        if (upright && !(insets == insets_)) {
            insets_ = insets;
            for (Entry& e : entries_) PortraitOf(e).ApplyTo(*e.rt);
        }
        return;
    }
    bool wasPortrait = orientation_ == 1;
    orientation_ = want;
    insets_ = insets;
    for (Entry& e : entries_) {
        // Landscape is wherever the screen's own code last put the element.
        if (upright) {
            e.landscape = Placement::Of(*e.rt);
            PortraitOf(e).ApplyTo(*e.rt);
        } else if (wasPortrait) {
            e.landscape.ApplyTo(*e.rt);
        }
    }
    for (auto& f : onSwitch_)
        if (f) f(upright);
}

OrientationLayout::Insets OrientationLayout::SafeInsets() const {
    DeviceInfo* device = DeviceInfo::Current();
    auto* scaler = GetComponent<ui::CanvasScaler>();
    if (!device || !scaler || screen_.x <= 0 || screen_.y <= 0) return {};
    float scale = scaler->ComputeScale(screen_);
    if (scale <= 0) return {};
    Rect safe = device->safeArea();
    // Pixels (y down from the top) to canvas units.
    Insets in;
    in.left = std::max(0.0f, safe.x) / scale;
    in.top = std::max(0.0f, safe.y) / scale;
    in.right = std::max(0.0f, screen_.x - safe.x - safe.width) / scale;
    in.bottom = std::max(0.0f, screen_.y - safe.y - safe.height) / scale;
    return in;
}

Placement OrientationLayout::PortraitOf(const Entry& e) const {
    Placement p = e.portrait.Over(e.landscape);
    // What hangs from an edge keeps clear of that edge's notch or home bar.
    if (p.anchorMin.y == 1 && p.anchorMax.y == 1) p.position.y -= insets_.top;
    if (p.anchorMin.y == 0 && p.anchorMax.y == 0) p.position.y += insets_.bottom;
    if (p.anchorMin.x == 0 && p.anchorMax.x == 0) p.position.x += insets_.left;
    if (p.anchorMin.x == 1 && p.anchorMax.x == 1) p.position.x -= insets_.right;
    return p;
}

void OrientationLayout::Fit() {
    Vector2 screen = WindowSize(gameObject().engine());
    Rect safe = DeviceInfo::Current() ? DeviceInfo::Current()->safeArea() : Rect{};
    if (screen == screen_ && safe.x == safe_.x && safe.y == safe_.y && safe.width == safe_.width &&
        safe.height == safe_.height)
        return;
    screen_ = screen;
    safe_ = safe;
    if (screen.x <= 0 || screen.y <= 0) return;
    bool upright = IsPortrait(screen);
    Apply(upright);
}

OrientationLayout& PortraitLayoutOf(GameObject& canvasObject) {
    if (auto* layout = canvasObject.GetComponent<OrientationLayout>()) return *layout;
    auto* layout = canvasObject.AddComponent<OrientationLayout>();
    // The layout takes over from the canvas's own fit: a menu's, or a side screen's
    // reference switch (which matched the width on every upright window).
    auto* fit = canvasObject.GetComponent<MenuCanvasFit>();
    layout->fitLandscape = fit != nullptr;
    if (fit) fit->SetEnabled(false);
    if (auto* turn = canvasObject.GetComponent<ui::OrientationScaler>()) turn->SetEnabled(false);
    if (auto* scaler = canvasObject.GetComponent<ui::CanvasScaler>()) layout->landscapeMatch = scaler->matchWidthOrHeight;
    layout->Fit();
    return *layout;
}

}  // namespace reef::menu
