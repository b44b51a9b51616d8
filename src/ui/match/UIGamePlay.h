// The in-match HUD (screen slot GUI_GamePlayHandler): the clock, the kill count and
// the energy bar, the joystick and the rush button, the pause button with its panel,
// the boss, win and ink effects, and the "+N" that rises where the player killed.
// Keys and a controller steer and rush through the same joystick and rush calls.
#pragma once

#include <functional>

#include "match/ui/IGamePlayHud.h"
#include "match/ui/IPointFloating.h"
#include "platform/core/Routine.h"
#include "gui/GUIBase.h"

namespace reef {

class GameObject;
namespace ui {
class CanvasGroup;
class FadingJoystick;
class HoldButton;
class Slider;
class Text;
class Button;
class RectTransform;
class Canvas;
class CanvasScaler;
}  // namespace ui

class UIGamePlay : public GUIBase, public IGamePlayHud, public IPointFloating {
public:
    static constexpr float kBossSeconds = 3.0f;
    static constexpr float kWinSeconds = 2.5f;
    static constexpr float kInkSeconds = 2.5f;
    static constexpr float kLowTimeSeconds = 10.0f;

    // What the pause panel's Home does (the game's flow sets it: clear the match, go home).
    static inline std::function<void()> OnHomeClicked;

    std::function<void(bool)> OnRushAction;
    ui::FadingJoystick* Joystick = nullptr;
    ui::Slider* EnergySlider = nullptr;
    ui::Text* KillText = nullptr;
    ui::Text* TimeSurviveText = nullptr;
    GameObject* BossAppear = nullptr;
    GameObject* WinGo = nullptr;
    GameObject* InkOnCamera = nullptr;
    RoutineHandle bossAppearEffect, winEffect, inkEffect;
    GameObject* UIJoystick = nullptr;
    GameObject* UISpeedUp = nullptr;
    ui::CanvasGroup* UIGameCanvas = nullptr;

    // Scene parts the builder wires.
    GameObject* content = nullptr;      // everything; SetShown switches it
    ui::HoldButton* rushButton = nullptr;
    ui::Button* pauseButton = nullptr;
    GameObject* pausePanel = nullptr;
    ui::Text* floatingText = nullptr;
    ui::CanvasScaler* scaler = nullptr;
    ui::RectTransform* statsRow = nullptr;
    ui::RectTransform* clockPlate = nullptr;

    bool Show(const GUIArgs& parameter) override;

    // IGamePlayHud
    void SetShown(bool shown) override;
    void SetInputAlpha(float alpha) override;
    void ShowInputBtn(bool isActive) override;
    void UpdateTimeSurvive(float secondsLeft) override;
    void UpdateKill(int kill) override;
    void UpdateEnergy(int current, int max) override;
    void StartBossAppearEffect() override;
    void StarWinEffect() override;
    void StartInkEffect() override;
    void StopAllEffect() override;
    Vector2 JoystickDirection() const override;
    bool JoystickOnHandle() const override;
    void ConnectRush(std::function<void(bool)> onRush) override { OnRushAction = std::move(onRush); }
    void SetPilot(std::function<Vector2()> pilot) override { pilot_ = std::move(pilot); }
    void PressRush(bool on) override;
    // IPointFloating
    void Init(int numberPoint, Vector2 lastLocalPos) override;

    void OnRushButtonDown();
    void onRushButtonRelease();
    // The pause button.
    void OnRestartClicked();
    void OnResumeClicked();
    void OnHomeButton();
    bool pauseShown() const;

protected:
    void Update() override;

private:
    Routine IEffect(GameObject* target, float seconds);
    Routine IFloat();
    void FitOrientation();
    std::function<Vector2()> pilot_;
    Vector2 keysDirection_;
    bool keysRush_ = false;
    bool pausedMatch_ = false;
    int shownSeconds_ = -1;
    bool shownLow_ = false;
    int shownKills_ = -1;
    int orientation_ = -1;
    RoutineHandle floating_;
};

// Registers the HUD's template and its handler in slot GUI_GamePlayHandler.
void RegisterGamePlayScreen(Engine& engine);
void BuildGamePlayScreen(GameObject& root);

}  // namespace reef
