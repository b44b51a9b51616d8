// The developer editor's stored overrides of the gameplay constants and of the fish
// data table (GameConfigManager::LoadGamePlayConfig / LoadFishDataConfig): the text
// sits in the preference store under both keys, the manager reads it over the delivered
// tables, and what it saves back reads to the same tables.
#include "FuzzSupport.h"
#include "data/ConfigLimits.h"
#include "data/DataJson.h"
#include "data/GameConfigManager.h"
#include "platform/backends/headless/MemoryPreferenceStore.h"
#include "platform/core/GameObject.h"
#include "platform/system/Resources.h"

namespace {

reef::GameConfigManager& Manager() {
    static reef::GameConfigManager* manager = [] {
        reef::Resources::SetRoot(REEF_SOURCE_CONTENT_DIR);
        auto* m = reef::fuzz::SharedEngine().CreateObject("[@GameConfigManager]")->AddComponent<reef::GameConfigManager>();
        FUZZ_CHECK(m->deliveredTablesLoaded());
        return m;
    }();
    return *manager;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace reef;
    fuzz::Quiet();
    static const GamePlayConfig deliveredGamePlay = Manager().GamePlayConfig;
    static const FishDataConfig deliveredFishData = Manager().FishDataConfig;
    GameConfigManager& manager = Manager();
    manager.GamePlayConfig = deliveredGamePlay;
    manager.FishDataConfig = deliveredFishData;

    std::string text(fuzz::Text(data, size));
    MemoryPreferenceStore store;
    PreferenceStore::SetCurrent(&store);
    store.SetString("GamePlayConfigKey", text);
    store.SetString("FishDataConfigKey", text);
    manager.LoadGamePlayConfig();
    manager.LoadFishDataConfig();

    // A readable text replaces the table (members it lacks take the record's defaults,
    // values out of range their built-in ones); any other keeps the delivered one.
    GamePlayConfig expectedGamePlay;
    if (!FromJsonText(text, expectedGamePlay, JsonReadContext{"", nullptr, false, false})) expectedGamePlay = deliveredGamePlay;
    FishDataConfig expectedFishData;
    if (!FromJsonText(text, expectedFishData, JsonReadContext{"", nullptr, false, false})) expectedFishData = deliveredFishData;
    EnforceLimits(expectedGamePlay);
    EnforceLimits(expectedFishData);
    FUZZ_CHECK(ToJsonText(manager.GamePlayConfig) == ToJsonText(expectedGamePlay));
    FUZZ_CHECK(ToJsonText(manager.FishDataConfig) == ToJsonText(expectedFishData));

    // Saved and loaded again: the same tables.
    manager.SaveGamePlayConfig();
    manager.SaveFishDataConfig();
    const std::string savedGamePlay = ToJsonText(manager.GamePlayConfig);
    const std::string savedFishData = ToJsonText(manager.FishDataConfig);
    manager.GamePlayConfig = deliveredGamePlay;
    manager.FishDataConfig = deliveredFishData;
    manager.LoadGamePlayConfig();
    manager.LoadFishDataConfig();
    FUZZ_CHECK(ToJsonText(manager.GamePlayConfig) == savedGamePlay);
    FUZZ_CHECK(ToJsonText(manager.FishDataConfig) == savedFishData);
    PreferenceStore::SetCurrent(nullptr);
    return 0;
}
