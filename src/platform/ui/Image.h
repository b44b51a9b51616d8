// A filled box: a solid colour, a gradient, a texture or procedural art, with rounded
// ("sliced") corners, an outline, a drop shadow, and a fill amount for bars.
#pragma once

#include <functional>
#include <string>

#include "platform/render/DrawList.h"
#include "platform/ui/Graphic.h"

namespace reef {
class ArtEntry;
class ArtLibrary;
}

namespace reef::ui {

enum class ImageFill { Solid, VerticalGradient, HorizontalGradient };

class Image : public Graphic {
public:
    ImageFill fill = ImageFill::Solid;
    // The second colour of a gradient: the top (vertical) or right (horizontal) end;
    // `color` is the bottom or left end.
    Color gradientColor = Color::White();
    float cornerRadius = 0;
    Color outlineColor = Color::Clear();
    float outlineWidth = 0;
    Color shadowColor = Color::Clear();
    Vector2 shadowOffset{0, -6};
    TextureId texture = kNoTexture;
    Rect uv{0, 0, 1, 1};
    // 0..1 of the width (or height) shown, from the left (or bottom): progress bars.
    float fillAmount = 1;
    bool fillVertical = false;
    // An entry of the art library (a fish, a blade, an icon), baked once and drawn
    // fitted into the rectangle with its own proportions; empty: none. The entry is
    // looked up when the key changes: set the key again after replacing the entry.
    std::string artKey;
    // Procedural art drawn over the fill, in the element's own space.
    using Art = std::function<void(UiPainter& painter, const Affine2& world, const Rect& rect, float alpha)>;
    Art art;

    void Populate(UiPainter& painter, const RectTransform& rt, float alpha) override;

private:
    const ArtEntry* artEntry_ = nullptr;
    const ArtLibrary* resolvedLibrary_ = nullptr;
    std::string resolvedKey_;
};

}  // namespace reef::ui
