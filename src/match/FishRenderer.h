// The visual part of a fish. It assembles the fish from pooled parts — a FishBody
// (pool "<fish AssetId>Body"), a Blade (pool "<blade AssetId>_<level>") held at the
// body's BladeParent, and a FishName label (pool "playerName") on the match's name
// layer — turns the "Root" child towards the commanded heading the short way at
// GamePlayConfig.RotateSpeed, mirrors the "Root/Renderer" child (which holds the body)
// when the heading points into the left half, feeds the turns to the body's steering
// swing, keeps the name label and the off-screen marker in place, and forwards the
// contacts of body and blade to the fish.
//
// Children of the fish template: "Shield", "Sign" (off-screen marker, optional),
// "Root", "Root/Renderer".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/DataEnums.h"
#include "match/EnvironmentManager.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace reef {

class Blade;
class Collider2D;
class FishBody;
class FishCrown;
class FishName;
class GameObject;
class Renderer;

class FishRenderer : public Component {
public:
    static constexpr int kNameLength = 15;
    static constexpr float kMarkerScaleBoss = 0.8f, kMarkerScaleFish = 0.5f;

    std::function<void(Collider2D&)> OnFishBodyCollider2D;
    std::function<void(Collider2D&)> OnBladeCollider2D;
    GameObject* Root = nullptr;
    GameObject* Renderer = nullptr;
    GameObject* ShieldGo = nullptr;
    FishName* UserName = nullptr;
    GameObject* SignTran = nullptr;
    Vector3 rootAngles;
    Vector3 rendererAngles;
    float currentAngles = 0;  // target heading, degrees
    float lastFrameAngles = 0;
    FishBody* fishBody = nullptr;
    reef::Blade* blade = nullptr;
    FishCrown* crown = nullptr;
    Vector2 curTranPos;
    ViewBound cameraBound;
    bool isBoss = false;
    Vector3 curUserNamePos;
    Vector3 curUserNameScale{1, 1, 1};
    Vector3 velocity;

    void Init(const std::string& username, const std::string& bodySkinId, const std::string& fishAssetId,
              const std::string& bladeAssetId, int bladeLevel, bool isBoss, const std::string& countryCode);
    // Another body (Continue, the try offer): blade and crown move over to it.
    void ChangeBody(const std::string& fishAssetId, const std::string& bodySkinId);
    void CreateBlade(const std::string& bladeAssetId, int level, bool isUpdrage);
    void CreateBody(const std::string& assetId, const std::string& bodySkinId);
    void CreateFishName(const std::string& name, const std::string& countryCode);
    void SetFishState(FishState state);
    void SetShield(bool isActive);
    void SetActiveUsername(bool isActive);
    void SetAngle(float angle) { currentAngles = angle; }
    // The rank badge of the name label (crowns for 1, 2, 3).
    void CreateCrown(int rank);
    void ShortPowerUpGlove();
    void PlaySlashEffect(Vector2 pos);
    void UpdateGlovePowerLevel(int level);
    void DropGlove();
    void AttachGlove();
    void ShowOnTop();
    void ResetFishBodyEffect();
    FishBody* GetFishBody() const { return fishBody; }
    // The blade's head ids (empty without a blade).
    const std::vector<std::string>& GetLishHead() const;
    // Every part back to its pool.
    void ReturnToPool();
    void ReturnBodyToPool();
    void ReturnBladeToPool();
    void ReturnCrownToPool();
    void ReturnNameToPool();

    // World position of the body's HeadPosition (the fish's own without one).
    Vector2 HeadPoint() const;
    Vector2 FrontShoulderPoint() const;
    // The death animation: killed from behind or from the front.
    void SetDieDirection(bool killedFromBehind);
    // The blade's hit collider (the swept blade check reads its shape); null without a blade.
    Collider2D* BladeCollider() const;
    // Places the name label over the fish; `force` jumps there without smoothing.
    void UpdateNamePosition(bool force);

    FishState fishState() const { return state_; }
    int crownRank() const { return crownRank_; }
    bool onTop() const { return onTop_; }
    float visibleAngle() const;
    const std::string& userName() const { return userName_; }
    int bladeLevel() const { return bladeLevel_; }
    const std::string& bodyAssetId() const { return bodyAssetId_; }
    const std::string& bladeAssetId() const { return bladeAssetId_; }
    bool bladeDropped() const;
    bool killedFromBehind() const;
    int gloveLevel() const { return gloveLevel_; }
    // How often the one-shot blade effects were asked for (the horn of an upgrade, the
    // kill pulse, the slash) and where the last slash was: they leave no lasting state
    // to read back, and tests and the debug view want to see them.
    int bladeUpgrades() const { return bladeUpgrades_; }
    int shortPowerUps() const { return shortPowerUps_; }
    int slashes() const { return slashes_; }
    Vector2 lastSlashAt() const { return lastSlashAt_; }

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    GameObject& FishRoot() const;
    void UpdateMarker();

    FishState state_ = FishState::Idle;
    int crownRank_ = 0;
    int bladeLevel_ = 1;
    bool onTop_ = false;
    std::string userName_;
    std::string bodyAssetId_;
    std::string bladeAssetId_;
    reef::Renderer* markerArt_ = nullptr;
    int gloveLevel_ = 1;
    int bladeUpgrades_ = 0;
    int shortPowerUps_ = 0;
    int slashes_ = 0;
    Vector2 lastSlashAt_;
    // Every collider of the blade's tree, in walk order, as last listed: the blade's
    // hit collider is the first whose object is active, and the list is made again only
    // when the tree under the blade changes (read every frame by the blade sweep).
    mutable std::vector<Collider2D*> bladeColliders_;
    mutable uint64_t bladeListed_ = 0;  // the listed object's id
    mutable uint64_t bladeTreeVersion_ = 0;
};

}  // namespace reef
