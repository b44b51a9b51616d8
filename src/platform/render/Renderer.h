// The base of everything a camera draws from the scene: shapes, sprites, vector art,
// particles, world text. A renderer has a sorting layer and an order in that layer,
// a tint, and world bounds the camera culls against; it appends its triangles to the
// frame's draw list when the camera asks.
#pragma once

#include <string_view>

#include "platform/render/CameraView.h"
#include "platform/core/Component.h"
#include "platform/render/DrawList.h"

namespace reef {

class GraphicsDevice;

// What a renderer gets when it is drawn: the list, the camera's projection and the
// object's own transform already combined with it.
struct RenderContext {
    DrawList& list;
    const CameraView& view;
    Affine2 worldToScreen;     // world units -> target pixels
    Affine2 objectToScreen;    // the renderer's object space -> target pixels
    GraphicsDevice* device;    // may be null (no device: nothing can be baked)
};

class Renderer : public Component {
public:
    int sortingLayer = 1;      // index into SortingLayers ("Default")
    int sortingOrder = 0;
    Color color = Color::White();  // multiplies the renderer's own colours

    void SetSortingLayer(std::string_view name);
    std::string_view sortingLayerName() const;

    // World-space bounds for culling; false means "cannot tell, always draw".
    virtual bool GetWorldBounds(Rect& out) const = 0;
    virtual void Draw(RenderContext& context) = 0;

    // Drawn by at least one camera in the last rendered frame.
    bool isVisible() const { return visibleFrame_ == lastFrame_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Bounds of a local-space rectangle under the object's world transform.
    Rect TransformBounds(const Rect& local) const;

private:
    friend class RenderSystem;
    int registryIndex_ = -1;
    int64_t visibleFrame_ = -1;
    int64_t lastFrame_ = -2;
};

}  // namespace reef
