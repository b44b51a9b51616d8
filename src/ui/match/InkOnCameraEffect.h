// The ink that covers the player's view when the fish swims into an ink cloud: the
// blots splat in, run down the glass a little and clear away by the end of the
// effect's time. It lives on the HUD's InkOnCamera object and draws that object's
// image; the HUD switches the object on and off.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace reef::ui {
class Image;
class UiPainter;
}

namespace reef {

class InkOnCameraEffect : public Component {
public:
    static constexpr float kSplatSeconds = 0.22f;
    static constexpr float kClearSeconds = 0.9f;
    // The whole time the object is shown (the HUD's ink time).
    float lifeSeconds = 2.5f;

    // Makes `image` draw the ink.
    void Attach(ui::Image& image);
    // From the splat again (showing the object starts there too).
    void Restart() { age_ = 0; }
    float age() const { return age_; }
    // How far the blots have spread (0..1, a little over 1 at the splat's peak) and how
    // opaque they are now.
    float spread() const;
    float opacity() const;

protected:
    void OnEnable() override { age_ = 0; }
    void Update() override;

private:
    void Draw(ui::UiPainter& p, const Affine2& world, const Rect& r, float alpha) const;
    float age_ = 0;
};

}  // namespace reef
