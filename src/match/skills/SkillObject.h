// The base of the objects that rush and kill skills leave in the water: darts, ink
// clouds and chilly waves. Each belongs to the fish that made it (`owner`), counts its
// life in game time while initialised and then goes back to its pool (inactive, under
// the pool manager). Contacts count only while it is initialised and its owner lives.
// It swells in when made and fades out at the end of its life; it allocates nothing
// per frame.
#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/physics/Collider2D.h"

namespace reef {

class FishBehavior;
class GameObject;
class Renderer;

class SkillObject : public Component, public ITriggerListener {
public:
    static constexpr float kSwellSeconds = 0.2f;
    static constexpr float kFadeSeconds = 0.45f;
    static constexpr int kMaxRenderers = 6;

    float DestroyTimeout = 0;
    float currentTime = 0;
    bool isInit = false;
    FishBehavior* owner = nullptr;

    // Starts a life of `timeout` seconds for `owner`, at full size after the swell.
    void Begin(FishBehavior& owner, float timeout);
    // Back to the pool: inactive, under the pool manager's container.
    virtual void ReturnToPool();
    // Every skill object below `root` goes back to its pool (the match's clean-up).
    static void ReturnAllUnder(GameObject& root);

    bool OwnerAlive() const;
    // Skill objects age and touch only while the match plays (Playing or End).
    static bool MatchRuns();
    // The fish whose body `other` is, when a cloud or a wave may touch it: a body, not the
    // owner's own (logged "Found Self"), alive and without a shield. Null otherwise.
    FishBehavior* TouchableFish(Collider2D& other) const;

    void OnTriggerEnter2D(Collider2D& other) override;

protected:
    void Update() override;
    // One frame of a live object, before its life is checked.
    virtual void Step(float /*dt*/) {}
    virtual void OnContact(Collider2D& other) = 0;
    // Shows one of two looks (made by the player or by a bot).
    static void ShowLook(GameObject* playerMesh, GameObject* botMesh, bool isFromPlayer);

private:
    void Gather();
    void ApplyFade();
    bool gathered_ = false;
    std::array<Renderer*, kMaxRenderers> renderers_{};
    std::array<float, kMaxRenderers> alphas_{};
    int rendererCount_ = 0;
};

}  // namespace reef
