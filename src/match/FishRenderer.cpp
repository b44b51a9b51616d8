/*
 * Assembles a fish from pooled parts and keeps them in step with it frame by frame. Init builds
 * the name, then the body, then the blade, in that order because the blade hangs on the body's
 * BladeParent when there is one. Single parts can later be swapped or returned; the fish state and
 * the on-top flag are remembered here so that a new part can be brought up to them. Update turns
 * Root towards currentAngles, and LateUpdate then places the marker and the label from the fish's
 * position. A part whose pool gives nothing stays null, and the forwarding calls skip it.
 */
#include "match/FishRenderer.h"

#include <cmath>

#include "core/GameFlowTypes.h"
#include "core/pool/PoolManager.h"
#include "core/Utils.h"
#include "data/GameConfigManager.h"
#include "match/Blade.h"
#include "match/FishArt.h"
#include "match/FishBody.h"
#include "match/FishCrown.h"
#include "match/FishName.h"
#include "match/GamePlayManager.h"
#include "match/NameCanvas.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/VectorArtRenderer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/text/LabelRenderer.h"

namespace reef {

namespace {
// A function-local static, because GetLishHead returns a reference that has to outlive the call
// when there is no blade.
const std::vector<std::string>& NoHeads() {
    static const std::vector<std::string> none;
    return none;
}

GameObject* Container() { return PoolManager::ObjectsContainerTransform(); }

Pool* FindPool(const std::string& name) { return PoolManager::GetPoolByName(name); }
}  // namespace

// The fish itself is the parent of this object; its name, tag, position and scale are read from
// there. Without a parent this object stands in, so callers get a valid reference either way.
GameObject& FishRenderer::FishRoot() const {
    GameObject& self = gameObject();
    return self.parent() ? *self.parent() : self;
}

// References set beforehand are kept and only null ones are looked up by child name. Renderer is
// searched for under Root, so Root has to be resolved first.
void FishRenderer::Awake() {
    if (!Root) Root = gameObject().Find("Root");
    if (!Renderer && Root) Renderer = Root->Find("Renderer");
    if (!ShieldGo) ShieldGo = gameObject().Find("Shield");
    if (!SignTran) SignTran = gameObject().Find("Sign");
    if (SignTran) {
        markerArt_ = SignTran->GetComponentInChildren<reef::Renderer>(true);
        // Hidden until UpdateMarker finds the fish outside the view.
        SignTran->SetActive(false);
    }
}

// Starts a new life for a reused object: rank, on-top flag and state go back to their defaults
// before the parts are built. CreateFishName keeps a label that is still held, so ReturnNameToPool
// has to come first if another name is to show.
void FishRenderer::Init(const std::string& username, const std::string& bodySkinId, const std::string& fishAssetId,
                        const std::string& bladeAssetId, int bladeLevel, bool isBossFish, const std::string& countryCode) {
    userName_ = username;
    isBoss = isBossFish;
    onTop_ = false;
    crownRank_ = 0;
    state_ = FishState::Idle;
    if (Root) {
        // Target and last angle both start from where Root already stands, so the first Update
        // neither turns the fish nor hands the body a sudden steering jump.
        currentAngles = lastFrameAngles = Root->localEulerAngles.z;
        rootAngles = Root->localEulerAngles;
    }
    if (Renderer) rendererAngles = Renderer->localEulerAngles;
    if (ShieldGo) {
        ShieldGo->SetActive(false);
        float s = isBoss ? 2.0f : 1.0f;
        ShieldGo->localScale = Vector3(s, s, 1);
    }
    CreateFishName(username, countryCode);
    CreateBody(fishAssetId, bodySkinId);
    // Passing false keeps the first blade from counting as an upgrade or playing the horn effect.
    CreateBlade(bladeAssetId, bladeLevel, false);
    if (SignTran) {
        float s = isBoss ? kMarkerScaleBoss : kMarkerScaleFish;
        SignTran->localScale = Vector3(s, s, 1);
        // Red for a boss, yellow for any other fish: each has its own arrow.
        if (auto* art = dynamic_cast<VectorArtRenderer*>(markerArt_))
            if (ArtLibrary* library = ArtLibrary::Current())
                art->SetArt(library->Find(isBoss ? FishArt::kMarkerBoss : FishArt::kMarkerFish));
    }
}

// The old body goes back first, so a failed lookup leaves fishBody null rather than pointing at
// the old one. bodyAssetId_ is already changed by then: it tells what was asked for, not what was
// found.
void FishRenderer::CreateBody(const std::string& assetId, const std::string& bodySkinId) {
    ReturnBodyToPool();
    bodyAssetId_ = assetId;
    Pool* pool = FindPool(assetId + "Body");
    GameObject* body = pool ? pool->GetPooledObject(false) : nullptr;
    FishBody* part = body ? body->GetComponent<FishBody>() : nullptr;
    if (!part) {
        Log::Error("Didn't found this body," + assetId + " ");
        return;
    }
    body->SetParent(Renderer ? Renderer : &gameObject());
    Utils::ResetTransform(body);
    fishBody = part;
    // The handler is read at the moment of contact, so the fish may set or replace
    // OnFishBodyCollider2D after the body is built.
    part->OnContactEvent = [this](Collider2D& c) {
        if (OnFishBodyCollider2D) OnFishBodyCollider2D(c);
    };
    part->Init(bodySkinId);
    // Switched on last, when parent, contact handler and skin are in place.
    body->SetActive(true);
}

// The pool name joins id and level, so level 2 of an id "a" comes from "a_2". An empty id, or a
// level without a pool, quietly leaves the fish with no blade, because the old one has already
// been returned.
void FishRenderer::CreateBlade(const std::string& bladeAssetId, int level, bool isUpdrage) {
    if (isUpdrage) {
        ++bladeUpgrades_;
        if (fishBody) fishBody->PlayHornEffect(1);
    }
    ReturnBladeToPool();
    bladeAssetId_ = bladeAssetId;
    bladeLevel_ = level;
    if (bladeAssetId.empty()) return;
    Pool* pool = FindPool(bladeAssetId + "_" + std::to_string(level));
    GameObject* o = pool ? pool->GetPooledObject(false) : nullptr;
    reef::Blade* part = o ? o->GetComponent<reef::Blade>() : nullptr;
    if (!part) return;
    // Without a body, or on a body with no BladeParent, the blade hangs on Renderer, and failing
    // that on this object.
    GameObject* parent = fishBody && fishBody->BladeParent ? fishBody->BladeParent : (Renderer ? Renderer : &gameObject());
    o->SetParent(parent);
    Utils::ResetTransform(o);
    blade = part;
    part->OnContactEvent = [this](Collider2D& c) {
        if (OnBladeCollider2D) OnBladeCollider2D(c);
    };
    part->Init(level);
    // A blade gained after ShowOnTop has to be raised like the one it replaces.
    if (onTop_) part->ShowOnTop();
    // The blade takes the body's glove scale for the state at once (a level-up while
    // swimming must not show the power size until the next state change).
    if (fishBody) fishBody->FitHeldBlade();
    o->SetActive(true);
}

// Blade and crown are parked on the holder first because CreateBody sends the old body back to its
// pool. If the new body can't be had they stay there, still attached to the fish.
void FishRenderer::ChangeBody(const std::string& fishAssetId, const std::string& bodySkinId) {
    GameObject* holder = Renderer ? Renderer : &gameObject();
    if (blade) blade->gameObject().SetParent(holder);
    if (crown) crown->gameObject().SetParent(holder);
    CreateBody(fishAssetId, bodySkinId);
    if (fishBody) {
        if (blade && fishBody->BladeParent) {
            blade->gameObject().SetParent(fishBody->BladeParent);
            Utils::ResetTransform(&blade->gameObject());
        }
        if (crown && fishBody->CrownParent) {
            crown->gameObject().SetParent(fishBody->CrownParent);
            Utils::ResetTransform(&crown->gameObject());
        }
        if (onTop_) fishBody->ShowOnTop();
        // The new body has not been told the current state, so state_ is applied to it.
        // FitHeldBlade follows, since the blade's scale depends on that state.
        fishBody->SetState(state_, true);
        fishBody->FitHeldBlade();
    }
}

// Makes the label once and returns at once while one is held. The label lives outside the fish's
// own tree, which is why UpdateNamePosition has to carry it along and OnDestroy has to hand it
// back.
void FishRenderer::CreateFishName(const std::string& name, const std::string& countryCode) {
    if (UserName) return;
    Pool* pool = FindPool("playerName");
    GameObject* label = pool ? pool->GetPooledObject(false) : nullptr;
    FishName* part = label ? label->GetComponent<FishName>() : nullptr;
    if (!part) return;
    label->name = FishRoot().name;
    GamePlayManager* gm = GamePlayManager::Instance;
    // On the match's name layer; without one (tests) it stays where the pool keeps it.
    if (gm && gm->UIName) label->SetParent(&gm->UIName->gameObject(), false);
    label->localScale = Vector3::One();
    UserName = part;
    part->owner = this;
    part->Init(name, countryCode);
    // The player's own name stands out.
    if (part->NameText)
        part->NameText->color = FishRoot().tag == TagName::Player ? Color(1, 0.88f, 0.36f) : Color::White();
    // Undoes a SetActiveUsername(false) that may be left from an earlier use of this pooled label.
    part->SetActive(true);
    velocity = {};
    // Jumps to the fish, so the label does not glide in from wherever it last stood.
    UpdateNamePosition(true);
    label->SetActive(true);
}

void FishRenderer::SetFishState(FishState state) {
    // Stored before the body check, so ChangeBody can apply it to the next body even when there is
    // none now.
    state_ = state;
    if (!fishBody) {
        Log::Error("FishBody is null in fish: " + FishRoot().name);
        return;
    }
    fishBody->SetState(state, false);
}

void FishRenderer::SetShield(bool isActive) {
    if (ShieldGo) ShieldGo->SetActive(isActive);
}

void FishRenderer::SetActiveUsername(bool isActive) {
    if (UserName) UserName->SetActive(isActive);
}

// Makes no object and leaves `crown` alone; the rank is stored and shown by the name label.
void FishRenderer::CreateCrown(int rank) {
    crownRank_ = rank;
    if (UserName) UserName->UpdateRank(rank);
}

void FishRenderer::ShortPowerUpGlove() {
    ++shortPowerUps_;
    if (fishBody) fishBody->ShortPowerUpGlove();
}

void FishRenderer::PlaySlashEffect(Vector2 pos) {
    ++slashes_;
    lastSlashAt_ = pos;
    if (fishBody) fishBody->PlaySlashEffect(pos);
}

void FishRenderer::UpdateGlovePowerLevel(int level) {
    gloveLevel_ = level;
    if (fishBody) fishBody->UpdateGlovePowerLevel(level);
}

void FishRenderer::SetDieDirection(bool killedFromBehind) {
    if (fishBody) fishBody->SetDieDirection(killedFromBehind);
}

bool FishRenderer::bladeDropped() const { return fishBody && fishBody->IsGloveDropped(); }
bool FishRenderer::killedFromBehind() const { return fishBody && fishBody->IsKilledFromBehind; }

// Lists the colliders once and then only looks for the first active one. The list is keyed on the
// object's id, which differs when another blade is held, and on its tree version, which moves when
// the tree below it changes. A blade that is inactive in the hierarchy gives null.
Collider2D* FishRenderer::BladeCollider() const {
    if (!blade || !blade->gameObject().activeInHierarchy()) return nullptr;
    const GameObject& object = blade->gameObject();
    if (bladeListed_ != object.id() || bladeTreeVersion_ != object.treeVersion()) {
        bladeColliders_.clear();
        // Inactive colliders are listed too, so one that is switched on later is found without
        // listing again.
        object.GetComponentsInChildren(bladeColliders_, true);
        bladeListed_ = object.id();
        bladeTreeVersion_ = object.treeVersion();
    }
    // As the first collider a walk of the active objects would find.
    for (Collider2D* c : bladeColliders_)
        if (c->gameObject().activeInHierarchy()) return c;
    return nullptr;
}

void FishRenderer::DropGlove() {
    if (fishBody) fishBody->DropGlove();
}

void FishRenderer::AttachGlove() {
    if (fishBody) fishBody->AttachGlove();
}

// Lasts until Init or ReturnToPool clears the flag. ChangeBody and CreateBlade apply it to new
// parts; CreateBody alone does not.
void FishRenderer::ShowOnTop() {
    onTop_ = true;
    if (fishBody) fishBody->ShowOnTop();
    if (blade) blade->ShowOnTop();
}

void FishRenderer::ResetFishBodyEffect() {
    if (fishBody) fishBody->ResetEffect();
}

const std::vector<std::string>& FishRenderer::GetLishHead() const { return blade ? blade->GetListHead() : NoHeads(); }

void FishRenderer::ReturnBodyToPool() {
    if (!fishBody) return;
    // A blade or crown still on the body would go into the pool with it.
    GameObject* holder = Renderer ? Renderer : &gameObject();
    if (blade && blade->gameObject().IsChildOf(&fishBody->gameObject())) blade->gameObject().SetParent(holder);
    if (crown && crown->gameObject().IsChildOf(&fishBody->gameObject())) crown->gameObject().SetParent(holder);
    fishBody->ReturnToPool();
    // Null marks the part as gone, so the forwards skip it and a second return does nothing.
    // Blade, crown and name follow the same rule.
    fishBody = nullptr;
}

void FishRenderer::ReturnBladeToPool() {
    if (!blade) return;
    blade->ReturnToPool();
    blade = nullptr;
}

void FishRenderer::ReturnCrownToPool() {
    if (!crown) return;
    crown->ReturnToPool();
    crown = nullptr;
}

// The owner link is cut so that the pooled label keeps no pointer to this fish. The object is
// taken by reference before UserName is cleared, then switched off and moved from the name layer
// to the pool container.
void FishRenderer::ReturnNameToPool() {
    if (!UserName) return;
    GameObject& o = UserName->gameObject();
    UserName->owner = nullptr;
    UserName = nullptr;
    o.SetActive(false);
    if (GameObject* container = Container()) o.SetParent(container);
}

void FishRenderer::OnDestroy() {
    // Body and blade are children and go with the fish; the label stands on the name
    // layer and would stay behind: it goes back to its pool (unless it is going too).
    if (!UserName) return;
    // A label already being destroyed only has its links cut; moving it into the container would
    // put a dying object among the pooled ones.
    if (UserName->gameObject().IsDestroyed()) {
        UserName->owner = nullptr;
        UserName = nullptr;
        return;
    }
    ReturnNameToPool();
}

// Blade and crown go before the body because they may hang on it; otherwise ReturnBodyToPool would
// first have to move them to the holder.
void FishRenderer::ReturnToPool() {
    ReturnBladeToPool();
    ReturnCrownToPool();
    ReturnBodyToPool();
    ReturnNameToPool();
    onTop_ = false;
    crownRank_ = 0;
    SetShield(false);
    if (SignTran) SignTran->SetActive(false);
}

Vector2 FishRenderer::HeadPoint() const {
    if (fishBody && fishBody->HeadPosition) return fishBody->HeadPosition->position().xy();
    return FishRoot().position().xy();
}

Vector2 FishRenderer::FrontShoulderPoint() const {
    if (fishBody && fishBody->FrontShoulderPosition) return fishBody->FrontShoulderPosition->position().xy();
    return FishRoot().position().xy();
}

float FishRenderer::visibleAngle() const { return Root ? Root->localEulerAngles.z : currentAngles; }

// Turns Root by at most RotateSpeed times the frame time. From 350 towards 10 the short way is
// +20; with a step of 12 the angle becomes 362, wrapped to 2, and the next frame, 8 away, lands
// exactly on 10.
void FishRenderer::Update() {
    if (!Root) return;
    float rate = GameConfigManager::Instance()->GamePlayConfig.RotateSpeed;
    float cur = Root->localEulerAngles.z;
    float delta = Mathf::DeltaAngle(cur, currentAngles);
    float step = rate * Time::deltaTime();
    // Landing on the target once it is within one step keeps the angle from swinging back and
    // forth across it.
    cur = std::fabs(delta) <= step ? currentAngles : cur + (delta > 0 ? step : -step);
    Root->localEulerAngles.z = Mathf::Repeat360(cur);
    // Headings in (0, 180) point into the left half: mirror the body so it stays upright.
    if (Renderer) {
        float heading = Mathf::Repeat360(cur);
        // Uses the angle reached, not the commanded one, so the body flips when the visible turn
        // crosses the vertical. Exactly 0 and 180 leave it unmirrored.
        Renderer->localEulerAngles.y = (heading > 0 && heading < 180) ? 180.0f : 0.0f;
    }
    // The body gets the change of the commanded heading, not the turn Root made this frame.
    if (fishBody) fishBody->AddSteering(currentAngles - lastFrameAngles);
    lastFrameAngles = currentAngles;
}

void FishRenderer::LateUpdate() {
    UpdateMarker();
    UpdateNamePosition(false);
}

// Shows the marker only while the fish is outside the view, with the border counting as inside.
// Without a camera there is no view to compare with, so it is hidden.
void FishRenderer::UpdateMarker() {
    if (!SignTran) return;
    EnvironmentManager* env = EnvironmentManager::Instance;
    if (!env || !env->GPCamera) {
        if (SignTran->activeSelf()) SignTran->SetActive(false);
        return;
    }
    cameraBound = env->CameraBound();
    Vector3 p = FishRoot().position();
    curTranPos = p.xy();
    // width and height act as half sizes, measured from the centre of the view to its edges.
    const float minX = cameraBound.x - cameraBound.width, maxX = cameraBound.x + cameraBound.width;
    const float minY = cameraBound.y - cameraBound.height, maxY = cameraBound.y + cameraBound.height;
    const bool onScreen = p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY;
    if (onScreen) {
        if (SignTran->activeSelf()) SignTran->SetActive(false);
        return;
    }
    if (!SignTran->activeSelf()) SignTran->SetActive(true);
    // Clamping puts the marker on the border nearest the fish. With a view centred on 0, width 8
    // and height 5, a fish at (12, 3) gets its marker at (8, 3), turned by atan2(3, 12), about 14
    // degrees.
    Vector2 at{Mathf::Clamp(p.x, minX, maxX), Mathf::Clamp(p.y, minY, maxY)};
    SignTran->SetPosition(Vector3(at.x, at.y, SignTran->position().z));
    // The arrow points from the middle of the view towards the fish.
    SignTran->SetRotation(std::atan2(p.y - cameraBound.y, p.x - cameraBound.x) * kRad2Deg);
}

void FishRenderer::UpdateNamePosition(bool force) {
    if (!UserName) return;
    GameObject& root = FishRoot();
    GameObject& label = UserName->gameObject();
    Vector3 at = root.position();
    GamePlayManager* gm = GamePlayManager::Instance;
    EnvironmentManager* env = EnvironmentManager::Instance;
    // Goes from world space to the name layer; without a layer the label stays in world space. The
    // height offset is added afterwards, so it counts in the layer's units.
    if (gm && gm->UIName) at = gm->UIName->Project(env ? env->GPCamera : nullptr, at);
    const float scale = root.localScale.x;
    // The label rises with the fish's growth: a boss at scale 1.4 gets 1.5 + 0.4 = 1.9.
    at.y += (isBoss ? 1.5f : 1.0f) + (scale - 1);
    if (force) {
        curUserNamePos = at;
        velocity = {};
    } else {
        const float dt = Time::deltaTime();
        // The smoothing time spans three frames whatever the frame rate: 0.06 s at 0.02 s a frame.
        // `velocity` carries over between calls, as SmoothDamp needs, and is cleared on a jump.
        const float smooth = 3 * dt;
        curUserNamePos.x = Mathf::SmoothDamp(curUserNamePos.x, at.x, velocity.x, smooth, dt);
        curUserNamePos.y = Mathf::SmoothDamp(curUserNamePos.y, at.y, velocity.y, smooth, dt);
        curUserNamePos.z = at.z;
    }
    label.SetPosition(curUserNamePos);
    // The text grows half as fast as the fish: scale 3 gives a label scale of 2.
    const float s = 1 + (scale - 1) * 0.5f;
    curUserNameScale = Vector3(s, s, 1);
    label.localScale = curUserNameScale;
}

}  // namespace reef
