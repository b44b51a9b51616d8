/*
 * Swaps the fish and blade models of a preview. Each change discards the old model, looks up the
 * asset by id, spawns its template and moves the whole copy onto the holder's layer. A blade hangs
 * under the fish body's BladeParent when there is one, so discarding the fish takes that blade
 * too: set the fish before its blade, and ask for the blade again after a new fish.
 */
#include "ui/preview/FishRenderTexture.h"

#include <optional>

#include "core/Utils.h"
#include "data/GameConfigManager.h"
#include "match/FishBody.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace reef {

namespace {
// A model drawn only by the preview camera: every object of it on the holder's layer.
void TakeLayer(GameObject& model, int layer) {
    model.ForEachInTree([layer](GameObject& o) { o.layer = layer; });
}
}  // namespace

GameObject* FishRenderTexture::Holder() const { return FishParent ? FishParent : &gameObject(); }

// Takes the pointer by reference and clears it, so fishGo or bladeGo is not left pointing at a
// destroyed model.
void FishRenderTexture::Discard(GameObject*& model) {
    if (!model) return;
    // A blade held by the fish goes with it.
    if (model != bladeGo && bladeGo && bladeGo->IsChildOf(model)) bladeGo = nullptr;
    // Hidden and detached first, so the old model is out of the picture and the tree whenever
    // Destroy takes effect.
    model->SetActive(false);
    model->SetParent(nullptr);
    model->engine().Destroy(model);
    model = nullptr;
}

void FishRenderTexture::Init(const std::string& fishId, const std::string& bladeId) {
    ChangeFish(fishId);
    ChangeBlade(bladeId, true);
}

void FishRenderTexture::ChangeFish(const std::string& fishId, FishState /*state*/) {
    if (fishGo && fishGo->name == fishId) return;
    Discard(fishGo);
    fishBody = nullptr;
    GameConfigManager* config = GameConfigManager::Instance();
    const FishAsset* asset = config->FishAssetsConfig.FindFishAssetById(fishId);
    if (!asset || !asset->Body.valid()) return;
    GameObject* holder = Holder();
    GameObject* model = gameObject().engine().Instantiate(asset->Body.name, holder);
    if (!model) return;
    model->localScale = Vector3::One();
    model->localPosition = Vector3::Zero();
    TakeLayer(*model, holder->layer);
    fishGo = model;
    fishBody = model->GetComponent<FishBody>();
    if (fishBody) {
        std::optional<FishData> record = config->FishDataConfig.GetFishById(fishId);
        // A fish with an asset but no data record still gets its body set up, under the asked id.
        fishBody->Init(record ? record->Id : fishId);
        fishBody->SetState(FishState::Idle, true);
    }
}

void FishRenderTexture::ChangeBlade(const std::string& bladeId, bool isBladeOnFish) {
    if (bladeGo && bladeGo->name == bladeId) return;
    Discard(bladeGo);
    GameConfigManager* config = GameConfigManager::Instance();
    const BladeAsset* asset = config->FishAssetsConfig.FindBladeAssetById(bladeId);
    fishBody = fishGo ? fishGo->GetComponent<FishBody>() : nullptr;
    // Two separate questions: a body with a BladeParent takes the blade as its child either way,
    // but only isBladeOnFish also places it at that holder's position after the transform reset.
    GameObject* hold = fishBody ? fishBody->BladeParent : nullptr;
    const bool onFish = hold && isBladeOnFish;
    Vector3 target = onFish ? hold->position() : Vector3::Zero();
    if (!asset || !asset->Lv1.valid()) return;
    // Without a fish to hold it the blade stands in the preview on its own.
    GameObject* parent = hold ? hold : Holder();
    GameObject* model = gameObject().engine().Instantiate(asset->Lv1.name, parent);
    if (!model) return;
    Utils::ResetTransform(model);
    model->localScale = Vector3(kBladeScale, kBladeScale, kBladeScale);
    if (onFish) model->SetPosition(target);
    TakeLayer(*model, Holder()->layer);
    bladeGo = model;
}

void FishRenderTexture::OnDestroy() {
    // Only the pointers are dropped; the models themselves are not destroyed here.
    fishGo = bladeGo = nullptr;
    fishBody = nullptr;
}

}  // namespace reef
