/*
 * Maps between world units and target pixels by scaling around the view's centre and flipping y;
 * pixelsPerUnit supplies the scale to all three mappings.
 */
#include "platform/render/CameraView.h"

namespace reef {

Vector2 CameraView::pixelsPerUnit() const {
    float hw = halfWidth(), hh = halfHeight();
    // A zero scale marks a view without area: WorldToScreen then yields the rectangle's centre,
    // and ScreenToWorld returns the view position before it would divide.
    if (hw <= 0 || hh <= 0) return {0, 0};
    return {pixelRect.width / (2 * hw), pixelRect.height / (2 * hh)};
}

Rect CameraView::WorldBounds() const {
    float hw = halfWidth(), hh = halfHeight();
    return {position.x - hw, position.y - hh, 2 * hw, 2 * hh};
}

Vector2 CameraView::WorldToScreen(Vector2 world) const {
    Vector2 ppu = pixelsPerUnit();
    Vector2 centre = pixelRect.center();
    return {centre.x + (world.x - position.x) * ppu.x, centre.y - (world.y - position.y) * ppu.y};
}

Vector2 CameraView::ScreenToWorld(Vector2 screen) const {
    Vector2 ppu = pixelsPerUnit();
    if (ppu.x <= 0 || ppu.y <= 0) return position;
    Vector2 centre = pixelRect.center();
    return {position.x + (screen.x - centre.x) / ppu.x, position.y - (screen.y - centre.y) / ppu.y};
}

Affine2 CameraView::WorldToScreenMatrix() const {
    Vector2 ppu = pixelsPerUnit();
    Vector2 centre = pixelRect.center();
    // This is WorldToScreen multiplied out: its constant parts, the centre and the scaled
    // position, become the translation.
    return {ppu.x, 0, 0, -ppu.y, centre.x - position.x * ppu.x, centre.y + position.y * ppu.y};
}

}  // namespace reef
