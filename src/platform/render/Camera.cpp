/*
 * Turns a camera's object position, size, viewport and target into a CameraView, which does the
 * projection math for the point conversions. The view is built anew on each call, so changes to
 * the camera or its target take effect without an update step. Enabled cameras register themselves
 * in one shared list, from which main() and allCameras() read.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderTexture.h"

namespace reef {

namespace {
// Enabled cameras, in the order they were enabled.
std::vector<Camera*>& LiveCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

void Camera::OnEnable() { LiveCameras().push_back(this); }
void Camera::OnDisable() { std::erase(LiveCameras(), this); }

Camera* Camera::main() {
    Camera* firstScreen = nullptr;
    for (Camera* c : LiveCameras()) {
        // A camera with a target texture is passed over even when it carries the tag.
        if (c->targetTexture()) continue;
        if (c->gameObject().tag == "MainCamera") return c;
        if (!firstScreen) firstScreen = c;
    }
    return firstScreen;
}

// The span looks into the live list, so enabling or disabling a camera can invalidate a span still
// held.
std::span<Camera* const> Camera::allCameras() { return LiveCameras(); }

TextureId Camera::targetId() const { return target_ ? target_->id() : kNoTexture; }

Vector2 Camera::targetSize() const {
    if (target_) return {static_cast<float>(target_->width()), static_cast<float>(target_->height())};
    if (GraphicsDevice* d = GraphicsDevice::Current()) {
        Vector2Int s = d->OutputSize();
        if (s.x > 0 && s.y > 0) return {static_cast<float>(s.x), static_cast<float>(s.y)};
    }
    return {1280, 720};
}

float Camera::aspect() const {
    if (forcedAspect_ > 0) return forcedAspect_;
    Vector2 s = targetSize();
    // A viewport of half width and full height on a 1280x720 target gives 640 / 720, about 0.89.
    float w = s.x * viewport.width, h = s.y * viewport.height;
    return h > 0 ? w / h : 1.0f;
}

CameraView Camera::view() const {
    CameraView v;
    Vector3 p = gameObject().position();
    v.position = {p.x, p.y};
    v.orthographicSize = orthographicSize;
    v.aspect = aspect();
    Vector2 s = targetSize();
    // Viewport origin is bottom-left; pixel rectangles are top-left.
    v.pixelRect = {viewport.x * s.x, (1 - viewport.y - viewport.height) * s.y, viewport.width * s.x,
                   viewport.height * s.y};
    return v;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector2 p = view().WorldToScreen({world.x, world.y});
    return {p.x, p.y, world.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector2 p = view().ScreenToWorld({screen.x, screen.y});
    return {p.x, p.y, screen.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Rect b = WorldBounds();
    // A view without extent yields 0 here instead of dividing by zero.
    float u = b.width > 0 ? (world.x - b.x) / b.width : 0;
    float v = b.height > 0 ? (world.y - b.y) / b.height : 0;
    return {u, v, world.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    Rect b = WorldBounds();
    return {b.x + vp.x * b.width, b.y + vp.y * b.height, vp.z};
}

}  // namespace reef
