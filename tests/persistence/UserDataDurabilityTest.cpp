#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "PersistenceFixture.h"
#include "platform/backends/sqlite/SqlitePreferenceStore.h"

namespace reef {
namespace {

using UserDataDurabilityTest = testing::PersistenceTest;

// A child process changes the record the way the game does, says so through a pipe and
// waits; the parent kills it and reads the store file the child left behind.
nlohmann::json RecordAfterKill(const std::string& file, const std::function<void(UserDataService&)>& act) {
    int ready[2];
    if (pipe(ready) != 0) return {};
    pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        SqlitePreferenceStore store(file);
        PreferenceStore::SetCurrent(&store);
        Engine engine;
        UserDataService* users = UserDataService::Instance();
        users->LoadRecord();
        act(*users);
        char byte = 1;
        if (write(ready[1], &byte, 1) != 1) _exit(3);
        for (;;) pause();
    }
    close(ready[1]);
    char byte = 0;
    EXPECT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    SqlitePreferenceStore store(file);
    if (!store.HasKey("USER_DATA_PREF")) return {};
    return nlohmann::json::parse(store.GetString("USER_DATA_PREF"), nullptr, false);
}

TEST_F(UserDataDurabilityTest, WhatTheGameMustNotLoseSurvivesAKill) {
    struct Case {
        const char* name;
        std::function<void(UserDataService&)> act;
        const char* member;
        const char* id;  // expected in the member's list; null: no record on disk
    };
    const Case cases[] = {
        {"unlock of a fish", [](UserDataService& u) { u.UnlockFish("nemo"); }, "listFishUnlocked", "nemo"},
        {"pass of a step", [](UserDataService& u) { u.PassProgressMap("pacific"); }, "listMapPassProgression", "pacific"},
        {"blade unlock then background",
         [](UserDataService& u) { u.UnlockBlade("gold"); u.OnApplicationPause(true); }, "listBladeUnlocked", "gold"},
        {"blade unlock then quit", [](UserDataService& u) { u.UnlockBlade("gold"); u.OnApplicationQuit(); }, "listBladeUnlocked", "gold"},
        {"forced match-end save", [](UserDataService& u) { u.userData()->listMapUnlocked = {"arctic"}; u.Save(true); }, "listMapUnlocked", "arctic"},
        // A plain save is written to the store but not flushed: a kill loses it.
        {"plain save only", [](UserDataService& u) { u.UnlockBlade("gold"); u.Save(false); }, "listBladeUnlocked", nullptr},
    };
    for (const Case& c : cases) {
        std::string file = folder + "/" + std::to_string(&c - cases) + ".sqlite3";
        nlohmann::json record = RecordAfterKill(file, c.act);
        if (!c.id) {
            EXPECT_TRUE(record.is_null()) << c.name;
            continue;
        }
        ASSERT_TRUE(record.is_object()) << c.name;
        EXPECT_EQ(record[c.member], nlohmann::json::array({c.id})) << c.name;
    }
}

}  // namespace
}  // namespace reef
