// The player's fish: steered from a joystick, it reports its energy to the HUD and its
// points to the ranking, keeps the heads of the fish it killed for the end screen, and
// stages its own death (sounds, slow motion, the match's end or the wait for a revive
// by skill).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "match/FishBehavior.h"

namespace reef {

class PlayerController : public FishBehavior {
public:
    // Local position of the kept copy of the fish's look, far outside the arena.
    static inline const Vector3 kClonePosition{5000, 2000, 0};
    static constexpr float kDeathSlowdownFactor = 0.005f;

    // A copy of the fish's look, made at death or at the end of the clock, for the end
    // screen; null when none.
    GameObject* CloneFishBeforeKilled = nullptr;
    // Kills per killed fish's FishData.AssetId; bosses are not counted.
    std::map<std::string, int> listFishHeadCollected;
    // The BladeData.AssetId of every fish the player killed, bosses included, in order.
    std::vector<std::string> listHeadInOrder;

    void Init(const FishBase& data, Vector2 position) override;
    void Continue(const FishData& newFish) override;
    void Revive(float timeImportal) override;
    // A held handle with a deflection turns the fish; a released stick keeps the
    // last direction, so the fish swims on.
    void SetMove(Vector2 direction, bool isOnHandle);
    void UpdateEnergy(float value) override;
    void UpdatePoint(int point) override;
    void Rush(bool isActive) override;
    void CollectShushi() override;
    void UpdateKill(FishBehavior& fishKilled) override;
    void Killed(FishBehavior* killer, bool isPlayerKilled) override;
    void UpgradeFishSword() override;
    void AddScale(float scale) override;
    // The player's fish is never pooled: this only hides it and its shield.
    void ReturnToPool() override;
    // At the end of the match: the renderer's parts go back to their pools.
    void ReturnToPool2();
    // Keeps a copy of the fish's visual part as CloneFishBeforeKilled.
    void CloneFish();
    void Show(bool shown);
    // Hit by ink: the HUD splashes it over the view.
    void OnFishGotInk() override;
    // The skill rules, with the player's log line.
    void RunPassiveSkill(SkillEnum skill, bool isActive) override;
    // The player's darts and waves have the player's look.
    void SpawnDartFloating(bool isFromPlayer) override;
    void SpawnChillyWaveFloating(bool isFromPlayer) override;
    // The revive once per match: the first death of the match waits for a revive 3 s of
    // game time later; later deaths end the match as usual.
    bool RunPassiveSkillWhenDie(SkillEnum skill) override;
    // The blade flares whenever one of the fish's skills acts, so the player sees it.
    void OnSkillFired(SkillEnum skill) override;
    int skillFlares() const { return skillFlares_; }

    // The camera's zooms asked for so far (size zoom after a kill, growth zoom when the
    // remote flag AB_ZoomCamera is on, the death punch), whether or not a camera is there.
    int cameraZoomRequests() const { return cameraZoomRequests_; }

private:
    void CameraUpdateOrthoSize(float multiplier);
    void CameraSetZoom(float scale);
    void CameraZoomPunch(float duration, float zoomFactor);
    int cameraZoomRequests_ = 0;
    int skillFlares_ = 0;
};

}  // namespace reef
