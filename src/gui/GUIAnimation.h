// A widget animator that screen templates put on widgets: it moves, turns, zooms,
// blinks or counts a number up along a curve, once, several times or in a loop,
// forwards or reversed, either from the per-frame update or as a timed routine.
// Screens start the ones marked autoPlay when they show and force every one to its
// end when they hide.
#pragma once

#include <any>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/ui/AnimationCurve.h"
#include "platform/ui/UiEvent.h"
#include "gui/GUIArgs.h"
#include "gui/GUIEnums.h"

namespace reef {

namespace ui {
class Text;
}

class GUIAnimation : public Component {
public:
    bool autoPlay = false;
    GUIAnimType animType = GUIAnimType::None;
    float moveDistance = 0;
    Vector3 moveTo;
    float rotAngle = 0;
    float zoomScale = 1;
    float showingPercent = 0.5f;
    int fromInt = 0, toInt = 0;
    float fromFloat = 0, toFloat = 0;
    ui::Text* textBox = nullptr;
    AnimationCurve animCurve;
    GUIAnimPlayType playType = GUIAnimPlayType::Once;
    int loopCount = 1;
    bool isReverseAnim = false;
    bool isResetPos = false;
    // Run as a timed routine (steps of 0.02 s) instead of from the per-frame update.
    bool isRunCoroutine = false;

    // Run-time state.
    RoutineHandle routine;
    Vector3 oPosition, oEulerAngles, oScale;
    int playCount = 0;
    Vector3 move, rot;
    bool updateAnim = false;
    int auPlayCount = 0;
    Vector3 auMove, auRot;
    float blinkScale = 1;
    double auStartTime = 0;
    float auRunTime = 0;
    float auCurveTime = 0;
    UiEvent<> AnimationBeginEvent;
    UiEvent<> AnimationEndEvent;

    // Up to three booleans: reverse, reset the pose at the end, run as a routine.
    void PlayGUIAnimation(const GUIArgs& parameter = {});
    // Sets the type and its target from `dest` first (a float, a 3-vector or a text
    // label, by type); a wrong kind of `dest` does nothing.
    void PlayGUIAnimation(GUIAnimType type, const std::any& dest, const GUIArgs& parameter = {});
    void ForceEndAnim();

    bool isPlaying() const;

protected:
    void LateUpdate() override;

private:
    bool Begin();
    // One step; false once the plays are used up.
    bool Step();
    void ApplyValue(float v, float elapsed);
    void ApplyEnd();
    void Finish();
    Routine RunRoutine();
    int& count() { return isRunCoroutine ? playCount : auPlayCount; }
    Vector3& offset() { return isRunCoroutine ? move : auMove; }
    Vector3& rotation() { return isRunCoroutine ? rot : auRot; }
    double& startTime() { return isRunCoroutine ? startTime_ : auStartTime; }
    float& elapsed() { return isRunCoroutine ? elapsed_ : auRunTime; }
    float& curveTime() { return isRunCoroutine ? curveTime_ : auCurveTime; }

    double startTime_ = 0;
    float elapsed_ = 0;
    float curveTime_ = 0;
    bool routineRunning_ = false;
};

}  // namespace reef
