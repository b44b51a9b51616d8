// A text label widget: a UTF-8 text in the game's font, aligned in its rectangle,
// optionally wrapped, with a colour, an outline and a shadow. The glyphs are kept in a
// cached texture that is re-rasterised only when the text, size or wrap width changes.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Graphic.h"

namespace reef {
class TextLabel;
}

namespace reef::ui {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    Text();
    ~Text() override;

    std::string text;
    float fontSize = 32;        // canvas units
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = false;
    Color outlineColor = Color::Clear();
    float outlineWidth = 0;     // canvas units
    Color shadowColor = Color::Clear();
    Vector2 shadowOffset{2, -3};

    // Size of the text in canvas units (measured by the font when there is one).
    Vector2 PreferredSize(float wrapWidth = 0) const;

    void Populate(UiPainter& painter, const RectTransform& rt, float alpha) override;

    // Times the glyph texture was rebuilt (the cache is judged by it).
    int rasterizations() const;

private:
    std::unique_ptr<TextLabel> label_;
};

}  // namespace reef::ui
