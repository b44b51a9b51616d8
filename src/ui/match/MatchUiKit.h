// The look shared by the match's screens: the safe-area frame, the rounded glassy
// plates, the round buttons, the art kit's HUD icons, the ink colour and the joystick.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Image.h"

namespace reef {
class GameObject;
}

namespace reef::ui {

class FadingJoystick;
class RectTransform;
class Text;

namespace hud {
inline const Color kPlate{0.03f, 0.1f, 0.22f, 0.72f};
inline const Color kPlateTop{0.08f, 0.22f, 0.4f, 0.78f};
inline const Color kRim{0.55f, 0.85f, 1, 0.55f};
inline const Color kYellow{1, 0.86f, 0.22f};
inline const Color kRed{1, 0.28f, 0.22f};
inline const Color kInk{0.04f, 0.02f, 0.1f};

// A rounded translucent plate with a light rim.
Image& Plate(GameObject& parent, std::string name, Vector2 size, Vector2 anchor, Vector2 position, float radius = 28);
// A label with the HUD's outline and shadow.
Text& Label(GameObject& parent, std::string name, std::string text, float size, Color color, Vector2 box,
            Vector2 position = {0, 0});
// A round, raised button face of `color` with `icon` drawn on it.
Image& RoundFace(GameObject& parent, std::string name, float diameter, Color color, Image::Art icon);

// An icon of the art kit (content/art/hud: hud_clock, hud_blade, hud_bolt, hud_pause,
// hud_rush), centred in its parent, that takes no touch.
Image& Icon(GameObject& parent, const char* key, float size);
// The fading joystick over the lower left of its parent (where a thumb lands): a rimmed
// round base with four arrows and a knob. `percentFade` is its alpha while untouched.
FadingJoystick& Joystick(GameObject& parent, const char* name, float percentFade);
}  // namespace hud

// Keeps its rectangle on the device's safe area (clear of notches and rounded
// corners); its parent must fill the screen.
class SafeAreaFitter : public Component {
protected:
    void Start() override { Fit(); }
    void Update() override { Fit(); }

private:
    void Fit();
    Rect last_{-1, -1, -1, -1};
    Vector2Int screen_{-1, -1};
};

}  // namespace reef::ui
