#include "ui/match/InkOnCameraEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiPainter.h"
#include "ui/match/MatchUiKit.h"

namespace reef {

namespace {
// Blots over the view: where (0..1 of the view), how big (of its longer side), and how
// far each runs down while it clears.
struct Blot {
    float u, v, size, run;
};
constexpr Blot kBlots[] = {{0.1f, 0.85f, 0.28f, 0.06f}, {0.85f, 0.8f, 0.3f, 0.05f},  {0.2f, 0.15f, 0.3f, 0.03f},
                           {0.88f, 0.2f, 0.26f, 0.04f}, {0.5f, 0.95f, 0.22f, 0.08f}, {0.5f, 0.05f, 0.2f, 0.02f},
                           {0.02f, 0.5f, 0.2f, 0.07f},  {0.98f, 0.5f, 0.22f, 0.05f}, {0.35f, 0.6f, 0.14f, 0.09f},
                           {0.66f, 0.38f, 0.16f, 0.06f}, {0.28f, 0.4f, 0.1f, 0.1f},  {0.72f, 0.66f, 0.11f, 0.08f}};
}  // namespace

void InkOnCameraEffect::Attach(ui::Image& image) {
    image.art = [this](ui::UiPainter& p, const Affine2& world, const Rect& r, float alpha) { Draw(p, world, r, alpha); };
}

void InkOnCameraEffect::Update() { age_ += Time::deltaTime(); }

float InkOnCameraEffect::spread() const {
    // Out past full size and back, like a splat.
    const float t = std::clamp(age_ / kSplatSeconds, 0.0f, 1.0f);
    const float back = 1.6f;
    const float u = t - 1;
    return 0.35f + 0.65f * (1 + (back + 1) * u * u * u + back * u * u);
}

float InkOnCameraEffect::opacity() const {
    const float left = lifeSeconds - age_;
    return std::clamp(left / kClearSeconds, 0.0f, 1.0f);
}

void InkOnCameraEffect::Draw(ui::UiPainter& p, const Affine2& world, const Rect& r, float alpha) const {
    const float a = alpha * opacity();
    if (a <= 0) return;
    const float s = std::max(r.width, r.height) * spread();
    // The ink runs down the glass as it clears.
    const float running = std::clamp(age_ / lifeSeconds, 0.0f, 1.0f);
    const Color ink = ui::hud::kInk;
    for (const Blot& b : kBlots) {
        const float size = s * b.size;
        const Vector2 c{r.x + r.width * b.u, r.y + r.height * (b.v - b.run * running)};
        p.Ellipse(world, c, {size, size * 0.85f}, ink.WithAlpha(0.92f * a), ink.WithAlpha(0.7f * a), 36);
        p.Circle(world, c + Vector2{size * 0.9f, -size * 0.3f}, size * 0.22f, ink.WithAlpha(0.85f * a), 18);
        // A drip hanging under the blot, longer as it runs.
        const float drip = size * (0.25f + 0.9f * running);
        p.Ellipse(world, c + Vector2{-size * 0.25f, -size * 0.7f - drip * 0.5f}, {size * 0.09f, drip * 0.5f},
                  ink.WithAlpha(0.85f * a), ink.WithAlpha(0.6f * a), 16);
        // A faint purple sheen, so the ink reads as wet.
        p.Ellipse(world, c + Vector2{-size * 0.3f, size * 0.3f}, {size * 0.22f, size * 0.1f},
                  Color(0.6f, 0.45f, 0.9f, 0.22f * a), Color(0.6f, 0.45f, 0.9f, 0), 16);
    }
}

}  // namespace reef
