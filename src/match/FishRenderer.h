// The visual part of a fish: it remembers which body state to show, turns the visible
// heading towards the commanded one at the configured turning rate, mirrors the body
// when the heading points into the left half, and forwards the contacts of the body
// and the blade to the fish. Children: "Root" (turns), "Root/Renderer" (mirrors),
// "Root/Renderer/Body" (body collider), "Root/Renderer/Blade" (blade collider).
#pragma once

#include <functional>
#include <string>

#include "data/DataEnums.h"
#include "platform/core/Component.h"

namespace reef {

class Collider2D;
class GameObject;

class FishRenderer : public Component {
public:
    std::function<void(Collider2D&)> OnFishBodyCollider2D;
    std::function<void(Collider2D&)> OnBladeCollider2D;
    GameObject* Root = nullptr;
    GameObject* Renderer = nullptr;
    GameObject* ShieldGo = nullptr;
    float currentAngles = 0;  // target heading, degrees

    void Init(const std::string& username, const std::string& bodySkinId, const std::string& fishAssetId,
              const std::string& bladeAssetId, int bladeLevel, bool isBoss, const std::string& countryCode);
    void SetFishState(FishState state);
    void SetAngle(float angle) { currentAngles = angle; }
    void SetShield(bool isActive);
    void CreateCrown(int rank) { crownRank_ = rank; }
    void ShowOnTop() { onTop_ = true; }
    void ReturnToPool();

    FishState fishState() const { return state_; }
    int crownRank() const { return crownRank_; }
    bool onTop() const { return onTop_; }
    float visibleAngle() const;
    const std::string& userName() const { return userName_; }
    int bladeLevel() const { return bladeLevel_; }

protected:
    void Awake() override;
    void Update() override;

private:
    FishState state_ = FishState::Idle;
    int crownRank_ = 0;
    int bladeLevel_ = 1;
    bool onTop_ = false;
    bool isBoss_ = false;
    std::string userName_;
};

}  // namespace reef
