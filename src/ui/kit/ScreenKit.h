// The look shared by the menu-side screens (oceans, matchmaking, rating, the developer
// screen): a canvas that lays out landscape on 1920 x 1080 and portrait on 1080 x 1920,
// the undersea backdrop, the card, the title ribbon and the buttons.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace reef {
class GameObject;
}

namespace reef::ui {

class Button;
class Canvas;
class CanvasScaler;
class Image;
class RectTransform;
class Text;

namespace kit {
inline const Color kCard{0.05f, 0.2f, 0.42f, 0.96f};
inline const Color kCardTop{0.12f, 0.42f, 0.72f, 0.98f};
inline const Color kGreen{0.18f, 0.78f, 0.32f};
inline const Color kOrange{0.98f, 0.55f, 0.12f};
inline const Color kRed{0.9f, 0.22f, 0.2f};
inline const Color kBlue{0.15f, 0.55f, 0.95f};
inline const Color kGold{1, 0.84f, 0.2f};

// A full-screen canvas at `sortingOrder` whose scaler follows the window's orientation.
Canvas& ScreenCanvas(GameObject& root, int sortingOrder);
// The undersea backdrop filling its parent: a deep gradient, swaying light rays and
// rising bubbles. `dim` draws a dark veil instead, for popups over another screen.
Image& Backdrop(GameObject& parent, const char* name, bool dim = false);
// A stretched element that keeps its children inside the safe area (DetectNotchScreen).
RectTransform& SafeFrame(GameObject& parent);
// A rounded card with a rim, centred at `position`.
Image& Card(GameObject& parent, std::string name, Vector2 size, Vector2 position = {0, 0});
// A gold ribbon with a title, across the top of `parent`.
Text& TitleRibbon(GameObject& parent, std::string text, float width, float y);
// A raised button with a bold label.
Button& PrimaryButton(GameObject& parent, std::string name, std::string label, Color color, Vector2 size,
                      Vector2 position);
// A round red close button with a white cross, at the top right of `parent`.
Button& CloseButton(GameObject& parent, std::string name = "CloseButton", float diameter = 110);
}  // namespace kit

// Switches its canvas scaler between the landscape and the portrait reference when the
// window turns, so controls keep their size on the short side (1080 units).
class OrientationScaler : public Component {
public:
    CanvasScaler* scaler = nullptr;
    bool portrait() const { return orientation_ == 1; }

protected:
    void Start() override { Fit(); }
    void Update() override { Fit(); }

private:
    void Fit();
    int orientation_ = -1;
};

}  // namespace reef::ui
