// What pointer, navigation and keyboard events carry, and the base of every UI component
// that answers them. Positions are screen pixels, origin bottom-left, y up.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace reef {
class GameObject;
}

namespace reef::ui {

enum class MoveDirection { Left, Up, Right, Down, None };

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;        // now
    Vector2 delta;           // since the last event of this pointer
    Vector2 pressPosition;   // where it went down
    Vector2 scrollDelta;     // wheel: +y away from the user
    bool dragging = false;
    GameObject* pointerPress = nullptr;   // the object that took the press
    GameObject* pointerDrag = nullptr;    // the object that took the drag
};

// A component that can take pointer events. The system walks up from the element
// under the pointer and gives the event to the first component that takes it (returns
// true); the rest of the handlers only run on the component that took the press/drag.
class UiBehaviour : public Component {
public:
    virtual bool OnPointerDown(PointerEventData&) { return false; }
    virtual void OnPointerUp(PointerEventData&) {}
    // Released over the object that took the press, without a drag in between.
    virtual void OnPointerClick(PointerEventData&) {}
    virtual bool OnBeginDrag(PointerEventData&) { return false; }
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    virtual bool OnScroll(PointerEventData&) { return false; }
    // Pressed elements that want their drags even before the drag threshold (joystick).
    virtual bool WantsImmediateDrag() const { return false; }
};

}  // namespace reef::ui
