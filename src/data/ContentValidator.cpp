/*
 * Reads the content tables of one folder and checks each of them and the links between them,
 * collecting failures as text lines instead of stopping at the first. Check makes a short-lived
 * Checker, whose Run loads the seven tables before the first check, since checks look things up in
 * one another's tables. A table that fails to load leaves its own line, and the checks that depend
 * on it are skipped in whole or in part. The fish table matters most: bot levels, assets, the
 * remote table and the ladder are all compared with it. The ladder is read last, as plain JSON,
 * and may be absent.
 */
#include "data/ContentValidator.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>

#include "data/ConfigLimits.h"
#include "data/ContentFiles.h"
#include "data/DataJson.h"
#include "data/GameConfigManager.h"
#include "data/json/JsonIO.h"

namespace reef {

namespace {

// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// plain char can hold for bytes above 127. Lower does the same.
std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }
// Builds the place names used in failures and can be nested: At("BotNameList[2].NameList", 5)
// gives "BotNameList[2].NameList[5]".
std::string At(std::string_view list, size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

// Holds the tables and the failure list for one run over one folder. Run moves the list out at the
// end, so an object serves for a single Run.
class Checker {
public:
    explicit Checker(std::string_view directory) : directory_(directory) {}

    std::vector<std::string> Run() {
        // Each result is kept in its own flag, so one unreadable table does not stop the others
        // from being loaded and checked. The flags also go to checks that use a second table,
        // because a table whose load failed may be empty or half filled.
        bool gamePlay = Load(GameConfigManager::kGamePlayResource, gamePlay_);
        bool fishData = Load(GameConfigManager::kFishDataResource, fishData_);
        bool botLevels = Load(GameConfigManager::kBotLevelResource, botLevels_);
        bool botNames = Load(GameConfigManager::kBotNameResource, botNames_);
        bool assets = Load(GameConfigManager::kFishAssetsResource, assets_);
        bool flags = Load(GameConfigManager::kFlagAssetsResource, flags_);
        bool remote = Load(kRemoteResource, remote_);

        if (gamePlay) CheckGamePlay();
        if (fishData) CheckFishData();
        if (botLevels) CheckBotLevels(fishData);
        if (botNames) CheckBotNames(flags);
        // Nearly every asset check starts from an id in the fish table, so without that table the
        // whole asset check is left out instead of reporting failures that follow from the first
        // one.
        if (assets && fishData) CheckAssets();
        if (flags) CheckFlags();
        if (remote) CheckRemote(fishData);
        if (fishData) CheckLadder();
        return std::move(problems_);
    }

private:
    static constexpr std::string_view kRemoteResource = "configs/firebaseconfig";
    static constexpr std::string_view kLadderResource = "configs/progressionmap";

    std::string File(std::string_view resource) const { return std::string(resource) + ".json"; }

    // For failures that have a place inside a table. Load and CheckLadder add their lines directly
    // when a whole file is missing or cannot be parsed, as there is no member to name then.
    void Fail(std::string_view resource, const std::string& where, const std::string& what) {
        problems_.push_back(File(resource) + ": " + where + ": " + what);
    }

    // Reads one table and tells whether its checks may run. The reader is handed problems_ as
    // well, so faults it notes in single members join the same list. The result follows
    // FromJsonText alone: a table that was read with such faults noted still returns true and is
    // checked further.
    template <class Table>
    bool Load(std::string_view resource, Table& table) {
        std::optional<std::string> text = ContentFiles::ReadText(resource, directory_);
        if (!text) {
            problems_.push_back(File(resource) + ": missing (looked for " + ContentFiles::PathOf(resource, directory_) + ")");
            return false;
        }
        std::string error;
        JsonReadContext context{File(resource), &problems_, true, false};
        if (!FromJsonText(*text, table, context, &error)) {
            problems_.push_back(File(resource) + ": cannot be read: " + error);
            return false;
        }
        return true;
    }

    // --------------------------------------------------------------- gameplay
    void CheckGamePlay() {
        const auto res = GameConfigManager::kGamePlayResource;
        const auto& steps = gamePlay_.ListFishLevelUp;
        if (steps.empty()) Fail(res, "ListFishLevelUp", "empty: every kill would be worth 0 points");
        // Starts at 1 because each step is compared with the one before it. Equal counts fail too:
        // with kill counts 1, 3, 3 the entry at index 2 is reported as "3 after 3".
        for (size_t i = 1; i < steps.size(); ++i)
            if (steps[i].KillCount <= steps[i - 1].KillCount)
                Fail(res, At("ListFishLevelUp", i) + ".KillCount",
                     "kill counts must rise (" + std::to_string(steps[i].KillCount) + " after " +
                         std::to_string(steps[i - 1].KillCount) + "), or later steps are never reached");
        // The ranges the game itself keeps the constants in (ConfigLimits.h).
        for (const LimitProblem& p : LimitProblems(gamePlay_)) Fail(res, p.where, p.what);
    }

    // --------------------------------------------------------------- fish data
    template <class Record>
    void CheckUniqueIds(const std::vector<Record>& table, std::string_view list) {
        // Maps each id to the index where it first stood. emplace leaves an existing entry alone,
        // so later repeats all point back to the first: with ids A, B, A, A, entries 2 and 3 are
        // both reported as repeating entry 0. Empty ids never enter the map, so two of them are
        // reported as empty, not as repeats of each other.
        std::map<std::string, size_t> seen;
        for (size_t i = 0; i < table.size(); ++i) {
            const std::string& id = table[i].Id;
            if (id.empty()) Fail(GameConfigManager::kFishDataResource, At(list, i) + ".Id", "empty id");
            else if (auto [it, fresh] = seen.emplace(id, i); !fresh)
                Fail(GameConfigManager::kFishDataResource, At(list, i) + ".Id",
                     Quote(id) + " repeats " + At(list, it->second) + " (the first one always wins)");
        }
    }

    void CheckSkills(const FishData& fish, const std::string& where) {
        if (fish.HasSkill(SkillEnum::FirstPlayImmortal5s))
            Fail(GameConfigManager::kFishDataResource, where + ".Skills",
                 "FirstPlayImmortal5s is given by the match, never by a table");
    }

    // Checks the fish table on its own: ids first, then lists that must not be empty, then each
    // record, and last the links from bosses and oceans to blades. A blade belongs to a boss by
    // having the same id, so renaming a boss means renaming its blade and the BossId of its oceans
    // too.
    void CheckFishData() {
        const auto res = GameConfigManager::kFishDataResource;
        const FishDataConfig& t = fishData_;
        CheckUniqueIds(t.FishDatas, "FishDatas");
        CheckUniqueIds(t.BossDatas, "BossDatas");
        CheckUniqueIds(t.BladeDatas, "BladeDatas");
        CheckUniqueIds(t.MapDatas, "MapDatas");
        if (t.FishDatas.empty()) Fail(res, "FishDatas", "no fish species");
        if (t.BladeDatas.empty()) Fail(res, "BladeDatas", "no blades (boss clones draw a random one)");
        if (t.MapDatas.empty()) Fail(res, "MapDatas", "no ocean: at least one is needed");

        bool anyFree = false;
        for (size_t i = 0; i < t.FishDatas.size(); ++i) {
            const FishData& f = t.FishDatas[i];
            CheckSkills(f, At("FishDatas", i));
            // A record without ShopData has no unlock type to read, so it is reported here and
            // cannot count as the free fish.
            if (!f.ShopData) Fail(res, At("FishDatas", i) + ".ShopData", "missing: the shop and the ladder read it");
            else anyFree = anyFree || f.ShopData->UnlockType == FishUnlockType::Free;
        }
        // Speeds and energy of every species record, in the ranges the game keeps them in.
        for (const LimitProblem& p : LimitProblems(t)) Fail(res, p.where, p.what);
        // An empty list was reported above, so it does not get this second failure as well.
        if (!t.FishDatas.empty() && !anyFree) Fail(res, "FishDatas", "no fish is Free: a new player has nothing to pick");
        for (size_t i = 0; i < t.BossDatas.size(); ++i) {
            CheckSkills(t.BossDatas[i], At("BossDatas", i));
            if (t.GetBladeShopById(t.BossDatas[i].Id) == nullptr)
                Fail(res, At("BossDatas", i) + ".Id", "boss " + Quote(t.BossDatas[i].Id) + " has no blade with that id");
        }
        CheckSkills(t.CloneSmallBoss, "CloneSmallBoss");
        if (t.CloneSmallBoss.Id.empty()) Fail(res, "CloneSmallBoss.Id", "the boss clone species has no id");
        for (size_t i = 0; i < t.BladeDatas.size(); ++i)
            if (!t.BladeDatas[i].ShopData) Fail(res, At("BladeDatas", i) + ".ShopData", "missing: the shop reads it");
        for (size_t i = 0; i < t.MapDatas.size(); ++i) {
            const MapData& m = t.MapDatas[i];
            std::string where = At("MapDatas", i);
            if (m.Title.empty()) Fail(res, where + ".Title", "empty: the ocean popup shows it");
            if (m.Message.empty()) Fail(res, where + ".Message", "empty: the ocean popup shows it");
            if (!m.ShopData) Fail(res, where + ".ShopData", "missing: the ladder reads it");
            if (m.BossId.empty()) {
                Fail(res, where + ".BossId", "empty: every ocean needs a boss");
                // Leaves the record here, since an empty id would otherwise also be reported as
                // missing from BossDatas and from the blades.
                continue;
            }
            // Serves as a found flag: just its sign is tested below, so the index it ends with
            // does not matter when an id occurs twice.
            int bossIndex = -1;
            for (size_t b = 0; b < t.BossDatas.size(); ++b)
                if (t.BossDatas[b].Id == m.BossId) bossIndex = static_cast<int>(b);
            if (bossIndex < 0) Fail(res, where + ".BossId", "boss " + Quote(m.BossId) + " is not in BossDatas");
            // Asked separately from the BossDatas search, so an ocean naming an unknown boss with
            // no blade gets two failures, one for each table that has to be mended.
            if (t.GetBladeShopById(m.BossId) == nullptr)
                Fail(res, where + ".BossId", "boss " + Quote(m.BossId) + " has no blade with that id");
        }
        // The theme switch makes every bot a Wobbo.
        if (t.GetFishShopById("Wobbo") == nullptr) Fail(res, "FishDatas", "the theme fish \"Wobbo\" is missing");
        else if (t.GetBladeShopById("Wobbo") == nullptr) Fail(res, "BladeDatas", "the theme fish \"Wobbo\" has no blade");
    }

    // --------------------------------------------------------------- bot levels
    void CheckLevel(const BotLevelBase& l, const std::string& where) {
        const auto res = GameConfigManager::kBotLevelResource;
        // Both ends may be equal, which gives a fixed interval: 0 and 0 passes, 2 and 1 does not.
        // The scan interval and the range below must be above 0, while the switch share may be
        // exactly 0 or 1.
        if (l.IntervalMin < 0 || l.IntervalMax < l.IntervalMin)
            Fail(res, where, "steering interval must satisfy 0 <= IntervalMin <= IntervalMax");
        if (l.IntervalScan <= 0) Fail(res, where + ".IntervalScan", "must be positive");
        if (l.Range <= 0) Fail(res, where + ".Range", "must be positive");
        if (l.PercentSwitchTarget < 0 || l.PercentSwitchTarget > 1)
            Fail(res, where + ".PercentSwitchTarget", "must lie between 0 and 1");
    }

    void CheckBotLevels(bool haveFishData) {
        const auto res = GameConfigManager::kBotLevelResource;
        const BotLevelConfig& t = botLevels_;
        // Regular matches draw up to four levels below a cap; while a new player's
        // tutorial matches last the cap is half the table, so eight are needed then.
        // Any remote text without a tutorial list brings the default tutorial matches
        // back, so the content must always carry eight.
        if (t.BotLevels.size() < 8)
            Fail(res, "BotLevels",
                 std::to_string(t.BotLevels.size()) +
                     " levels; at least 8 are needed (4 for regular matches, 8 while tutorial matches last)");
        for (size_t i = 0; i < t.BotLevels.size(); ++i) CheckLevel(t.BotLevels[i], At("BotLevels", i));
        if (t.BossLevels.empty()) Fail(res, "BossLevels", "empty: a boss needs a level");
        for (size_t i = 0; i < t.BossLevels.size(); ++i) CheckLevel(t.BossLevels[i], At("BossLevels", i));

        // Becomes true once some species has a session of 0 or less together with a ratio above 0.
        // A record with Session 0 and Ratio 0 does not count, as its ratio leaves it no share.
        bool firstMatch = false;
        for (size_t i = 0; i < t.BotAppears.size(); ++i) {
            const BotAppearInfo& a = t.BotAppears[i];
            std::string where = At("BotAppears", i);
            if (a.Ratio < 0) Fail(res, where + ".Ratio", "must not be negative");
            if (a.Ratio > BotAppearInfo::kMaxRatio)
                Fail(res, where + ".Ratio", "must be at most " + std::to_string(BotAppearInfo::kMaxRatio));
            // Must stay above the continue: this test needs nothing from the fish table, and if it
            // were skipped when that table failed to load, the failure after the loop would be
            // reported for sound content.
            if (a.Session <= 0 && a.Ratio > 0) firstMatch = true;
            if (!haveFishData) continue;
            if (fishData_.GetFishShopById(a.Id) == nullptr)
                Fail(res, where + ".Id", Quote(a.Id) + " is not a fish in FishDatas");
            if (fishData_.GetBladeShopById(a.Id) == nullptr)
                Fail(res, where + ".Id", "bot species " + Quote(a.Id) + " has no blade with that id");
        }
        if (!firstMatch)
            Fail(res, "BotAppears", "no species can appear from the first match (Session 0 with a Ratio above 0)");
    }

    // --------------------------------------------------------------- names
    void CheckBotNames(bool haveFlags) {
        const auto res = GameConfigManager::kBotNameResource;
        const BotNameConfig& t = botNames_;
        if (t.BossNameList.empty()) Fail(res, "BossNameList", "empty: bosses need names");
        for (size_t i = 0; i < t.BossNameList.size(); ++i)
            if (t.BossNameList[i].empty()) Fail(res, At("BossNameList", i), "empty name");
        if (t.FindCountry("us") == nullptr)
            Fail(res, "BotNameList", "no \"us\" list: players from countries without a list borrow it");

        // A match may draw the same list in all ten passes, so each list must yield
        // twenty names; names shared by two lists would shrink that.
        std::map<std::string, std::string> owner;  // name -> where it first appeared
        std::set<std::string> countries;
        // A list that fails one test still goes through the others, so a second list for the same
        // country has its names counted and compared too. Country codes are compared in lower
        // case, which makes "US" and "us" the same country; names are compared exactly as written.
        for (size_t i = 0; i < t.BotNameList.size(); ++i) {
            const BotName& list = t.BotNameList[i];
            std::string where = At("BotNameList", i);
            if (list.Country.empty()) Fail(res, where + ".Country", "empty country code");
            else if (!countries.insert(Lower(list.Country)).second)
                Fail(res, where + ".Country", Quote(list.Country) + " has a list already (only the first is used)");
            // Distinct names of this list alone, while owner covers all lists. Twenty entries with
            // one name written twice leave 19 here, so the list fails the count as well as the
            // repeat test. Empty names are left out of both.
            std::set<std::string> own;
            for (size_t n = 0; n < list.NameList.size(); ++n) {
                const std::string& name = list.NameList[n];
                std::string at = At(where + ".NameList", n);
                if (name.empty()) {
                    Fail(res, at, "empty name");
                    continue;
                }
                // Catches repeats inside one list as well as between lists, since owner is not
                // cleared from one list to the next. The failure names the place where the name
                // stood first.
                if (auto [it, fresh] = owner.emplace(name, at); !fresh)
                    Fail(res, at, Quote(name) + " is also " + it->second + ": lobby names must all differ");
                own.insert(name);
            }
            if (own.size() < static_cast<size_t>(ContentValidator::kBotNamesPerMatch))
                Fail(res, where + ".NameList",
                     Quote(list.Country) + " has " + std::to_string(own.size()) + " distinct names; at least " +
                         std::to_string(ContentValidator::kBotNamesPerMatch) +
                         " are needed so that a match can always draw its twenty bot names");
            // The code is looked up in upper case because CheckFlags requires flag names to be
            // upper case. An empty code is left out, having been reported above.
            if (haveFlags && !list.Country.empty() &&
                flags_.GetSpriteByCountryCode(Upper(list.Country), "") == nullptr)
                Fail(res, where + ".Country", "no flag named " + Quote(Upper(list.Country)) + " in " +
                                                  File(GameConfigManager::kFlagAssetsResource));
        }
    }

    // --------------------------------------------------------------- assets
    // Both keys of a record must find the same asset.
    template <class Asset, class Find>
    void CheckKeys(std::string_view table, const std::string& where, const std::string& id,
                   const std::string& assetId, Find find) {
        const auto res = GameConfigManager::kFishAssetsResource;
        const Asset* byId = find(id);
        const Asset* byAsset = find(assetId);
        if (!byId) Fail(res, std::string(table), "no entry for Id " + Quote(id) + " (" + where + ")");
        if (!byAsset) Fail(res, std::string(table), "no entry for AssetId " + Quote(assetId) + " (" + where + ")");
        // Two separate entries are accepted when their JSON texts are equal, so a record may be
        // listed twice under different keys as long as both copies stay the same. Comparing the
        // pointers first spares the conversion to text in the usual case of a single entry.
        if (byId && byAsset && byId != byAsset && ToJsonText(*byId) != ToJsonText(*byAsset))
            Fail(res, std::string(table), "Id " + Quote(id) + " and AssetId " + Quote(assetId) +
                                              " find different entries (" + where + ")");
    }

    void CheckAssets() {
        const auto res = GameConfigManager::kFishAssetsResource;
        const FishAssetsConfig& a = assets_;
        const FishDataConfig& t = fishData_;
        // These give the four lookups one call shape, so CheckKeys can serve every table. Its
        // Asset type must be written out at each call, because it appears in no parameter and
        // cannot be deduced.
        auto fish = [&](std::string_view k) { return a.FindFishAssetById(k); };
        auto boss = [&](std::string_view k) { return a.FindBossAssetById(k); };
        auto blade = [&](std::string_view k) { return a.FindBladeAssetById(k); };
        auto map = [&](std::string_view k) { return a.FindMapAssetById(k); };
        std::string fd = File(GameConfigManager::kFishDataResource) + " ";
        for (size_t i = 0; i < t.FishDatas.size(); ++i)
            CheckKeys<FishAsset>("FishAssets", fd + At("FishDatas", i), t.FishDatas[i].Id, t.FishDatas[i].AssetId, fish);
        for (size_t i = 0; i < t.BossDatas.size(); ++i)
            CheckKeys<FishAsset>("BossAssets", fd + At("BossDatas", i), t.BossDatas[i].Id, t.BossDatas[i].AssetId, boss);
        // The clone species has no asset list of its own; its keys are looked up among the bosses.
        CheckKeys<FishAsset>("BossAssets", fd + "CloneSmallBoss", t.CloneSmallBoss.Id, t.CloneSmallBoss.AssetId, boss);
        for (size_t i = 0; i < t.BladeDatas.size(); ++i)
            CheckKeys<BladeAsset>("BladeAssets", fd + At("BladeDatas", i), t.BladeDatas[i].Id, t.BladeDatas[i].AssetId, blade);
        for (size_t i = 0; i < t.MapDatas.size(); ++i)
            CheckKeys<MapAsset>("MapAssets", fd + At("MapDatas", i), t.MapDatas[i].Id, t.MapDatas[i].AssetId, map);

        // Goes through the asset lists themselves, so entries that no species refers to must have
        // their templates too. A record lacking both Body and Head gives one failure.
        auto fishLooks = [&](const std::vector<FishAsset>& list, std::string_view name) {
            for (size_t i = 0; i < list.size(); ++i)
                if (!list[i].Body.valid() || !list[i].Head.valid())
                    Fail(res, At(name, i), "Body and Head templates are needed");
        };
        fishLooks(a.FishAssets, "FishAssets");
        fishLooks(a.BossAssets, "BossAssets");
        for (size_t i = 0; i < a.BladeAssets.size(); ++i)
            if (!a.BladeAssets[i].Lv1.valid() || !a.BladeAssets[i].Lv2.valid() || !a.BladeAssets[i].Lv3.valid())
                Fail(res, At("BladeAssets", i), "three level looks (Lv1, Lv2, Lv3) are needed");
        for (size_t i = 0; i < a.MapAssets.size(); ++i)
            if (!a.MapAssets[i].EnvTemplate.valid()) Fail(res, At("MapAssets", i) + ".EnvTemplate", "missing");
    }

    static bool IsColour(const std::string& c) {
        // The length is tested first, so an empty text never reaches c[0] or begin() + 1.
        // "#1a2B3c" passes with seven characters; "#fff" fails with four.
        return c.size() == 7 && c[0] == '#' &&
               std::all_of(c.begin() + 1, c.end(), [](char ch) { return std::isxdigit(static_cast<unsigned char>(ch)); });
    }

    void CheckFlags() {
        const auto res = GameConfigManager::kFlagAssetsResource;
        if (flags_.GetSpriteByCountryCode("US", "") == nullptr)
            Fail(res, "FlagSprites", "no \"US\" flag: it is the default for unknown countries");
        for (size_t i = 0; i < flags_.FlagSprites.size(); ++i) {
            const FlagSprite& f = flags_.FlagSprites[i];
            std::string where = At("FlagSprites", i);
            // A name passes if upper-casing leaves it unchanged, so "us" fails, while digits or a
            // hyphen would pass. That it is a real country code is not tested.
            if (f.name.empty() || f.name != Upper(f.name))
                Fail(res, where + ".name", Quote(f.name) + ": flag names are upper-case country codes");
            if (f.Stripes.empty()) Fail(res, where + ".Stripes", "a flag needs at least one stripe");
            for (size_t s = 0; s < f.Stripes.size(); ++s)
                if (!IsColour(f.Stripes[s])) Fail(res, At(where + ".Stripes", s), Quote(f.Stripes[s]) + " is not #RRGGBB");
            for (size_t s = 0; s < f.Shapes.size(); ++s) {
                const FlagShape& shape = f.Shapes[s];
                // Static, so the set is built once and not for each shape. A new kind of shape has
                // to be added here, or content using it is rejected.
                static const std::set<std::string> kinds{"rect", "circle", "star", "triangle", "cross"};
                if (!kinds.count(shape.Kind)) Fail(res, At(where + ".Shapes", s) + ".Kind", "unknown shape " + Quote(shape.Kind));
                if (!IsColour(shape.Color)) Fail(res, At(where + ".Shapes", s) + ".Color", Quote(shape.Color) + " is not #RRGGBB");
            }
        }
    }

    // --------------------------------------------------------------- remote config
    void CheckRemote(bool haveFishData) {
        // The rules a remote answer is held to as well (FirebaseConfig::Problems).
        for (const LimitProblem& p : FirebaseConfig::Problems(remote_, haveFishData ? &fishData_ : nullptr))
            Fail(kRemoteResource, p.where, p.what);
    }

    // --------------------------------------------------------------- ladder
    // The ladder has its own reader (and a built-in fallback when the file is absent);
    // here only what ties it to the tables: named items exist in the table of their
    // kind, and the loop list that steps past the ordered list cycle through is not empty.
    void CheckLadder() {
        const auto res = kLadderResource;
        std::optional<std::string> text = ContentFiles::ReadText(res, directory_);
        // An absent ladder is no failure, unlike the tables that Run loads.
        if (!text) return;
        datajson::Json j;
        std::string error;
        if (!datajson::ParseObject(*text, j, &error)) {
            problems_.push_back(File(res) + ": cannot be read: " + error);
            return;
        }
        // Checks one list of steps and returns its length, counting faulty steps too, or 0 when it
        // is missing or not a list. The typed size_t{0} is needed because all returns of a lambda
        // without a stated type must agree.
        auto steps = [&](const char* list) {
            auto it = j.find(list);
            if (it == j.end() || !it->is_array()) {
                Fail(res, list, "missing or not a list");
                return size_t{0};
            }
            for (size_t i = 0; i < it->size(); ++i) {
                const datajson::Json& step = (*it)[i];
                std::string where = At(list, i);
                if (!step.is_object()) {
                    Fail(res, where, "not an object");
                    continue;
                }
                auto type = step.find("type");
                // The order matters: the value is read as a number after it is known to be an
                // integer. A type written as 1.0 is a decimal in JSON terms and fails.
                if (type == step.end() || !type->is_number_integer() || type->get<int64_t>() < 0 ||
                    type->get<int64_t>() > 2) {
                    Fail(res, where + ".type", "must be 0 (fish), 1 (blade) or 2 (map)");
                    continue;
                }
                auto id = step.find("id");
                // A step may leave its item unnamed, by a null id or by none at all; there is
                // nothing to look up then.
                if (id == step.end() || id->is_null()) continue;
                if (!id->is_string()) {
                    Fail(res, where + ".id", "must be a text or null");
                    continue;
                }
                std::string name = id->get<std::string>();
                int64_t kind = type->get<int64_t>();
                // The type picks the table, so an id is searched for among its own kind: type 1
                // with the id of a fish that has no blade fails.
                bool known = kind == 0   ? fishData_.GetFishShopById(name) != nullptr
                             : kind == 1 ? fishData_.GetBladeShopById(name) != nullptr
                                         : FindMap(name);
                if (!known)
                    Fail(res, where + ".id", Quote(name) + " is not a " +
                                                 (kind == 0 ? "fish" : kind == 1 ? "blade" : "map") + " of " +
                                                 File(GameConfigManager::kFishDataResource));
            }
            return it->size();
        };
        steps("ListProgressUnlockInOrder");
        // The loop list may be left out, but once present it must hold at least one step. The
        // ordered list above is required, though its length is not tested.
        if (j.contains("ListProgressLoop") && steps("ListProgressLoop") == 0)
            Fail(res, "ListProgressLoop", "empty: steps past the ordered list have nothing to cycle through");
    }

    bool FindMap(const std::string& id) const {
        for (const MapData& m : fishData_.MapDatas)
            if (m.Id == id) return true;
        return false;
    }

    // An own copy of the folder name, so the object does not depend on how long the caller's view
    // stays valid.
    std::string directory_;
    std::vector<std::string> problems_;
    // These start with their default values and are filled by Load. A check should read one of
    // them only after its flag in Run has been tested.
    GamePlayConfig gamePlay_;
    FishDataConfig fishData_;
    BotLevelConfig botLevels_;
    BotNameConfig botNames_;
    FishAssetsConfig assets_;
    FlagAssetConfig flags_;
    FirebaseConfig remote_;
};

}  // namespace

std::vector<std::string> ContentValidator::Check(std::string_view contentDirectory) {
    return Checker(contentDirectory).Run();
}

}  // namespace reef
