// Turns a menu canvas laid out for a landscape window into one laid out for a window
// held upright. The screen is built landscape on 1920 x 1080 as usual; its portrait
// arrangement is a list of named elements and where they go on a 1080 x 1920 canvas.
// When the window's aspect crosses 1 (either way, and live while it is resized) the
// canvas switches reference and the elements move: going back to landscape puts every
// element back exactly where it was. Upright, the elements hung from an edge keep clear
// of that edge's notch or home bar (the device's safe area).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace reef {
class GameObject;
}
namespace reef::ui {
class CanvasScaler;
class RectTransform;
}  // namespace reef::ui

namespace reef::menu {

// Where an element sits in its parent: anchors, pivot, position, size and scale.
struct Placement {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position;
    Vector2 size;
    float scale = 1;

    static Placement Of(ui::RectTransform& rt);
    void ApplyTo(ui::RectTransform& rt) const;
    bool operator==(const Placement& o) const {
        return anchorMin == o.anchorMin && anchorMax == o.anchorMax && pivot == o.pivot && position == o.position &&
               size == o.size && scale == o.scale;
    }
};

// The changes an element gets in portrait; what is left unset stays as built.
struct PortraitPlace {
    std::optional<Vector2> anchorMin, anchorMax, pivot, position, size;
    std::optional<float> scale;

    // Anchored and pivoted at the same point of the parent (0..1), `position` from it.
    static PortraitPlace At(Vector2 anchor, Vector2 position) {
        PortraitPlace p;
        p.anchorMin = p.anchorMax = p.pivot = anchor;
        p.position = position;
        return p;
    }
    // Only moved, anchors kept.
    static PortraitPlace Moved(Vector2 position) {
        PortraitPlace p;
        p.position = position;
        return p;
    }
    PortraitPlace& Size(Vector2 s) { size = s; return *this; }
    PortraitPlace& Scale(float s) { scale = s; return *this; }
    PortraitPlace& Pivot(Vector2 p) { pivot = p; return *this; }
    Placement Over(const Placement& built) const;
};

class OrientationLayout : public Component {
public:
    static constexpr Vector2 kLandscapeReference{1920, 1080};
    static constexpr Vector2 kPortraitReference{1080, 1920};

    // A window taller than wide lays out portrait.
    static bool IsPortrait(Vector2 screen) { return screen.y > screen.x; }
    // How the canvas scaler matches for `screen`: the side that keeps the whole reference
    // on screen (the height on windows wider than the reference's aspect, else the width).
    static float MatchFor(Vector2 screen, bool portrait);

    // The element `path` (names separated by '/', each found anywhere below the one
    // before, starting at the canvas) goes to `place` in portrait. Unknown names are
    // logged and skipped.
    OrientationLayout& Portrait(const std::string& path, const PortraitPlace& place);
    OrientationLayout& Portrait(ui::RectTransform& rt, const PortraitPlace& place);
    // Runs on every switch with the new orientation (grid columns, things placed by code).
    OrientationLayout& OnSwitch(std::function<void(bool portrait)> f);

    // Landscape as built: a canvas that fitted itself (MenuCanvasFit) keeps fitting,
    // any other keeps the match it was built with.
    bool fitLandscape = true;
    float landscapeMatch = 1;

    bool portrait() const { return orientation_ == 1; }
    // Lays the canvas out for `portrait` now (what a turn of the window does).
    void Apply(bool portrait);
    // Looks at the window now (the layout also does each frame): a screen built while
    // the window is upright places its elements as they are registered.
    void Fit();
    // The element found for `path` under the canvas, as Portrait looks it up.
    static GameObject* FindPath(GameObject& root, const std::string& path);

protected:
    void Start() override { Fit(); }
    void Update() override { Fit(); }

private:
    struct Entry {
        ui::RectTransform* rt = nullptr;
        PortraitPlace portrait;
        Placement landscape;
    };
    // The window's safe-area insets in canvas units.
    struct Insets {
        float left = 0, bottom = 0, right = 0, top = 0;
        bool operator==(const Insets& o) const {
            return left == o.left && bottom == o.bottom && right == o.right && top == o.top;
        }
    };
    Insets SafeInsets() const;
    // An element's upright placement, shifted off the safe area's edges.
    Placement PortraitOf(const Entry& e) const;

    std::vector<Entry> entries_;
    Insets insets_;
    Rect safe_;
    std::vector<std::function<void(bool)>> onSwitch_;
    Vector2 screen_{-1, -1};
    int orientation_ = -1;  // unknown until the first fit, then 0 landscape, 1 portrait
};

// Adds the orientation layout to the canvas `canvasObject` (in place of its landscape
// fit) and returns it for the screen's portrait arrangement.
OrientationLayout& PortraitLayoutOf(GameObject& canvasObject);

}  // namespace reef::menu
