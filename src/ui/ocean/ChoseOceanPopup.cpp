/*
 * Fills the popup for one ocean from the config tables and manages the boss model in its preview.
 * Show looks the ocean up, sets the texts, the boss and the play or locked state, then activates
 * the object. The owner sets OnChoseOceanCallback on each opening of a playable ocean, since Hide
 * clears it; OnPlayClicked hands it mapId.
 */
#include "ui/ocean/ChoseOceanPopup.h"

#include "core/Layers.h"
#include "data/GameConfigManager.h"
#include "match/FishBody.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace reef {

std::string ChoseOceanPopup::WithLineBreaks(const std::string& message) {
    std::string out;
    out.reserve(message.size());
    for (size_t i = 0; i < message.size(); ++i) {
        if (message[i] == '\\' && i + 1 < message.size() && message[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += message[i];
        }
    }
    return out;
}

bool ChoseOceanPopup::shown() const { return gameObject().activeSelf(); }

void ChoseOceanPopup::Show(const std::string& id, bool playable) {
    mapId = id;
    const FishDataConfig& tables = GameConfigManager::Instance()->FishDataConfig;
    const MapData* map = tables.GetMapById(id);
    // An id without a row falls back to the first ocean; with an empty table the texts are blanked
    // and the boss stays as it was.
    if (!map && !tables.MapDatas.empty()) map = &tables.MapDatas.front();
    if (titleText) titleText->text = map ? map->Title : std::string();
    if (messageText) messageText->text = map ? WithLineBreaks(map->Message) : std::string();
    if (map) ShowBoss(map->BossId, map->BossScale);
    if (playButton) playButton->gameObject().SetActive(playable);
    if (lockedGo) lockedGo->SetActive(!playable);
    gameObject().SetActive(true);
}

void ChoseOceanPopup::ShowBoss(const std::string& bossId, float bossScale) {
    if (!BossParent) return;
    // BossScale 35 gives 35 / 70 * 0.9 = 0.45. The scale sits on the parent, so it is refreshed
    // even when the same model is kept.
    float s = bossScale / 70.0f * kPreviewScalePer70;
    BossParent->localScale = Vector3(s, s, s);
    if (bossGo && bossGo->name == bossId) return;
    if (bossGo) {
        bossGo->SetActive(false);
        bossGo->SetParent(nullptr);
        bossGo->engine().Destroy(bossGo);
        // Cleared at once, so a failed lookup or instantiation below leaves no pointer to the
        // destroyed model.
        bossGo = nullptr;
    }
    const FishAsset* asset = GameConfigManager::Instance()->FishAssetsConfig.FindBossAssetById(bossId);
    if (!asset || !asset->Body.valid()) {
        Log::Warning("[ChoseOceanPopup] No boss picture for \"" + bossId + "\"");
        return;
    }
    GameObject* model = gameObject().engine().Instantiate(asset->Body.name, BossParent);
    if (!model) return;
    // The name doubles as the key that the next ShowBoss compares to decide whether to keep this
    // model.
    model->name = bossId;
    model->localScale = Vector3::One();
    model->localPosition = Vector3::Zero();
    // Drawn only by the popup's preview camera.
    const int layer = BossParent->layer;
    model->ForEachInTree([layer](GameObject& o) { o.layer = layer; });
    if (auto* body = model->GetComponent<FishBody>()) {
        body->Init("");
        body->SetState(FishState::Idle, true);
    }
    bossGo = model;
}

void ChoseOceanPopup::Hide() {
    OnChoseOceanCallback = nullptr;
    gameObject().SetActive(false);
}

void ChoseOceanPopup::OnPlayClicked() {
    if (!shown() || !OnChoseOceanCallback) return;
    // The callback may leave this screen: keep a copy while it runs.
    auto callback = OnChoseOceanCallback;
    callback(mapId);
}

}  // namespace reef
