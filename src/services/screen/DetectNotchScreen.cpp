#include "services/screen/DetectNotchScreen.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "platform/system/Device.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace reef {

float DetectNotchScreen::CanvasScale() const {
    for (GameObject* o = &const_cast<GameObject&>(gameObject()); o; o = o->parent())
        if (auto* canvas = o->GetComponent<ui::Canvas>()) {
            float s = canvas->scaleFactor();
            return s > 0 ? s : 1;
        }
    return 1;
}

void DetectNotchScreen::Update() {
    DeviceInfo* device = DeviceInfo::Current();
    if (!device) return;
    Vector2Int screen = device->screenSize();
    Rect safe = device->safeArea();
    if (screen.x == lastScreen_.x && screen.y == lastScreen_.y && safe.x == lastSafe_.x && safe.y == lastSafe_.y &&
        safe.width == lastSafe_.width && safe.height == lastSafe_.height && CanvasScale() == lastScale_)
        return;
    Fit();
}

void DetectNotchScreen::Fit() {
    DeviceInfo* device = DeviceInfo::Current();
    Vector2Int screenPx = device ? device->screenSize() : Vector2Int{0, 0};
    Rect safe = device ? device->safeArea() : Rect{0, 0, static_cast<float>(screenPx.x), static_cast<float>(screenPx.y)};
    if (!logged_) {
        logged_ = true;
        Log::Info(text::Cat(gameObject().name, " ::areaSafe:: (", safe.width, ", ", safe.height, ")"));
        Log::Info(text::Cat(gameObject().name, " ::screenSize:: (", screenPx.x, ", ", screenPx.y, ")"));
    }
    lastScreen_ = screenPx;
    lastSafe_ = safe;
    lastScale_ = CanvasScale();
    auto* rt = GetComponent<ui::RectTransform>();
    if (!rt) return;

    NotchScreenOrientaton orientation = GameOrientation;
    if (followScreen && screenPx.x > 0 && screenPx.y > 0)
        orientation = screenPx.y > screenPx.x ? NotchScreenOrientaton::Portrait : NotchScreenOrientaton::Landscape;
    // Insets in canvas units: the safe area is in pixels, the rectangle in canvas units.
    float scale = lastScale_;
    float left = std::max(0.0f, safe.x) / scale;
    float top = std::max(0.0f, safe.y) / scale;
    float right = std::max(0.0f, static_cast<float>(screenPx.x) - safe.x - safe.width) / scale;
    float bottom = std::max(0.0f, static_cast<float>(screenPx.y) - safe.y - safe.height) / scale;

    if (orientation == NotchScreenOrientaton::Portrait) {
        // The status-bar offset shrinks the rectangle by 1.25 of it and moves it down
        // by 0.375 of it (its top edge drops by the whole offset, its bottom rises by a
        // quarter), on top of the notch and home-bar insets.
        float t = offset.y;
        rt->anchoredPosition = {rt->anchoredPosition.x, (bottom - top) * 0.5f - 0.375f * t};
        rt->sizeDelta = {rt->sizeDelta.x, -(top + bottom) - 1.25f * t};
    } else {
        float b = std::max(left, right);
        rt->anchoredPosition = {0, rt->anchoredPosition.y};
        rt->sizeDelta = {-2 * b, rt->sizeDelta.y};
    }
}

}  // namespace reef
