/*
 * Assembles widgets by stacking helpers: a button is an image with a text child, and both of those
 * start from a plain element. Each object is created under the given parent, gets its
 * RectTransform before any other component, and is returned as a reference to a component that its
 * object holds.
 */
#include "platform/ui/UiBuilder.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace reef::ui {

// Adds the RectTransform when the object has none, so the reference is valid either way and
// repeated calls give the same component.
RectTransform& RectOf(GameObject& go) {
    RectTransform* rt = go.GetComponent<RectTransform>();
    return rt ? *rt : *go.AddComponent<RectTransform>();
}

Canvas& CreateCanvas(GameObject& parent, std::string name, int sortingOrder, Vector2 referenceResolution,
                     float matchWidthOrHeight) {
    GameObject* go = parent.CreateChild(std::move(name));
    go->AddComponent<RectTransform>();
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->referenceResolution = referenceResolution;
    scaler->matchWidthOrHeight = matchWidthOrHeight;
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return *canvas;
}

RectTransform& CreateElement(GameObject& parent, std::string name) {
    GameObject* go = parent.CreateChild(std::move(name));
    return *go->AddComponent<RectTransform>();
}

Image& CreateImage(GameObject& parent, std::string name, Color color, Vector2 size, Vector2 anchoredPosition) {
    RectTransform& rt = CreateElement(parent, std::move(name));
    rt.sizeDelta = size;
    rt.anchoredPosition = anchoredPosition;
    auto* img = rt.gameObject().AddComponent<Image>();
    img->color = color;
    return *img;
}

Text& CreateText(GameObject& parent, std::string name, std::string text, float fontSize, Color color, Vector2 size,
                 Vector2 anchoredPosition) {
    RectTransform& rt = CreateElement(parent, std::move(name));
    rt.sizeDelta = size;
    rt.anchoredPosition = anchoredPosition;
    auto* t = rt.gameObject().AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = fontSize;
    t->color = color;
    // Text lets pointer hits through, so a press on a button's label lands on the button's image.
    t->raycastTarget = false;
    return *t;
}

Button& CreateButton(GameObject& parent, std::string name, std::string label, Color color, Vector2 size,
                     Vector2 anchoredPosition) {
    Image& img = CreateImage(parent, std::move(name), color, size, anchoredPosition);
    // Proportions follow the height: at 110 units the corner radius is 33 and the label's font
    // size about 46.
    img.cornerRadius = size.y * 0.3f;
    img.shadowColor = Color(0, 0, 0, 0.25f);
    GameObject& go = img.gameObject();
    auto* button = go.AddComponent<Button>();
    button->targetGraphic = &img;
    Text& t = CreateText(go, "Label", std::move(label), size.y * 0.42f, Color::White(), size);
    t.bold = true;
    t.outlineColor = Color(0, 0, 0, 0.35f);
    t.outlineWidth = 2;
    // Replaces the fixed size given above, so the label follows the button's rectangle.
    RectOf(t.gameObject()).Stretch();
    return *button;
}

}  // namespace reef::ui
