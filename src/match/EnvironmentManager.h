// The arena of one match: four edge markers with inner paddings give the playable
// bounds; the manager hands out random points inside them and publishes the match
// camera and its view, which the scenery layers follow.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace reef {

class Camera;
class EnvirParallax;
class GameObject;
class Random;

// The camera's view: centre in x / y, half extents in width / height.
struct ViewBound {
    float x = 0, y = 0, width = 0, height = 0;
};

class EnvironmentManager : public Component {
public:
    static inline EnvironmentManager* Instance = nullptr;

    GameObject* Left = nullptr;
    GameObject* Right = nullptr;
    GameObject* Top = nullptr;
    GameObject* Bottom = nullptr;
    float PaddingLeft = 0, PaddingRight = 0, PaddingTop = 0, PaddingBottom = 0;
    EnvirParallax* Foreground1 = nullptr;
    EnvirParallax* Foreground2 = nullptr;
    Camera* GPCamera = nullptr;

    float MinXBound() const;
    float MaxXBound() const;
    float MinYBound() const;
    float MaxYBound() const;

    bool IsOutBound(Vector2 curPos, float offset) const;
    // The view of GPCamera; a zero view when there is no camera.
    ViewBound CameraBound() const;

    // A whole-number point of the playable area.
    Vector2 RandomPoint() const;
    // A whole-number point outside the camera's view in both axes.
    Vector2 RandomPointNotInCamera() const;
    // A point at a random distance and angle (degrees) from the origin, inside the area.
    Vector2 RandomPointWithAngleAndLength(Vector2 originPos, float lengthMin, float lengthMax, float angleMin,
                                          float angleMax) const;

    Vector2 ClampToBounds(Vector2 p) const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The four bounds as the markers and paddings give them now. Inside a frame they are
    // read once a frame (the markers are the arena's edges and stay put while a frame
    // runs, and every fish asks several times a frame); outside one, every time.
    struct Bounds {
        float minX = 0, maxX = 0, minY = 0, maxY = 0;
    };
    const Bounds& PlayBounds() const;
    static Random& Rng();
    // Draws an index of the whole numbers in [lo, hi] (truncated towards zero) that lie
    // outside [viewMin, viewMax]; false when there is none.
    static bool DrawOutside(float lo, float hi, float viewMin, float viewMax, Random& rng, int& out);
    mutable bool warnedEmpty_ = false;
    // The bounds as last read: in which frame (-1: not in a frame), with which markers
    // and paddings.
    mutable Bounds bounds_;
    mutable int64_t boundsFrame_ = -1;
    mutable const GameObject* boundsMarkers_[4] = {};
    mutable float boundsPaddings_[4] = {};
};

}  // namespace reef
