// The look shared by the menus: glassy panels, raised buttons with a label or an icon,
// and the focus ring that shows which control the keyboard or a controller is on.
// Buttons are named for scripted input (the object name is what `press` finds).
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace reef::ui {
class Button;
class Selectable;
class Text;
}  // namespace reef::ui

namespace reef::menu {

using ui::UiPainter;

inline const Color kGreen{0.2f, 0.78f, 0.32f};
inline const Color kOrange{1, 0.55f, 0.12f};
inline const Color kBlue{0.16f, 0.55f, 0.95f};
inline const Color kPurple{0.6f, 0.32f, 0.9f};
inline const Color kRed{0.92f, 0.25f, 0.22f};
inline const Color kGrey{0.45f, 0.5f, 0.58f};
inline const Color kYellow{1, 0.86f, 0.22f};
inline const Color kFocus{1, 0.93f, 0.35f};

// Shows a bright pulsing ring around its control while the control is selected (by
// keys, a controller, or a tap), so the player always sees where Enter will land.
class FocusRing : public Component {
public:
    ui::Selectable* target = nullptr;
    ui::Image* ring = nullptr;

protected:
    void LateUpdate() override;

private:
    bool shown_ = false;
};

// The size of the window the menus lay out for, in pixels.
Vector2 WindowSize(Engine& engine);

// Keeps a 1920 x 1080 menu layout whole on any window: screens at least as wide as
// 16:9 match the height, narrower ones (4:3, a phone held upright) the width, so
// nothing leaves the screen at the sides.
class MenuCanvasFit : public Component {
protected:
    void Start() override { Fit(); }
    void Update() override { Fit(); }

private:
    void Fit();
    Vector2 screen_{-1, -1};
};

// Pops its object in each time it is shown: from a little smaller to a slight
// overshoot and back to full size, over a fifth of a second of real time.
class PopIn : public Component {
public:
    float baseScale = 1;  // the size it settles at

protected:
    void OnEnable() override;
    void Update() override;

private:
    float t_ = 1;
};

// A soft halo that pulses behind a button to draw the eye (the play button), drawn
// as art so the button's label is never re-rasterised for it.
void PulsingHalo(UiPainter& p, const Affine2& world, const Rect& r, float alpha);

// A sound for a pressed menu button.
void AddClickSound(ui::Button& button);

// A dialog over the screen: a canvas that fits itself (at `sortingOrder`), a dim over
// what is behind (`dimAlpha`), and a deep-blue card of `size` in the middle that pops in
// each time it shows. Returns the card, for the dialog's contents.
GameObject& DialogCard(GameObject& root, int sortingOrder, float dimAlpha, Vector2 size);

// A translucent rounded panel that takes taps (so nothing behind it reacts).
ui::Image& Panel(GameObject& parent, std::string name, Vector2 size, Vector2 anchor, Vector2 position, float radius = 36);
// A label with the menus' outline and shadow.
ui::Text& Label(GameObject& parent, std::string name, std::string text, float size, Color color, Vector2 box,
                Vector2 position = {0, 0});
// The face of a text button: a raised, rounded plate with a bold label (and an
// optional icon left of it).
ui::Image& ButtonFace(GameObject& parent, std::string name, std::string label, Color color, Vector2 size,
                      Vector2 position, ui::Image::Art icon);
// Makes `button` press through `face`, with the focus ring.
void WireButton(ui::Button& button, ui::Image& face);
// A text button; B is the button class (a Button, or one that steers keyboard moves).
template <typename B = ui::Button>
B& TextButton(GameObject& parent, std::string name, std::string label, Color color, Vector2 size, Vector2 position,
              ui::Image::Art icon = nullptr) {
    ui::Image& face = ButtonFace(parent, std::move(name), std::move(label), color, size, position, std::move(icon));
    B* button = face.gameObject().AddComponent<B>();
    WireButton(*button, face);
    return *button;
}
// A round raised button with an icon (a toggle that makes its own sound passes false).
ui::Button& IconButton(GameObject& parent, std::string name, float diameter, Color color, ui::Image::Art icon,
                       Vector2 position = {0, 0}, bool clickSound = true);
// Adds the focus ring to a control whose graphic is `face` (rounded by `radius`).
FocusRing& AddFocusRing(ui::Selectable& control, ui::Image& face, float radius);

}  // namespace reef::menu
