/*
 * Caches rasterised text as a device texture. Setters only mark the label dirty; Prepare does the
 * work when a size or a draw is requested, and it ties the texture to the serial of the device
 * that made it.
 */
#include "platform/text/TextLabel.h"

#include "platform/render/GraphicsDevice.h"

namespace reef {

TextLabel::~TextLabel() { Release(); }

void TextLabel::Release() {
    // The texture is destroyed only through a device found by the stored serial, because a handle
    // means nothing to another device.
    if (GraphicsDevice* d = GraphicsDevice::CurrentWithSerial(deviceSerial_); d && texture_ != kNoTexture)
        d->DestroyTexture(texture_);
    texture_ = kNoTexture;
    textureSize_ = {};
    deviceSerial_ = 0;
}

void TextLabel::SetText(std::string_view utf8) {
    if (utf8 == text_) return;
    text_.assign(utf8.data(), utf8.size());
    dirty_ = true;
}

void TextLabel::SetStyle(const TextStyle& style) {
    if (style == style_) return;
    style_ = style;
    dirty_ = true;
}

bool TextLabel::Prepare() {
    GraphicsDevice* device = GraphicsDevice::Current();
    const uint64_t serial = device ? device->serial() : 0;
    if (serial != deviceSerial_) {
        // The device changed (tests swap them): the old texture is gone with it.
        texture_ = kNoTexture;
        textureSize_ = {};
        deviceSerial_ = serial;
        dirty_ = true;
    }
    // True here means there is nothing to redo, not that a texture exists; an earlier attempt may
    // have failed, so drawing checks the texture and size too.
    if (!dirty_) return true;
    TextRenderer* text = TextRenderer::Current();
    // The label stays dirty, so a renderer set later still gets its turn.
    if (!text) return false;
    // Cleared before rasterising so that a failing or empty text is not retried on every call.
    dirty_ = false;
    ++rasterizations_;
    if (!text->Rasterize(text_, style_, image_) || image_.empty()) {
        size_ = {};
        return false;
    }
    size_ = {static_cast<float>(image_.width), static_cast<float>(image_.height)};
    // The size is already stored, so layout can measure text without a device.
    if (!device) return false;
    // Reuse the texture when the new text has the same pixel size.
    if (texture_ != kNoTexture && textureSize_ == Vector2Int{image_.width, image_.height}) {
        device->UpdateTexture(texture_, image_);
    } else {
        if (texture_ != kNoTexture) device->DestroyTexture(texture_);
        texture_ = device->CreateTexture(image_);
        textureSize_ = {image_.width, image_.height};
    }
    return texture_ != kNoTexture;
}

Vector2 TextLabel::size() {
    Prepare();
    return size_;
}

void TextLabel::Draw(DrawList& list, Vector2 topLeft, int32_t sortingLayer, int32_t orderInLayer, float scale,
                     float alpha) {
    // At scale 2 and topLeft (10, 5), a 100 x 20 label ends at (210, 45).
    Affine2 m{scale, 0, 0, scale, topLeft.x, topLeft.y};
    DrawTransformed(list, m, sortingLayer, orderInLayer, alpha);
}

void TextLabel::DrawTransformed(DrawList& list, const Affine2& m, int32_t sortingLayer, int32_t orderInLayer,
                                float alpha) {
    // The size test matters after a text becomes empty: the old texture is kept, but size_ is
    // zero.
    if (!Prepare() || texture_ == kNoTexture || size_.x <= 0) return;
    const Vector2 p[4] = {m.Apply({0, 0}), m.Apply({size_.x, 0}), m.Apply({size_.x, size_.y}),
                          m.Apply({0, size_.y})};
    const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    list.AddQuad(p, uv, Color32::From(color_.WithAlpha(color_.a * alpha)), texture_, sortingLayer, orderInLayer);
}

}  // namespace reef
