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
#include "platform/core/Math.h"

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

    // ---- combat calls. Thin bodies that only remember what they were
    // asked; the fish-visuals work gives them their pooled parts and effects. ----
    // The blade of `level`; with the upgrade effect (the horn) when `isUpdrage`.
    void CreateBlade(const std::string& bladeAssetId, int level, bool isUpdrage);
    // On death the blade flies off the body; on revive it is put back.
    void DropGlove();
    void AttachGlove();
    // The short blade pulse of a kill.
    void ShortPowerUpGlove();
    void PlaySlashEffect(Vector2 pos);
    // The power glow's size for the blade level.
    void UpdateGlovePowerLevel(int level);
    // The death animation: from behind or from the front (FishBody.SetDieDirection).
    void SetDieDirection(bool killedFromBehind) { killedFromBehind_ = killedFromBehind; }
    // World points of the body: the head and the front shoulder (the body's
    // HeadPosition and FrontShoulderPosition). Without a body: the renderer's position.
    Vector2 HeadPoint() const;
    Vector2 FrontShoulderPoint() const;
    // The blade's hit collider (the combat's swept contact check reads its shape); null
    // without a blade.
    Collider2D* BladeCollider() const;

    FishState fishState() const { return state_; }
    int crownRank() const { return crownRank_; }
    bool onTop() const { return onTop_; }
    float visibleAngle() const;
    const std::string& userName() const { return userName_; }
    int bladeLevel() const { return bladeLevel_; }
    const std::string& bladeAssetId() const { return bladeAssetId_; }
    bool bladeDropped() const { return bladeDropped_; }
    bool killedFromBehind() const { return killedFromBehind_; }
    int bladeUpgrades() const { return bladeUpgrades_; }
    int gloveLevel() const { return gloveLevel_; }
    int shortPowerUps() const { return shortPowerUps_; }
    int slashes() const { return slashes_; }
    Vector2 lastSlashAt() const { return lastSlashAt_; }

protected:
    void Awake() override;
    void Update() override;

private:
    FishState state_ = FishState::Idle;
    int crownRank_ = 0;
    int bladeLevel_ = 1;
    bool onTop_ = false;
    bool isBoss_ = false;
    bool bladeDropped_ = false;
    bool killedFromBehind_ = false;
    int bladeUpgrades_ = 0;
    int gloveLevel_ = 1;
    int shortPowerUps_ = 0;
    int slashes_ = 0;
    Vector2 lastSlashAt_;
    std::string userName_;
    std::string bladeAssetId_;
};

}  // namespace reef
