/*
 * Runs the arena's computer fish from their first spawn until they go back to the pool. The match
 * state brings in the starting group and lets Update top up the numbers, while the player's kill
 * count moves the difficulty window and starts bosses. CreateBot, ISpawnBoss and CreateCloneBoss
 * each fill a record and pass it to SpawnBody, which lists the fish in botList; they then register
 * it with GamePlayManager under the same id, and BotDead undoes both. CurBot counts the places
 * taken by regular bots, not the length of botList, and isBotCreating keeps Update from starting a
 * second top-up routine.
 */
#include "match/bots/BotManager.h"

#include <algorithm>
#include <cmath>

#include "core/pool/PoolManager.h"
#include "data/GameConfigManager.h"
#include "match/EnvironmentManager.h"
#include "match/GamePlayManager.h"
#include "match/MatchRules.h"
#include "match/PlayerController.h"
#include "match/bots/BotController.h"
#include "platform/system/Input.h"
#include "match/ui/IGamePlayHud.h"
#include "match/ui/IMatchAudio.h"
#include "persistence/PlayerPrefsHelper.h"
#include "persistence/UserData.h"
#include "persistence/UserDataService.h"
#include "persistence/session/GameSession.h"
#include "persistence/GameConfigFlags.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TextFormat.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace reef {

namespace {
constexpr std::string_view kTansyFishId = "Wobbo";

const GamePlayConfig& PlayConfig() { return GameConfigManager::Instance()->GamePlayConfig; }

std::string UpTo(const std::string& s, char c) {
    size_t at = s.find(c);
    return at == std::string::npos ? s : s.substr(0, at);
}
}  // namespace

// ---- rules ---------------------------------------------------------------------------

int BotManager::MaxBotFor(int configMaxBot, int userLevel) {
    // Level 10 gives floor(2.5) = 2 extra bots, and level 30 gives 7, cut to 4. The max on the
    // next line keeps a negative level from lowering the configured number.
    int extra = std::min(static_cast<int>(std::floor(static_cast<float>(userLevel) * 0.25f)), 4);
    return configMaxBot + std::max(extra, 0);
}

void BotManager::LevelWindow(int levelCount, bool tutorialOver, int playerKills, int userLevel, int& lo, int& hi) {
    lo = hi = 0;
    if (levelCount <= 0) return;
    // Until the tutorial is over only the lower half of the levels is open, so 20 levels count as
    // 10 here.
    int cap = tutorialOver ? levelCount : levelCount / 2;
    int wanted = playerKills + static_cast<int>(std::floor(static_cast<float>(userLevel) * 0.5f));
    int d;
    if (cap < 4) {
        // Content with fewer levels than the window: the window is the levels there are.
        Log::Error("[Bots] Only " + std::to_string(cap) + " bot levels to draw from; at least four are needed");
        // At least 1, so that a single level, which halves to 0 during the tutorial, can still be
        // drawn.
        d = std::max(cap, 1);
    } else {
        // With 20 levels, 3 kills and user level 10, wanted is 3 + 5 = 8 and the window becomes
        // [4, 8). The lower limit gives a beginner [0, 4), and the upper one holds a strong player
        // at the last four open levels.
        d = std::clamp(wanted, 4, cap);
    }
    lo = std::max(0, d - 4);
    hi = d;
}

int BotManager::UserLevel() {
    if (UserDataService* users = MatchRules::FindUserService())
        if (const UserData* data = users->userData()) return data->Level;
    // Without a user service or loaded data the level is 0, which adds neither extra bots nor
    // difficulty.
    return 0;
}

GameState BotManager::MatchState() {
    GamePlayManager* gm = GamePlayManager::Instance;
    // With no match manager the answer is Ready, a state in which neither Update nor the spawn
    // routines create anything.
    return gm ? gm->CurState() : GameState::Ready;
}

int BotManager::maxBot() const {
    // Zero is an override too: it stops the top-up, but not the starting group, which never asks
    // for this maximum.
    if (maxBotOverride >= 0) return maxBotOverride;
    return MaxBotFor(PlayConfig().MaxBot, UserLevel());
}

// ---- life cycle ----------------------------------------------------------------------

void BotManager::Awake() {
    Instance = this;
    // Room for every bot, boss and clone a match holds at once: no table grows mid-match.
    botList.reserve(64);
    botNameList.reserve(32);
}

void BotManager::OnEnable() {
    // Drops listeners left from an earlier enable first; otherwise each kill would be handled
    // twice and bring two bosses.
    Unsubscribe();
    // A routine stopped by the disable left this set; nothing runs now.
    isBotCreating = false;
    if (GamePlayManager* gm = GamePlayManager::Instance) {
        skillListener_ = gm->AddPlayerUpdateSkillAction([this](int kills) { OnPlayerKills(kills); });
        stateListener_ = gm->AddOnGameStateChanged([this](GameState s) { OnStateChanged(s); });
    }
}

void BotManager::OnDisable() { Unsubscribe(); }

void BotManager::OnDestroy() {
    Unsubscribe();
    ForgetSceneTargets();
    // Cleared only if it still points here, so a manager that has already taken over is left in
    // place.
    if (Instance == this) Instance = nullptr;
}

void BotManager::Unsubscribe() {
    GamePlayManager* gm = GamePlayManager::Instance;
    // An id of 0 means no listener. Resetting both ids lets OnDisable and OnDestroy run one after
    // the other without removing anything twice; if the match manager is already gone, the ids are
    // just dropped.
    if (gm && skillListener_) gm->RemoveListener(skillListener_);
    if (gm && stateListener_) gm->RemoveListener(stateListener_);
    skillListener_ = stateListener_ = 0;
}

void BotManager::OnStateChanged(GameState state) {
    if (state == GameState::ReadyToPlay) InitBotWithRandomStar(kStartBots);
}

void BotManager::Update() {
#ifndef NDEBUG
    // Debug builds: F4 shows or hides every bot's scan circle and target line.
    if (Input* input = Input::Current(); input && input->GetKeyDown(Key::F4))
        BotController::showScanGizmos = !BotController::showScanGizmos;
#endif
    GameState state = MatchState();
    // Places are refilled after the match has ended as well. The flag is raised before the routine
    // starts and lowered by the routine's last line, so the frames in between do not start
    // another.
    if ((state == GameState::Playing || state == GameState::End) && !isBotCreating && CurBot < maxBot()) {
        isBotCreating = true;
        StartCoroutine(ICheckSpawnBots());
    }
}

// ---- regular bots --------------------------------------------------------------------

void BotManager::InitBotWithRandomStar(int numberStartBot) {
    isBotCreating = true;
    while (CurBot < numberStartBot) {
        // Counted before the body is made, so the loop ends even when CreateBot returns early for
        // want of fish data or a pooled body.
        ++CurBot;
        int id = botIndex++;
        CreateBot(id, true);
    }
    isBotCreating = false;
}

Routine BotManager::ICheckSpawnBots() {
    // The number is fixed at the start. Places freed by deaths during the waits are filled by the
    // next routine, which Update starts once the flag is down.
    const int n = maxBot() - CurBot;
    const float wait = static_cast<float>(PlayConfig().SpawnBotInterval);
    for (int i = 0; i < n; ++i) {
        co_await Seconds(wait);
        // The state is read again after each wait because the match may have moved on. A turn that
        // comes at the wrong moment is skipped, not repeated; CurBot stays low, so Update makes up
        // for it later.
        GameState state = MatchState();
        if (state == GameState::Playing || state == GameState::End) {
            ++CurBot;
            int id = botIndex++;
            CreateBot(id, true);
        }
    }
    isBotCreating = false;
}

NameInfo BotManager::TakeName() {
    if (botNameList.empty()) {
        const bool online = GameSession::Instance().GameplayMode == GameMode::Online;
        // Refilled only when every name is taken, so a name can appear twice only after the list
        // has run out. Countries are filled in for online matches alone.
        for (const NameInfo& info : GameConfigManager::Instance()->BotNameConfig.botNameList)
            botNameList.push_back(NameInfo{info.Name, online ? info.Country : std::string()});
    }
    if (botNameList.empty()) {
        Log::Error("[Bots] No bot names for this match; the bot is named by its number");
        return NameInfo{"Player " + std::to_string(botIndex), {}};
    }
    Random& random = gameObject().engine().random();
    size_t i = static_cast<size_t>(random.RangeInt(0, static_cast<int>(botNameList.size())));
    NameInfo out = std::move(botNameList[i]);
    // The drawn name leaves the list so that no later draw gets it while its bot lives; BotDead
    // puts it back.
    botNameList.erase(botNameList.begin() + static_cast<std::ptrdiff_t>(i));
    return out;
}

Vector2 BotManager::SpawnPoint() const {
    EnvironmentManager* env = EnvironmentManager::Instance;
    if (!env) return {};
    // Out of the view, and out of the view around the player's fish too: when the first
    // bots come the camera may not have caught up with the fish yet, and a bot that
    // appears on top of the player kills it before it could have been seen.
    GamePlayManager* gm = GamePlayManager::Instance;
    const PlayerController* player = gm ? gm->Player : nullptr;
    ViewBound view = env->CameraBound();
    Vector2 at = env->RandomPointNotInCamera();
    // Being outside on one axis is enough. The first point counts as a try, so at most seven more
    // are drawn, and the last of them is taken without a check so that the search always ends.
    for (int tries = 1; player && tries < kSpawnTries; ++tries) {
        Vector2 d = at - player->curPosition;
        if (std::abs(d.x) > view.width || std::abs(d.y) > view.height) break;
        at = env->RandomPointNotInCamera();
    }
    return at;
}

BotController* BotManager::SpawnBody(const BotLevelBase& level, const FishBase& record, Vector2 at) {
    Pool* pool = PoolManager::GetPoolByName(kBotPool);
    GameObject* body = pool ? pool->GetPooledObject(false) : nullptr;
    BotController* bot = body ? body->GetComponent<BotController>() : nullptr;
    if (!bot) {
        Log::Error("[Bots] No bot to take from the pool \"bot\"");
        return nullptr;
    }
    body->SetActive(true);
    body->SetParent(&gameObject());
    body->name = record.Name;
    bot->InitBot(level, record, at);
    bot->BotID = record.Id;
    // FindBot and BotDead look a fish up by this id, so it has to be the one the caller registers
    // with GamePlayManager.
    botList.emplace_back(record.Id, bot);
    return bot;
}

void BotManager::CreateBot(int id, bool addHead) {
    GameConfigManager& configs = *GameConfigManager::Instance();
    const BotLevelConfig& levels = configs.BotLevelConfig;
    const FishDataConfig& tables = configs.FishDataConfig;
    Random& random = gameObject().engine().random();

    // Static because level may still point at it when SpawnBody reads it, and no copy is made for
    // each spawn.
    static const BotLevelBase kDefaultLevel;
    const BotLevelBase* level = &kDefaultLevel;
    int lo = 0, hi = 0;
    LevelWindow(static_cast<int>(levels.BotLevels.size()), GameSession::Instance().TutorialSession < 0,
                playerKillCount, UserLevel(), lo, hi);
    if (hi > lo) level = &levels.BotLevels[static_cast<size_t>(random.RangeInt(lo, hi))];
    else Log::Error("[Bots] There are no bot levels; the bot gets the default one");

    // The developer's theme switch, read at each spawn so a change reaches the next bot.
    const std::string_view fishId = GameConfigFlags::EnableTansy() ? kTansyFishId : levels.DrawBotId(random);
    // The record still holds the previous bot's values, so the identity, name, country, fish and
    // blade are all written again below.
    FishBase& record = spawnRecord_;
    tables.CopyFishById(fishId, record.FishData);
    if (!record.FishData) {
        if (tables.FishDatas.empty()) {
            Log::Error("[Bots] There is no fish to make a bot of");
            return;
        }
        Log::Error(text::Cat("[Bots] No fish \"", fishId, "\" for a bot; it takes the first fish"));
        tables.CopyFishById(tables.FishDatas.front().Id, record.FishData);
    }
    // Fish and blade share one id. This is a view into the fish's own data, so FishData must not
    // be replaced while bladeId is in use.
    const std::string_view bladeId = record.FishData->Id;
    tables.CopyBladeById(bladeId, record.BladeData);
    if (!record.BladeData) {
        Log::Error(text::Cat("[Bots] No blade \"", bladeId, "\" for a bot; it takes a drawn one"));
        record.BladeData = tables.RandomBlade(random);
    }
    NameInfo name = TakeName();
    record.Id = id;
    record.Point = 0;
    record.IsBoss = false;
    // The debug name ends in a space and the level, which BotDead cuts off again before the name
    // returns to the list.
    if (PlayConfig().IsDebug) record.Name = name.Name + " " + level->Level;
    else record.Name = name.Name;
    record.CountryCode = name.Country;

    BotController* bot = SpawnBody(*level, record, SpawnPoint());
    if (!bot) return;
    ++botsSpawned_;
    if (GamePlayManager* gm = GamePlayManager::Instance) gm->AddPlayer(id, bot);
    if (addHead) {
        // Late bots arrive grown like fish that have already killed.
        int heads = random.RangeInt(std::max(0, playerKillCount - 3), std::max(2, playerKillCount));
        bot->AddFishHeadByGenerate(heads);
        bot->AddScale(PlayConfig().ScalePerKill * static_cast<float>(heads) * 1.1f);
    }
}

// ---- bosses and clones ---------------------------------------------------------------

void BotManager::OnPlayerKills(int kills) {
    playerKillCount = kills;
    // Bosses come at 6, 12, 18 and so on. The test for more than zero is needed because 0 is
    // divisible by 6 too.
    if (kills > 0 && kills % kKillsPerBoss == 0) StartCoroutine(ISpawnBoss());
}

std::string BotManager::NextBossName() {
    if (bossNameList.empty()) bossNameList = GameConfigManager::Instance()->BotNameConfig.BossNameList;
    if (bossNameList.empty()) {
        Log::Error("[Bots] There are no boss names; the boss is named by its number");
        return std::to_string(bossesSpawned_ + 1);
    }
    // Boss names are used in order and start over after the last one; unlike bot names they are
    // not removed from their list.
    if (bossNameIndex < 0 || bossNameIndex >= static_cast<int>(bossNameList.size())) bossNameIndex = 0;
    return bossNameList[static_cast<size_t>(bossNameIndex++)];
}

Routine BotManager::ISpawnBoss() {
    // A player who died since the kill meets no boss for it.
    if (MatchState() != GameState::Playing) co_return;
    GamePlayManager* gm = GamePlayManager::Instance;
    if (gm && gm->Audio) gm->Audio->PlaySound("siren");
    co_await Seconds(kSirenSeconds);
    if (MatchState() != GameState::Playing) co_return;
    // The manager is fetched again after each wait, since the pointer from before may belong to a
    // match that is gone.
    gm = GamePlayManager::Instance;
    if (gm && gm->UIGame) gm->UIGame->StartBossAppearEffect();
    co_await Seconds(kBossWarningSeconds);
    if (MatchState() != GameState::Playing) co_return;
    gm = GamePlayManager::Instance;

    GameConfigManager& configs = *GameConfigManager::Instance();
    const std::vector<BotLevelBase>& bossLevels = configs.BotLevelConfig.BossLevels;
    BotLevelBase level;
    if (!bossLevels.empty()) {
        int n = static_cast<int>(bossLevels.size());
        // Kills 6 to 11 give the first boss level, 12 to 17 the second, and the last one serves
        // from then on. The count is read after the waits, so kills made during the siren are
        // included.
        level = bossLevels[static_cast<size_t>(std::clamp(playerKillCount / kKillsPerBoss, 1, n) - 1)];
    } else if (!configs.BotLevelConfig.BotLevels.empty()) {
        Log::Error("[Bots] There are no boss levels; the boss gets the hardest bot level");
        level = configs.BotLevelConfig.BotLevels.back();
    } else {
        Log::Error("[Bots] There are no boss levels; the boss gets the default one");
    }

    const FishDataConfig& tables = configs.FishDataConfig;
    const MapData* map = tables.GetMapById(GameSession::Instance().CurrentSession.MapId);
    std::string bossId = map ? map->BossId : std::string();
    Log::Info("boss ID " + bossId);
    FishBase record;
    record.FishData = tables.GetBossById(bossId);
    if (!record.FishData) {
        Log::Error("[Bots] No boss \"" + bossId + "\" for this ocean; no boss comes");
        co_return;
    }
    record.BladeData = tables.GetBladeById(bossId);
    if (!record.BladeData) {
        Log::Error("[Bots] No blade \"" + bossId + "\" for the boss; it takes a drawn one");
        record.BladeData = tables.RandomBlade(gameObject().engine().random());
    }
    record.Id = botIndex++;
    record.Name = "Boss " + NextBossName();
    if (PlayConfig().IsDebug) record.Name += " " + level.Level;
    record.IsBoss = true;

    BotController* boss = SpawnBody(level, record, SpawnPoint());
    // A boss does not raise CurBot, so it takes no regular bot's place.
    if (!boss) co_return;
    ++bossesSpawned_;
    boss->AddFishHeadByGenerate(playerKillCount);
    if (gm && gm->Player) boss->AddScale(gm->Player->CurScale * 2);
    if (gm) gm->AddPlayer(record.Id, boss);
}

void BotManager::CreateCloneBoss(FishBehavior& bossData) {
    const int id = botIndex++;  // used up even when no clone is made
    if (!bossData.Data.IsBoss) return;
    GameConfigManager& configs = *GameConfigManager::Instance();
    const std::vector<BotLevelBase>& levels = configs.BotLevelConfig.BotLevels;
    Random& random = gameObject().engine().random();
    BotLevelBase level;
    if (levels.empty()) {
        Log::Error("[Bots] There are no bot levels; the clone gets the default one");
    } else {
        int top = std::max(PlayConfig().CloneRushSpawnAILevel, 1);
        // With a setting of 5 and only 3 levels, draws of 2, 3 and 4 all end at index 2, the last
        // level.
        int i = std::min(random.RangeInt(0, top), static_cast<int>(levels.size()) - 1);
        level = levels[static_cast<size_t>(i)];
    }
    FishBase record;
    record.Id = id;
    record.IsBoss = true;
    record.Name = bossData.Data.Name + " Clone";
    record.FishData = configs.FishDataConfig.CloneSmallBoss;
    // Checked first so that clones made from the same fish data do not pile up copies of the
    // skill.
    if (!record.FishData->HasSkill(SkillEnum::FishClonePassive)) record.FishData->AddSkill(SkillEnum::FishClonePassive);
    record.BladeData = configs.FishDataConfig.RandomBlade(random);
    record.CountryCode = bossData.Data.CountryCode;
    BotController* clone = SpawnBody(level, record, bossData.curPosition);
    if (!clone) return;
    if (GamePlayManager* gm = GamePlayManager::Instance) gm->AddPlayer(id, clone);
}

// ---- the player's revive and deaths --------------------------------------------------

void BotManager::MoveBotAwayfromPlayer() {
    EnvironmentManager* env = EnvironmentManager::Instance;
    GamePlayManager* gm = GamePlayManager::Instance;
    if (!env || !gm || !gm->Player) return;
    const float halfWidth = env->CameraBound().width;
    const Vector2 player = gm->Player->curPosition;
    // Only bots within this distance are moved; the others keep their position. SpawnPoint is
    // asked separately for each, so they do not land in one spot.
    for (auto& [id, bot] : botList)
        if (Vector2::Distance(bot->curPosition, player) < halfWidth) bot->TeleportFishToPos(SpawnPoint());
}

BotController* BotManager::FindBot(int id) const {
    for (const auto& [fid, bot] : botList)
        if (fid == id) return bot;
    return nullptr;
}

void BotManager::BotDead(int botID) {
    ++botDeaths_;
    // Every death lets one more regular bot in, a boss's or a clone's too.
    --CurBot;
    auto it = std::find_if(botList.begin(), botList.end(), [botID](const auto& e) { return e.first == botID; });
    if (it != botList.end()) {
        BotController* bot = it->second;
        if (!bot->Data.IsBoss) {
            std::string name = PlayConfig().IsDebug ? UpTo(bot->Data.Name, ' ') : bot->Data.Name;
            // Bosses and clones are left out because their names were never drawn from this list.
            botNameList.push_back(NameInfo{std::move(name), bot->Data.CountryCode});
        }
        botList.erase(it);
        if (GamePlayManager* gm = GamePlayManager::Instance) gm->RemovePlayer(botID);
    }
    // A rushing boss leaves clone after clone; if each of their deaths let one more
    // regular bot in for good, the arena would fill without end. So a boss or clone
    // death frees one place beyond the regular bots alive, never more.
    int regulars = 0;
    for (const auto& [fid, bot] : botList) regulars += bot->Data.IsBoss ? 0 : 1;
    // With 7 regular bots and CurBot at 7, a clone's death gives 6, and a second one would give 5
    // but is held at 7 - 1 = 6. When a regular bot dies, 6 remain and CurBot is 6 already, so the
    // limit changes nothing.
    CurBot = std::max(CurBot, regulars - 1);
}

void BotManager::ReturnAll() {
    GameObject* container = PoolManager::ObjectsContainerTransform();
    for (auto& [id, bot] : botList) {
        GameObject& o = bot->gameObject();
        o.SetActive(false);
        if (container) o.SetParent(container);
    }
    // Dead bots still under the manager go home too.
    std::vector<BotController*> rest;
    // Gathered into a separate list first, because changing parents while walking the children
    // would disturb the walk.
    gameObject().GetComponentsInChildren(rest, true);
    for (BotController* bot : rest) {
        bot->gameObject().SetActive(false);
        if (container) bot->gameObject().SetParent(container);
    }
    botList.clear();
    ForgetSceneTargets();
}

void BotManager::ForgetSceneTargets() {
    // A pooled bot keeps its last target into its next life on purpose, but the player's
    // fish it may have chased goes away with the match scene: no bot may keep a collider
    // of a scene that is gone.
    Pool* pool = PoolManager::GetPoolByName(kBotPool);
    if (!pool) return;
    for (GameObject* copy : pool->pooledObjects)
        if (auto* bot = copy ? copy->GetComponent<BotController>() : nullptr) bot->CurTargetCollider = nullptr;
}

}  // namespace reef
