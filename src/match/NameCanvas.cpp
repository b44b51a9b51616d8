/*
 * Carries a label point from the match camera's world to the UI camera's through the screen
 * position between them.
 */
#include "match/NameCanvas.h"

#include "platform/render/Camera.h"

namespace reef {

Vector3 NameCanvas::Project(const Camera* matchCamera, Vector3 world) const {
    if (!matchCamera || !UICamera || UICamera == matchCamera) return world;
    Vector3 screen = matchCamera->WorldToScreenPoint(world);
    return UICamera->ScreenToWorldPoint(screen);
}

}  // namespace reef
