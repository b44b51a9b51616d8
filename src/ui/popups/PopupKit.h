// The look shared by the end-of-match popups and screens: a dimmed backdrop, a rounded
// panel with a ribbon title, the candy buttons (a video badge on those that ask for an
// ad), turning light rays behind a prize, a bar, and a burst of sparks.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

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
// Makes the ribbon of `title` (made by Ribbon) follow its text: wider than built for a
// long title, up to `maxWidth`, and past that the title shrinks, to `minFontSize` at
// the least. A title changed later (the popup's next headline) is fitted again.
void FitRibbon(Text& title, float maxWidth, float minFontSize);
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

// Keeps a ribbon as wide as its title needs (see popup::FitRibbon). Measures only when
// the title's text changes.
class RibbonFit : public Component {
public:
    Text* title = nullptr;
    float builtWidth = 0;     // the ribbon's width as built: never narrower
    float maxWidth = 0;       // wider than this the title shrinks instead
    float fontSize = 0;       // the title's size as built
    float minFontSize = 0;
    // Room left of and right of the text, inside the rounded ends.
    static constexpr float kPadding = 56;

    void Fit();

protected:
    void Start() override { Fit(); }
    void LateUpdate() override {
        if (!title || title->text != fitted_) Fit();
    }

private:
    std::string fitted_;
    bool once_ = false;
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
