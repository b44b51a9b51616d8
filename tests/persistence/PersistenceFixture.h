// Shared set-up of the persistence tests: an engine, an in-memory preference store, a
// small game catalogue, a temporary data folder and a log capture.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "persistence/FileUtilities.h"
#include "persistence/GameCatalogue.h"
#include "persistence/PlayerPrefsHelper.h"
#include "persistence/UserDataService.h"
#include "services/progression/ProgressionMapManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/backends/headless/MemoryPreferenceStore.h"
#include "support/LogCapture.h"

namespace reef::testing {

using test::LogCapture;

// fish: Ryu (free), Iron (video), then five progression fish; blades: Ryu (free), three
// progression blades; maps: atlantic (free), pacific and arctic (progression).
inline GameCatalogue TestCatalogue() {
    GameCatalogue c;
    c.fishes = {{"Ryu", false, 0, 0},   {"Iron", false, 1, 0},   {"nemo", true, 2, 10}, {"piranha", true, 0, 0},
                {"gold", true, 0, 0},   {"puffer", true, 0, 0},  {"swordy", true, 0, 0}};
    c.blades = {{"Ryu", false, 0, 0}, {"Iron", false, 1, 0}, {"nemo", true, 0, 0}, {"piranha", true, 0, 0}, {"gold", true, 0, 0}};
    c.maps = {{"atlantic", false, 0, 0}, {"pacific", true, 0, 0}, {"arctic", true, 0, 0}};
    c.minScaleSpeed = 1.0f;
    c.stepScaleSpeed = 0.1f;
    c.maxScaleSpeed = 1.5f;
    return c;
}

class PersistenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        PreferenceStore::SetCurrent(&store);
        GameCatalogue::SetCurrent(TestCatalogue());
        char pattern[] = "/tmp/reef-persist-XXXXXX";
        folder = mkdtemp(pattern);
        FileUtilities::SetWritableFolder(folder);
        FileUtilities::SetGameKey(FileUtilities::kDefaultGameKey);
        FileUtilities::IS_ENCYPT_GAME = true;
        // No ladder text unless a test gives one: the built-in ladder.
        ProgressionMapManager::SetResourceLoader([](const std::string&) { return std::optional<std::string>(); });
    }
    void TearDown() override {
        engine.reset();
        PreferenceStore::SetCurrent(nullptr);
        GameCatalogue::ClearCurrent();
        UserDataService::SetGamePlayQuery({});
        ProgressionMapManager::SetResourceLoader([](const std::string&) { return std::optional<std::string>(); });
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // The service with its record loaded (a new player unless the store holds one).
    UserDataService& Users() {
        UserDataService* users = UserDataService::Instance();
        if (!users->userData()) users->LoadRecord();
        return *users;
    }
    UserData& Record() { return *Users().userData(); }
    std::string FlushedText(const std::string& key) const {
        const PreferenceValue* v = store.Flushed(key);
        return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : std::string();
    }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    MemoryPreferenceStore store;
    std::string folder;
};

}  // namespace reef::testing
