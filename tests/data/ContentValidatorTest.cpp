/*
 * Runs ContentValidator::Check over the delivered content and over temporary copies that have been
 * edited, and compares the problem lines it returns. Two tables pair an edit of one resource's
 * JSON with a piece of the line it must cause, and a local third table holds odd values that must
 * cause no line. The loops build a fresh TempContent for each row, edit it and only then call
 * Check, so no edit carries over to the next row. Lines are matched by substring, which lets a row
 * leave out the path or the tail of a message. Later tests cover files that are absent or
 * unreadable, and the exit status of the command-line tool.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "TempContent.h"
#include "data/ContentValidator.h"

namespace reef {
namespace {

using Json = nlohmann::ordered_json;
using testing::TempContent;

// The first n entries of a list.
Json Keep(const Json& list, size_t n) {
    // A default-made Json is null, so starting from array() makes the result an empty list, not
    // null, when nothing is copied.
    Json out = Json::array();
    // The second bound makes an n past the end harmless: Keep of a 5-entry list with n = 8 returns
    // the 5 entries.
    for (size_t i = 0; i < n && i < list.size(); ++i) out.push_back(list[i]);
    return out;
}

// Ends each problem with a newline, both to print the full list in a failure message and to search
// all problems with a single find.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

// Checks the source directory itself, without a copy. The cases below rest on this result: a
// problem in the delivered tables would also upset the tests that expect exactly one line or none.
TEST(ContentValidator, DeliveredContentPasses) {
    std::vector<std::string> problems = ContentValidator::Check(REEF_SOURCE_CONTENT_DIR);
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// Each case breaks one limit of an otherwise sound copy of the content and names the
// line the check must print (file and place included).
struct BrokenCase {
    // Used only in failure messages, to tell which row of the table failed.
    const char* name;
    // The one file the edit is applied to. The expected line may name a different file, as when an
    // AssetId changed in the fish table is reported under FishAssets.
    const char* resource;
    // Gets the parsed document by reference and changes it in place. The edits index straight into
    // the delivered tables, so the entries they name must exist.
    std::function<void(Json&)> breakIt;
    // Any part of one problem line. A row may stop in the middle of a message, so the wording
    // after that point can change without breaking the row.
    const char* expected;
};

// Resource names have no extension, while the problem lines print the file name with one:
// configs/botlevelconfig is reported as configs/botlevelconfig.json.
const char* kLevels = "configs/botlevelconfig";
const char* kNames = "configs/botnameconfig";
const char* kFish = "configs/fishdataconfig";
const char* kAssets = "configs/fishassetsconfig";
const char* kFlags = "configs/flagassetconfig";
const char* kRemote = "configs/firebaseconfig";
const char* kGamePlay = "configs/gameplayconfig";
const char* kLadder = "configs/progressionmap";

// Indexes in the expected lines follow the order and length of the delivered tables. A pushed
// species is reported as BotAppears[17], which holds only while the table has 17 entries before
// the push, and "nemo" repeats FishDatas[4] only while it sits at index 4. Adding or moving
// content entries therefore means updating these rows.
const BrokenCase kBrokenCases[] = {
    {"seven levels", kLevels, [](Json& j) { j["BotLevels"] = Keep(j["BotLevels"], 7); },
     "configs/botlevelconfig.json: BotLevels: 7 levels; at least 8 are needed"},
    {"three levels", kLevels, [](Json& j) { j["BotLevels"] = Keep(j["BotLevels"], 3); },
     "configs/botlevelconfig.json: BotLevels: 3 levels; at least 8 are needed"},
    {"no boss levels", kLevels, [](Json& j) { j["BossLevels"] = Json::array(); },
     "configs/botlevelconfig.json: BossLevels: empty"},
    {"nobody from the first match", kLevels,
     [](Json& j) {
         // Session 0 marks a species that can appear from the first match, so raising every entry
         // to 1 leaves none. The loop variable must be a reference, or only copies would change.
         for (auto& a : j["BotAppears"]) a["Session"] = 1;
     },
     "configs/botlevelconfig.json: BotAppears: no species can appear from the first match"},
    {"bot species without a blade", kLevels,
     [](Json& j) { j["BotAppears"].push_back({{"Id", "ghost"}, {"Session", 0}, {"Ratio", 1}}); },
     "BotAppears[17].Id: bot species \"ghost\" has no blade with that id"},
    {"bot species that is no fish", kLevels,
     [](Json& j) { j["BotAppears"].push_back({{"Id", "kraken"}, {"Session", 0}, {"Ratio", 1}}); },
     "BotAppears[17].Id: \"kraken\" is not a fish in FishDatas"},
    {"a species with millions of lots", kLevels, [](Json& j) { j["BotAppears"][0]["Ratio"] = 2147483647; },
     "BotAppears[0].Ratio: must be at most 1000"},
    {"level with a wrong member type", kLevels, [](Json& j) { j["BotLevels"][3]["Range"] = "far"; },
     "configs/botlevelconfig.json: BotLevels[3].Range: expected a number"},
    {"misspelt member", kLevels, [](Json& j) { j["BotLevels"][0]["RushRat"] = 1; },
     "configs/botlevelconfig.json: BotLevels[0].RushRat: unknown member"},
    {"no boss names", kNames, [](Json& j) { j["BossNameList"] = Json::array(); },
     "configs/botnameconfig.json: BossNameList: empty"},
    {"no us list", kNames, [](Json& j) { j["BotNameList"][0]["Country"] = "zz"; },
     "configs/botnameconfig.json: BotNameList: no \"us\" list"},
    {"a short name list", kNames,
     [](Json& j) {
         // A reference, so that the erase reaches the document and not a copy of the list.
         auto& list = j["BotNameList"][3]["NameList"];
         // Drops the twentieth name. The list must hold exactly 20 distinct names before this for
         // the message to say 19, one below the needed 20.
         list.erase(list.begin() + 19);
     },
     "configs/botnameconfig.json: BotNameList[3].NameList: \"au\" has 19 distinct names; at least 20"},
    {"a name in two lists", kNames, [](Json& j) { j["BotNameList"][2]["NameList"][5] = "JakeTheShark"; },
     "BotNameList[2].NameList[5]: \"JakeTheShark\" is also BotNameList[0].NameList[0]"},
    {"a country without a flag", kNames, [](Json& j) { j["BotNameList"][4]["Country"] = "zz"; },
     "BotNameList[4].Country: no flag named \"ZZ\""},
    {"no ocean", kFish, [](Json& j) { j["MapDatas"] = Json::array(); },
     "configs/fishdataconfig.json: MapDatas: no ocean"},
    {"boss without a blade", kFish,
     [](Json& j) {
         // The blade is found by its id, so the row does not depend on where it sits in the list.
         // The size is read again on each pass, which keeps the index in range after the erase.
         for (size_t i = 0; i < j["BladeDatas"].size(); ++i)
             if (j["BladeDatas"][i]["Id"] == "kraken") j["BladeDatas"].erase(i);
     },
     "MapDatas[0].BossId: boss \"kraken\" has no blade with that id"},
    {"ocean boss not in the boss table", kFish, [](Json& j) { j["MapDatas"][1]["BossId"] = "nessie"; },
     "MapDatas[1].BossId: boss \"nessie\" is not in BossDatas"},
    {"a repeated fish id", kFish, [](Json& j) { j["FishDatas"][5]["Id"] = "nemo"; },
     "FishDatas[5].Id: \"nemo\" repeats FishDatas[4]"},
    {"a table fish with the first-play shield", kFish,
     [](Json& j) { j["FishDatas"][0]["Skills"].push_back(100); },
     "FishDatas[0].Skills: FirstPlayImmortal5s is given by the match"},
    {"an unknown skill", kFish, [](Json& j) { j["FishDatas"][1]["Skills"].push_back(57); },
     "configs/fishdataconfig.json: FishDatas[1].Skills[1]: expected a known enumeration value"},
    {"fish asset missing for an AssetId", kFish, [](Json& j) { j["FishDatas"][2]["AssetId"] = "sanataArt"; },
     "FishAssets: no entry for AssetId \"sanataArt\""},
    {"blade asset missing", kAssets, [](Json& j) { j["BladeAssets"].erase(0); },
     "configs/fishassetsconfig.json: BladeAssets: no entry for Id \"Ryu\""},
    {"blade with two looks", kAssets, [](Json& j) { j["BladeAssets"][1]["Lv3"] = ""; },
     "BladeAssets[1]: three level looks"},
    {"map asset missing", kAssets, [](Json& j) { j["MapAssets"].erase(2); },
     "MapAssets: no entry for Id \"arctic\""},
    {"no US flag", kFlags,
     [](Json& j) {
         // Looks the flag up by name for the same reason as the blade above: the row keeps working
         // when flags are added or reordered.
         for (size_t i = 0; i < j["FlagSprites"].size(); ++i)
             if (j["FlagSprites"][i]["name"] == "US") j["FlagSprites"].erase(i);
     },
     "configs/flagassetconfig.json: FlagSprites: no \"US\" flag"},
    {"lower-case flag name", kFlags, [](Json& j) { j["FlagSprites"][0]["name"] = "ar"; },
     "FlagSprites[0].name: \"ar\": flag names are upper-case"},
    {"zero camera zoom", kRemote, [](Json& j) { j["max_camera_zoom"] = 0; },
     "configs/firebaseconfig.json: max_camera_zoom: must be positive"},
    {"unknown tutorial fish", kRemote, [](Json& j) { j["sessionTutorial"]["FishId"][1] = "Irn"; },
     "sessionTutorial.FishId[1]: \"Irn\" is not a fish"},
    {"falling kill counts", kGamePlay, [](Json& j) { j["ListFishLevelUp"][2]["KillCount"] = 2; },
     "configs/gameplayconfig.json: ListFishLevelUp[2].KillCount: kill counts must rise"},
    {"ladder names an unknown fish", kLadder,
     [](Json& j) { j["ListProgressUnlockInOrder"][0] = {{"id", "dory"}, {"type", 0}, {"fragmentRequire", 4}}; },
     "configs/progressionmap.json: ListProgressUnlockInOrder[0].id: \"dory\" is not a fish"},
    {"ladder names a fish as a map", kLadder,
     [](Json& j) { j["ListProgressUnlockInOrder"][0] = {{"id", "nemo"}, {"type", 2}, {"fragmentRequire", 4}}; },
     "ListProgressUnlockInOrder[0].id: \"nemo\" is not a map"},
    {"ladder with an empty loop", kLadder, [](Json& j) { j["ListProgressLoop"] = Json::array(); },
     "configs/progressionmap.json: ListProgressLoop: empty"},
    {"empty kill table", kGamePlay, [](Json& j) { j["ListFishLevelUp"] = Json::array(); },
     "configs/gameplayconfig.json: ListFishLevelUp: empty"},
    {"size limit below 1", kGamePlay, [](Json& j) { j["MaxScale"] = 0.5; },
     "configs/gameplayconfig.json: MaxScale: 0.5 is out of range; a fish's size limit must be at least 1"},
    {"a fish that cannot move", kFish, [](Json& j) { j["FishDatas"][4]["MoveSpeed"] = 0; },
     "configs/fishdataconfig.json: FishDatas[4].MoveSpeed: fish \"nemo\" has 0"},
    {"an unknown tutorial blade", kRemote, [](Json& j) { j["sessionTutorial"]["BladeId"][2] = "nope"; },
     "configs/firebaseconfig.json: sessionTutorial.BladeId[2]: \"nope\" is not a blade"},
};

// Tunable values out of their range (ConfigLimits.h): each passed the check before and
// broke the game (a match that never ends, frozen fish, a flood of bots).
const BrokenCase kOutOfRangeCases[] = {
    {"a match of no length", kGamePlay, [](Json& j) { j["TimeMatch"] = 0; },
     "configs/gameplayconfig.json: TimeMatch: 0 is out of range; the match length in whole seconds must be from 1 to 86400"},
    {"a match of negative length", kGamePlay, [](Json& j) { j["TimeMatch"] = -30; },
     "configs/gameplayconfig.json: TimeMatch: -30 is out of range"},
    {"a tutorial match of no length", kGamePlay, [](Json& j) { j["TimeMatchTuutorial"] = 0; },
     "configs/gameplayconfig.json: TimeMatchTuutorial: 0 is out of range"},
    {"a match of a year", kGamePlay, [](Json& j) { j["TimeMatch"] = 31536000; },
     "configs/gameplayconfig.json: TimeMatch: 31536000 is out of range"},
    {"negative pick-ups", kGamePlay, [](Json& j) { j["MaxEnergy"] = -1; },
     "configs/gameplayconfig.json: MaxEnergy: -1 is out of range; the number of energy pick-ups in the arena at once must be from 0 to 1000"},
    {"a flood of pick-ups", kGamePlay, [](Json& j) { j["MaxEnergy"] = 100000; },
     "configs/gameplayconfig.json: MaxEnergy: 100000 is out of range"},
    {"a negative speed-scale step", kGamePlay, [](Json& j) { j["StepScaleSpeed"] = -0.1; },
     "configs/gameplayconfig.json: StepScaleSpeed: -0.1 is out of range; the speed scale added per level must be at least 0"},
    {"a speed scale of 0 at level 0", kGamePlay, [](Json& j) { j["MinScaleSpeed"] = 0; },
     "configs/gameplayconfig.json: MinScaleSpeed: 0 is out of range; the speed scale at level 0 must be above 0"},
    {"a negative speed-scale limit", kGamePlay, [](Json& j) { j["MaxScaleSpeed"] = -1; },
     "configs/gameplayconfig.json: MaxScaleSpeed: -1 is out of range"},
    {"a speed scale past the float range", kGamePlay, [](Json& j) { j["MaxScaleSpeed"] = 1e39; },
     "configs/gameplayconfig.json: MaxScaleSpeed: infinity is out of range"},
    {"a hundred thousand bots at once", kGamePlay,
     [](Json& j) {
         j["MaxBot"] = 100000;
         // An interval of 0 is accepted on its own, as the row "every top-up bot at once" shows.
         // MaxBot therefore stays the only value reported, which the one-line rule of this table's
         // test needs.
         j["SpawnBotInterval"] = 0;
     },
     "configs/gameplayconfig.json: MaxBot: 100000 is out of range; the base number of bots must be from 0 to 100"},
    {"a negative spawn interval", kGamePlay, [](Json& j) { j["SpawnBotInterval"] = -2; },
     "configs/gameplayconfig.json: SpawnBotInterval: -2 is out of range"},
    {"a camera that never follows", kGamePlay, [](Json& j) { j["CameraSpeed"] = 1e39; },
     "configs/gameplayconfig.json: CameraSpeed: infinity is out of range; it must be a finite number"},
    {"a fish faster than light", kFish, [](Json& j) { j["FishDatas"][2]["MoveSpeed"] = 1e30; },
     "configs/fishdataconfig.json: FishDatas[2].MoveSpeed: fish \"Sanata\" has 1e+30; the swimming speed in world "
     "units per second must be above 0 and at most 1000"},
    {"a rush faster than light", kFish, [](Json& j) { j["FishDatas"][0]["RushSpeed"] = 1e30; },
     "configs/fishdataconfig.json: FishDatas[0].RushSpeed: fish \"Ryu\" has 1e+30"},
    {"a boss without energy", kFish, [](Json& j) { j["BossDatas"][1]["MaxEnergy"] = 0; },
     "configs/fishdataconfig.json: BossDatas[1].MaxEnergy: boss \"megalodon\" has 0; the energy capacity must be at least 1"},
    {"a boss faster than light", kFish, [](Json& j) { j["BossDatas"][0]["RushSpeed"] = 1e30; },
     "configs/fishdataconfig.json: BossDatas[0].RushSpeed: boss \"kraken\" has 1e+30"},
    {"boss clones without energy", kFish, [](Json& j) { j["CloneSmallBoss"]["MaxEnergy"] = -4; },
     "configs/fishdataconfig.json: CloneSmallBoss.MaxEnergy: boss clone"},
    {"a negative camera zoom", kRemote, [](Json& j) { j["camera_zoom_multiplier"] = -1; },
     "configs/firebaseconfig.json: camera_zoom_multiplier: must be positive (found -1)"},
};

// Stricter than the test over kBrokenCases: the expected line must be there and it must be the
// only one. New rows in kOutOfRangeCases must therefore upset a single rule. The value 1e39 is a
// case in point: it is too large for a float and is reported once, as infinity.
TEST(ContentValidator, RejectsEachTunableValueOutOfRange) {
    for (const BrokenCase& c : kOutOfRangeCases) {
        TempContent content;
        // The edit has to come before Check, which is given only the directory and so sees what
        // has been written there.
        content.Edit(c.resource, c.breakIt);
        std::vector<std::string> problems = ContentValidator::Check(content.dir());
        bool found = false;
        // Once true, found stays true, so the position of the expected line among the problems
        // does not matter.
        for (const std::string& p : problems) found = found || p.find(c.expected) != std::string::npos;
        // EXPECT and not ASSERT, so that one failing row does not hide the rows after it.
        EXPECT_TRUE(found) << c.name << ": expected \"" << c.expected << "\" in\n" << Joined(problems);
        // A second line would mean that the same value is reported twice, or that it also trips
        // another check.
        EXPECT_EQ(problems.size(), 1u) << c.name << ": one fault, one line\n" << Joined(problems);
    }
}

// Odd values that may be meant stay accepted: only the plainly broken is rejected.
TEST(ContentValidator, KeepsOddButPlayableTunableValues) {
    // Same shape as BrokenCase but without an expected line, since these edits must produce no
    // problem at all.
    struct Case {
        const char* name;
        const char* resource;
        std::function<void(Json&)> change;
    } cases[] = {
        {"no energy pick-ups (a match without energy is allowed)", kGamePlay, [](Json& j) { j["MaxEnergy"] = 0; }},
        {"no bots beyond the first six", kGamePlay, [](Json& j) { j["MaxBot"] = 0; }},
        {"every top-up bot at once", kGamePlay, [](Json& j) { j["SpawnBotInterval"] = 0; }},
        {"an arena that never speeds up", kGamePlay, [](Json& j) { j["StepScaleSpeed"] = 0; }},
        {"a limit below the start speed", kGamePlay,
         [](Json& j) {
             // Each of the two numbers is acceptable by itself. The row pins down that a limit of
             // 0.6 below a start value of 0.8 is not reported either, so the check must not start
             // to demand that the limit be the larger one.
             j["MinScaleSpeed"] = 0.8;
             j["MaxScaleSpeed"] = 0.6;
         }},
        {"an hour-long match", kGamePlay, [](Json& j) { j["TimeMatch"] = 3600; }},
        {"a one-second tutorial match", kGamePlay, [](Json& j) { j["TimeMatchTuutorial"] = 1; }},
        {"a hundred bots", kGamePlay, [](Json& j) { j["MaxBot"] = 100; }},
        {"a very fast fish", kFish, [](Json& j) { j["FishDatas"][2]["RushSpeed"] = 1000; }},
        {"a huge tank", kFish, [](Json& j) { j["BossDatas"][0]["MaxEnergy"] = 1000000; }},
        {"a wide zoom", kRemote, [](Json& j) { j["max_camera_zoom"] = 40; }},
    };
    // Some rows sit exactly on a limit: MaxBot 100 where the range is 0 to 100, and MaxEnergy 0
    // where it is 0 to 1000. They show that the ends of a range belong to it, while the rejecting
    // table takes values beyond the ends.
    for (const auto& c : cases) {
        TempContent content;
        content.Edit(c.resource, c.change);
        std::vector<std::string> problems = ContentValidator::Check(content.dir());
        // Asks for no problem from any file, so an accepted value must not upset a check in
        // another table either.
        EXPECT_TRUE(problems.empty()) << c.name << "\n" << Joined(problems);
    }
}

// The number of lines is left open here, unlike in the test over kOutOfRangeCases. An edit that
// removes or renames an entry can break several rules at once, and the row passes as long as the
// expected line is among the results.
TEST(ContentValidator, CatchesEachBrokenLimit) {
    for (const BrokenCase& c : kBrokenCases) {
        TempContent content;
        content.Edit(c.resource, c.breakIt);
        std::vector<std::string> problems = ContentValidator::Check(content.dir());
        bool found = false;
        for (const std::string& p : problems) found = found || p.find(c.expected) != std::string::npos;
        // Prints all problems on failure, which shows whether the wording or index has shifted or
        // the limit was not noticed at all.
        EXPECT_TRUE(found) << c.name << ": expected \"" << c.expected << "\" in\n" << Joined(problems);
    }
}

TEST(ContentValidator, EightLevelsAreEnough) {
    // A remote text without a tutorial list brings the tutorial matches back, so an
    // empty list in the default text does not lower the need.
    TempContent content;
    // Eight is the smallest count that passes. The row "seven levels" in kBrokenCases covers the
    // other side of this edge.
    content.Edit(kLevels, [](Json& j) { j["BotLevels"] = Keep(j["BotLevels"], 8); });
    // Made on the same copy as the edit above, so Check sees the short level list and the empty
    // tutorial list together.
    content.Edit(kRemote, [](Json& j) { j["sessionTutorial"]["FishId"] = Json::array(); });
    std::vector<std::string> problems = ContentValidator::Check(content.dir());
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// Damages three files of one copy in three different ways. Check must go on to the next file after
// each failure, or the later messages would not appear.
TEST(ContentValidator, MissingAndUnreadableFilesAreReported) {
    TempContent content;
    content.Remove(kNames);
    // The text ends where the value should stand, so parsing fails.
    content.WriteText(kGamePlay, "{\"MaxBot\": ");
    // This is valid JSON, but a list at the top level. It has a message of its own, apart from the
    // parse error above.
    content.WriteText(kFlags, "[]");
    std::string all = Joined(ContentValidator::Check(content.dir()));
    EXPECT_NE(all.find("configs/botnameconfig.json: missing"), std::string::npos) << all;
    EXPECT_NE(all.find("configs/gameplayconfig.json: cannot be read:"), std::string::npos) << all;
    EXPECT_NE(all.find("configs/flagassetconfig.json: cannot be read: the text is not a JSON object"),
              std::string::npos) << all;

    // The directory itself does not exist. Check must still return normally and name each file
    // listed below, not stop at the first one.
    std::string none = Joined(ContentValidator::Check(content.dir() + "/nothing-here"));
    for (const char* file : {"gameplayconfig", "fishdataconfig", "botlevelconfig", "botnameconfig",
                             "fishassetsconfig", "flagassetconfig", "firebaseconfig"})
        EXPECT_NE(none.find(std::string("configs/") + file + ".json: missing"), std::string::npos) << file;
}

// The tool prints every failure and fails; it passes on the delivered content.
TEST(ContentValidator, ToolExitCodeFollowsTheCheck) {
    // The tool is run from the build's binary directory, so it has to be built before this test
    // runs.
    std::string tool = std::string(REEF_BIN_DIR) + "/reefclash-tool";
    TempContent content;
    content.Edit(kLevels, [](Json& j) { j["BossLevels"] = Json::array(); });
    // The shell creates this file before the tool starts, so it already lies in the content
    // directory during the check. The extra file must not disturb the result.
    std::string out = content.dir() + "/out.txt";
    // The order of the redirections matters: with 2>&1 after the file, both streams end up in it,
    // and the test need not know which one carries the failures.
    int broken = std::system((tool + " content check " + content.dir() + " > " + out + " 2>&1").c_str());
    // std::system returns -1 when no child process could be started. That is not an exit status,
    // so it is ruled out before WEXITSTATUS is applied.
    ASSERT_NE(broken, -1);
    EXPECT_NE(WEXITSTATUS(broken), 0);
    std::ifstream in(out);
    // The extra parentheses around the first iterator keep the line from being read as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The tool puts FAIL before the same line that Check returns for the row "no boss levels".
    EXPECT_NE(text.find("FAIL configs/botlevelconfig.json: BossLevels: empty"), std::string::npos) << text;

    // Only the exit status counts for the sound content, so the output is thrown away.
    int sound = std::system((tool + " content check " + std::string(REEF_SOURCE_CONTENT_DIR) + " > /dev/null 2>&1").c_str());
    EXPECT_EQ(WEXITSTATUS(sound), 0);
}

}  // namespace
}  // namespace reef
