/*
 * Paints one image back to front: shadow, fill, library art, the art callback, then the outline.
 * The fill amount shortens the rectangle before anything is drawn, so all of these layers follow
 * the shortened box. A texture takes the place of the fill modes, while both kinds of art go on
 * top of whichever was drawn. The library lookup is kept between calls and repeated only when the
 * key or the current library changes.
 */
#include "platform/ui/Image.h"

#include "platform/render/RenderQuality.h"

#include <algorithm>

#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/art/VectorArt.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPainter.h"

namespace reef::ui {

void Image::Populate(UiPainter& painter, const RectTransform& rt, float alpha) {
    const Affine2& world = rt.worldMatrix();
    Rect r = rt.rect();
    float amount = Mathf::Clamp01(fillAmount);
    if (amount < 1) {
        // The origin stays put and only the extent shrinks: a box 200 wide at 0.25 becomes 50
        // wide. The uv rectangle is left whole, so a texture is squeezed into the shorter box, not
        // cropped.
        if (fillVertical) r.height *= amount;
        else r.width *= amount;
        if (r.width <= 0 || r.height <= 0) return;
    }
    if (shadowColor.a > 0 && RenderQuality::Current().shadows) {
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
    if (!artKey.empty()) {
        // Looked up when the key (or the library) changes, not every frame.
        ArtLibrary* lib = ArtLibrary::Current();
        // The library is compared too, so an entry pointer found in one library is not kept once
        // another is current. A miss is remembered as well, which limits the warning to one per
        // change.
        if (artKey != resolvedKey_ || lib != resolvedLibrary_) {
            resolvedLibrary_ = lib;
            artEntry_ = lib ? lib->Find(artKey) : nullptr;
            if (!artEntry_) Log::Warning("Image: no art named '" + artKey + "'");
            resolvedKey_ = artKey;
        }
        if (artEntry_) {
            TextureId tex = artEntry_->Texture();
            Rect bounds = artEntry_->BakedBounds();
            if (tex != kNoTexture && bounds.width > 0 && bounds.height > 0) {
                // Fit, keeping the art's own proportions, centred.
                float k = std::min(r.width / bounds.width, r.height / bounds.height);
                // The smaller ratio wins: 50 by 50 art in a 200 by 100 box gets k = min(4, 2) = 2,
                // is drawn 100 by 100, and leaves 50 free on each side.
                Vector2 size{bounds.width * k, bounds.height * k};
                Rect fit{r.center().x - size.x * 0.5f, r.center().y - size.y * 0.5f, size.x, size.y};
                painter.Texture(world, fit, tex, Rect(0, 0, 1, 1), Color(stateTint.r, stateTint.g, stateTint.b, stateTint.a * alpha));
            }
        }
    }
    if (art) art(painter, world, r, alpha * stateTint.a);
    if (outlineWidth > 0 && outlineColor.a > 0)
        painter.RoundedOutline(world, r, cornerRadius, outlineWidth, outlineColor.WithAlpha(outlineColor.a * alpha));
}

}  // namespace reef::ui
