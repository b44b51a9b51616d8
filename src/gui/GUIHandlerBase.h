// One screen's life cycle: it spawns the screen's copy from its template under
// "GUIRoot" on first show, binds the view inside it, runs the show and hide transitions
// (none, an animation clip, or a scripted motion of the canvas's children along a
// curve), and keeps, hides or destroys the copy afterwards. The status machine:
//
//   Invalid -Init-> Ready -Show-> Showing -done-> Showed -Hide-> Hiding -done-> Hidden
//   (None mode: Ready / Hidden -Show-> Showed at once; Show during Hiding reverses it.)
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/core/Templates.h"
#include "platform/ui/AnimationClip.h"
#include "platform/ui/AnimationCurve.h"
#include "platform/ui/UiEvent.h"
#include "gui/GUIArgs.h"
#include "gui/GUIEnums.h"

namespace reef {

namespace ui {
class Canvas;
}
class GUIBase;
class DestroyNotifier;

class GUIHandlerBase : public Component {
public:
    ObjectTemplate guiTemplate;
    bool processBackKey = true;
    std::string guiName;
    GameObject* guiCamera = nullptr;
    GUIAnimationType guiAnimType = GUIAnimationType::None;
    GUIAnimShowHide showAnim = GUIAnimShowHide::Direct;
    AnimationCurve showCurve;
    GUIAnimShowHide hideAnim = GUIAnimShowHide::Direct;
    AnimationCurve hideCurve;
    ClipRef showAnimClip;
    ClipRef hideAnimClip;
    GUIHideAction hideAction = GUIHideAction::Disable;

    GUIStatus status = GUIStatus::Invalid;
    GameObject* guiObject = nullptr;
    GUIBase* gui = nullptr;
    ui::Canvas* guiCanvas = nullptr;
    GameObject* rootGUI = nullptr;
    RoutineHandle showingGUI, hiddingGUI;
    std::vector<Vector3> oPosition, oEulerAngles, oScale;
    UiEvent<> onBeginShowing, onEndShowing, onBeginHidding, onEndHidding;

    ~GUIHandlerBase() override;

    // Spawns the copy and binds its view and canvas; the copy, or nullptr.
    virtual GameObject* InitExc();
    virtual bool Show(const GUIArgs& parameter);
    virtual void Hide(const GUIArgs& parameter);

    bool Init();
    template <typename T>
    T* GetGUI() const {
        return dynamic_cast<T*>(gui);
    }
    bool IsShowed() const { return status == GUIStatus::Showed; }
    Routine RunGUIAnimation(bool isShowing, GUIAnimShowHide guiAnim, AnimationCurve animCurve, GUIArgs parameter);
    Routine DoDestroy();

    // The unqualified class name, for log lines.
    std::string HandlerTypeName() const;
    // A destroy is waiting to run (hideAction Destroy, within 0.2 s of hiding).
    bool isDestroyPending() const;

protected:
    void OnEnable() override;

private:
    void BindView();
    void RecordRestPose();
    void PlayAutoAnimations();
    void Forget();
    // The run report's "screen" line when the screen comes into view or leaves it.
    void ReportShown(bool shown);
    RoutineHandle destroyingGUI_;
    bool reportedShown_ = false;
    DestroyNotifier* copyNotifier_ = nullptr;
    DestroyNotifier* rootNotifier_ = nullptr;
};

}  // namespace reef
