// An orthographic camera on a scene object: it shows orthographicSize world units from
// its centre to the top edge, at the aspect of its target (or a forced one), and draws
// the renderers whose object layer is in its culling mask into the screen or into a
// render texture. Cameras draw in order of depth, lowest first.
#pragma once

#include <cstdint>
#include <span>

#include "platform/render/CameraView.h"
#include "platform/core/Component.h"
#include "platform/render/DrawList.h"

namespace reef {

class RenderTexture;

class Camera : public Component {
public:
    float orthographicSize = 5;
    float depth = 0;
    Color backgroundColor{0.1f, 0.3f, 0.5f, 1};
    bool clearTarget = true;
    uint32_t cullingMask = 0xFFFFFFFFu;   // bit n = object layer n
    Rect viewport{0, 0, 1, 1};           // normalised part of the target it draws into

    // Aspect: the forced one when set (> 0), else the target's pixel aspect.
    float aspect() const;
    void SetAspect(float forced) { forcedAspect_ = forced; }
    void ResetAspect() { forcedAspect_ = 0; }

    // Draw into this texture instead of the screen (nullptr: the screen). Not owned.
    void SetTargetTexture(RenderTexture* texture) { target_ = texture; }
    RenderTexture* targetTexture() const { return target_; }
    TextureId targetId() const;
    // Pixel size of the target (the screen's comes from the graphics device, 1280x720 without one).
    Vector2 targetSize() const;

    CameraView view() const;
    Rect WorldBounds() const { return view().WorldBounds(); }
    // Screen points: target pixels, origin top-left, y down; z is kept.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Viewport points: 0..1 across the camera's own rectangle, origin bottom-left.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewportPoint) const;

    // The first enabled camera drawing to the screen tagged "MainCamera", else the first
    // enabled screen camera; nullptr when there is none.
    static Camera* main();
    // Every enabled camera, in the order they were enabled.
    static std::span<Camera* const> allCameras();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float forcedAspect_ = 0;
    RenderTexture* target_ = nullptr;
};

}  // namespace reef
