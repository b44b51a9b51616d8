/*
 * Tests the service that holds the player's record, from loading it at the start to saving it on a
 * timer, on request, or when the game leaves the screen. Changes are made in memory and marked
 * dirty; a save turns the record into JSON under one key of the preference store, and a flush then
 * puts it on disk. Many checks therefore tell the store's current value from its flushed one.
 * Replacing the engine while keeping the store plays the part of a new run, and references to the
 * old service must not be used after that.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PersistenceFixture.h"
#include "persistence/PlayerPrefKeys.h"
#include "persistence/UserDataService.h"
#include "platform/system/AppLifecycle.h"

namespace reef {
namespace {

using test::LogCapture;
using UserDataServiceTest = testing::PersistenceTest;
using namespace std::chrono;

TEST_F(UserDataServiceTest, InitStartsANewPlayerAndIsInitedAfterTheFrame) {
    UserDataService* users = UserDataService::Instance();
    // The record is there as soon as the coroutine has started, but the service reports itself
    // ready only after a frame has run. Code that waits for IsInited must let the engine advance.
    users->StartCoroutine(users->Init());
    ASSERT_NE(users->userData(), nullptr);
    EXPECT_TRUE(users->isNewUser());
    EXPECT_FALSE(users->IsInited());
    engine->RunFrames(1);
    EXPECT_TRUE(users->IsInited());
    EXPECT_EQ(users->userData()->Level, 1);
    EXPECT_FALSE(store.HasKey(UserDataService::USER_DATA_PREF));  // nothing written until a save
}

TEST_F(UserDataServiceTest, InitLoadsTheStoredRecord) {
    UserData stored;
    stored.Level = 9;
    stored.PlayerName = "Marlin";
    // The key is spelled out here instead of taken from the constant, so renaming the stored key,
    // which would orphan existing records, makes this test fail.
    store.SetString("USER_DATA_PREF", stored.ToJson());
    UserDataService* users = UserDataService::Instance();
    users->StartCoroutine(users->Init());
    engine->RunFrames(1);
    EXPECT_FALSE(users->isNewUser());
    EXPECT_EQ(users->userData()->Level, 9);
    EXPECT_EQ(users->userData()->PlayerName, "Marlin");
}

// Nothing the player owns is thrown away: the unreadable text is kept whole. A record
// nested past the JSON limit (or 150,000 deep, which used to crash the game at start)
// is one more unreadable text.
TEST_F(UserDataServiceTest, AnUnreadableRecordIsKeptAsideAndANewOneStarted) {
    const std::string start = "{\"Level\":3,\"PlayerName\":\"Secret Name\"";
    // The surrounding object is a level of its own: 64 arrays make 65 levels, one more than the
    // limit of 64, and 149999 make 150,000.
    auto nested = [&](int depth) { return start + ",\"x\":" + std::string(depth, '[') + std::string(depth, ']') + "}"; };
    struct Case {
        const char* name;
        std::string text;
        const char* reason;  // in the log besides "could not be read"
    } cases[] = {
        {"cut off", start, ""},
        {"nested one level past the limit", nested(64), "deeper than 64 levels"},
        {"nested 150,000 deep", nested(149999), "deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        // Clears the text kept aside by the previous case, which could otherwise be taken for this
        // one's.
        store.DeleteAll();
        store.SetString("USER_DATA_PREF", c.text);
        LogCapture log;
        UserDataService& users = *UserDataService::Instance();
        users.LoadRecord();
        EXPECT_TRUE(users.isNewUser()) << c.name;
        EXPECT_EQ(users.userData()->Level, 1) << c.name;
        EXPECT_EQ(FlushedText(UserDataService::USER_DATA_PREF_UNREADABLE), c.text) << c.name;
        // The bad text is moved, not copied: on disk the normal key is gone, so the next start
        // does not trip over the same record again.
        EXPECT_EQ(store.Flushed("USER_DATA_PREF"), nullptr) << c.name;
        EXPECT_TRUE(log.ContainsPart(LogLevel::Error, "could not be read")) << c.name;
        EXPECT_TRUE(log.ContainsPart(LogLevel::Error, c.reason)) << c.name;
        // The unreadable text holds the player's name, so the error may give the reason but must
        // not quote the text.
        EXPECT_FALSE(log.ContainsPart("Secret Name")) << c.name;
    }
}

TEST_F(UserDataServiceTest, SaveWritesOnlyWhenDirtyOrForced) {
    UserDataService& users = Users();
    LogCapture log;
    // Nothing has been changed yet, so a plain save must not even create the key.
    users.Save(false);
    EXPECT_FALSE(store.HasKey("USER_DATA_PREF"));

    users.userData()->PlayerName = "Dory Secret";
    users.SetDirty();
    users.Save(false);
    EXPECT_EQ(store.GetString("USER_DATA_PREF"), users.userData()->ToJson());
    EXPECT_EQ(store.Flushed("USER_DATA_PREF"), nullptr);  // a plain save leaves the flush to later
    EXPECT_FALSE(users.isDirty());

    // Level is changed without SetDirty on purpose: a forced save has to write the record whatever
    // the flag says.
    users.userData()->Level = 4;
    users.Save(true);
    EXPECT_EQ(FlushedText("USER_DATA_PREF"), users.userData()->ToJson());  // a forced save is on disk at once

    // The log carries the size, never the record (it holds the player's name).
    const std::string size = std::to_string(users.userData()->ToJson().size());
    // Three saves were asked for, but the first had nothing to write and logs nothing.
    EXPECT_EQ(log.CountPart(LogLevel::Info, "-----> save! "), 2);
    EXPECT_TRUE(log.ContainsPart(LogLevel::Info, "-----> save! " + size + " bytes"));
    EXPECT_FALSE(log.ContainsPart("Dory Secret"));
}

TEST_F(UserDataServiceTest, PeriodicSaveEveryFiveSecondsOutsideMatchesOnly) {
    bool playing = false;
    // The query captures the local by reference, so flipping playing below takes effect the next
    // time the service asks.
    UserDataService::SetGamePlayQuery([&] { return playing; });
    UserDataService& users = Users();
    users.userData()->Level = 2;
    users.SetDirty();
    // 4.5 seconds is short of the five-second period; the next 0.7 brings the total to 5.2 and
    // past it.
    engine->RunGameSeconds(4.5);
    EXPECT_FALSE(store.HasKey("USER_DATA_PREF"));
    engine->RunGameSeconds(0.7);
    EXPECT_NE(store.GetString("USER_DATA_PREF").find("\"Level\":2"), std::string::npos);

    playing = true;
    users.userData()->Level = 3;
    users.SetDirty();
    // Eleven seconds spans two whole periods, so a save that was merely late would show up here.
    // The skipped saves must leave the record dirty, or the change would be lost once the match
    // ends.
    engine->RunGameSeconds(11);
    EXPECT_EQ(store.GetString("USER_DATA_PREF").find("\"Level\":3"), std::string::npos);
    EXPECT_TRUE(users.isDirty());

    playing = false;
    // A little over one full period, so a save falls due wherever the timer stood when the match
    // ended.
    engine->RunGameSeconds(5.2);
    EXPECT_NE(store.GetString("USER_DATA_PREF").find("\"Level\":3"), std::string::npos);
}

TEST_F(UserDataServiceTest, GoingToTheBackgroundOrQuittingSavesAndFlushes) {
    struct Case {
        const char* name;
        std::function<void(UserDataService&)> leave;
        bool flushed;
    };
    const Case cases[] = {
        {"background", [](UserDataService& u) { u.OnApplicationPause(true); }, true},
        {"back to the front", [](UserDataService& u) { u.OnApplicationPause(false); }, false},
        {"quit", [](UserDataService& u) { u.OnApplicationQuit(); }, true},
    };
    // Each case gets a level of its own, 11, 12 and 13, so finding that number on disk proves that
    // this case wrote it and not an earlier one.
    int level = 10;
    for (const Case& c : cases) {
        UserDataService& users = Users();
        users.userData()->Level = ++level;
        users.SetDirty();
        c.leave(users);
        bool onDisk = FlushedText("USER_DATA_PREF").find("\"Level\":" + std::to_string(level)) != std::string::npos;
        EXPECT_EQ(onDisk, c.flushed) << c.name;
    }
    // A save that had left the record pending is flushed by the background save too.
    UserDataService& users = Users();
    users.userData()->Level = 50;
    users.SetDirty();
    // The plain save clears the dirty flag but leaves the text unflushed. The background save must
    // therefore flush even when the record itself has no new changes.
    users.Save(false);
    users.OnApplicationPause(true);
    EXPECT_NE(FlushedText("USER_DATA_PREF").find("\"Level\":50"), std::string::npos);
}

TEST_F(UserDataServiceTest, TheBackendsLifeCycleEventsSave) {
    struct Case {
        AppEvent event;
        bool flushed;
    };
    int level = 20;
    for (Case c : {Case{AppEvent::WillEnterBackground, true}, Case{AppEvent::DidEnterForeground, false},
                   Case{AppEvent::FocusLost, false}, Case{AppEvent::QuitRequested, true}}) {
        UserDataService& users = Users();
        users.userData()->Level = ++level;
        users.SetDirty();
        // Here the event goes through AppLifecycle instead of a direct call, which tests that the
        // service is subscribed and reacts to the right events. Losing focus alone does not save.
        AppLifecycle::Notify(c.event);
        bool onDisk = FlushedText("USER_DATA_PREF").find("\"Level\":" + std::to_string(level)) != std::string::npos;
        EXPECT_EQ(onDisk, c.flushed) << AppLifecycle::Name(c.event);
    }
    // A service that is gone no longer listens.
    engine.reset();
    // The service went with the engine. If it were still subscribed, this event would call into a
    // destroyed object.
    AppLifecycle::Notify(AppEvent::WillEnterBackground);
    engine = std::make_unique<Engine>();
}

TEST_F(UserDataServiceTest, UnlocksAndPassesWithTheirSaves) {
    UserDataService& users = Users();
    users.UnlockFish("nemo");
    EXPECT_TRUE(users.IsFishUnlocked("nemo"));
    // Unlocking a fish saves and flushes by itself. The count is taken here so that the repeated
    // unlock below can be shown to cause no further flush.
    int flushes = store.flushCount();
    EXPECT_GT(flushes, 0);
    users.UnlockFish("nemo");  // already there: no duplicate and no save
    EXPECT_EQ(store.flushCount(), flushes);
    EXPECT_EQ(users.userData()->listFishUnlocked.size(), 1u);

    // Blade and map unlocks do not save by themselves but mark the record, so a later
    // plain save writes them.
    users.UnlockBlade("gold");
    users.UnlockMap("arctic");
    // The count has not moved, so both unlocks exist only in memory at this point. A caller of
    // UnlockBlade or UnlockMap has to arrange the save.
    EXPECT_EQ(store.flushCount(), flushes);
    EXPECT_TRUE(users.isDirty());
    users.Save(false);
    auto saved = nlohmann::json::parse(store.GetString("USER_DATA_PREF"));
    EXPECT_EQ(saved["listBladeUnlocked"], nlohmann::json::array({"gold"}));
    EXPECT_EQ(saved["listMapUnlocked"], nlohmann::json::array({"arctic"}));

    // Ties each pass method to its check and to the JSON member it should fill, so a pass that
    // lands in the wrong list fails.
    struct Pass {
        std::function<void(const std::string&)> pass;
        std::function<bool(const std::string&)> check;
        const char* member;
    };
    const Pass passes[] = {
        {[&](const std::string& id) { users.PassProgressFish(id); }, [&](const std::string& id) { return users.IsFishPassProgresison(id); }, "listFishPassProgression"},
        {[&](const std::string& id) { users.PassProgressBlade(id); }, [&](const std::string& id) { return users.IsBladePassProgression(id); }, "listBladePassProgression"},
        {[&](const std::string& id) { users.PassProgressMap(id); }, [&](const std::string& id) { return users.IsMapPassProgression(id); }, "listMapPassProgression"},
    };
    for (const Pass& p : passes) {
        EXPECT_FALSE(p.check("x1"));
        p.pass("x1");
        // The second pass must not add the id again: the flushed list is expected to hold x1 once.
        // Unlike the blade and map unlocks, a pass reaches the disk without a separate save.
        p.pass("x1");
        EXPECT_TRUE(p.check("x1"));
        auto flushed = nlohmann::json::parse(FlushedText("USER_DATA_PREF"));
        EXPECT_EQ(flushed[p.member], nlohmann::json::array({"x1"})) << p.member;
    }
    // nemo was unlocked as a fish only; the lists are separate, so the same id is not unlocked as
    // a blade.
    EXPECT_FALSE(users.IsBladeUnlocked("nemo"));
    EXPECT_TRUE(users.IsMapUnlocked("arctic"));
}

TEST_F(UserDataServiceTest, FragmentsAreClampedToTheTarget) {
    UserDataService& users = Users();
    ProgressionMapManager::Instance()->InitFromText("");  // built-in ladder: nemo, 5 heads
    // The numbers below depend on a target of 5, so the test stops here if the ladder gives
    // another one.
    ASSERT_EQ(users.userData()->TargetFragmentProgression, 5);
    struct Case { int add; int expected; };
    // The cases build on each other: 0 + 3 = 3, then 3 - 10 is raised to 0, then 0 + 4 = 4, then 4
    // + 9 = 13 is cut to 5. Changing the order changes the expected values.
    for (Case c : {Case{3, 3}, Case{-10, 0}, Case{4, 4}, Case{9, 5}}) {
        users.AddFragmentToProgress(c.add);
        EXPECT_EQ(users.userData()->CurrentFragmentProgression, c.expected) << c.add;
    }
    EXPECT_TRUE(users.IsCompleteProgress());
    // The full step is passed at once but stays current until the ladder moves on.
    EXPECT_TRUE(users.IsFishPassProgresison("nemo"));
    EXPECT_EQ(users.userData()->CurrentIDProgression, "nemo");

    // A step with a target of 0 counts as complete with no fragments at all.
    users.userData()->TargetFragmentProgression = 0;
    users.userData()->CurrentFragmentProgression = 0;
    EXPECT_TRUE(users.IsCompleteProgress());
}

TEST_F(UserDataServiceTest, PlayedCountIsWrittenAndFlushedAtOnce) {
    UserDataService& users = Users();
    EXPECT_EQ(users.UserPlayedCount(), 0);
    users.SetUserPlayedCount(3);
    EXPECT_EQ(users.UserPlayedCount(), 3);
    // The count has a key of its own outside the record, so no record save is needed to keep it.
    // The pointer is checked first because the next line dereferences it, and std::get<int> throws
    // if the value was stored as another type.
    ASSERT_NE(store.Flushed("USER_PLAYED_COUNT"), nullptr);
    EXPECT_EQ(std::get<int>(*store.Flushed("USER_PLAYED_COUNT")), 3);
}

TEST_F(UserDataServiceTest, OfferedFishAreKeptOnceAcrossRuns) {
    {
        // The inner block ends this reference before the engine is replaced below, since the
        // service it refers to belongs to the old run.
        UserDataService& users = Users();
        EXPECT_TRUE(users.FishOffered().empty());
        // An empty id is ignored, and an id already offered is not added twice.
        users.AddFishOffer("");
        users.AddFishOffer("nemo");
        users.AddFishOffer("nemo");
        EXPECT_EQ(users.FishOffered(), (std::vector<std::string>{"nemo"}));
        EXPECT_EQ(FlushedText("FISH_OFFERED"), "nemo");
    }
    engine = std::make_unique<Engine>();  // the next run
    UserDataService& users = Users();
    users.AddFishOffer("gold");
    // The new service has to read nemo back from the store before it adds gold; starting from an
    // empty list would overwrite the earlier offer. The ids are joined with a colon in the order
    // they were offered.
    EXPECT_EQ(users.FishOffered(), (std::vector<std::string>{"nemo", "gold"}));
    EXPECT_EQ(FlushedText("FISH_OFFERED"), "nemo:gold");
}

TEST_F(UserDataServiceTest, DaysSinceTheFirstPlay) {
    auto start = sys_days(year(2026) / 3 / 14) + hours(18);
    auto now = start;
    UserDataService& users = Users();
    // The clock reads now by reference, so assigning to now moves the service's time.
    users.SetClock([&] { return now; });
    LogCapture log;
    // The first call finds no stored date, takes this moment as the first play and stores only the
    // calendar day, without the 18:00.
    EXPECT_EQ(users.DayUserPlayed(), 0.0);
    EXPECT_EQ(FlushedText("DAY_USER_PLAYED"), "2026-03-14");
    EXPECT_TRUE(log.ContainsPart(LogLevel::Info, "====> DayUserPlayed:: 0"));
    now = start + hours(72);
    double days = users.DayUserPlayed();
    // In the same run the exact start time is still known, so 72 hours are exactly 3 days.
    EXPECT_DOUBLE_EQ(days, 3.0);

    // A later run reads the stored date (midnight of that day): 3 days 18 hours.
    engine = std::make_unique<Engine>();
    UserDataService& next = Users();
    next.SetClock([&] { return now; });
    days = next.DayUserPlayed();
    EXPECT_GE(days, 3.0);
    EXPECT_LT(days, 4.0);
    // From midnight on the 14th to 18:00 on the 17th is 72 + 18 = 90 hours, and 90 / 24 = 3.75.
    // The result can thus grow by up to a day between the first run and a later one.
    EXPECT_DOUBLE_EQ(days, 3.75);
}

TEST_F(UserDataServiceTest, AnUnreadableFirstPlayDateCountsAsAbsent) {
    auto now = sys_days(year(2026) / 12 / 23) + hours(9);
    // The values are a different field order, a month 13, a day February does not have, a plain
    // word, and a valid date with a time after it. The last shows that the whole text must match,
    // not just its start.
    for (const char* stored : {"12/20/2026", "2026-13-01", "2026-02-30", "yesterday", "2026-12-20T10:00"}) {
        // A fresh engine for each value, so that no first-play time remembered by the previous
        // service hides the stored text.
        engine = std::make_unique<Engine>();
        store.SetString("DAY_USER_PLAYED", stored);
        UserDataService& users = Users();
        users.SetClock([&] { return now; });
        LogCapture log;
        EXPECT_EQ(users.DayUserPlayed(), 0.0) << stored;
        // The bad value is replaced by today's date, so counting starts again from here and later
        // runs can read it.
        EXPECT_EQ(FlushedText("DAY_USER_PLAYED"), "2026-12-23") << stored;
        EXPECT_TRUE(log.ContainsPart(LogLevel::Warning, "unreadable")) << stored;
    }
}

TEST_F(UserDataServiceTest, MapIdFallsBackToTheFirstMap) {
    UserDataService& users = Users();
    users.userData()->MapIdSelected = "pacific";
    EXPECT_EQ(users.GetMapIdSelected(), "pacific");
    // An empty selection is answered with a usable id, so callers need not handle a player who has
    // not picked a map.
    users.userData()->MapIdSelected.clear();
    EXPECT_EQ(users.GetMapIdSelected(), "atlantic");
}

TEST_F(UserDataServiceTest, LevelsAndSpeedScale) {
    UserDataService& users = Users();
    // A new player starts at level 1, so this win gives 1 + 2 = 3.
    users.AddLevel(2, true);
    EXPECT_EQ(users.userData()->Level, 3);
    EXPECT_FALSE(users.isDirty());  // AddLevel saves
    users.AddLevel(1, false);       // losses are not counted, so the level stays
    EXPECT_EQ(users.userData()->Level, 3);
    // With two losses counted, the next loss does lower the level, 3 - 1 = 2, and the counter
    // starts again at 0.
    users.userData()->LoseMatch = 2;
    users.AddLevel(1, false);
    EXPECT_EQ(users.userData()->Level, 2);
    EXPECT_EQ(users.userData()->LoseMatch, 0);
    EXPECT_FLOAT_EQ(users.GetScaleSpeed(), 1.2f);
    users.userData()->Level = 40;
    // Level 40 would give 1.0 + 0.1 x 40 = 5.0; the scale stops at its upper limit of 1.5. Level 2
    // above stays below the limit with 1.2.
    EXPECT_FLOAT_EQ(users.GetScaleSpeed(), 1.5f);
    users.SetUserName("Bubbles");
    EXPECT_EQ(users.userData()->PlayerName, "Bubbles");
}

// A stored level below 0 made the speed scale 0 or less (every fish froze), silently.
TEST_F(UserDataServiceTest, AStoredLevelOutOfRangeNeverFreezesTheFish) {
    // 4294967297 is 2^32 + 1. Cut down to 32 bits it would become 1 and give a scale of 1.1, so
    // the expected 1.5 shows that it is limited as a large number instead of wrapping round.
    struct Case {
        const char* level;
        float scale;  // test catalogue: 1.0 + 0.1 x level, at most 1.5
    } cases[] = {{"-10", 1.0f}, {"-20", 1.0f}, {"-2147483648", 1.0f}, {"-99999999999", 1.0f}, {"4294967297", 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        UserData stored;
        stored.listFishUnlocked = {"Iron"};
        // The JSON is edited instead of the Level field, so that numbers too large for a 32-bit
        // int can reach the loader. Parsing the text in the next line keeps it a number and not a
        // string.
        nlohmann::json j = nlohmann::json::parse(stored.ToJson());
        j["Level"] = nlohmann::json::parse(c.level);
        store.SetString("USER_DATA_PREF", j.dump());
        LogCapture log;
        UserDataService* users = UserDataService::Instance();
        users->LoadRecord();
        // One bad member must not make the whole record unreadable: it is corrected with a warning
        // and the rest is kept.
        EXPECT_FALSE(users->isNewUser());
        EXPECT_GT(users->GetScaleSpeed(), 0);
        EXPECT_FLOAT_EQ(users->GetScaleSpeed(), c.scale);
        EXPECT_TRUE(log.ContainsPart(LogLevel::Warning, "stored member Level"));
        EXPECT_TRUE(users->IsFishUnlocked("Iron")) << "what the player owns stays";
    }
}

TEST_F(UserDataServiceTest, LevelChangesStayInRange) {
    constexpr int kMaxLevel = 1000000;  // UserData::kMaxCount
    UserDataService& users = Users();
    users.userData()->Level = kMaxLevel - 1;
    // 999999 + 5 would be 1000004 and is cut to the maximum.
    users.AddLevel(5, true);
    EXPECT_EQ(users.userData()->Level, kMaxLevel);
    // Adding the largest int to 1000000 does not fit in 32 bits, so a sum made in int before the
    // limit is applied would overflow, which is undefined for signed numbers.
    users.AddLevel(2147483647, true);
    EXPECT_EQ(users.userData()->Level, kMaxLevel);
    users.userData()->Level = 1;
    users.userData()->LoseMatch = 2;
    users.AddLevel(3, false);
    // 1 - 3 = -2 is raised to 0. The lowest level is therefore 0, although a new player starts at
    // 1.
    EXPECT_EQ(users.userData()->Level, 0);
}

TEST_F(UserDataServiceTest, ANegativeStoredPlayedCountCountsAsZero) {
    store.SetInt(UserDataService::USER_PLAYED_COUNT, -4);
    // The capture starts before the service is fetched, so the warning is caught whether it is
    // logged then or on the first read.
    LogCapture log;
    EXPECT_EQ(Users().UserPlayedCount(), 0);
    EXPECT_TRUE(log.ContainsPart(LogLevel::Warning, "USER_PLAYED_COUNT -4 is below 0"));
}

// Earlier versions kept "<id>_UnlockStatus": -1 = unlocked by video, n = fragments.
TEST_F(UserDataServiceTest, OldUnlockKeysAreConvertedOnce) {
    // Catalogue: Iron is a video fish, nemo a fragment fish needing 10, Iron also a video blade.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> stored;
        std::vector<std::string> fish, blades;
    };
    // The old value only counts when it suits the item's kind: -1 unlocks a video item, and a
    // fragment count unlocks once it reaches the 10 needed, so 9 does not. Iron is both a fish and
    // a blade, so its single key fills both lists.
    const Case cases[] = {
        {"nothing stored", {}, {}, {}},
        {"video fish", {{"Iron_UnlockStatus", -1}}, {"Iron"}, {"Iron"}},
        {"fragments reached", {{"nemo_UnlockStatus", 10}}, {"nemo"}, {}},
        {"one fragment short", {{"nemo_UnlockStatus", 9}}, {}, {}},
        {"video value on a fragment fish", {{"nemo_UnlockStatus", -1}}, {}, {}},
        {"fragments on a video fish", {{"Iron_UnlockStatus", 5}}, {}, {}},
    };
    for (const Case& c : cases) {
        engine = std::make_unique<Engine>();
        // Removes the previous case's converted record as well as its old keys; a record already
        // marked as converted would skip the work.
        store.DeleteAll();
        for (const auto& [key, value] : c.stored) store.SetInt(key, value);
        UserDataService& users = Users();
        LogCapture log;
        users.CheckAndConvertOldData();
        EXPECT_EQ(users.userData()->listFishUnlocked, c.fish) << c.name;
        // A converted item is also entered as passed, so the ladder does not offer the player
        // something already owned.
        EXPECT_EQ(users.userData()->listFishPassProgression, c.fish) << c.name;
        EXPECT_EQ(users.userData()->listBladeUnlocked, c.blades) << c.name;
        EXPECT_EQ(users.userData()->listBladePassProgression, c.blades) << c.name;
        // The mark is set even when no old key was found, so the search is not repeated on later
        // starts.
        EXPECT_TRUE(users.userData()->IsConvertedOldData) << c.name;
        auto flushed = nlohmann::json::parse(FlushedText("USER_DATA_PREF"));
        EXPECT_TRUE(flushed["IsConvertedOldData"].get<bool>()) << c.name;
        EXPECT_EQ(flushed["listBladeUnlocked"].get<std::vector<std::string>>(), c.blades) << c.name;
        users.CheckAndConvertOldData();
        // The second call must stop at the mark: the message appears once for two calls.
        EXPECT_EQ(log.CountPart(LogLevel::Info, "ConvertOlDataHere"), 1) << c.name;
    }
}

TEST_F(UserDataServiceTest, NewDataRemainsUntilEveryProgressionItemIsPassed) {
    GameCatalogue c;
    c.fishes = {{"nemo", true}};
    c.blades = {{"gold", true}};
    c.maps = {{"pacific", true}};
    GameCatalogue::SetCurrent(c);
    UserDataService& users = Users();
    EXPECT_TRUE(users.CheckNewData());
    users.PassProgressFish("nemo");
    users.PassProgressBlade("gold");
    // Fish and blade are passed but the map is not, so one open list is enough to keep the answer
    // true.
    EXPECT_TRUE(users.CheckNewData());
    users.PassProgressMap("pacific");
    EXPECT_FALSE(users.CheckNewData());
    // An item outside the ladder always counts as new.
    c.maps.push_back({"atlantic", false});
    GameCatalogue::SetCurrent(c);
    // Fish, blade and pacific are still passed, so only the added atlantic can turn the answer
    // back to true.
    EXPECT_TRUE(users.CheckNewData());
}

}  // namespace
}  // namespace reef
