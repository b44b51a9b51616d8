#include "match/SushiCollect.h"

#include "match/EnvironmentManager.h"
#include "match/GamePlayManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tweens.h"

namespace reef {

void SushiCollect::InitWithDriftDelay(int32_t energyValue, Vector2 centerPos, float timeFloat, float angleMin,
                                      float angleMax, float lengthMin, float lengthMax) {
    Vector2 target = centerPos;
    if (EnvironmentManager* env = EnvironmentManager::Instance)
        target = env->RandomPointWithAngleAndLength(centerPos, lengthMin, lengthMax, angleMin, angleMax);
    GameObject* go = &gameObject();
    int spin = Engine::Current().random().RangeInt(-720, 720);
    Vector3 endRotation = go->localEulerAngles;
    endRotation.z += static_cast<float>(spin);

    // A new placement first, so that a drift of the old one that the kill below
    // finishes does not make the piece catchable on its way.
    NextLife();
    const uint64_t life = this->life();
    IsDestroy = true;
    Tweens::Kill(go, true);
    if (!counted_) {
        if (GamePlayManager* gm = GamePlayManager::Instance) gm->SushiAdded();
        counted_ = true;
    }
    drifting_ = true;
    driftEnergy_ = energyValue;  // kept here so the completion fits in a callback without allocating
    Vector3 localTarget(target.x, target.y, go->localPosition.z);
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMove(go, localTarget, timeFloat))
        .Join(Tweens::Rotate(go, endRotation, timeFloat, RotateMode::FastBeyond360))
        .SetTarget(go)
        .OnComplete([this, life] {
            // A piece cleared away (or spilled again) while drifting stays as it is now.
            if (this->life() != life) return;
            drifting_ = false;
            Init(driftEnergy_, kRestingPoints, TypeCollect::sushi);
        });
}

void SushiCollect::DisableAfter(float time) {
    if (isActiveAndEnabled()) StartCoroutine(IDisableAfter(time, life()));
}

Routine SushiCollect::IDisableAfter(float time, uint64_t life) {
    co_await RealSeconds(time);
    if (this->life() != life) co_return;  // eaten and spilled again since: not this placement's timer
    Catch();
}

void SushiCollect::ShowOnTop() {
    if (!spriteRenderer || !isActiveAndEnabled()) return;
    if (!onTop_) savedOrder_ = spriteRenderer->sortingOrder;
    onTop_ = true;
    spriteRenderer->sortingOrder = kOnTopOrder;
    StartCoroutine(IShowOnTop(life()));
}

Routine SushiCollect::IShowOnTop(uint64_t life) {
    co_await RealSeconds(kOnTopSeconds);
    if (this->life() != life) co_return;  // a later placement keeps its own drawing order
    if (spriteRenderer && onTop_) spriteRenderer->sortingOrder = savedOrder_;
    onTop_ = false;
}

void SushiCollect::OnDisable() {
    Collectable::OnDisable();
    // A piece eaten while drawn on top goes back to the pool with its own order, since
    // its timer ends with it.
    if (onTop_ && spriteRenderer) spriteRenderer->sortingOrder = savedOrder_;
    onTop_ = false;
    drifting_ = false;
}

void SushiCollect::Destroy() {
    counted_ = false;
    Collectable::Destroy();
}

}  // namespace reef
