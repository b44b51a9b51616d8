#include "platform/ui/Image.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPainter.h"

namespace reef::ui {

void Image::Populate(UiPainter& painter, const RectTransform& rt, float alpha) {
    const Affine2& world = rt.worldMatrix();
    Rect r = rt.rect();
    float amount = Mathf::Clamp01(fillAmount);
    if (amount < 1) {
        if (fillVertical) r.height *= amount;
        else r.width *= amount;
        if (r.width <= 0 || r.height <= 0) return;
    }
    if (shadowColor.a > 0) {
        Rect s{r.x + shadowOffset.x, r.y + shadowOffset.y, r.width, r.height};
        Color sc = shadowColor.WithAlpha(shadowColor.a * alpha * stateTint.a);
        painter.RoundedRect(world, s, cornerRadius, sc, sc);
    }
    Color a = TintedColor(alpha);
    Color b{gradientColor.r * stateTint.r, gradientColor.g * stateTint.g, gradientColor.b * stateTint.b,
            gradientColor.a * stateTint.a * alpha};
    if (texture != kNoTexture) {
        painter.Texture(world, r, texture, uv, a);
    } else if (fill == ImageFill::HorizontalGradient) {
        painter.GradientRect(world, r, a, b, false);
    } else if (fill == ImageFill::VerticalGradient) {
        painter.RoundedRect(world, r, cornerRadius, a, b);
    } else if (color.a > 0) {
        painter.RoundedRect(world, r, cornerRadius, a, a);
    }
    if (art) art(painter, world, r, alpha * stateTint.a);
    if (outlineWidth > 0 && outlineColor.a > 0)
        painter.RoundedOutline(world, r, cornerRadius, outlineWidth, outlineColor.WithAlpha(outlineColor.a * alpha));
}

}  // namespace reef::ui
