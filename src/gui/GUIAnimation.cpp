/*
 * Animates one widget from the pose it has when a play starts. PlayGUIAnimation stores that pose,
 * Begin works out duration, offset and number of plays, and Step then applies the curve until the
 * plays are used up and Finish settles the pose. Step is driven either by LateUpdate or by
 * RunRoutine, and isRunCoroutine selects both the driver and the set of run-time fields behind
 * count(), offset() and the other accessors, so it should not change during a play.
 */
#include "gui/GUIAnimation.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/TextFormat.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace reef {

// Each driver has its own running flag, and only the one for the current mode is asked.
bool GUIAnimation::isPlaying() const { return isRunCoroutine ? routineRunning_ : updateAnim; }

void GUIAnimation::PlayGUIAnimation(GUIAnimType type, const std::any& dest, const GUIArgs& parameter) {
    // A type without a target, or a target of the wrong kind, changes nothing at all.
    switch (type) {
        case GUIAnimType::MoveHorizontal:
        case GUIAnimType::MoveVertical:
        case GUIAnimType::RotateX:
        case GUIAnimType::RotateY:
        case GUIAnimType::RotateZ:
        case GUIAnimType::Zoom:
        case GUIAnimType::Blink: {
            // any_cast matches the exact type, so an int or a double is refused: 50.0f works, 50
            // does not.
            const float* f = std::any_cast<float>(&dest);
            if (!f) return;
            if (type == GUIAnimType::MoveHorizontal || type == GUIAnimType::MoveVertical) moveDistance = *f;
            else if (type == GUIAnimType::Zoom) zoomScale = *f;
            else if (type == GUIAnimType::Blink) showingPercent = *f;
            else rotAngle = *f;
            break;
        }
        case GUIAnimType::MoveToWorldPos:
        case GUIAnimType::MoveToLocalPos: {
            const Vector3* v = std::any_cast<Vector3>(&dest);
            if (!v) return;
            moveTo = *v;
            break;
        }
        case GUIAnimType::ScrollInt:
        case GUIAnimType::ScrollFloat: {
            // A null label of the right type passes this test; the scroll cases check textBox
            // before writing.
            ui::Text* const* t = std::any_cast<ui::Text*>(&dest);
            if (!t) return;
            textBox = *t;
            break;
        }
        default: return;
    }
    // Set only after the target was accepted, so a refused call leaves the earlier type in place.
    animType = type;
    PlayGUIAnimation(parameter);
}

void GUIAnimation::PlayGUIAnimation(const GUIArgs& parameter) {
    // An argument left out keeps the field's present value, which may come from the template or
    // from an earlier play.
    if (const bool* b = GUIArg<bool>(parameter, 0)) isReverseAnim = *b;
    if (const bool* b = GUIArg<bool>(parameter, 1)) isResetPos = *b;
    if (const bool* b = GUIArg<bool>(parameter, 2)) isRunCoroutine = *b;
    // A new play replaces one still running.
    if (routineRunning_) {
        // Stops the old play without an end event or end pose. It tests the routine's own flag, so
        // it also works when the arguments just switched the mode.
        StopCoroutine(routine);
        routineRunning_ = false;
    }
    updateAnim = false;
    GameObject& go = gameObject();
    // Read afresh for each play: offsets and turns are added to where the widget is now.
    oPosition = go.localPosition;
    oEulerAngles = go.localEulerAngles;
    oScale = go.localScale;
    if (!Begin()) return;
    if (isRunCoroutine) {
        // Raised before the start, so that a routine that runs to its end inside StartCoroutine
        // can clear it without it being set again afterwards.
        routineRunning_ = true;
        routine = StartCoroutine(RunRoutine());
        if (!routine) routineRunning_ = false;
    } else {
        updateAnim = true;
        // The first step is applied at once, so the widget does not show a frame in its rest pose.
        if (!Step()) Finish();
    }
}

bool GUIAnimation::Begin() {
    // A curve needs two keys to have a duration. Returning false leaves both running flags down
    // and sends no begin event.
    if (animType == GUIAnimType::None || animCurve.length() < 2) return false;
    // The two formulas agree when the first key is at 0; with keys at 0.5 and 2 the routine runs
    // 1.5 seconds and the per-frame update 2.
    curveTime() = isRunCoroutine ? animCurve.lastTime() - animCurve.firstTime() : animCurve.lastTime();
    startTime() = Time::time();
    elapsed() = 0;
    AnimationBeginEvent.Invoke();
    GameObject& go = gameObject();
    offset() = {};
    rotation() = {};
    switch (animType) {
        case GUIAnimType::MoveHorizontal: offset() = {moveDistance, 0, 0}; break;
        case GUIAnimType::MoveVertical: offset() = {0, moveDistance, 0}; break;
        case GUIAnimType::MoveToWorldPos: {
            // The target point in the widget's own space (canvas space for UI widgets).
            Vector2 local = go.GetComponent<ui::RectTransform>()
                                ? go.GetComponent<ui::RectTransform>()->ScreenToLocal(moveTo.xy())
                                : go.InverseTransformPoint(moveTo.xy());
            offset() = Vector3(local.x, local.y, 0);
            break;
        }
        // Stored as a distance, so a curve value of 1 lands on the target: from x 10 to x 50 the
        // offset is 40.
        case GUIAnimType::MoveToLocalPos: offset() = moveTo - go.localPosition; break;
        case GUIAnimType::RotateX: rotation() = {rotAngle, 0, 0}; break;
        case GUIAnimType::RotateY: rotation() = {0, rotAngle, 0}; break;
        case GUIAnimType::RotateZ: rotation() = {0, 0, rotAngle}; break;
        default: break;
    }
    // A Loop play starts at 1 too, and Step never counts it down. A loopCount of 0 makes the first
    // Step return false, so nothing is animated.
    count() = playType == GUIAnimPlayType::Several ? loopCount : 1;
    return true;
}

void GUIAnimation::ApplyValue(float v, float elapsedTime) {
    GameObject& go = gameObject();
    switch (animType) {
        case GUIAnimType::MoveHorizontal:
        case GUIAnimType::MoveVertical:
        case GUIAnimType::MoveToWorldPos:
        // Computed from the stored pose and not from the last frame, so rounding errors do not add
        // up.
        case GUIAnimType::MoveToLocalPos: go.localPosition = oPosition + offset() * v; break;
        case GUIAnimType::RotateX:
        case GUIAnimType::RotateY:
        case GUIAnimType::RotateZ: go.localEulerAngles = oEulerAngles + rotation() * v; break;
        // A curve value of 0 gives zoomScale times the rest scale and a value of 1 gives twice
        // that; with zoomScale 1, a value of 0.5 is one and a half times the size.
        case GUIAnimType::Zoom: go.localScale = oScale * (zoomScale * (1 + v)); break;
        case GUIAnimType::Blink: {
            // Goes by elapsed time and ignores the curve value: with a 2 second curve and 0.25 the
            // widget shows for the first half second, or is hidden for it when reversed.
            blinkScale = elapsedTime < curveTime() * showingPercent ? 1.0f : 0.0f;
            go.localScale = oScale * (isReverseAnim ? 1 - blinkScale : blinkScale);
            break;
        }
        case GUIAnimType::ScrollInt:
            // Rounds to the nearest whole number, halves away from zero: from 0 to 5 at 0.5 gives
            // 2.5, shown as 3.
            if (textBox)
                textBox->text = std::to_string(static_cast<long>(std::lround(fromInt + v * static_cast<float>(toInt - fromInt))));
            break;
        case GUIAnimType::ScrollFloat:
            if (textBox) textBox->text = text::ToText(fromFloat + v * (toFloat - fromFloat));
            break;
        case GUIAnimType::Gradient:
        case GUIAnimType::None: break;
    }
}

// Sets the exact end state, since the last step usually falls short of the curve's end. Counters
// land on their end number even if the curve does not finish at 1.
void GUIAnimation::ApplyEnd() {
    GameObject& go = gameObject();
    switch (animType) {
        case GUIAnimType::Blink: go.localScale = isReverseAnim ? Vector3::Zero() : oScale; break;
        case GUIAnimType::ScrollInt:
            if (textBox) textBox->text = std::to_string(isReverseAnim ? fromInt : toInt);
            break;
        case GUIAnimType::ScrollFloat:
            if (textBox) textBox->text = text::ToText(isReverseAnim ? fromFloat : toFloat);
            break;
        default: ApplyValue(animCurve.Evaluate(isReverseAnim ? 0 : curveTime()), curveTime()); break;
    }
}

bool GUIAnimation::Step() {
    if (count() < 1) return false;
    if (elapsed() < curveTime()) {
        // A reversed play reads the curve backwards: 0.5 seconds into a 2 second curve it samples
        // 1.5.
        float t = isReverseAnim ? curveTime() - elapsed() : elapsed();
        ApplyValue(animCurve.Evaluate(t), elapsed());
        elapsed() = static_cast<float>(Time::time() - startTime());
        return true;
    }
    ApplyEnd();
    if (playType != GUIAnimPlayType::Loop) --count();
    elapsed() = 0;
    startTime() = Time::time();
    AnimationEndEvent.Invoke();
    // Read after the end event, so a handler that set the count to 0 stops the repeats.
    if (count() >= 1) {
        AnimationBeginEvent.Invoke();
        return true;
    }
    return false;
}

void GUIAnimation::Finish() {
    GameObject& go = gameObject();
    // Kept aside because the branch below may overwrite oScale with the scale the play ended on.
    const Vector3 restScale = oScale;
    if (isResetPos) {
        go.localPosition = oPosition;
        go.localEulerAngles = oEulerAngles;
        go.localScale = oScale;
    } else {
        oPosition = go.localPosition;
        oEulerAngles = go.localEulerAngles;
        oScale = go.localScale;
    }
    // A blink returns to its rest scale whatever isResetPos says; a reversed one ends at zero, and
    // the next play would otherwise take zero as its rest scale.
    if (animType == GUIAnimType::Blink) go.localScale = oScale = restScale;
    updateAnim = false;
}

Routine GUIAnimation::RunRoutine() {
    while (Step()) co_await Seconds(0.02f);
    Finish();
    routineRunning_ = false;
}

void GUIAnimation::LateUpdate() {
    if (!updateAnim || isRunCoroutine) return;
    if (!Step()) Finish();
}

void GUIAnimation::ForceEndAnim() {
    // Has to be read before the flags are cleared below.
    bool wasRunning = isPlaying();
    if (isRunCoroutine) {
        if (routineRunning_ && animType != GUIAnimType::None && animCurve.length() >= 2) {
            StopCoroutine(routine);
            routineRunning_ = false;
            // Here the end event comes before the end pose is applied, the other way round from
            // Step.
            AnimationEndEvent.Invoke();
        }
    } else if (updateAnim) {
        updateAnim = false;
        AnimationEndEvent.Invoke();
    }
    // Leaves no plays over, so a Step that still comes returns false.
    count() = 0;
    // Only a running play is ended: an animator that finished already (or never
    // played) would otherwise apply its offset a second time and drift the widget.
    if (!wasRunning) return;
    ApplyEnd();
    Finish();
}

}  // namespace reef
