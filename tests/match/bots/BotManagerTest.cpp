// Bot spawning: the arena's maximum, the level window, the boss after every sixth kill,
// boss names, flags by match mode, names back into the pool, clones, and the guards
// against content too thin to draw from.
#include <functional>
#include <set>

#include "../MatchTestSupport.h"
#include "match/bots/BotController.h"
#include "match/bots/BotManager.h"
#include "match/standins/StandInAudio.h"
#include "../fakes/FakeHud.h"
#include "platform/backends/headless/MemoryPreferenceStore.h"
#include "platform/core/Random.h"
#include "platform/system/PreferenceStore.h"

namespace reef::test {
namespace {

// Checks how bots, bosses and clones enter and leave a match, first through two pure rules and
// then through a live BotManager. The fixture builds an arena with a player, a fake HUD and fake
// audio, and a test adds the manager through Manager() before it drives spawning by state changes,
// kill reports or direct calls. Time passes only when a test runs the engine, so waits are checked
// just before and just after they end. The bot configuration lives in a singleton that tests may
// spoil, so the fixture copies it first and puts it back at the end.
TEST(BotManagerRules, MaxBotGrowsOneBotPerFourLevelsAtMostFour) {
    struct Case {
        int configMax, level, want;
    };
    // The bonus is the level divided by four, rounded down and held at four: level 15 gives 10 + 3
    // = 13, while 16 and 40 both give 10 + 4 = 14. The last row shows that only the bonus is
    // capped, not the total: 8 + 4 = 12.
    const Case cases[] = {{10, 0, 10}, {10, 3, 10}, {10, 4, 11}, {10, 7, 11}, {10, 15, 13}, {10, 16, 14}, {10, 40, 14}, {8, 16, 12}};
    for (const Case& c : cases) EXPECT_EQ(BotManager::MaxBotFor(c.configMax, c.level), c.want) << c.level;
}

// The window is half open: lo is the first level index and hi is one past the last, so 8 and 12
// mean levels 8 to 11. With the tutorial unfinished the upper end stops at half the levels: 14
// levels give 7, and 7 - 4 = 3 is the lower end.
TEST(BotManagerRules, TheLevelWindowIsTheFourLevelsBelowD) {
    struct Case {
        int levels;
        bool tutorialOver;
        int kills, userLevel, lo, hi;
        bool logs;
    };
    const Case cases[] = {
        {14, true, 0, 0, 0, 4, false},    // a new player: levels 0 to 3
        {14, true, 10, 4, 8, 12, false},  // d = clamp(12, 4, 14)
        {12, true, 10, 4, 8, 12, false},
        {14, true, 30, 9, 10, 14, false}, // capped at the last level
        {14, false, 10, 4, 3, 7, false},  // the tutorial matches cap it at half
        {8, false, 0, 0, 0, 4, false},
        {3, true, 5, 0, 0, 3, true},      // fewer than four levels: the levels there are
        {6, false, 5, 0, 0, 3, true},     // half of six is three
        {1, false, 0, 0, 0, 1, true},     // half of one is none: the one there is
        {0, true, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        // A fresh capture for each row, so a warning from an earlier row cannot count for this
        // one.
        LogCapture log;
        // No row expects -1, so an output that LevelWindow leaves unwritten fails the test.
        int lo = -1, hi = -1;
        BotManager::LevelWindow(c.levels, c.tutorialOver, c.kills, c.userLevel, lo, hi);
        EXPECT_EQ(lo, c.lo) << c.levels << " levels, " << c.kills << " kills, level " << c.userLevel;
        EXPECT_EQ(hi, c.hi) << c.levels << " levels, " << c.kills << " kills, level " << c.userLevel;
        // Compared both ways: a missing warning fails, and so does one for a window that is wide
        // enough. The row with no levels at all expects an empty window and no such warning.
        EXPECT_EQ(log.ContainsPart("at least four are needed"), c.logs);
    }
}

class BotManagerTest : public MatchTest {
public:
    // The one FakeHud serves as both the match HUD and the ranking panel, since it implements both
    // interfaces. The player is registered under id 0, well clear of the bots' ids, which start at
    // 100.
    BotManagerTest() {
        env = MakeArena(-40, 40, -30, 30, {200, 200});
        gm = MakeController(GameState::Playing);
        pools = MakePools();
        GameObject* ui = engine.CreateObject("ui");
        hud = ui->AddComponent<FakeHud>();
        audio = ui->AddComponent<StandInAudio>();
        gm->UIGame = hud;
        gm->UIRanking = hud;
        gm->Audio = audio;
        // Copied before the two draws below, so the copies hold the configuration as it was before
        // the fixture touched it. A test that restores from them and needs the draws has to repeat
        // them.
        saved = GameConfigManager::Instance()->BotLevelConfig;
        savedNames = GameConfigManager::Instance()->BotNameConfig;
        GameConfigManager::Instance()->BotLevelConfig.RandomBotAppear(0, engine.random());
        GameConfigManager::Instance()->BotNameConfig.RandomNewBotName("vn", engine.random());
        player = MakePlayer({0, 0}, Base(0));
        gm->Player = player;
        gm->AddPlayer(0, player);
    }
    // Runs even when an ASSERT ends a test early, so the shared configuration and the debug switch
    // do not leak into the next test. The manager is null here when a test has already destroyed
    // it.
    ~BotManagerTest() override {
        if (manager) manager->ReturnAll();
        GameConfigManager::Instance()->BotLevelConfig = saved;
        GameConfigManager::Instance()->BotNameConfig = savedNames;
        config().IsDebug = false;
    }
    // Replaces the pointer without removing an earlier manager. A test that loops over cases must
    // therefore return the bots, destroy the old manager's object and clear the pointer before it
    // calls this again.
    BotManager* Manager(int maxBot = 0) {
        GameObject* o = engine.CreateObject("BotManager");
        manager = o->AddComponent<BotManager>();
        manager->maxBotOverride = maxBot;  // no top-up unless a test asks for it
        return manager;
    }
    // Keeps the order of botList, so back() is the boss that was added last. Clones carry IsBoss
    // too and would be counted here while they live.
    std::vector<BotController*> Bosses() const {
        std::vector<BotController*> out;
        for (auto& [id, bot] : manager->botList)
            if (bot->Data.IsBoss) out.push_back(bot);
        return out;
    }
    // Counts over all recorded sounds, so a test that runs several cases compares the number
    // before and after.
    int Sirens() const { return static_cast<int>(std::count(audio->sounds().begin(), audio->sounds().end(), "siren")); }

    EnvironmentManager* env = nullptr;
    GamePlayManager* gm = nullptr;
    PoolManager* pools = nullptr;
    FakeHud* hud = nullptr;
    StandInAudio* audio = nullptr;
    PlayerController* player = nullptr;
    BotManager* manager = nullptr;
    BotLevelConfig saved;
    BotNameConfig savedNames;
};

TEST_F(BotManagerTest, SixBotsComeWhenPlayStartsWithIdsFrom100OutOfView) {
    Manager();
    // Ready is stored without a transition, so the change to ReadyToPlay on the next line is what
    // brings the bots. The manager must exist by then. The six come although its maximum is
    // overridden with 0, so that limit does not hold back the starting group.
    gm->StoreStateDirectly(GameState::Ready);
    gm->SetCurState(GameState::ReadyToPlay);
    ASSERT_EQ(manager->botList.size(), 6u);
    EXPECT_EQ(manager->CurBot, 6);
    // The next free id: six bots took 100 to 105.
    EXPECT_EQ(manager->botIndex, 106);
    ViewBound view = env->CameraBound();
    std::set<std::string> names;
    for (size_t i = 0; i < manager->botList.size(); ++i) {
        auto [id, bot] = manager->botList[i];
        EXPECT_EQ(id, 100 + static_cast<int>(i));
        EXPECT_EQ(bot->BotID, id);
        EXPECT_EQ(bot->Data.Id, id);
        EXPECT_NE(gm->FindPlayer(id), nullptr);
        EXPECT_EQ(bot->gameObject().parent(), &manager->gameObject());
        EXPECT_EQ(bot->gameObject().name, bot->Data.Name);
        names.insert(bot->Data.Name);
        // The view's width and height are used as distances from its centre, that is, as half
        // extents. Being outside on one axis is enough to be out of view.
        bool inView = std::abs(bot->curPosition.x - view.x) <= view.width && std::abs(bot->curPosition.y - view.y) <= view.height;
        EXPECT_FALSE(inView);
        const std::vector<BotLevelBase>& levels = GameConfigManager::Instance()->BotLevelConfig.BotLevels;
        // Looks up the position in the list, because the window is made of indexes and not of
        // Level values. A level that is not in the list gives the list's size, which fails the
        // check below as long as there are four levels or more.
        auto level = std::find_if(levels.begin(), levels.end(), [&](const BotLevelBase& l) { return l.Level == bot->BotLevel.Level; });
        EXPECT_LT(level - levels.begin(), 4) << "a new player meets the four easiest levels";
        EXPECT_LE(bot->CurKill, 1) << "a head start of 0 or 1 kills at 0 kills";
    }
    // A set drops duplicates, so six entries mean that no two bots share a name.
    EXPECT_EQ(names.size(), 6u);
}

TEST_F(BotManagerTest, TheArenaIsToppedUpOneBotPerInterval) {
    Manager(8);
    manager->InitBotWithRandomStar(6);
    const double interval = config().SpawnBotInterval;
    // The checks fall between interval ends: at 0.5 intervals nothing has been added, at 1.5 there
    // is one more bot, and at 4.5 four intervals have ended, twice as many as the two free places
    // need.
    engine.RunGameSeconds(interval * 0.5);
    EXPECT_EQ(manager->botList.size(), 6u);
    engine.RunGameSeconds(interval);
    EXPECT_EQ(manager->botList.size(), 7u);
    engine.RunGameSeconds(interval * 3);
    // The bots fight meanwhile, and a death frees a place that the next interval fills:
    // the arena reached maxBot and never went past it.
    EXPECT_GE(manager->botsSpawned(), 8);
    EXPECT_LE(manager->botList.size(), 8u) << "no more than maxBot";
    EXPECT_EQ(manager->CurBot, static_cast<int>(manager->botList.size()));
}

TEST_F(BotManagerTest, TheFirstBossComesThreeAndAHalfSecondsAfterTheSixthKillUnlessThePlayerDied) {
    struct Case {
        const char* name;
        std::function<void(BotManagerTest&)> during;  // at 1 s into the wait
        // Together with the case that ends the match at 1 s, this shows that the state matters
        // twice: when the sixth kill is told, where it also stops the siren, and again when the
        // wait is over, where the siren has already sounded but no boss may come.
        bool before;                                   // the player died before the kill was told
        bool boss;
        int sirens;
    };
    const Case cases[] = {
        {"alive", {}, false, true, 1},
        {"died before", {}, true, false, 0},
        {"died during the warning", [](BotManagerTest& t) { t.gm->StoreStateDirectly(GameState::End); }, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Manager();
        audio->StopAllSounds();
        int sirensBefore = Sirens();
        gm->StoreStateDirectly(c.before ? GameState::End : GameState::Playing);
        // Kills are told one at a time, as in a match, so a boss triggered by an earlier kill
        // would show up too soon or as a second siren.
        for (int k = 1; k <= 6; ++k) gm->UpdatePlayerKill(k);
        EXPECT_EQ(manager->playerKillCount, 6);
        engine.RunGameSeconds(1);
        if (c.during) c.during(*this);
        // 1 + 2.4 = 3.4 s is just short of the wait, and the 0.2 s further down brings it to 3.6
        // s, just past it.
        engine.RunGameSeconds(2.4);
        EXPECT_TRUE(Bosses().empty()) << "not before 3.5 s";
        engine.RunGameSeconds(0.2);
        EXPECT_EQ(Bosses().size(), c.boss ? 1u : 0u);
        EXPECT_EQ(Sirens() - sirensBefore, c.sirens);
        if (c.boss) {
            BotController* boss = Bosses()[0];
            EXPECT_EQ(boss->Data.Name.rfind("Boss ", 0), 0u);
            EXPECT_TRUE(boss->Data.CountryCode.empty());
            EXPECT_EQ(boss->CurKill, 6) << "the player's kills as heads";
            EXPECT_EQ(manager->CurBot, 0) << "bosses are not counted";
            EXPECT_NE(gm->FindPlayer(boss->Data.Id), nullptr);
        }
        // Bots are children of the manager's object, so they go back to their pools before that
        // object is destroyed. Clearing the pointer keeps the fixture's destructor away from it.
        manager->ReturnAll();
        engine.DestroyImmediate(&manager->gameObject());
        manager = nullptr;
        gm->StoreStateDirectly(GameState::Playing);
    }
}

TEST_F(BotManagerTest, BossNamesWrapAroundAndDoNotGoBackToThePool) {
    // Two names for three bosses, so the third has to start the list again.
    GameConfigManager::Instance()->BotNameConfig.BossNameList = {"Ragnar", "Jaws"};
    Manager();
    std::vector<std::string> names;
    for (int round = 1; round <= 3; ++round) {
        // Jumps straight to 6, 12 and 18. The manager works from the total it is told, so the
        // kills in between need not be reported.
        gm->UpdatePlayerKill(6 * round);
        engine.RunGameSeconds(3.6);
        ASSERT_EQ(Bosses().size(), static_cast<size_t>(round));
        names.push_back(Bosses().back()->Data.Name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Boss Ragnar", "Boss Jaws", "Boss Ragnar"}));
    size_t pool = manager->botNameList.size();
    BotController* boss = Bosses()[0];
    boss->Killed(nullptr, false);
    EXPECT_EQ(manager->botNameList.size(), pool) << "a boss's name is not a bot name";
    EXPECT_EQ(manager->FindBot(boss->Data.Id), nullptr);
    // Counts bosses ever spawned, so the death above does not lower it.
    EXPECT_EQ(manager->bossesSpawned(), 3);
}

TEST_F(BotManagerTest, OfflineBotsShowNoFlagsOnlineBotsShowTheirCountry) {
    for (GameMode mode : {GameMode::Offline, GameMode::Online}) {
        // Set before the bots are made, because their country is decided when they are created.
        GameSession::Instance().GameplayMode = mode;
        Manager(0);
        manager->InitBotWithRandomStar(6);
        for (auto& [id, bot] : manager->botList) {
            if (mode == GameMode::Offline) {
                EXPECT_TRUE(bot->Data.CountryCode.empty()) << bot->Data.Name;
            } else {
                ASSERT_FALSE(bot->Data.CountryCode.empty()) << bot->Data.Name;
                const BotName* list = GameConfigManager::Instance()->BotNameConfig.FindCountry(bot->Data.CountryCode);
                ASSERT_NE(list, nullptr);
                // The flag must match the name: a bot's name has to come from the list of the very
                // country it shows.
                EXPECT_NE(std::find(list->NameList.begin(), list->NameList.end(), bot->Data.Name), list->NameList.end());
            }
        }
        manager->ReturnAll();
        engine.DestroyImmediate(&manager->gameObject());
        manager = nullptr;
    }
    // The session is a singleton that outlives this test, so the mode is set back for the tests
    // that follow.
    GameSession::Instance().GameplayMode = GameMode::Offline;
}

TEST_F(BotManagerTest, ADeadBotsNameGoesBackWithoutItsDebugLevel) {
    // Must be on before the bot is created, since the label becomes part of its name then. The
    // fixture's destructor switches it off.
    config().IsDebug = true;
    GameSession::Instance().GameplayMode = GameMode::Online;
    Manager();
    manager->InitBotWithRandomStar(1);
    BotController* bot = manager->botList[0].second;
    std::string shown = bot->Data.Name;
    ASSERT_NE(shown.find(' '), std::string::npos) << "the level label follows the name in debug mode";
    size_t pool = manager->botNameList.size();
    bot->Killed(nullptr, false);
    ASSERT_EQ(manager->botNameList.size(), pool + 1);
    // Everything from the first space on is the label, so only the part before it may return. With
    // the label left on, a later bot drawing this name would show an old level. The name is added
    // at the end of the pool, hence back().
    EXPECT_EQ(manager->botNameList.back().Name, shown.substr(0, shown.find(' ')));
    EXPECT_EQ(manager->botNameList.back().Country, bot->Data.CountryCode);
    EXPECT_EQ(gm->FindPlayer(bot->Data.Id), nullptr);
    EXPECT_EQ(manager->CurBot, 0);
    GameSession::Instance().GameplayMode = GameMode::Offline;
}

TEST_F(BotManagerTest, ClonesOfABossUseUpIdsAndCannotOverfillTheArena) {
    Manager();
    manager->InitBotWithRandomStar(3);
    BotController* regular = manager->botList[0].second;
    // Three bots took 100 to 102, so this is 103, and the refused clone below still moves it to
    // 104.
    int before = manager->botIndex;
    manager->CreateCloneBoss(*regular);
    EXPECT_EQ(manager->botIndex, before + 1) << "the id is used up";
    EXPECT_EQ(manager->botList.size(), 3u) << "only a boss makes clones";
    gm->UpdatePlayerKill(6);
    engine.RunGameSeconds(3.6);
    ASSERT_EQ(Bosses().size(), 1u);
    BotController* boss = Bosses()[0];
    // Each clone is killed before the next is made, so ten deaths strike the bot counter while the
    // same regular bots live on.
    for (int i = 0; i < 10; ++i) {
        manager->CreateCloneBoss(*boss);
        BotController* clone = manager->botList.back().second;
        EXPECT_EQ(clone->Data.Name, boss->Data.Name + " Clone");
        EXPECT_TRUE(clone->Data.IsBoss);
        EXPECT_TRUE(clone->fishData().HasSkill(SkillEnum::FishClonePassive));
        EXPECT_EQ(clone->curPosition, boss->curPosition);
        clone->Killed(nullptr, false);
    }
    // Each clone's death frees a place, but never more than one beyond the living bots.
    EXPECT_EQ(manager->CurBot, 2);
    // Ten deaths are the ten clones, so all three regular bots are still alive. The counter of 2
    // above is therefore 3 - 1, the lowest allowed, where counting every clone's death would have
    // given 3 - 10 = -7 and let the top-up overfill the arena.
    EXPECT_EQ(manager->botDeaths(), 10);
}

TEST_F(BotManagerTest, ThinContentIsLoggedAndABotStillComes) {
    struct Case {
        const char* name;
        std::function<void()> spoil;
        const char* logged;
    };
    // References to the live configuration, so what a spoil function removes is gone for the
    // manager as well.
    BotLevelConfig& levels = GameConfigManager::Instance()->BotLevelConfig;
    BotNameConfig& names = GameConfigManager::Instance()->BotNameConfig;
    const Case cases[] = {
        {"no species in the line-up", [&] { levels.botList.clear(); }, "RandomBotId"},
        {"a species that is no fish", [&] { levels.botList = {"nobody"}; }, "No fish \"nobody\""},
        {"no bot levels", [&] { levels.BotLevels.clear(); }, "There are no bot levels"},
        {"two bot levels", [&] { levels.BotLevels.resize(2); }, "at least four are needed"},
        {"no bot names", [&] { names.botNameList.clear(); }, "No bot names"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: restore, draw, then spoil. A draw after the spoiling could fill again
        // what the case had just emptied.
        levels = saved;
        names = savedNames;
        levels.RandomBotAppear(0, engine.random());
        names.RandomNewBotName("vn", engine.random());
        c.spoil();
        Manager();
        LogCapture log;
        manager->InitBotWithRandomStar(1);
        EXPECT_TRUE(log.ContainsPart(c.logged));
        ASSERT_EQ(manager->botList.size(), 1u);
        EXPECT_TRUE(manager->botList[0].second->isInited);
        // Holds for the case without names too, so an empty pool must still leave the bot with
        // something to show.
        EXPECT_FALSE(manager->botList[0].second->Data.Name.empty());
        manager->ReturnAll();
        engine.DestroyImmediate(&manager->gameObject());
        manager = nullptr;
    }
}

TEST_F(BotManagerTest, ThinBossContentIsLoggedAndTheBossStillComes) {
    struct Case {
        const char* name;
        std::function<void()> spoil;
        const char* logged;
    };
    BotLevelConfig& levels = GameConfigManager::Instance()->BotLevelConfig;
    BotNameConfig& names = GameConfigManager::Instance()->BotNameConfig;
    const Case cases[] = {
        {"no boss levels", [&] { levels.BossLevels.clear(); }, "There are no boss levels"},
        {"no boss names", [&] { names.BossNameList.clear(); }, "There are no boss names"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        levels = saved;
        names = savedNames;
        c.spoil();
        Manager();
        // Stays open over the whole wait, so it does not matter whether the warning comes with the
        // kill or when the boss appears.
        LogCapture log;
        gm->UpdatePlayerKill(6);
        engine.RunGameSeconds(3.6);
        EXPECT_TRUE(log.ContainsPart(c.logged));
        EXPECT_EQ(Bosses().size(), 1u);
        manager->ReturnAll();
        engine.DestroyImmediate(&manager->gameObject());
        manager = nullptr;
    }
}

TEST_F(BotManagerTest, TheRevivedPlayerFindsNoBotInView) {
    Manager();
    manager->InitBotWithRandomStar(6);
    // Puts all six about 1.4 units from the player at the origin, well inside the view, so each of
    // them has to be moved.
    for (auto& [id, bot] : manager->botList) bot->TeleportFishToPos({1, 1});
    manager->MoveBotAwayfromPlayer();
    const float halfWidth = env->CameraBound().width;
    // The width is the half extent of the view. The one percent of slack absorbs rounding for a
    // bot placed right at that distance.
    for (auto& [id, bot] : manager->botList) EXPECT_GE(Vector2::Distance(bot->curPosition, player->curPosition), halfWidth * 0.99f);
}

TEST_F(BotManagerTest, TheThemeSwitchMakesEveryNextBotAWobboOnlyWhileItIsOn) {
    MemoryPreferenceStore prefs;
    PreferenceStore::SetCurrent(&prefs);
    // Declared after prefs and so destroyed before it, also when an ASSERT leaves the test early.
    // The global pointer thus never outlives the store it points to.
    struct Restore {
        ~Restore() { PreferenceStore::SetCurrent(nullptr); }
    } restore;
    // One manager serves all the cases and is made before anything is stored, so the switch has to
    // be read as bots are created and not once at the start.
    Manager();
    struct Case {
        const char* what;
        bool stored;
        int value;       // the stored switch, when stored
        bool allWobbo;
    };
    // The order of the rows matters: they share one store and nothing removes the key, so the
    // unset case must come first. Each later row also shows that the previous value has no lasting
    // effect.
    const Case cases[] = {
        {"never set", false, 0, false},
        {"on", true, 1, true},
        {"off", true, 0, false},
        {"on again", true, 1, true},
        {"a negative value is off", true, -1, false},
    };
    // Runs on across the cases, so no id is used twice by the same manager.
    int id = 100;
    for (const Case& c : cases) {
        if (c.stored) prefs.SetInt("GameConfig_EnableTansy", c.value);
        std::set<std::string> kinds;
        for (int i = 0; i < 6; ++i) {
            manager->CreateBot(id++, false);
            ASSERT_FALSE(manager->botList.empty());
            kinds.insert(manager->botList.back().second->Data.FishData->Id);
        }
        if (c.allWobbo) EXPECT_EQ(kinds, std::set<std::string>{"Wobbo"}) << c.what;
        else EXPECT_GT(kinds.size(), 1u) << c.what << ": the drawn kinds come back";
        manager->ReturnAll();
    }
}

}  // namespace
}  // namespace reef::test
