// A value between a minimum and a maximum, shown by a fill rectangle and a handle and
// set by pressing or dragging along it, or by left / right from a controller.
#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace reef::ui {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    RectTransform* fillRect = nullptr;    // stretched from the start to the value
    RectTransform* handleRect = nullptr;  // placed at the value
    float keyStep = 0.1f;                 // fraction of the range per controller move
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float t) { Set(minValue + (maxValue - minValue) * t, true); }

    bool OnPointerDown(PointerEventData& e) override;
    bool OnBeginDrag(PointerEventData&) override { return IsInteractable(); }
    void OnDrag(PointerEventData& e) override;
    bool OnMove(MoveDirection dir) override;

protected:
    void Start() override { UpdateVisuals(); }

private:
    void Set(float v, bool notify);
    void SetFromPointer(Vector2 screen);
    void UpdateVisuals();
    bool vertical() const { return direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom; }
    bool reversed() const { return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom; }
    float value_ = 0;
};

}  // namespace reef::ui
