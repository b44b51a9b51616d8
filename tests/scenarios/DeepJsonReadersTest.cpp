// Every JSON reader of the game fed the same hostile texts: a value nested exactly to
// the limit (read as before), one level past it, and 150,000 levels (300 KB, under any
// size cap), which used to run the stack out. Past the limit each reader refuses the
// text the way it refuses any unreadable text, and says so naming the limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

#include "data/ContentValidator.h"
#include "data/DataJson.h"
#include "data/FirebaseConfig.h"
#include "data/GameConfigManager.h"
#include "persistence/Settings.h"
#include "persistence/StorageDataBase.h"
#include "persistence/UserData.h"
#include "persistence/WebCommunication.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/VectorArt.h"
#include "platform/audio/SoundBank.h"
#include "platform/backends/headless/MemoryPreferenceStore.h"
#include "platform/core/Engine.h"
#include "platform/system/HostPage.h"
#include "services/analytics/AnalyticsLogLine.h"
#include "services/device/HardwareInfo.h"
#include "services/location/Location.h"
#include "services/progression/ProgressionMap.h"
#include "support/LogCapture.h"

namespace reef {
namespace {

namespace fs = std::filesystem;

// Puts a deeply nested value into a small document for each JSON reader and checks whether the
// reader takes it. Each row of a table wraps one reader in a function that builds the document,
// reads it and reports an Outcome. A single parameterized test runs each row at three depths,
// joining the reader's own error text with the captured log. A further reader is covered by adding
// a row. The limit is written both here and in the message the test searches for, so the two have
// to change together.
constexpr int kLimit = 64;  // kJsonDepthLimit

// A list value nested `depth` deep.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// A page whose load answer is the given texts.
class AnsweringPage final : public HostPage {
public:
    std::string cache, record;
    // Empty until SetAnswerHandler is called. Call tests it first, because invoking an empty
    // std::function throws.
    AnswerHandler handler;
    // The load request is answered inside the call itself, the string cache first and the user
    // record second. No later event has to arrive, which is why the caller gets by with a single
    // engine frame.
    std::string Call(std::string_view function, std::string_view) override {
        if (function == "JSLibRequestDataFromFacebook" && handler) {
            handler("OnStringCacheResponse", cache);
            handler("OnUserDataResponse", record);
        }
        return {};
    }
    void SetAnswerHandler(AnswerHandler h) override { handler = std::move(h); }
};

// What the web host bridge keeps of a load answered with these texts.
template <typename Keep>
bool WebLoadKeeps(const std::string& cache, const std::string& record, Keep keep) {
    Engine engine;
    AnsweringPage page;
    page.cache = cache;
    page.record = record;
    auto* web = engine.CreateObject("Web")->AddComponent<WebCommunication>();
    web->Attach(&page);
    web->StartCoroutine(web->LoadData());
    engine.RunFrames(1);
    // The keep check is asked only once the load has completed, so false means either that the
    // load never ended or that the text was not kept.
    return web->isLoadDataCompleted() && keep(*web);
}

// Readers that only return a verdict or a record leave the text empty; for them the limit has to
// be named in the log.
struct Outcome {
    bool accepted = false;
    std::string said;  // the reader's error text, if it gives one
};

struct Reader {
    const char* name;
    // Reads a document holding `deep` as one value, one level below the top.
    std::function<Outcome(const std::string& deep)> read;
    // Whether a document within the limit is read in full (some readers, like the
    // content check, find other faults in a made-up document).
    bool checksAcceptance = true;
};

// The process id keeps test processes running side by side apart, and the name does the same for
// the rows. A folder left behind under the same name is emptied first. Callers delete the folder
// when they are done.
fs::path ScratchFolder(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("reef-deep-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Where a reader gives back a record instead of a verdict, the document carries a known value
// beside the deep one. Getting that value back shows that the text was read.
const Reader kReaders[] = {
    {"content_table",
     [](const std::string& deep) {
         FishDataConfig table;
         Outcome o;
         o.accepted = FromJsonText(R"({"x":)" + deep + "}", table, JsonReadContext{"configs/fishdataconfig.json"}, &o.said);
         return o;
     }},
    {"remote_configuration_record",
     [](const std::string& deep) {
         // 31 differs from the default AdsInterval of 20, so it can only have come from the text.
         return Outcome{FirebaseConfig::ParseConfig(R"({"AdsInterval": 31, "x":)" + deep + "}").AdsInterval == 31, ""};
     }},
    {"configuration_override",
     [](const std::string& deep) {
         MemoryPreferenceStore store;
         PreferenceStore::SetCurrent(&store);
         Engine engine;
         GameConfigManager* m = GameConfigManager::Instance();
         // The override has to be in the store before the explicit load below, which is the step
         // that reads it.
         store.SetString("GamePlayConfigKey", R"({"MaxBot": 3, "x":)" + deep + "}");
         m->LoadGamePlayConfig();
         Outcome o{m->GamePlayConfig.MaxBot == 3, ""};
         // The store is local to this row, so the global pointer is cleared before the store goes
         // away.
         PreferenceStore::SetCurrent(nullptr);
         return o;
     }},
    {"content_check",
     [](const std::string& deep) {
         fs::path dir = ScratchFolder("content");
         // Starts from a copy of the real content and overwrites one table, so the source folder
         // stays untouched and the other files are as delivered.
         fs::copy(REEF_SOURCE_CONTENT_DIR, dir, fs::copy_options::recursive);
         std::ofstream(dir / "configs/progressionmap.json", std::ios::trunc) << R"({"x":)" + deep + "}";
         Outcome o;
         // The check may list other faults in the made-up table. Only a problem that begins with
         // this file's "cannot be read" counts as a refusal; rfind with position 0 is a
         // starts-with test.
         for (const std::string& p : ContentValidator::Check(dir.string()))
             if (p.rfind("configs/progressionmap.json: cannot be read", 0) == 0) o.said += p;
         o.accepted = o.said.empty();
         fs::remove_all(dir);
         return o;
     },
     false},
    {"sound_bank",
     [](const std::string& deep) {
         SoundBank bank;
         return Outcome{bank.Parse(R"({"sounds": {}, "x":)" + deep + "}", "sounds.json"), ""};
     }},
    {"art_entry",
     [](const std::string& deep) {
         return Outcome{ArtEntry::Parse(R"({"key": "k", "shapes": [], "x":)" + deep + "}", "k.json") != nullptr, ""};
     }},
    {"art_library",
     [](const std::string& deep) {
         ArtLibrary library;
         // LoadText returns a number of entries, so 1 means that this single entry went in.
         return Outcome{library.LoadText(R"({"key": "k", "shapes": [], "x":)" + deep + "}", "k.json") == 1, ""};
     }},
    {"progression_ladder",
     [](const std::string& deep) {
         Outcome o;
         o.accepted = ProgressionMap::Parse(R"({"x":)" + deep + "}", &o.said).has_value();
         return o;
     }},
    {"location_answer",
     [](const std::string& deep) {
         Outcome o;
         o.accepted = Location::FromJson(R"({"status": "success", "x":)" + deep + "}", &o.said).has_value();
         return o;
     }},
    {"stored_user_record",
     [](const std::string& deep) {
         auto record = StorageDataBase::FromJSonString<UserData>(R"({"Level": 3, "x":)" + deep + "}");
         return Outcome{record && record->Level == 3, ""};
     }},
    {"hardware_reference",
     [](const std::string& deep) {
         SimpleHardwareInfo r;
         HardwareComparisonWeights w;
         Outcome o;
         // A true result is not enough: the 6 must also have reached the record.
         o.accepted = HardwareInfo::ParseReference(R"({"reference": {"processorCount": 6}, "x":)" + deep + "}", r, w) &&
                      r.processorCount == 6;
         return o;
     }},
    {"analytics_line",
     [](const std::string& deep) {
         AnalyticsLogLine line;
         Outcome o;
         o.accepted = ParseAnalyticsLine(
             R"({"id":"a","time":"t","backend":"b","type":"event","name":"n","x":)" + deep + "}", line, &o.said);
         return o;
     }},
    {"web_string_cache",
     [](const std::string& deep) {
         // The user record is left empty so that only the string cache is under test; the next row
         // does the reverse. An empty text must therefore not keep the load from completing.
         return Outcome{WebLoadKeeps(R"({"IS_RATED": "1", "x":)" + deep + "}", "",
                                     [](WebCommunication& w) { return w.GetPlayerPref("IS_RATED") == "1"; }),
                        ""};
     }},
    {"web_user_record",
     [](const std::string& deep) {
         return Outcome{WebLoadKeeps("", R"({"Level": 3, "x":)" + deep + "}",
                                     [](WebCommunication& w) { return !w.GetUserData().empty(); }),
                        ""};
     }},
    {"settings_file",
     [](const std::string& deep) {
         fs::path dir = ScratchFolder("settings");
         std::ofstream(dir / "settings.json") << R"({"store_app_id": "from.the.file", "x":)" + deep + "}";
         SettingsSources sources;
         // An environment that answers nothing keeps a variable set on the test machine from
         // standing in for the value in the file.
         sources.getEnv = [](const std::string&) { return std::optional<std::string>(); };
         sources.configFolder = dir.string();
         Outcome o{Settings::Load(sources).Get("store_app_id") == "from.the.file", ""};
         fs::remove_all(dir);
         return o;
     }},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Reader.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const Reader& reader, std::ostream* os) { *os << reader.name; }

class DeepJsonReaders : public ::testing::TestWithParam<Reader> {};

TEST_P(DeepJsonReaders, ReadAtTheLimitAndRefusePastItNamingTheLimit) {
    const Reader& reader = GetParam();
    struct Depth {
        const char* name;
        int depth;  // of the whole document
        bool refused;
    } depths[] = {
        {"at the limit", kLimit, false},
        {"one level past the limit", kLimit + 1, true},
        {"150,000 levels", 150000, true},
    };
    for (const Depth& d : depths) {
        // A fresh capture for each depth, so that a refusal logged at one depth is not counted at
        // the next.
        test::LogCapture log;
        // The object around the value is a level of its own: at the limit, 63 lists inside it make
        // 64 levels, and 64 lists make the 65 that must be refused.
        Outcome o = reader.read(Nested(d.depth - 1));
        std::string said = o.said;
        for (const auto& line : log.lines) said += "\n" + line.text;
        const bool named = said.find("deeper than 64 levels") != std::string::npos;
        if (d.refused) {
            EXPECT_FALSE(o.accepted) << reader.name << ", " << d.name;
            // The text is cut to 300 characters in case a reader quotes its input, which can be
            // 300 KB long.
            EXPECT_TRUE(named) << reader.name << ", " << d.name << ": the refusal names the limit; said: " << said.substr(0, 300);
        } else {
            if (reader.checksAcceptance) EXPECT_TRUE(o.accepted) << reader.name << ", " << d.name;
            // This also holds for rows that skip the acceptance check: whatever else they complain
            // about, it must not be the depth.
            EXPECT_FALSE(named) << reader.name << ", " << d.name;
        }
    }
}

// The row names become part of the test names, so they must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(EveryReader, DeepJsonReaders, ::testing::ValuesIn(kReaders),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace reef
