// Builds and draws each frame: every enabled camera, by depth, gathers the renderers in
// its culling mask whose bounds meet its view, they append to that target's draw list,
// the screen overlays (UI canvases) append last, each list is sorted once and handed to
// the graphics device. Cameras that draw into render textures get a list of their own.
//
// The app presents the frame after Engine::Frame; screenshots read the screen before that.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/core/Engine.h"

namespace reef {

class Camera;
class Renderer;
class GraphicsDevice;

// Something that draws in screen space above the cameras' views: the UI canvases.
class ScreenOverlay {
public:
    virtual ~ScreenOverlay() = default;
    // screenSize: target pixels. Use layer / order in the list as canvases sort.
    virtual void DrawOverlay(DrawList& list, Vector2 screenSize) = 0;
};

struct RenderFrameStats {
    uint32_t cameras = 0;
    uint32_t renderersDrawn = 0;
    uint32_t renderersCulled = 0;
    uint32_t commands = 0;     // screen list
    uint32_t triangles = 0;    // screen list
};

class RenderSystem : public EngineSystem {
public:
    // Registers itself with the engine and as the current render system. `device` may be
    // null: lists are still built and sorted, nothing is drawn.
    RenderSystem(Engine& engine, GraphicsDevice* device);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    void OnRender() override;

    // Group the overlays draw in: above every camera.
    static constexpr int32_t kOverlayGroup = 1 << 20;
    void AddOverlay(ScreenOverlay* overlay);
    void RemoveOverlay(ScreenOverlay* overlay);

    // Draws one camera into its target now, outside the frame (baking, previews).
    void RenderCamera(Camera& camera);

    // The screen's list of the last frame, sorted back to front.
    const DrawList& screenList() const { return screen_; }
    const RenderFrameStats& stats() const { return stats_; }
    GraphicsDevice* device() const { return device_; }
    void SetDevice(GraphicsDevice* device) { device_ = device; }
    Color clearColor = Color::Black();   // used when no camera clears the screen

    static RenderSystem* Current();

    // Renderer registry (Renderer::OnEnable / OnDisable).
    void Register(Renderer* renderer);
    void Unregister(Renderer* renderer);
    size_t rendererCount() const { return renderers_.size(); }

private:
    void DrawCamera(Camera& camera, DrawList& list, int32_t group, int64_t frame);

    Engine& engine_;
    GraphicsDevice* device_;
    std::vector<Renderer*> renderers_;
    std::vector<ScreenOverlay*> overlays_;
    std::vector<Camera*> cameras_;            // scratch, sorted by depth each frame
    DrawList screen_;
    std::vector<std::unique_ptr<DrawList>> textureLists_;
    RenderFrameStats stats_;
    RenderSystem* previous_ = nullptr;
};

}  // namespace reef
