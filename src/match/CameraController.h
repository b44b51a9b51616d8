// The match camera: it follows the player's fish with a critically damped lag, keeps
// the view inside the arena's borders, and zooms out as the fish grows and as its kills
// make it bigger, with a short punch-in when the player dies.
//
// The zooms combine by multiplying: the camera's size is the base size (its size when
// made) times the window's orientation factor times the growth factor (SetZoom) times
// the size factor (UpdateCameraOrthoSize) times the death punch, and never more than
// the arena can fill (so nothing outside it shows, however far the zooms go).
//
// The base size is the half height of a landscape view. A portrait window gets the
// same view turned on its side: its half width is the base size (the orientation
// factor is 1 / aspect), so the fish sees as far sideways as it sees up and down in
// landscape, and fish are as many pixels long in both. Each factor has its own tween, so a
// growth zoom starting while a size zoom runs neither cancels nor fights it: both land
// on their targets and the view is the product. With one of the two at rest (factor 1)
// the other gives exactly its own target size.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace reef {

class Camera;
class GameObject;

class CameraController : public Component {
public:
    static inline CameraController* Instance = nullptr;
    static constexpr float kGrowthZoomPerScale = 0.25f;
    static constexpr float kGrowthZoomSeconds = 0.5f;
    static constexpr float kSizeZoomSeconds = 5.0f;

    // The camera centre and its half sizes.
    struct Bound {
        Vector2 center;
        float halfWidth = 0, halfHeight = 0;
    };

    GameObject* Player = nullptr;
    Camera* mCamera = nullptr;
    bool SnapWithBoundEnvironment = true;
    Sequence ZoomSequence;
    Vector3 v;
    Vector3 velocity;
    float orthographicSize = 0;
    bool isFollow = false;
    Tween currentCameraTween;

    Vector3 FirstPos() const { return firstPos_; }
    Bound CameraBound() const;
    float PixelScale() const;

    // The player's start point: the arena's origin in the guided first match, a random
    // arena point afterwards. The camera jumps there.
    Vector2 RandomPos();
    void FollowPlayer() { isFollow = true; }
    void UpdatePos(Vector3 position, bool isforce);
    // The death punch: in to zoomFactor of the size and back out (real time, since
    // the world runs in slow motion meanwhile).
    void ZoomCamera(float duration = 3, float zoomFactor = 0.7f);
    // Growth zoom: scale is the fish's CurScale - 1.
    void SetZoom(float scale);
    // Size zoom after a kill: multiplier is the fish's CurScale.
    void UpdateCameraOrthoSize(float multiplier);
    // The size factor UpdateCameraOrthoSize aims at, from the remote values.
    static float SizeZoomFactor(float multiplier, float m, float s0, float max);
    // 1 for a landscape or square view; 1 / aspect for a portrait one.
    static float OrientationFactor(float aspect);
    // The largest size whose view fits inside the arena's borders at this aspect (no
    // limit without an arena).
    float MaxSizeInArena() const;

    float growthFactor() const { return growth_; }
    float sizeFactor() const { return size_; }
    float punchFactor() const { return punch_; }
    float orientationFactor() const;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ApplySize();
    Vector3 Clamped(Vector3 position) const;
    Vector3 firstPos_;
    float growth_ = 1, size_ = 1, punch_ = 1;
    Tween growthTween_;
};

}  // namespace reef
