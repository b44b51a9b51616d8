/*
 * Runs the life of one pooled object, from Begin until it goes back to its pool. Begin sets the
 * owner, the timeout and the clock; Update ages the object, lets the subclass act in Step and
 * redraws the fade; trigger contacts reach OnContact only after the shared checks. isInit gates
 * both paths, so an object lying in the pool neither ages nor touches anything.
 */
#include "match/skills/SkillObject.h"

#include <algorithm>
#include <vector>

#include "core/GameFlowTypes.h"
#include "core/pool/PoolManager.h"
#include "match/FishBehavior.h"
#include "match/GamePlayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"

namespace reef {

void SkillObject::Gather() {
    // The art and particles of the template, with their own alpha to fade from (once:
    // the template is complete by the first life).
    gathered_ = true;
    static std::vector<Renderer*> found;  // one buffer for every object's first life
    found.clear();
    gameObject().GetComponentsInChildren(found, true);
    rendererCount_ = 0;
    for (Renderer* r : found) {
        // Renderers past the limit stay out of the fade and keep their own alpha.
        if (rendererCount_ >= kMaxRenderers) break;
        renderers_[static_cast<size_t>(rendererCount_)] = r;
        // Must be read before the first ApplyFade: taken later, a dimmed alpha would count as the
        // full one.
        alphas_[static_cast<size_t>(rendererCount_)] = r->color.a;
        ++rendererCount_;
    }
}

void SkillObject::Begin(FishBehavior& fish, float timeout) {
    if (!gathered_) Gather();
    owner = &fish;
    DestroyTimeout = timeout;
    currentTime = 0;
    isInit = true;
    // Sets the starting look at once, since the last life may have left the alpha faded.
    ApplyFade();
}

bool SkillObject::OwnerAlive() const { return owner && owner->isInited && !owner->isDead; }

void SkillObject::ReturnToPool() {
    isInit = false;
    owner = nullptr;
    GameObject& o = gameObject();
    o.SetActive(false);
    if (GameObject* container = PoolManager::ObjectsContainerTransform()) o.SetParent(container);
}

void SkillObject::ReturnAllUnder(GameObject& root) {
    // Gathered into a list first, because ReturnToPool changes parents while the loop runs.
    std::vector<SkillObject*> objects;
    root.GetComponentsInChildren(objects, true);
    for (SkillObject* o : objects)
        if (o->gameObject().activeSelf()) o->ReturnToPool();
}

bool SkillObject::MatchRuns() {
    // Like the fish: the water stands still outside play (pause, the end screen).
    GamePlayManager* gm = GamePlayManager::Instance;
    if (!gm) return true;
    const GameState state = gm->CurState();
    return state == GameState::Playing || state == GameState::End;
}

void SkillObject::Update() {
    if (!isInit || !MatchRuns()) return;
    const float dt = Time::deltaTime();
    currentTime += dt;
    // Step runs before the timeout test, so time it adds to currentTime can end the life in this
    // same frame.
    Step(dt);
    if (currentTime >= DestroyTimeout) {
        ReturnToPool();
        return;
    }
    ApplyFade();
}

void SkillObject::ApplyFade() {
    // Swells in from half size, fades and shrinks a little at the end of its life.
    const float in = std::clamp(currentTime / kSwellSeconds, 0.0f, 1.0f);
    const float out = std::clamp((DestroyTimeout - currentTime) / kFadeSeconds, 0.0f, 1.0f);
    // Eased growth: at 0.1 s, in is 0.5 and grow is 0.5 + 0.5 * 0.75 = 0.875. With 0.225 s left,
    // out is 0.5, so a grown object has scale 0.925 and half its alpha.
    const float grow = 0.5f + 0.5f * (1 - (1 - in) * (1 - in));
    const float s = grow * (0.85f + 0.15f * out);
    GameObject& o = gameObject();
    o.localScale = Vector3(s, s, 1);
    for (int i = 0; i < rendererCount_; ++i) {
        Renderer* r = renderers_[static_cast<size_t>(i)];
        r->color.a = alphas_[static_cast<size_t>(i)] * out;
    }
}

void SkillObject::OnTriggerEnter2D(Collider2D& other) {
    // Once the owner is dead the object touches nothing, yet Update still ages it to its timeout.
    if (!isInit || !OwnerAlive() || !MatchRuns()) return;
    OnContact(other);
}

FishBehavior* SkillObject::TouchableFish(Collider2D& other) const {
    if (!other.CompareTag(TagName::FishBody)) return nullptr;
    FishBehavior* fish = other.GetComponentInParent<FishBehavior>();
    if (fish == owner) {
        Log::Info("Found Self");
        return nullptr;
    }
    if (!fish || !fish->isInited || fish->isDead || !fish->CanCatch()) return nullptr;
    return fish;
}

void SkillObject::ShowLook(GameObject* playerMesh, GameObject* botMesh, bool isFromPlayer) {
    if (playerMesh) playerMesh->SetActive(isFromPlayer);
    if (botMesh) botMesh->SetActive(!isFromPlayer);
}

}  // namespace reef
