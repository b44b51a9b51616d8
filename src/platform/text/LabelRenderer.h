// A text label standing in the world (fish names, floating points): rasterised once at
// a pixel size and drawn as a quad `height` world units tall, centred on its object.
#pragma once

#include <string_view>

#include "platform/render/Renderer.h"
#include "platform/text/TextLabel.h"

namespace reef {

class LabelRenderer : public Renderer {
public:
    void SetText(std::string_view utf8) { label_.SetText(utf8); }
    void SetStyle(const TextStyle& style) { label_.SetStyle(style); }
    const std::string& text() const { return label_.text(); }
    TextLabel& label() { return label_; }

    float height = 0.5f;            // world units of the label's pixel height
    Vector2 pivot{0.5f, 0.5f};      // 0..1 across the label, from bottom-left

    bool GetWorldBounds(Rect& out) const override;
    void Draw(RenderContext& context) override;

private:
    Rect LocalRect();
    TextLabel label_;
};

}  // namespace reef
