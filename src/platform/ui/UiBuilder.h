// Shorthands for building widget trees in code (screen templates, tools, tests).
// Every function returns the new element's main component; its object is
// `component.gameObject()`.
#pragma once

#include <string>

#include "platform/core/Math.h"

namespace reef {
class GameObject;
}

namespace reef::ui {

class RectTransform;
class Canvas;
class Image;
class Text;
class Button;

// A screen canvas with a scaler to the reference resolution.
Canvas& CreateCanvas(GameObject& parent, std::string name, int sortingOrder, Vector2 referenceResolution = {1080, 1920},
                     float matchWidthOrHeight = 0.5f);
// A plain element: anchored at its parent's centre, size 100 x 100.
RectTransform& CreateElement(GameObject& parent, std::string name);
// An element with an image, at `anchoredPosition` with `size`.
Image& CreateImage(GameObject& parent, std::string name, Color color, Vector2 size = {100, 100},
                   Vector2 anchoredPosition = {0, 0});
Text& CreateText(GameObject& parent, std::string name, std::string text, float fontSize, Color color,
                 Vector2 size = {400, 80}, Vector2 anchoredPosition = {0, 0});
// A rounded button with a centred bold label; the image is its target graphic.
Button& CreateButton(GameObject& parent, std::string name, std::string label, Color color, Vector2 size = {320, 110},
                     Vector2 anchoredPosition = {0, 0});

RectTransform& RectOf(GameObject& go);

}  // namespace reef::ui
