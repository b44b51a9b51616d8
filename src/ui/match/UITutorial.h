// The guided first match (screen slot GUI_TutorialHandler): a guide fish explains the
// game, then the player practises steering and rushing for a few seconds each, then
// normal play begins. Each step tells the match whether play pauses (a dialog is up)
// or runs (the player is practising). It also holds the fish-change panel.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "match/DesktopControls.h"
#include "match/ui/ITutorialOverlay.h"
#include "platform/core/Routine.h"
#include "gui/GUIBase.h"

namespace reef {

class GameObject;
class TutorialChangeFish;
namespace ui {
class FadingJoystick;
class HoldButton;
class Text;
class CanvasScaler;
}  // namespace ui

// The guide fish's animation state: "crown" puts the champion's crown on, "nocrown"
// takes it off; the fish bobs and wags all the while.
class GuideAnimator : public Component {
public:
    void SetTrigger(const std::string& trigger);
    bool crown() const { return crown_; }
    const std::string& lastTrigger() const { return last_; }
    // 0..1 of the crown's pop-in.
    float crownShown() const { return crownShown_; }

protected:
    void Update() override;

private:
    bool crown_ = false;
    float crownShown_ = 0;
    std::string last_;
};

class UITutorial : public GUIBase, public ITutorialOverlay {
public:
    enum class TutorialStep { step1_gameplay = 0, step2_joystick = 1, step3_btnrush = 2, step4 = 3, finishTutorial = 4 };
    static constexpr float kTimeoutSeconds = 3.0f;
    static const char* StepName(TutorialStep step);

    std::function<void(bool)> OnRushAction;
    ui::FadingJoystick* Joystick = nullptr;
    ui::FadingJoystick* Joystick1 = nullptr;
    ui::FadingJoystick* Joystick2 = nullptr;
    GameObject* MermaidPivot = nullptr;
    GuideAnimator* MermaidAnim = nullptr;
    std::array<GameObject*, 4> StepGameobject{};
    ui::Text* TextStep02 = nullptr;
    ui::Text* TextStep03 = nullptr;
    GameObject* RushButton = nullptr;
    TutorialChangeFish* FishChange = nullptr;
    TutorialStep curTutorialStep = TutorialStep::step1_gameplay;
    StepCallback onFinishTutorialCallback;
    RoutineHandle checkTimeout;
    bool isMouseDown = false;
    bool canStartStep3ByMouse = false;
    // Steering with the pointer instead of touch (the web build on a computer, or the
    // mouse_control setting); the match reads the same rule.
    bool useMouseControl = DesktopControls::UseMouseControl();
    bool isUseMouseControl() const { return useMouseControl; }

    GameObject* content = nullptr;
    ui::HoldButton* rushHold = nullptr;
    ui::CanvasScaler* scaler = nullptr;

    bool Show(const GUIArgs& parameter) override;

    // ITutorialOverlay
    void SetShown(bool shown) override;
    void Init(StepCallback finishTutorialCallback) override;
    Vector2 JoystickDirection() const override;
    bool JoystickOnHandle() const override;
    void ConnectRush(std::function<void(bool)> onRush) override { OnRushAction = std::move(onRush); }
    void SetAutoPlay(bool on) override { autoPlay_ = on; }

    void OnFinishStep1();
    void OnStartStep2();
    void OnFinishStep2();
    void OnStartStep3();
    void OnFinishStep3();
    void OnFinishTutorial();
    void OnRushButtonDown();
    void onRushButtonRelease();
    void ShowFishChange(bool isDead, std::function<void(bool, const std::string&)> onFunctionCallback) override;
    // The mouse variant's per-frame pointer handling.
    void OnPointerDownHandler();
    void OnPointerUpHandler();
    bool practising() const { return practising_; }

protected:
    void Update() override;

private:
    void InitCurTutorialStep();
    void StartTimeout(void (UITutorial::*completion)());
    void StopTimeout();
    Routine ITimeout(void (UITutorial::*completion)());
    Routine IAutoPlay();
    void HideNpcAndDialog();
    void Raise(TutorialStep step, bool pause);
    bool practising_ = false;
    bool autoPlay_ = false;
    bool keysRush_ = false;
    Vector2 keysDirection_;
    float autoTime_ = 0;
    RoutineHandle autoRoutine_;
    int orientation_ = -1;
};

void RegisterTutorialScreen(Engine& engine);
void BuildTutorialScreen(GameObject& root);

}  // namespace reef
