// The look shared by the end-of-match popups and screens: a dimmed backdrop, a rounded
// panel with a ribbon title, the candy buttons (a video badge on those that ask for an
// ad), turning light rays behind a prize, a bar, and a burst of sparks.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Image.h"

namespace reef {
class GameObject;
}

namespace reef::ui {

class Button;
class Slider;
class Text;

namespace popup {
inline const Color kGreen{0.18f, 0.78f, 0.3f};
inline const Color kOrange{1, 0.55f, 0.1f};
inline const Color kBlue{0.15f, 0.55f, 0.95f};
inline const Color kGrey{0.45f, 0.5f, 0.58f};
inline const Color kGold{1, 0.84f, 0.2f};

// A full-screen canvas (1920 x 1080 reference, matched on the height) with a backdrop
// of `dim` alpha that takes every touch.
GameObject& Screen(GameObject& root, int sortingOrder, float dim);
// The rounded panel with a light rim and an inner glow.
Image& Panel(GameObject& parent, Vector2 size, Vector2 position = {0, 0});
// A ribbon across the panel's top with its title.
Text& Ribbon(GameObject& parent, const std::string& title, Color color, float width, Vector2 position);
// A big glossy button; `video` puts a play badge on it.
Button& CandyButton(GameObject& parent, const std::string& name, const std::string& label, Color color, Vector2 size,
                    Vector2 position, bool video = false);
// Light rays turning behind a prize.
Image& Rays(GameObject& parent, float size, Vector2 position, Color color);
// A bar with a fill (the slider's value 0..1).
Slider& Bar(GameObject& parent, const std::string& name, Vector2 size, Vector2 position, Color fill);
// A blade drawn in a rect (heads, blade pictures without art).
void DrawBlade(UiPainter& p, const Affine2& world, const Rect& r, float alpha, Color metal);
// A fish head cut off at the gills (the fragment icon).
void DrawHead(UiPainter& p, const Affine2& world, const Rect& r, float alpha, Color skin);
}  // namespace popup

// A burst of sparks and a ring from the centre of its rect, drawn for `seconds`
// after each Play (real time, so it runs while the world is slowed).
class SparkBurst : public Component {
public:
    float seconds = 0.7f;
    Color color = popup::kGold;
    int sparks = 14;
    void Play();
    bool playing() const { return age_ >= 0 && age_ < seconds; }
    int plays() const { return plays_; }

protected:
    void Awake() override;
    void Update() override;

private:
    float age_ = -1;
    int plays_ = 0;
    Image* image_ = nullptr;
};

// A gentle pulse of the scale (buttons that ask to be pressed), real time.
class Pulse : public Component {
public:
    float amount = 0.05f;
    float speed = 4;
    float baseScale = 1;  // the size it pulses around

protected:
    void Update() override;

private:
    float t_ = 0;
};

}  // namespace reef::ui
