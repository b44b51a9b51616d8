// A text label kept as a texture: it is rasterised when first drawn and again only when
// its text or style changes; its colour is a tint, free to change every frame. UI text
// widgets and world labels (fish names, floating points) own one each.
#pragma once

#include <string>
#include <string_view>

#include "platform/render/DrawList.h"
#include "platform/text/TextRenderer.h"

namespace reef {

class GraphicsDevice;

class TextLabel {
public:
    TextLabel() = default;
    ~TextLabel();
    TextLabel(const TextLabel&) = delete;
    TextLabel& operator=(const TextLabel&) = delete;

    // Cheap when nothing changes (compares, no allocation for equal texts).
    void SetText(std::string_view utf8);
    void SetStyle(const TextStyle& style);
    void SetColor(Color color) { color_ = color; }
    const std::string& text() const { return text_; }
    const TextStyle& style() const { return style_; }
    Color color() const { return color_; }

    // Makes the texture current (rasterises only when dirty). False without a text
    // renderer or device; the label then draws nothing.
    bool Prepare();
    // Pixel size of the rasterised text (Prepare first; 0 x 0 when empty).
    Vector2 size();
    TextureId texture() const { return texture_; }

    // Draws the label with its top-left corner at `topLeft` (target pixels), scaled.
    void Draw(DrawList& list, Vector2 topLeft, int32_t sortingLayer, int32_t orderInLayer, float scale = 1,
              float alpha = 1);
    // Draws it through an affine transform from label pixels (origin top-left) to target pixels.
    void DrawTransformed(DrawList& list, const Affine2& labelToTarget, int32_t sortingLayer, int32_t orderInLayer,
                         float alpha = 1);

    // Number of times this label has been rasterised.
    int rasterizations() const { return rasterizations_; }

private:
    void Release();

    std::string text_;
    TextStyle style_;
    Color color_ = Color::White();
    bool dirty_ = true;
    PixelImage image_;
    Vector2 size_;
    TextureId texture_ = kNoTexture;
    Vector2Int textureSize_{};
    uint64_t deviceSerial_ = 0;
    int rasterizations_ = 0;
};

}  // namespace reef
