#include "match/FishRenderer.h"

#include "data/GameConfigManager.h"
#include "match/ColliderRelay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"

namespace reef {

void FishRenderer::Awake() {
    if (!Root) Root = gameObject().Find("Root");
    if (!Renderer && Root) Renderer = Root->Find("Renderer");
    if (!ShieldGo) ShieldGo = gameObject().Find("Shield");
    if (Renderer) {
        if (GameObject* body = Renderer->Find("Body"))
            if (auto* relay = body->GetComponent<ColliderRelay>())
                relay->OnContact = [this](Collider2D& c) { if (OnFishBodyCollider2D) OnFishBodyCollider2D(c); };
        if (GameObject* blade = Renderer->Find("Blade"))
            if (auto* relay = blade->GetComponent<ColliderRelay>())
                relay->OnContact = [this](Collider2D& c) { if (OnBladeCollider2D) OnBladeCollider2D(c); };
    }
}

void FishRenderer::Init(const std::string& username, const std::string& /*bodySkinId*/,
                        const std::string& /*fishAssetId*/, const std::string& /*bladeAssetId*/, int bladeLevel,
                        bool isBoss, const std::string& /*countryCode*/) {
    userName_ = username;
    bladeLevel_ = bladeLevel;
    isBoss_ = isBoss;
    onTop_ = false;
    crownRank_ = 0;
    if (Root) currentAngles = Root->localEulerAngles.z;
    if (ShieldGo) {
        ShieldGo->SetActive(false);
        float s = isBoss ? 2.0f : 1.0f;
        ShieldGo->localScale = Vector3(s, s, 1);
    }
}

void FishRenderer::SetFishState(FishState state) { state_ = state; }

void FishRenderer::SetShield(bool isActive) {
    if (ShieldGo) ShieldGo->SetActive(isActive);
}

void FishRenderer::ReturnToPool() {
    onTop_ = false;
    crownRank_ = 0;
    SetShield(false);
}

float FishRenderer::visibleAngle() const { return Root ? Root->localEulerAngles.z : currentAngles; }

void FishRenderer::Update() {
    if (!Root) return;
    float rate = GameConfigManager::Instance()->GamePlayConfig.RotateSpeed;
    float cur = Root->localEulerAngles.z;
    float delta = Mathf::DeltaAngle(cur, currentAngles);
    float step = rate * Time::deltaTime();
    cur = std::fabs(delta) <= step ? currentAngles : cur + (delta > 0 ? step : -step);
    Root->localEulerAngles.z = Mathf::Repeat360(cur);
    // Headings in (0, 180) point into the left half: mirror the body so it stays upright.
    if (Renderer) {
        float heading = Mathf::Repeat360(cur);
        Renderer->localEulerAngles.y = (heading > 0 && heading < 180) ? 180.0f : 0.0f;
    }
}

}  // namespace reef
