/*
 * Tests how settings are gathered from a JSON file, the environment and command-line overrides,
 * and how they are listed and put in use. The fixture gives each test its own temporary folder, a
 * map that stands in for the environment, and a log sink that collects lines. A test fills these,
 * builds the sources from them, loads, and then checks both the values and the log. The settings
 * in use and the log sinks outlive a single test, so whatever a test installs there has to be
 * taken back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "persistence/Settings.h"
#include "persistence/FileUtilities.h"
#include "platform/core/Log.h"

namespace reef {
namespace {

namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so the pattern has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/reef-settings-XXXXXX";
        folder = mkdtemp(pattern);
        // The text arrives as a view, which owns nothing, so it is copied before being kept.
        logId = Log::AddSink([this](LogLevel l, std::string_view t) { lines.emplace_back(l, std::string(t)); });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture and must go before the fixture does, or a later
        // log line would write into a destroyed vector.
        Log::RemoveSink(logId);
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing out of
        // the teardown.
        fs::remove_all(folder, ec);
    }
    // The temporary stream closes at the end of the statement, so the text is in the file before a
    // following Load. A second call replaces the earlier content.
    void WriteFile(const std::string& text) { std::ofstream(folder + "/settings.json") << text; }
    SettingsSources Sources(std::vector<std::string> overrides = {}) {
        SettingsSources s;
        // The lookup reads the map when it is called, not when the sources are built. It holds a
        // pointer to the fixture, so the sources must not be used after the test.
        s.getEnv = [this](const std::string& name) -> std::optional<std::string> {
            auto it = env.find(name);
            if (it == env.end()) return std::nullopt;
            return it->second;
        };
        s.configFolder = folder;
        s.overrides = std::move(overrides);
        return s;
    }
    bool Logged(LogLevel level, std::string_view part) const {
        for (const auto& [l, t] : lines)
            if (l == level && t.find(part) != std::string::npos) return true;
        return false;
    }
    // Ignores the level, unlike Logged, because it is used to prove that a text is absent from the
    // whole log.
    bool AnyLineContains(std::string_view part) const {
        for (const auto& [l, t] : lines)
            if (t.find(part) != std::string::npos) return true;
        return false;
    }

    std::string folder;
    std::map<std::string, std::string> env;
    std::vector<std::pair<LogLevel, std::string>> lines;
    int logId = 0;
};

TEST_F(SettingsTest, DefaultsWithoutAnySource) {
    Settings s = Settings::Load(Sources());
    EXPECT_EQ(s.Get("cipher_passphrase"), "Qp7Lmz");
    EXPECT_EQ(s.Get("dev_editor_code"), "402613");
    EXPECT_EQ(s.Get("remote_config_url"), "");  // empty: the game runs offline
    for (const auto& info : Settings::Catalogue()) EXPECT_EQ(s.Get(info.name), info.defaultValue) << info.name;
}

// File, then environment, then --set: the later one wins for each name.
TEST_F(SettingsTest, FileThenEnvironmentThenFlags) {
    WriteFile(R"({"cipher_passphrase": "FromFile", "store_app_id": "file.app", "ads_banner_unit": "file-banner"})");
    env["REEF_STORE_APP_ID"] = "env.app";
    env["REEF_ADS_BANNER_UNIT"] = "env-banner";
    Settings s = Settings::Load(Sources({"ads_banner_unit=flag-banner", "geolocation_url=https://geo.example/json?a=b"}));
    EXPECT_EQ(s.Get("cipher_passphrase"), "FromFile");
    EXPECT_EQ(s.Get("store_app_id"), "env.app");
    EXPECT_EQ(s.Get("ads_banner_unit"), "flag-banner");
    EXPECT_EQ(s.Get("geolocation_url"), "https://geo.example/json?a=b");  // only the first "=" separates
    EXPECT_EQ(s.Get("dev_editor_code"), "402613");
}

TEST_F(SettingsTest, ABadFileIsLoggedAndTheDefaultsStand) {
    for (const char* bad : {"{not json", "[1, 2]", "\"text\""}) {
        // Without this, the error from the previous bad file would satisfy the check for the next
        // one.
        lines.clear();
        WriteFile(bad);
        Settings s = Settings::Load(Sources());
        EXPECT_EQ(s.Get("cipher_passphrase"), "Qp7Lmz") << bad;
        EXPECT_TRUE(Logged(LogLevel::Error, "settings.json is not a JSON object")) << bad;
    }
}

TEST_F(SettingsTest, UnknownNamesAndOddValuesAreSkippedWithAWarning) {
    // The nested object is refused and the default stays, while the bare number 123456 is accepted
    // and read back as text.
    WriteFile(R"({"no_such_setting": "x", "store_app_id": {"nested": 1}, "dev_editor_code": 123456})");
    Settings s = Settings::Load(Sources({"bogus=1", "=nameless", "novalue"}));
    EXPECT_TRUE(Logged(LogLevel::Warning, "Unknown setting no_such_setting"));
    EXPECT_TRUE(Logged(LogLevel::Warning, "Unknown setting bogus"));
    EXPECT_TRUE(Logged(LogLevel::Warning, "store_app_id is not a text"));
    EXPECT_TRUE(Logged(LogLevel::Warning, "--set expects name=value"));
    EXPECT_EQ(s.Get("store_app_id"), "com.reefclash.game");
    EXPECT_EQ(s.Get("dev_editor_code"), "123456");
}

TEST_F(SettingsTest, TheListingNeverShowsASecret) {
    // The empty key is here to show that the listing tells an empty secret from a filled one
    // without printing either.
    WriteFile(R"({"cipher_passphrase": "Hush12", "ads_sdk_key": "", "dev_editor_code": "777777"})");
    Settings s = Settings::Load(Sources());
    std::string all;
    for (const auto& line : s.Describe()) all += line + "\n";
    EXPECT_EQ(all.find("Hush12"), std::string::npos);
    EXPECT_EQ(all.find("777777"), std::string::npos);
    EXPECT_NE(all.find("cipher_passphrase = (set)"), std::string::npos);
    EXPECT_NE(all.find("ads_sdk_key = (not set)"), std::string::npos);
    EXPECT_NE(all.find("store_app_id = \"com.reefclash.game\""), std::string::npos);
    // One line per catalogue entry: a secret is masked, not left out.
    EXPECT_EQ(s.Describe().size(), Settings::Catalogue().size());
    EXPECT_FALSE(AnyLineContains("Hush12"));
    for (const char* name : {"cipher_passphrase", "dev_editor_code", "ads_sdk_key"}) {
        ASSERT_NE(Settings::Find(name), nullptr);
        EXPECT_TRUE(Settings::Find(name)->secret) << name;
    }
}

TEST_F(SettingsTest, TheSettingsInUseHandThePassphraseToTheCipher) {
    Settings s = Settings::Load(Sources({"cipher_passphrase=Other1"}));
    Settings::SetCurrent(s);
    EXPECT_EQ(Settings::Current().Get("cipher_passphrase"), "Other1");
    EXPECT_EQ(FileUtilities::ENCYPT_GAME_KEY(), "Other1");
    // The current settings are shared by the whole process. Putting default ones back keeps Other1
    // from reaching later tests, and the next line shows that the cipher follows the change.
    Settings::SetCurrent(Settings());
    EXPECT_EQ(FileUtilities::ENCYPT_GAME_KEY(), "Qp7Lmz");
}

TEST_F(SettingsTest, ConfigAndDataFolders) {
    struct Case {
        std::map<std::string, std::string> env;
        std::string flag, config, data;
    };
    // Row by row: XDG folders win over HOME; HOME alone gives the usual dot folders; an empty XDG
    // value counts as unset; the flag replaces the data folder as it stands, with no "reefclash"
    // added. The last row has neither XDG_CONFIG_HOME nor HOME, so the config folder is empty.
    const Case cases[] = {
        {{{"XDG_CONFIG_HOME", "/x/cfg"}, {"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/p"}}, "", "/x/cfg/reefclash", "/x/data/reefclash"},
        {{{"HOME", "/home/p"}}, "", "/home/p/.config/reefclash", "/home/p/.local/share/reefclash"},
        {{{"XDG_CONFIG_HOME", ""}, {"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "", "/home/p/.config/reefclash", "/home/p/.local/share/reefclash"},
        {{{"XDG_DATA_HOME", "/x/data"}}, "/my/dir", "", "/my/dir"},
    };
    for (const Case& c : cases) {
        auto getEnv = [&](const std::string& name) -> std::optional<std::string> {
            auto it = c.env.find(name);
            if (it == c.env.end()) return std::nullopt;
            return it->second;
        };
        EXPECT_EQ(Settings::ConfigFolder(getEnv), c.config);
        EXPECT_EQ(Settings::DataFolder(getEnv, c.flag), c.data);
    }
}

TEST_F(SettingsTest, TheSettingsFileComesFromTheConfigFolder) {
    fs::create_directories(folder + "/cfg/reefclash");
    std::ofstream(folder + "/cfg/reefclash/settings.json") << R"({"analytics_url": "https://collect.example"})";
    env["XDG_CONFIG_HOME"] = folder + "/cfg";
    SettingsSources sources = Sources();
    // With no folder given, Load has to work it out from XDG_CONFIG_HOME, which is set to a folder
    // inside the temporary one.
    sources.configFolder.clear();
    EXPECT_EQ(Settings::Load(sources).Get("analytics_url"), "https://collect.example");
}

}  // namespace
}  // namespace reef
