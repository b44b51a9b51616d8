#include "match/FishRenderer.h"

#include "data/GameConfigManager.h"
#include "match/ColliderRelay.h"
#include "platform/physics/Collider2D.h"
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
                        const std::string& /*fishAssetId*/, const std::string& bladeAssetId, int bladeLevel,
                        bool isBoss, const std::string& /*countryCode*/) {
    userName_ = username;
    bladeLevel_ = bladeLevel;
    bladeAssetId_ = bladeAssetId;
    isBoss_ = isBoss;
    onTop_ = false;
    crownRank_ = 0;
    bladeDropped_ = false;
    killedFromBehind_ = false;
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
    gloveLevel_ = 1;
    SetShield(false);
}

// ---- combat calls ------------------------------------------------------------------

void FishRenderer::CreateBlade(const std::string& bladeAssetId, int level, bool isUpdrage) {
    bladeAssetId_ = bladeAssetId;
    bladeLevel_ = level;
    if (isUpdrage) ++bladeUpgrades_;
}

void FishRenderer::DropGlove() { bladeDropped_ = true; }
void FishRenderer::AttachGlove() { bladeDropped_ = false; }
void FishRenderer::ShortPowerUpGlove() { ++shortPowerUps_; }

void FishRenderer::PlaySlashEffect(Vector2 pos) {
    ++slashes_;
    lastSlashAt_ = pos;
}

void FishRenderer::UpdateGlovePowerLevel(int level) { gloveLevel_ = level; }

namespace {
// A named point of the body when the body has it, else the body's own position, else
// the renderer's.
Vector2 BodyPoint(const GameObject* renderer, const GameObject& fallback, std::string_view point) {
    const GameObject* body = renderer ? renderer->Find("Body") : nullptr;
    if (!body) return fallback.position().xy();
    if (const GameObject* p = body->Find(point)) return p->position().xy();
    return body->position().xy();
}
}  // namespace

Vector2 FishRenderer::HeadPoint() const { return BodyPoint(Renderer, gameObject(), "HeadPosition"); }
Vector2 FishRenderer::FrontShoulderPoint() const { return BodyPoint(Renderer, gameObject(), "FrontShoulderPosition"); }

Collider2D* FishRenderer::BladeCollider() const {
    GameObject* blade = Renderer ? Renderer->Find("Blade") : nullptr;
    return blade && blade->activeInHierarchy() ? blade->GetComponent<Collider2D>() : nullptr;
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
