/*
 * Adds to the shared fish behaviour what the player's fish needs: a typical override runs the
 * FishBehavior version first, then passes the resulting state on to the HUD, ranking, audio,
 * camera or saved flags. The match manager and the camera controller are reached through static
 * instances that may be null, so their uses are guarded. Death goes the other way round: the look
 * is copied before the base class acts, and the sequence ends in Lose or in a wait for the skill's
 * revive. The copy stays until Continue or a newer copy destroys it.
 */
#include "match/PlayerController.h"

#include <cmath>

#include "core/TimeManager.h"
#include "core/Utils.h"
#include "data/GameConfigManager.h"
#include "match/CameraController.h"
#include "match/FishRenderer.h"
#include "match/GamePlayManager.h"
#include "match/ui/IGamePlayHud.h"
#include "match/ui/IMatchAudio.h"
#include "match/ui/IPointFloating.h"
#include "persistence/PlayerPrefKeys.h"
#include "persistence/PlayerPrefsHelper.h"
#include "persistence/session/GameSession.h"
#include "platform/art/VectorArtRenderer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "services/analytics/AnalyticService.h"

namespace reef {

namespace {
// Null without a match manager or when it has no audio, so callers test the result before playing
// anything.
IMatchAudio* MatchAudio() {
    GamePlayManager* gm = GamePlayManager::Instance;
    return gm ? gm->Audio : nullptr;
}

// A copy of the look of `from` and its subtree: names, tags, layers, transforms, the
// active flags and the vector art. Nothing that plays (no colliders, no behaviours), so
// the copy can sit in the scene without taking part in the match.
GameObject* CopyLook(const GameObject& from, GameObject* parent, Engine& engine, std::string name) {
    GameObject* to = parent ? parent->CreateChild(std::move(name)) : engine.CreateObject(std::move(name));
    to->SetActive(false);  // filled in before it shows
    to->tag = from.tag;
    to->layer = from.layer;
    to->localPosition = from.localPosition;
    to->localEulerAngles = from.localEulerAngles;
    to->localScale = from.localScale;
    if (const auto* art = from.GetComponent<VectorArtRenderer>()) {
        auto* copy = to->AddComponent<VectorArtRenderer>();
        copy->SetArt(art->art());
        copy->sortingLayer = art->sortingLayer;
        copy->sortingOrder = art->sortingOrder;
        copy->color = art->color;
        copy->flipX = art->flipX;
        copy->drawMesh = art->drawMesh;
    }
    // Each child is built under the still inactive copy, so the tree appears only when the
    // outermost call restores its flag.
    for (size_t i = 0; i < from.childCount(); ++i) {
        const GameObject* child = from.GetChild(i);
        CopyLook(*child, to, engine, child->name);
    }
    // Takes the object's own flag, not the state inherited from its parents: a part hidden in the
    // source stays hidden in the copy, and a part under a hidden parent keeps its own setting.
    to->SetActive(from.activeSelf());
    return to;
}
}  // namespace

// The kill records belong to one match, so they start empty here; Continue has no such step of its
// own.
void PlayerController::Init(const FishBase& data, Vector2 position) {
    FishBehavior::Init(data, position);
    listFishHeadCollected.clear();
    listHeadInOrder.clear();
}

void PlayerController::Continue(const FishData& newFish) {
    // The copy shows the death that is now being undone. The pointer is cleared with it, or
    // CloneFish would later destroy the same object again.
    if (CloneFishBeforeKilled) {
        gameObject().engine().Destroy(CloneFishBeforeKilled);
        CloneFishBeforeKilled = nullptr;
    }
    FishBehavior::Continue(newFish);
}

void PlayerController::Revive(float timeImportal) {
    FishBehavior::Revive(timeImportal);
    // A time of zero or less revives the fish without showing the shield.
    if (fishRenderer && timeImportal > 0) fishRenderer->SetShield(true);
    // Needed because ReturnToPool hides the fish by deactivating its whole object.
    Show(true);
    SetFishState(FishState::Move);
    if (fishRenderer) fishRenderer->AttachGlove();
}

void PlayerController::SetMove(Vector2 direction, bool isOnHandle) {
    if (!isInited || !isOnHandle) return;
    // Blown up before normalising, so the faintest deflection still reads as one; the
    // stick's strength never changes the speed.
    Vector2 scaled = direction * 10000.0f;
    // A deflection of 0.001 has become 10 and passes with a normalised length of 1; a zero vector
    // stops at the first test and the fish keeps its course.
    if (scaled.SqrMagnitude() <= 0 || scaled.Normalized().Magnitude() < 0.5f) return;
    Move(direction, Utils::ToAngle(direction));
}

void PlayerController::UpdateEnergy(float value) {
    // The base call comes first so that the HUD gets the new amount, cut to its whole part: 57.9
    // is sent as 57.
    FishBehavior::UpdateEnergy(value);
    if (GamePlayManager* gm = GamePlayManager::Instance)
        gm->UpdatePlayerEnergy(static_cast<int>(std::trunc(CurEnergy)), MaxEnergy());
}

void PlayerController::UpdatePoint(int point) {
    FishBehavior::UpdatePoint(point);
    if (GamePlayManager* gm = GamePlayManager::Instance) gm->NotifyPointChanged(Data.Id, Data.Point);
}

void PlayerController::Rush(bool isActive) {
    // Remembered before the base call, which decides whether the rush really changes. Comparing
    // both states makes the sounds follow real starts and stops, so repeating Rush(true) during a
    // rush doesn't play the sound again.
    bool was = isRushing;
    FishBehavior::Rush(isActive);
    GamePlayManager* gm = GamePlayManager::Instance;
    if (!gm) return;
    if (!was && isRushing) {
        if (gm->Audio) gm->Audio->PlaySound("fishRush");
    } else if (was && !isRushing) {
        // Asks for all sounds to stop, not just the rush, so other effects playing at that moment
        // are cut too.
        if (gm->Audio) gm->Audio->StopAllSounds();
        // Rushing ends with the energy's whole part; the HUD shows what is left.
        gm->UpdatePlayerEnergy(static_cast<int>(CurEnergy), MaxEnergy());
    }
}

void PlayerController::CollectShushi() {
    FishBehavior::CollectShushi();
    if (IMatchAudio* audio = MatchAudio()) audio->PlaySound("EatSushi");
}

// ---- combat --------------------------------------------------------------------------

void PlayerController::UpdateKill(FishBehavior& fishKilled) {
    FishBehavior::UpdateKill(fishKilled);
    // A missing id is inserted with 0 and then raised, so its first kill gives 1.
    if (!fishKilled.Data.IsBoss) ++listFishHeadCollected[fishKilled.fishData().AssetId];
    // A fish without blade data still adds an empty string, which keeps one entry per kill and the
    // order intact.
    listHeadInOrder.push_back(fishKilled.Data.BladeData ? fishKilled.Data.BladeData->AssetId : std::string());
    GamePlayManager* gm = GamePlayManager::Instance;
    if (gm) {
        gm->UpdatePlayerKill(CurKill);
        const Vector3& at = fishKilled.gameObject().localPosition;
        if (gm->PlayerPointWhenKill) gm->PlayerPointWhenKill->Init(lastPointFishKilled, Vector2{at.x, at.y});
        if (gm->Audio) {
            gm->Audio->HapticKill();
            gm->Audio->PlaySound("fishHit");
        }
    }
    // The saved flag limits this event to the first kill across matches. Killed does the same for
    // deaths, and each side checks the other's flag, so whichever comes first logs its "before"
    // event and the later one doesn't.
    if (PlayerPrefsHelper::GetInt(PlayerPrefKeys::isFirstKill, 0) == 0) {
        AnalyticService::LogEvent("d0_first_kill", {}, ANALYTIC_MODULE::FIREBASE);
        PlayerPrefsHelper::SetInt(PlayerPrefKeys::isFirstKill, 1);
        PlayerPrefsHelper::Save();
        if (PlayerPrefsHelper::GetInt(PlayerPrefKeys::isFirstDie, 0) == 0)
            AnalyticService::LogEvent("d0_first_kill_before_first_die", {}, ANALYTIC_MODULE::FIREBASE);
    }
    CameraUpdateOrthoSize(CurScale);
}

void PlayerController::Killed(FishBehavior* killer, bool /*isPlayerKilled*/) {
    // Must precede the base call, so the end screen gets the fish as it looked before the death
    // was handled.
    CloneFish();
    FishBehavior::Killed(killer, true);  // the spill is drawn on top
    if (IMatchAudio* audio = MatchAudio()) {
        audio->StopAllSounds();
        audio->HapticDead();
        audio->PlaySound("fishDie");
        audio->PlaySound("fishSlash");
        audio->PlaySound("fishHit");
    }
    if (PlayerPrefsHelper::GetInt(PlayerPrefKeys::isFirstDie, 0) == 0) {
        PlayerPrefsHelper::SetInt(PlayerPrefKeys::isFirstDie, 1);
        PlayerPrefsHelper::Save();
        if (PlayerPrefsHelper::GetInt(PlayerPrefKeys::isFirstKill, 0) == 0)
            AnalyticService::LogEvent("d0_first_die_before_first_kill", {}, ANALYTIC_MODULE::FIREBASE);
    }
    ShowOnTop();
    // The killer may be null, for a death that no fish caused; the boss note below makes the same
    // test.
    if (killer) killer->ShowOnTop();
    if (GamePlayManager* gm = GamePlayManager::Instance; gm && killer && killer->Data.IsBoss) gm->NoteKilledByBoss();
    const GamePlayConfig& config = Config();
    TimeManager::Instance()->StartSlowdownWorld(config.TimeDeadAnim, kDeathSlowdownFactor);
    CameraZoomPunch(config.TimeDeadAnim, config.ZoomDeadFactor);
    // By now the sounds, slow motion and zoom have started; only the match's end is held back
    // while the skill's revive is awaited.
    if (isActiveBlockDead) {
        Log::Info("wait for revive from skill");
        return;
    }
    if (GamePlayManager* gm = GamePlayManager::Instance) gm->Lose(true);
}

void PlayerController::UpgradeFishSword() {
    if (IMatchAudio* audio = MatchAudio()) audio->PlaySound("bladeUpgrade");
}

void PlayerController::AddScale(float scale) {
    FishBehavior::AddScale(scale);
    // Passes the growth beyond normal size, read after the base call: a CurScale of 1.3 asks for a
    // zoom of 0.3.
    if (GameSession::Instance().FirebaseRemoteConfig.AB_ZoomCamera) CameraSetZoom(CurScale - 1);
}

void PlayerController::ReturnToPool() {
    if (fishRenderer) fishRenderer->SetShield(false);
    Show(false);
}

void PlayerController::ReturnToPool2() {
    Log::Info("----> ReturnToPool2");
    // The qualified call skips the override above, which would merely hide the fish and leave the
    // parts out of their pools.
    FishBehavior::ReturnToPool();
}

void PlayerController::CloneFish() {
    if (!fishRenderer || !fishRenderer->Renderer) return;
    Engine& engine = gameObject().engine();
    if (CloneFishBeforeKilled) engine.Destroy(CloneFishBeforeKilled);
    // Made a sibling of the fish rather than its child, so hiding the fish leaves the copy active.
    // Only one copy exists at a time, hence the destroy above.
    CloneFishBeforeKilled = CopyLook(*fishRenderer->Renderer, gameObject().parent(), engine, "CloneFishBeforeKilled");
    // Replaces the local position that CopyLook took over from the renderer part.
    CloneFishBeforeKilled->localPosition = kClonePosition;
}

void PlayerController::Show(bool shown) { gameObject().SetActive(shown); }

void PlayerController::OnFishGotInk() {
    GamePlayManager* gm = GamePlayManager::Instance;
    if (gm && gm->UIGame) gm->UIGame->StartInkEffect();
}

// ---- skills ------------------------------------------------------------------------

void PlayerController::RunPassiveSkill(SkillEnum skill, bool isActive) {
    FishBehavior::RunPassiveSkill(skill, isActive);
    Log::Info("RunPassiveSkill:: skill: " + std::string(ToName(skill)) + " :::isActive: " + (isActive ? "True" : "False"));
}

// The argument is ignored and true is passed on, whatever the caller gave.
void PlayerController::SpawnDartFloating(bool /*isFromPlayer*/) { FishBehavior::SpawnDartFloating(true); }

void PlayerController::SpawnChillyWaveFloating(bool /*isFromPlayer*/) { FishBehavior::SpawnChillyWaveFloating(true); }

bool PlayerController::RunPassiveSkillWhenDie(SkillEnum skill) {
    if (skill != SkillEnum::ReviveOncePerGame) return false;
    const bool first = countReviveFromPassive == 0;
    // Counts refused calls too: the first call goes from 0 to 1, schedules the revive and returns
    // true; the second goes from 1 to 2 and returns false.
    ++countReviveFromPassive;
    if (!first) return false;
    ScheduleReviveFromSkill();
    NoteSkillFired(skill);
    return true;
}

void PlayerController::OnSkillFired(SkillEnum /*skill*/) {
    ++skillFlares_;
    if (fishRenderer) fishRenderer->ShortPowerUpGlove();
}

// ---- camera ------------------------------------------------------------------------

void PlayerController::CameraUpdateOrthoSize(float multiplier) {
    ++cameraZoomRequests_;
    if (CameraController* camera = CameraController::Instance) camera->UpdateCameraOrthoSize(multiplier);
}
void PlayerController::CameraSetZoom(float scale) {
    ++cameraZoomRequests_;
    if (CameraController* camera = CameraController::Instance) camera->SetZoom(scale);
}
void PlayerController::CameraZoomPunch(float duration, float zoomFactor) {
    ++cameraZoomRequests_;
    if (CameraController* camera = CameraController::Instance) camera->ZoomCamera(duration, zoomFactor);
}

}  // namespace reef
