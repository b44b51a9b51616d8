/*
 * Keeps a registry of enabled renderers and turns it into sorted draw lists each frame. OnRender
 * resets the frame's counters, sorts the cameras by depth, and then fills and submits one list per
 * texture camera before building the single screen list that the other cameras and the overlays
 * share. DrawCamera does the culling for both kinds of list and for RenderCamera. Each renderer
 * stores its own index in the registry, so joining and leaving take constant time, but the
 * registry's order changes as renderers leave.
 */
#include "platform/render/RenderSystem.h"

#include "platform/render/RenderQuality.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Renderer.h"

namespace reef {

namespace {
RenderSystem* g_current = nullptr;
}  // namespace

RenderSystem::RenderSystem(Engine& engine, GraphicsDevice* device) : engine_(engine), device_(device) {
    renderers_.reserve(1024);
    overlays_.reserve(8);
    cameras_.reserve(8);
    engine_.AddSystem(this);
    // The system that was current is remembered so that the destructor can put it back, which lets
    // systems nest when they are destroyed in reverse order.
    previous_ = g_current;
    g_current = this;
    // Renderers enabled before the render system existed join now.
    engine_.ForEachObject([this](GameObject& o) {
        for (size_t i = 0; i < o.componentCount(); ++i)
            if (auto* r = dynamic_cast<Renderer*>(o.GetComponentAt(i)); r && r->isActiveAndEnabled()) Register(r);
    });
}

RenderSystem::~RenderSystem() {
    engine_.RemoveSystem(this);
    // Renderers can outlive the system. Without this reset their old index would make Register of
    // a later system return early and they would never be drawn.
    for (Renderer* r : renderers_) r->registryIndex_ = -1;
    if (g_current == this) g_current = previous_;
}

RenderSystem* RenderSystem::Current() { return g_current; }

void RenderSystem::Register(Renderer* renderer) {
    if (renderer->registryIndex_ >= 0) return;
    renderer->registryIndex_ = static_cast<int>(renderers_.size());
    renderers_.push_back(renderer);
}

void RenderSystem::Unregister(Renderer* renderer) {
    int i = renderer->registryIndex_;
    // The index may belong to another system's registry, so the slot must hold this very renderer
    // before anything is removed.
    if (i < 0 || i >= static_cast<int>(renderers_.size()) || renderers_[static_cast<size_t>(i)] != renderer) return;
    // The last renderer fills the gap: removing index 1 of 5 moves index 4 to 1. If the renderer
    // is itself the last, it is written onto its own slot, so its index must be set to -1 after
    // the move.
    Renderer* last = renderers_.back();
    renderers_[static_cast<size_t>(i)] = last;
    last->registryIndex_ = i;
    renderers_.pop_back();
    renderer->registryIndex_ = -1;
}

void RenderSystem::AddOverlay(ScreenOverlay* overlay) {
    if (std::find(overlays_.begin(), overlays_.end(), overlay) == overlays_.end()) overlays_.push_back(overlay);
}

void RenderSystem::RemoveOverlay(ScreenOverlay* overlay) { std::erase(overlays_, overlay); }

void RenderSystem::DrawCamera(Camera& camera, DrawList& list, int32_t group, int64_t frame) {
    list.SetGroup(group);
    CameraView view = camera.view();
    Rect bounds = view.WorldBounds();
    Affine2 worldToScreen = view.WorldToScreenMatrix();
    for (Renderer* r : renderers_) {
        // Stamped before any check, so a renderer that is then skipped has a lastFrame_ newer than
        // its visibleFrame_ and isVisible() turns false.
        r->lastFrame_ = frame;
        if (!r->isActiveAndEnabled()) continue;
        const GameObject& o = r->gameObject();
        // The mask has 32 bits; an object whose layer is outside 0 to 31 has no bit to test and is
        // not masked out.
        if (o.layer >= 0 && o.layer < 32 && !(camera.cullingMask & (1u << o.layer))) continue;
        Rect b;
        if (r->GetWorldBounds(b) && !bounds.Overlaps(b)) {
            ++stats_.renderersCulled;
            continue;
        }
        RenderContext ctx{list, view, worldToScreen, worldToScreen * o.LocalToWorld(), device_};
        r->Draw(ctx);
        r->visibleFrame_ = frame;
        ++stats_.renderersDrawn;
    }
}

void RenderSystem::OnRender() {
    const int64_t frame = engine_.clock().frameCount;
    stats_ = {};
    RenderQuality::BeginFrame();
    if (device_) device_->BeginFrame();

    cameras_.clear();
    for (Camera* c : Camera::allCameras())
        if (c->isActiveAndEnabled() && &c->gameObject().engine() == &engine_) cameras_.push_back(c);
    // Insertion sort by depth: stable, and (unlike std::stable_sort) never allocates.
    for (size_t i = 1; i < cameras_.size(); ++i)
        for (size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j) std::swap(cameras_[j], cameras_[j - 1]);
    stats_.cameras = static_cast<uint32_t>(cameras_.size());

    // Cameras drawing into textures first, so the screen can show their results.
    size_t textureListIndex = 0;
    for (Camera* c : cameras_) {
        if (!c->targetTexture()) continue;
        // Lists are kept from frame to frame and only cleared, so a new one is made just when more
        // texture cameras draw than ever before.
        if (textureListIndex == textureLists_.size()) textureLists_.push_back(std::make_unique<DrawList>());
        DrawList& list = *textureLists_[textureListIndex++];
        list.Clear();
        DrawCamera(*c, list, 0, frame);
        list.Sort();
        if (device_ && c->targetId() != kNoTexture)
            device_->Render(list, c->targetId(), c->clearTarget, c->backgroundColor);
    }

    screen_.Clear();
    bool cleared = false;
    Color clear = clearColor;
    int32_t group = 0;
    for (Camera* c : cameras_) {
        if (c->targetTexture()) continue;
        // The target is cleared once, so the lowest-depth screen camera that wants a clear decides
        // the colour, and later ones draw over what is there.
        if (!cleared && c->clearTarget) {
            clear = c->backgroundColor;
            cleared = true;
        }
        // A group per camera, counted up in depth order, keeps one camera's commands apart from
        // the next even though they share a list.
        DrawCamera(*c, screen_, group++, frame);
    }
    if (!overlays_.empty()) {
        Vector2 size{1280, 720};
        // A frame drawn nowhere (a headless run skips the frames it does not show) still
        // lays its overlays out at the size of the screen they are shown on.
        const GraphicsDevice* target = device_ ? device_ : GraphicsDevice::Current();
        if (target) {
            Vector2Int s = target->OutputSize();
            if (s.x > 0 && s.y > 0) size = {static_cast<float>(s.x), static_cast<float>(s.y)};
        }
        screen_.SetGroup(kOverlayGroup);
        for (ScreenOverlay* o : overlays_) o->DrawOverlay(screen_, size);
    }
    screen_.Sort();
    stats_.commands = static_cast<uint32_t>(screen_.commands().size());
    stats_.triangles = static_cast<uint32_t>(screen_.triangleCount());
    if (device_) device_->Render(screen_, kNoTexture, true, clear);
}

void RenderSystem::RenderCamera(Camera& camera) {
    // Borrows the first texture list, so this must not be called while OnRender is filling that
    // list. The renderer counts add to the last frame's stats until OnRender resets them.
    if (textureLists_.empty()) textureLists_.push_back(std::make_unique<DrawList>());
    DrawList& list = *textureLists_[0];
    list.Clear();
    DrawCamera(camera, list, 0, engine_.clock().frameCount);
    list.Sort();
    if (device_) device_->Render(list, camera.targetId(), camera.clearTarget, camera.backgroundColor);
}

}  // namespace reef
