/*
 * Connects a renderer's lifecycle to the current RenderSystem's registry and gives derived classes
 * a helper for culling bounds.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SortingLayers.h"

namespace reef {

void Renderer::SetSortingLayer(std::string_view name) { sortingLayer = SortingLayers::IndexOf(name); }
std::string_view Renderer::sortingLayerName() const { return SortingLayers::NameOf(sortingLayer); }

void Renderer::OnEnable() {
    if (RenderSystem* rs = RenderSystem::Current()) rs->Register(this);
}

void Renderer::OnDisable() {
    if (RenderSystem* rs = RenderSystem::Current()) rs->Unregister(this);
}

// Repeats the removal done on disable; a second Unregister finds index -1 and does nothing.
void Renderer::OnDestroy() {
    if (RenderSystem* rs = RenderSystem::Current()) rs->Unregister(this);
}

Rect Renderer::TransformBounds(const Rect& local) const {
    Affine2 m = gameObject().LocalToWorld();
    // All four corners are needed, since rotation or a negative scale can make any of them the
    // extreme. A unit square turned 45 degrees gives a box about 1.41 wide and high.
    const Vector2 corners[4] = {{local.x, local.y}, {local.xMax(), local.y}, {local.xMax(), local.yMax()},
                                {local.x, local.yMax()}};
    Vector2 lo = m.Apply(corners[0]), hi = lo;
    for (int i = 1; i < 4; ++i) {
        Vector2 p = m.Apply(corners[i]);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace reef
