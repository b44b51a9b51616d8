// A HUD for the match controller's own tests: it keeps what it was told (clock, kills,
// energy, ranking rows, visibility) for the test to read, and offers a joystick that
// the test (or the pilot) can hold. Runs of whole matches use the real screens.
#pragma once

#include <array>
#include <functional>

#include "data/FishPoint.h"
#include "match/ui/IGamePlayHud.h"
#include "match/ui/IPointFloating.h"
#include "match/ui/IRankingPanel.h"
#include "platform/core/Component.h"

namespace reef {

class FakeHud : public Component, public IGamePlayHud, public IRankingPanel, public IPointFloating {
public:
    // IGamePlayHud
    void SetShown(bool shown) override { shown_ = shown; }
    void SetInputAlpha(float alpha) override { inputAlpha_ = alpha; }
    void ShowInputBtn(bool isActive) override { inputShown_ = isActive; }
    void StartBossAppearEffect() override { ++effects_; }
    void StarWinEffect() override { ++effects_; }
    void StartInkEffect() override { ++effects_; }
    void StopAllEffect() override {}
    void SetPilot(std::function<Vector2()> p) override { pilot = std::move(p); }
    void UpdateTimeSurvive(float secondsLeft) override { timeShown_ = secondsLeft; }
    void UpdateKill(int kill) override { kills_ = kill; }
    void UpdateEnergy(int current, int max) override {
        energy_ = current;
        maxEnergy_ = max;
    }
    Vector2 JoystickDirection() const override { return pilot ? pilot() : stick_; }
    bool JoystickOnHandle() const override { return pilot ? true : onHandle_; }
    void ConnectRush(std::function<void(bool)> onRush) override { rush_ = std::move(onRush); }
    // IRankingPanel
    void UpdateRanking(std::span<const FishPoint> top) override;
    // IPointFloating
    void Init(int numberPoint, Vector2 lastLocalPos) override {
        floatingPoint_ = numberPoint;
        floatingAt_ = lastLocalPos;
        ++floatings_;
    }

    // Test and pilot side.
    std::function<Vector2()> pilot;
    void HoldStick(Vector2 direction, bool onHandle) {
        stick_ = direction;
        onHandle_ = onHandle;
    }
    void PressRush(bool on) override {
        if (rush_) rush_(on);
    }
    bool inputShown() const { return inputShown_; }
    int effects() const { return effects_; }
    bool shown() const { return shown_; }
    float inputAlpha() const { return inputAlpha_; }
    float timeShown() const { return timeShown_; }
    int kills() const { return kills_; }
    int energy() const { return energy_; }
    int maxEnergy() const { return maxEnergy_; }
    // Energy bar fill; an empty bar when the fish holds no energy at all.
    float energyFill() const { return maxEnergy_ > 0 ? static_cast<float>(energy_) / static_cast<float>(maxEnergy_) : 0; }
    std::span<const FishPoint> rows() const { return {rows_.data(), rowCount_}; }
    bool rushConnected() const { return static_cast<bool>(rush_); }
    int floatingPoint() const { return floatingPoint_; }
    Vector2 floatingAt() const { return floatingAt_; }
    int floatings() const { return floatings_; }

private:
    bool shown_ = true;
    bool inputShown_ = true;
    int effects_ = 0;
    float inputAlpha_ = 1;
    float timeShown_ = 0;
    int kills_ = 0, energy_ = 0, maxEnergy_ = 0;
    int floatingPoint_ = 0, floatings_ = 0;
    Vector2 floatingAt_;
    Vector2 stick_;
    bool onHandle_ = false;
    std::function<void(bool)> rush_;
    std::array<FishPoint, 5> rows_{};
    size_t rowCount_ = 0;
};

}  // namespace reef
