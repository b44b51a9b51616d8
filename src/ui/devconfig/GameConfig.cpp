/*
 * Runs the developer screen: it pauses a match while open, asks for the access code, and then lets
 * values be edited, flags switched or progress changed. Show copies the live config into the
 * fields, and the two apply methods go the other way: parse into a copy, check the limits, write
 * to the live config, then save. Panel changes go through ShowPanel, which relies on lastGo naming
 * the visible panel. Show has to come before Hide, since it records the match state that decides
 * what Hide sets.
 */
#include "ui/devconfig/GameConfig.h"

#include "data/ConfigLimits.h"
#include "data/GameConfigManager.h"
#include "match/GamePlayManager.h"
#include "persistence/GameConfigFlags.h"
#include "persistence/PlayerPrefsHelper.h"
#include "persistence/Settings.h"
#include "persistence/UserData.h"
#include "persistence/UserDataService.h"
#include "persistence/session/GameSession.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "platform/system/AppLifecycle.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "services/progression/ProgressionMapManager.h"
#include "gui/GUIManagerBase.h"
#include "gui/GUIName.h"
#include "ui/devconfig/DevNumbers.h"
#include "ui/devconfig/FishDataChild.h"

namespace reef {

// ---- the flags ------------------------------------------------------------------------

bool GameConfig::EnableAds() { return GameConfigFlags::EnableAds(); }
void GameConfig::SetEnableAds(bool value) { GameConfigFlags::SetEnableAds(value); }
bool GameConfig::EnableUI() { return GameConfigFlags::EnableUI(); }
// The session holds its own copy of this flag, so both are written together; setting only the
// stored flag would leave the session with the old value.
void GameConfig::SetEnableUI(bool value) {
    GameConfigFlags::SetEnableUI(value);
    GameSession::Instance().EnableUI = value;
}
bool GameConfig::EnableTansy() { return GameConfigFlags::EnableTansy(); }
void GameConfig::SetEnableTansy(bool value) { GameConfigFlags::SetEnableTansy(value); }

// ---- the access code ------------------------------------------------------------------

bool GameConfig::IsAccessCode(const std::string& entry) {
    const std::string code = Settings::Current().Get("dev_editor_code");
    const std::string given = devnumbers::Trim(entry);
    if (code.empty()) return false;  // no code set: the screen stays shut
    // Every character of both is looked at whatever matches, so the time a wrong entry
    // takes says nothing about how much of it was right.
    size_t n = std::max(code.size(), given.size());
    // A length difference is recorded before the loop, because a missing character counts as 0
    // there: without it, "ab" and "ab" followed by a NUL would compare equal.
    unsigned diff = code.size() == given.size() ? 0u : 1u;
    for (size_t i = 0; i < n; ++i) {
        unsigned char a = i < code.size() ? static_cast<unsigned char>(code[i]) : 0;
        unsigned char b = i < given.size() ? static_cast<unsigned char>(given[i]) : 0;
        // XOR is 0 only for equal bytes and OR never clears a bit, so one mismatch keeps diff
        // above 0 to the end: 'a' (0x61) against 'b' (0x62) gives 3.
        diff |= static_cast<unsigned>(a ^ b);
    }
    return diff == 0;
}

// ---- showing --------------------------------------------------------------------------

bool GameConfig::Show(const GUIArgs& parameter) {
    if (GamePlayManager* gm = GamePlayManager::Instance) {
        // Opened over the pause screen the match is paused already, and it must stay so
        // when this screen goes; opened over a running match, that match resumes.
        stateBefore_ = gm->CurState();
        gm->SetCurState(GameState::Pausing);
    }
    // Puts the access code panel up on each opening, so a panel left open earlier does not come
    // back without the code.
    OnShowPasswordClicked();
    GameConfigManager* config = GameConfigManager::Instance();
    const reef::GamePlayConfig& g = config->GamePlayConfig;
    auto set = [](ui::InputField* field, const std::string& text) {
        if (field) field->SetText(text);
    };
    set(cameraSpeedInput, devnumbers::Format(g.CameraSpeed));
    set(rotationSpeedInput, devnumbers::Format(g.RotateSpeed));
    set(energyValueInput, std::to_string(g.EngergyValue));
    set(maxEnergyInput, std::to_string(g.MaxEnergy));
    set(maxBotInput, std::to_string(g.MaxBot));
    set(spawnBotIntervalInput, std::to_string(g.SpawnBotInterval));
    set(fg1SpeedInput, std::to_string(g.Fg1Speed));
    set(fg2SpeedInput, std::to_string(g.Fg2Speed));
    set(cloneSkillTimeInterval, devnumbers::Format(g.IntervalRushSpawnClone));
    set(cloneSkillStartScale, devnumbers::Format(g.CloneRushSpawnScale));
    set(cloneSkillMaxAILevel, std::to_string(g.CloneRushSpawnAILevel));
    // Set without notifying, as showing the current value is not a change by the user and should
    // not run the listeners that write the flags.
    if (debugToggle) debugToggle->SetIsOnWithoutNotify(g.IsDebug);
    if (EnableAdsToggle) EnableAdsToggle->SetIsOnWithoutNotify(EnableAds());
    if (ToggleInput) ToggleInput->SetIsOnWithoutNotify(EnableUI());
    if (TansyToggleInput) TansyToggleInput->SetIsOnWithoutNotify(EnableTansy());
    // Show can run again on the same toggles, so each listener is removed by key before it is
    // added; otherwise a third Show would leave three copies, each writing the flag on one tap.
    // The numbers keep this screen's two listeners apart.
    const ListenerKey ads{this, 1}, theme{this, 2};
    if (EnableAdsToggle) {
        EnableAdsToggle->onValueChanged.RemoveListener(ads);
        EnableAdsToggle->onValueChanged.AddListener([](bool on) { SetEnableAds(on); }, ads);
    }
    if (TansyToggleInput) {
        TansyToggleInput->onValueChanged.RemoveListener(theme);
        TansyToggleInput->onValueChanged.AddListener([](bool on) { SetEnableTansy(on); }, theme);
    }
    std::vector<FishData>& fish = config->FishDataConfig.FishDatas;
    for (size_t i = 0; i < fish.size(); ++i) {
        // Rows from earlier openings are reused and only the shortfall is created: with 3 rows and
        // 5 fish, rows 0 to 2 are filled again and rows 3 and 4 are instantiated.
        if (i >= fishChildList.size()) {
            GameObject* row = fishChildContent ? gameObject().engine().Instantiate(rowTemplate, fishChildContent) : nullptr;
            FishDataChild* child = row ? row->GetComponent<FishDataChild>() : nullptr;
            if (!child) break;
            row->SetActive(true);
            fishChildList.push_back(child);
        }
        fishChildList[i]->gameObject().SetActive(true);
        fishChildList[i]->Init(fish[i]);
    }
    // Rows beyond the table are hidden, not destroyed: 5 rows for 3 fish hides rows 3 and 4, which
    // a longer table can use again.
    for (size_t i = fish.size(); i < fishChildList.size(); ++i) fishChildList[i]->gameObject().SetActive(false);
    return GUIBase::Show(parameter);
}

void GameConfig::Hide(const GUIArgs& parameter) {
    if (GamePlayManager* gm = GamePlayManager::Instance)
        gm->SetCurState(stateBefore_ == GameState::Pausing ? GameState::Pausing : GameState::Playing);
    stateBefore_ = GameState::Playing;
    if (passwordInput) passwordInput->SetText("");
    GUIBase::Hide(parameter);
}

void GameConfig::ShowPanel(GameObject* panel) {
    // The old panel is turned off before the new one is turned on, so showing the same panel twice
    // leaves it visible; in the other order it would end up hidden.
    if (lastGo) lastGo->SetActive(false);
    if (panel) panel->SetActive(true);
    lastGo = panel;
}

void GameConfig::Notice(const std::string& text) {
    if (noticeText) noticeText->text = text;
}

void GameConfig::OnShowPasswordClicked() {
    if (ConfirmClearGo) ConfirmClearGo->SetActive(false);
    if (passwordInput) passwordInput->SetText("");
    ShowPanel(PassGo);
}

void GameConfig::OnPassConfirmClicked() {
    if (!passwordInput) return;
    bool ok = IsAccessCode(passwordInput->text());
    // The entry is not kept once looked at, right or wrong.
    passwordInput->SetText("");
    if (ok) OnShowMenuGoClicked();
}

void GameConfig::OnShowMenuGoClicked() { ShowPanel(MenuGo); }
void GameConfig::OnShowGamePlayGoClicked() { ShowPanel(GamePlayGo); }
void GameConfig::OnShowFishDataGoClicked() { ShowPanel(FishDataGo); }

// ---- applying -------------------------------------------------------------------------

void GameConfig::OnApplyClicked() {
    GameConfigManager* config = GameConfigManager::Instance();
    // Every field is read into a copy first: a field that is not a number, or a value
    // the game cannot run with, changes nothing at all.
    reef::GamePlayConfig next = config->GamePlayConfig;
    std::string bad;
    // The name of the first field that fails is kept in bad, and once it is set the later reads
    // are skipped. A field that is not wired leaves the copied value as it is, so it cannot fail
    // the apply.
    auto decimal = [&](ui::InputField* field, float& out, const char* name) {
        if (!field || !bad.empty()) return;
        if (auto v = devnumbers::ParseDecimal(field->text())) out = *v;
        else bad = name;
    };
    auto whole = [&](ui::InputField* field, int32_t& out, const char* name) {
        if (!field || !bad.empty()) return;
        if (auto v = devnumbers::ParseWhole(field->text())) out = *v;
        else bad = name;
    };
    decimal(cameraSpeedInput, next.CameraSpeed, "CameraSpeed");
    decimal(rotationSpeedInput, next.RotateSpeed, "RotateSpeed");
    whole(energyValueInput, next.EngergyValue, "EngergyValue");
    whole(maxEnergyInput, next.MaxEnergy, "MaxEnergy");
    whole(maxBotInput, next.MaxBot, "MaxBot");
    whole(spawnBotIntervalInput, next.SpawnBotInterval, "SpawnBotInterval");
    whole(fg1SpeedInput, next.Fg1Speed, "Fg1Speed");
    whole(fg2SpeedInput, next.Fg2Speed, "Fg2Speed");
    decimal(cloneSkillTimeInterval, next.IntervalRushSpawnClone, "IntervalRushSpawnClone");
    decimal(cloneSkillStartScale, next.CloneRushSpawnScale, "CloneRushSpawnScale");
    whole(cloneSkillMaxAILevel, next.CloneRushSpawnAILevel, "CloneRushSpawnAILevel");
    if (!bad.empty()) {
        Notice("Not a number: " + bad + " (nothing changed)");
        return;
    }
    if (auto problems = LimitProblems(next); !problems.empty()) {
        Notice("Out of range: " + problems.front().where + " (nothing changed)");
        return;
    }
    if (debugToggle) next.IsDebug = debugToggle->isOn();
    // The live config changes before the store is written, so when Save fails the new values stay
    // in the live config; the notice tells the two outcomes apart.
    config->GamePlayConfig = next;
    config->SaveGamePlayConfig();
    if (!PlayerPrefsHelper::Save()) {
        // Both apply methods share index, which makes repeated notices differ: the first ends in
        // 0, the next in 1.
        Notice(text::Format("GamePlayConfig applied but NOT saved (the store cannot be written) : {0}", index++));
        return;
    }
    Notice(text::Format("GamePlayConfig updated !! : {0}", index++));
}

void GameConfig::OnApplyFishDataClicked() {
    GameConfigManager* config = GameConfigManager::Instance();
    std::vector<FishData>& fish = config->FishDataConfig.FishDatas;
    // A copy of the whole table, used for the limit check only; the live records are written later
    // by the rows themselves.
    reef::FishDataConfig next = config->FishDataConfig;
    std::string bad;
    // Row i belongs to record i, and the loop stops at the shorter list, so hidden surplus rows
    // are not read and fish without a row keep their values.
    for (size_t i = 0; i < fishChildList.size() && i < fish.size(); ++i) {
        // The rows edit the live table's records: point them at the table as it is now.
        fishChildList[i]->data = &fish[i];
        std::optional<FishData> row = fishChildList[i]->Read(&bad);
        if (!row) {
            Notice("Not a number: " + bad + " (nothing changed)");
            return;
        }
        next.FishDatas[i] = *row;
    }
    if (auto problems = LimitProblems(next); !problems.empty()) {
        Notice("Out of range: " + problems.front().where + " (nothing changed)");
        return;
    }
    // The same records, changed in place: the match holds on to them.
    for (size_t i = 0; i < fishChildList.size() && i < fish.size(); ++i) fishChildList[i]->Save();
    config->SaveFishDataConfig();
    if (!PlayerPrefsHelper::Save()) {
        Notice(text::Format("FishDataConfig applied but NOT saved (the store cannot be written) : {0}", index++));
        return;
    }
    Notice(text::Format("FishDataConfig updated !! : {0}", index++));
}

void GameConfig::OnChangeToggleUIGame(bool isOn) {
    GamePlayManager* gm = GamePlayManager::Instance;
    if (!gm) return;
    SetEnableUI(isOn);
    gm->ToggleUIInput(isOn);
}

void GameConfig::OnCloseClicked() {
    if (GUIManagerBase* gui = GUIManagerBase::Instance()) gui->HideGUI(GUIName::GUI_GameConfigHandler);
}

void GameConfig::OnBackKeyAndroid() {
    if (ConfirmClearGo && ConfirmClearGo->activeSelf()) {
        ConfirmClearGo->SetActive(false);
        return;
    }
    OnCloseClicked();
}

// ---- actions --------------------------------------------------------------------------

void GameConfig::ClearCacheClicked() {
    if (ConfirmClearGo) ConfirmClearGo->SetActive(true);
}

void GameConfig::ClearCacheConfirmed() {
    if (ConfirmClearGo) ConfirmClearGo->SetActive(false);
    // The user record's quit-time save must not write the wiped record back.
    if (UserDataService* users = UserDataService::Instance()) users->StopSaving();
    PlayerPrefsHelper::DeleteAll();
    // Quitting comes only after the deletion has reached the store; on failure the game keeps
    // running and the notice can be read.
    if (!PlayerPrefsHelper::Save()) {
        Notice("The stored data could not be deleted (the store cannot be written)");
        Log::Error("[GameConfig] Clearing the stored data failed: the store could not be written");
        return;
    }
    Log::Info("[GameConfig] Every stored value was deleted; quitting");
    AppLifecycle::RequestQuit();
}

// Shared end of the actions that change progress: it asks for the screen to close, and only with a
// match present clears that match and goes home. The check on OnGoHome matters because calling an
// empty std::function throws.
void GameConfig::CloseAndGoHomeIfPlaying() {
    OnCloseClicked();
    if (GamePlayManager* gm = GamePlayManager::Instance) {
        gm->ClearAll();
        if (OnGoHome) OnGoHome();
    }
}

void GameConfig::OnSkipTutorialClick() {
    GameSession& session = GameSession::Instance();
    session.SetIsFinishTutorial(true);
    if (UserDataService* users = UserDataService::Instance()) {
        // The played count is set to the length of the session's tutorial list, so 3 fish ids
        // there give a count of 3.
        users->SetUserPlayedCount(static_cast<int>(session.FirebaseRemoteConfig.sessionTutorial.FishId.size()));
        users->Save(true);
    }
    CloseAndGoHomeIfPlaying();
}

void GameConfig::UnlockAllClicked() {
    UserDataService* users = UserDataService::Instance();
    if (!users) return;
    const reef::FishDataConfig& tables = GameConfigManager::Instance()->FishDataConfig;
    // Each entry is both unlocked and passed in progress, the blades first and then the fish. The
    // ids come from the live tables, so new entries are covered without a change here.
    for (const BladeData& blade : tables.BladeDatas) {
        users->UnlockBlade(blade.Id);
        users->PassProgressBlade(blade.Id);
    }
    for (const FishData& fish : tables.FishDatas) {
        users->UnlockFish(fish.Id);
        users->PassProgressFish(fish.Id);
    }
    if (UserData* record = users->userData()) {
        record->CurrentFragmentProgression = record->TargetFragmentProgression;
        record->CurrentIndexProgression = 50;
    }
    if (ProgressionMapManager* map = ProgressionMapManager::Instance()) map->isCatchUp = false;
    // Placed after the loops and the direct edits of the record, so that what is saved includes
    // them.
    users->Save(true);
    CloseAndGoHomeIfPlaying();
}

}  // namespace reef
