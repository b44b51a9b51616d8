/*
 * Checks how preference keys are looked up in the catalogue and how the static preference
 * functions behave with and without a current store. These are plain TEST cases with no fixture,
 * so a test that needs a store points PreferenceStore at a local object and sets the pointer back
 * to null itself. The order of steps inside a test matters, since later checks rely on what
 * earlier calls wrote or deleted.
 */
#include <gtest/gtest.h>

#include "PersistenceFixture.h"
#include "persistence/PlayerPrefKeys.h"
#include "persistence/PreferenceKeyCatalogue.h"
#include "persistence/UserDataService.h"

namespace reef {
namespace {

using test::LogCapture;

TEST(PreferenceKeysTest, TheCatalogueNamesKeysExactlyOrByPattern) {
    struct Case {
        const char* key;
        const char* entry;  // null: not a key of the game
        PreferenceKind kind;
        bool direct;
    };
    const Case cases[] = {
        {"USER_DATA_PREF", "USER_DATA_PREF", PreferenceKind::String, true},
        {"USER_PLAYED_COUNT", "USER_PLAYED_COUNT", PreferenceKind::Int, false},
        {"nemo_UnlockStatus", "_UnlockStatus", PreferenceKind::Int, false},
        {"_UnlockStatus", nullptr, PreferenceKind::Int, false},  // a suffix needs an id before it
        {"revenueAdinterstitial", "revenueAd", PreferenceKind::Float, true},
        {"time_login_check_revvideo_rewarded", "time_login_check_rev", PreferenceKind::String, true},
        {"CONFIG_FIREBASE_LOCAL", "CONFIG_FIREBASE_LOCAL", PreferenceKind::String, true},
        {"isFirstOpen", "isFirstOpen", PreferenceKind::Int, false},
        {"somethingElse", nullptr, PreferenceKind::Int, false},
    };
    for (const Case& c : cases) {
        // Find returns the entry, whose key can be shorter than the one asked for:
        // "nemo_UnlockStatus" gives the entry "_UnlockStatus". That is why the checks compare with
        // c.entry and not with c.key.
        const PreferenceKeyInfo* info = PreferenceKeyCatalogue::Find(c.key);
        // For a row with a null entry the lookup has to fail; its kind and direct values are
        // fillers and are not compared.
        if (!c.entry) {
            EXPECT_EQ(info, nullptr) << c.key;
            continue;
        }
        ASSERT_NE(info, nullptr) << c.key;
        EXPECT_EQ(info->key, c.entry) << c.key;
        EXPECT_EQ(info->kind, c.kind) << c.key;
        EXPECT_EQ(info->direct, c.direct) << c.key;
    }
    // The keys the code uses are all in the catalogue.
    for (const char* key : {UserDataService::USER_DATA_PREF, UserDataService::USER_DATA_PREF_UNREADABLE,
                            UserDataService::DAY_USER_PLAYED, UserDataService::FISH_OFFERED, PlayerPrefKeys::IsFinishTutorial,
                            PlayerPrefKeys::MapOceanTutorialFinished, StorageDataBase::saveName})
        EXPECT_NE(PreferenceKeyCatalogue::Find(key), nullptr) << key;
}

TEST(PreferenceKeysTest, WithoutAStoreTheDoorGivesDefaultsAndSaysSoOnce) {
    PreferenceStore::SetCurrent(nullptr);
    LogCapture log;
    // Written first so that the read below can tell a dropped write from a kept one: the caller's
    // default 7 must come back, not 3.
    PlayerPrefsHelper::SetInt("a", 3);
    EXPECT_EQ(PlayerPrefsHelper::GetInt("a", 7), 7);
    EXPECT_EQ(PlayerPrefsHelper::GetString("b", "d"), "d");
    EXPECT_FALSE(PlayerPrefsHelper::HasKey("a"));
    EXPECT_FALSE(PlayerPrefsHelper::Save());
    // At most one, so the check also holds when the message was already logged before this capture
    // began.
    EXPECT_LE(log.CountPart(LogLevel::Error, "No preference store"), 1);
}

TEST(PreferenceKeysTest, TheDoorReachesThePlatformStore) {
    MemoryPreferenceStore store;
    PreferenceStore::SetCurrent(&store);
    PlayerPrefsHelper::SetInt("i", 4);
    PlayerPrefsHelper::SetFloat("f", 1.5f);
    PlayerPrefsHelper::SetString("s", "x");
    EXPECT_EQ(store.GetInt("i"), 4);
    EXPECT_FLOAT_EQ(PlayerPrefsHelper::GetFloat("f"), 1.5f);
    EXPECT_EQ(PlayerPrefsHelper::GetString("s"), "x");
    // The value can be read at once, but the flushed copy has no entry for it until Save has run.
    EXPECT_EQ(store.Flushed("i"), nullptr);
    EXPECT_TRUE(PlayerPrefsHelper::Save());
    EXPECT_NE(store.Flushed("i"), nullptr);
    PlayerPrefsHelper::DeleteKey("i");
    EXPECT_FALSE(PlayerPrefsHelper::HasKey("i"));
    PlayerPrefsHelper::DeleteAll();
    EXPECT_TRUE(store.Keys().empty());
    // The store is a local object, so the pointer is cleared before it goes out of scope.
    PreferenceStore::SetCurrent(nullptr);
}

}  // namespace
}  // namespace reef
