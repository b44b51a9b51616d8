/*
 * Checks that with a web host bridge installed, preferences and the player record go to the host
 * page instead of the platform store. The fixture puts a FakeHost behind PlayerPrefsHelper for the
 * length of a test, and UserDataService loads and saves through that same bridge. The fake keeps
 * what it is sent in memory and counts saves and clears, so a test can compare both sides. Loading
 * is a coroutine, so a test has to run engine frames before it reads the record.
 */
#include <gtest/gtest.h>

#include <map>

#include "PersistenceFixture.h"

namespace reef {
namespace {

using test::LogCapture;

// A host page that answers the load after a few frames and records what it is sent.
class FakeHost final : public WebHostBridge {
public:
    std::map<std::string, std::string> prefs;
    std::string userData;
    std::string answer;  // the user data text the host gives on load
    int prefSaves = 0, allSaves = 0, clears = 0;

    int GetPlayerPrefInt(const std::string& k, int d) override { return prefs.contains(k) ? std::stoi(prefs[k]) : d; }
    void SetPlayerPrefInt(const std::string& k, int v) override { prefs[k] = std::to_string(v); }
    float GetPlayerPrefFloat(const std::string& k, float d) override { return prefs.contains(k) ? std::stof(prefs[k]) : d; }
    void SetPlayerPrefFloat(const std::string& k, float v) override { prefs[k] = std::to_string(v); }
    std::string GetPlayerPrefString(const std::string& k, const std::string& d) override { return prefs.contains(k) ? prefs[k] : d; }
    void SetPlayerPrefString(const std::string& k, const std::string& v) override { prefs[k] = v; }
    bool HasPlayerPrefKey(const std::string& k) override { return prefs.contains(k); }
    void DeletePlayerPrefKey(const std::string& k) override { prefs.erase(k); }
    void ClearAllData() override { ++clears; prefs.clear(); }
    void SavePlayerPref() override { ++prefSaves; }
    // The answer reaches userData after two frame waits. A caller that reads GetUserData without
    // awaiting this gets the text from before the load.
    Routine LoadData() override {
        co_await NextFrame();
        co_await NextFrame();
        userData = answer;
    }
    std::string GetUserData() override { return userData; }
    void SetUserData(const std::string& v) override { userData = v; }
    void SaveAllData() override { ++allSaves; }
};

class WebHostFlowTest : public testing::PersistenceTest {
protected:
    void SetUp() override {
        PersistenceTest::SetUp();
        PlayerPrefsHelper::SetWebBridge(&host);
    }
    void TearDown() override {
        // The bridge is a raw pointer to a member of this fixture, so it is cleared before the
        // fixture goes away and the next test starts.
        PlayerPrefsHelper::SetWebBridge(nullptr);
        PersistenceTest::TearDown();
    }
    FakeHost host;
};

TEST_F(WebHostFlowTest, PreferencesGoToTheHost) {
    PlayerPrefsHelper::SetInt("IS_RATED", 1);
    PlayerPrefsHelper::SetString("FISH_OFFERED", "nemo");
    EXPECT_EQ(PlayerPrefsHelper::GetInt("IS_RATED"), 1);
    EXPECT_TRUE(PlayerPrefsHelper::HasKey("FISH_OFFERED"));
    EXPECT_TRUE(PlayerPrefsHelper::Save());
    EXPECT_EQ(host.prefSaves, 1);
    EXPECT_FALSE(store.HasKey("IS_RATED"));  // the platform store is not touched
    PlayerPrefsHelper::DeleteKey("IS_RATED");
    EXPECT_FALSE(PlayerPrefsHelper::HasKey("IS_RATED"));
    PlayerPrefsHelper::DeleteAll();
    EXPECT_EQ(host.clears, 1);
}

TEST_F(WebHostFlowTest, InitWaitsForTheHostAndReadsItsRecord) {
    UserData stored;
    stored.Level = 5;
    host.answer = stored.ToJson();
    UserDataService* users = UserDataService::Instance();
    users->StartCoroutine(users->Init());
    // The host needs two frame waits, so after one frame there can be no record yet. Three more
    // frames let the load end and the text be read.
    engine->RunFrames(1);
    EXPECT_EQ(users->userData(), nullptr);
    engine->RunFrames(3);
    EXPECT_TRUE(users->IsInited());
    EXPECT_FALSE(users->isNewUser());
    EXPECT_EQ(users->userData()->Level, 5);
}

TEST_F(WebHostFlowTest, AnEmptyOrUnreadableHostRecordStartsANewPlayer) {
    for (const char* answer : {"", "{broken"}) {
        // Each round gets a new engine, and Instance() is asked for again after it, so no pointer
        // from the round before is reused.
        engine = std::make_unique<Engine>();
        host.answer = answer;
        UserDataService* users = UserDataService::Instance();
        users->StartCoroutine(users->Init());
        engine->RunFrames(4);
        ASSERT_TRUE(users->IsInited()) << answer;
        EXPECT_TRUE(users->isNewUser()) << answer;
        EXPECT_EQ(users->userData()->FishIdSelected, "Ryu") << answer;
    }
}

TEST_F(WebHostFlowTest, SavesHandTheRecordToTheHost) {
    UserDataService* users = UserDataService::Instance();
    users->LoadRecordFromText("");
    LogCapture log;
    // An unforced save does not reach the host here, so the single save counted below comes from
    // UnlockFish.
    users->Save(false);
    EXPECT_EQ(host.allSaves, 0);
    users->UnlockFish("nemo");  // a forced save
    EXPECT_EQ(host.allSaves, 1);
    EXPECT_EQ(host.userData, users->userData()->ToJson());
    EXPECT_FALSE(store.HasKey("USER_DATA_PREF"));
    EXPECT_TRUE(log.ContainsPart(LogLevel::Info, "-----> save! "));
}

}  // namespace
}  // namespace reef
