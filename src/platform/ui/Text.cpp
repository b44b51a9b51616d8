/*
 * Measures text and draws it with its shadow and outline. Populate rasterises one label at its
 * on-screen pixel size, aligns it in canvas units, then draws that label repeatedly with different
 * offsets and colours. PreferredSize works from the unscaled font size and falls back to an
 * estimate when there is no text renderer.
 */
#include "platform/ui/Text.h"

#include "platform/render/RenderQuality.h"

#include <cmath>

#include "platform/text/TextLabel.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPainter.h"

namespace reef::ui {

namespace {
size_t CodePoints(const std::string& s) {
    size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so a two-byte letter
    // counts once.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}
TextAlign HorizontalOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft: case TextAnchor::MiddleLeft: case TextAnchor::LowerLeft: return TextAlign::Left;
        case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight: return TextAlign::Right;
        default: return TextAlign::Center;
    }
}
int VerticalOf(TextAnchor a) {  // 0 upper, 1 middle, 2 lower
    // Relies on TextAnchor listing three upper, three middle, then three lower values.
    return static_cast<int>(a) / 3;
}
}  // namespace

Text::Text() : label_(std::make_unique<TextLabel>()) {}
// Defined here because unique_ptr needs the complete TextLabel type to delete it.
Text::~Text() = default;

int Text::rasterizations() const { return label_->rasterizations(); }

Vector2 Text::PreferredSize(float wrapWidth) const {
    if (TextRenderer* tr = TextRenderer::Current()) {
        TextStyle style;
        style.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize)));
        style.weight = bold ? FontWeight::Bold : FontWeight::Regular;
        style.wrapWidth = wrap ? static_cast<int>(wrapWidth) : 0;
        return tr->Measure(text, style);
    }
    // Without a font: an average glyph is a little over half the size wide.
    float w = static_cast<float>(CodePoints(text)) * fontSize * 0.56f;
    // For example, 20 characters at size 10 are 112 wide; wrapped at 50 they take 3 lines, giving
    // 50 x 36.
    float lines = 1;
    if (wrap && wrapWidth > 0 && w > wrapWidth) {
        lines = std::ceil(w / wrapWidth);
        w = wrapWidth;
    }
    return {w, lines * fontSize * 1.2f};
}

void Text::Populate(UiPainter& painter, const RectTransform& rt, float alpha) {
    if (text.empty()) return;
    const Affine2& world = rt.worldMatrix();
    const Rect& r = rt.rect();
    // Rasterise at the on-screen size so glyphs stay sharp under the canvas scale.
    float scale = std::sqrt(std::fabs(world.a * world.d - world.b * world.c));
    // A collapsed element shows nothing, and the scale is a divisor below.
    if (scale <= 1e-4f) return;
    TextStyle style;
    style.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    style.weight = bold ? FontWeight::Bold : FontWeight::Regular;
    style.align = HorizontalOf(alignment);
    // At least 1, because 0 stands for no wrapping and a very narrow box would otherwise switch it
    // off.
    style.wrapWidth = wrap ? std::max(1, static_cast<int>(r.width * scale)) : 0;
    label_->SetText(text);
    label_->SetStyle(style);
    if (!label_->Prepare()) return;
    Vector2 px = label_->size();
    // Back from pixels to the element's own units, in which the rectangle is given.
    Vector2 local = px / scale;
    float x0 = r.x;
    TextAlign h = HorizontalOf(alignment);
    if (h == TextAlign::Center) x0 = r.center().x - local.x * 0.5f;
    else if (h == TextAlign::Right) x0 = r.xMax() - local.x;
    // The label hangs down from `top` while y points up, so middle and lower alignment add its
    // height.
    float top = r.yMax();
    int v = VerticalOf(alignment);
    if (v == 1) top = r.center().y + local.y * 0.5f;
    else if (v == 2) top = r.y + local.y;

    Affine2 toTarget = painter.ToTarget(world);
    auto drawAt = [&](Vector2 offset, Color c) {
        // Shrinks label pixels to local units and flips y: at scale 2, label pixel (40, 20) lands
        // 20 right of and 10 below the label's corner.
        Affine2 labelToLocal{1 / scale, 0, 0, -1 / scale, x0 + offset.x, top + offset.y};
        label_->SetColor(c);
        label_->DrawTransformed(painter.list(), toTarget * labelToLocal, painter.sortingLayer(), painter.order(), 1);
    };
    Color main = TintedColor(alpha);
    // Shadow, outline and face are drawn in this order so the face ends up on top.
    if (shadowColor.a > 0 && RenderQuality::Current().shadows) drawAt(shadowOffset, shadowColor.WithAlpha(shadowColor.a * alpha));
    if (outlineWidth > 0 && outlineColor.a > 0) {
        Color oc = outlineColor.WithAlpha(outlineColor.a * alpha);
        // The diagonal factor keeps all eight copies equally far out: width 2 gives about 1.41 on
        // each axis, again a distance of 2.
        const float d = outlineWidth, e = outlineWidth * 0.7071f;
        const Vector2 offsets[8] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {e, e}, {-e, e}, {e, -e}, {-e, -e}};
        for (const Vector2& o : offsets) drawAt(o, oc);
    }
    drawAt({0, 0}, main);
}

}  // namespace reef::ui
