#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "PersistenceFixture.h"
#include "persistence/Encryption.h"
#include "platform/backends/sqlite/SqlitePreferenceStore.h"

namespace reef {
namespace {

namespace fs = std::filesystem;

struct ToolRun {
    int code;
    std::string out;
};

// Runs reefclash-tool with the arguments (already shell-quoted), stdout captured.
class SaveDataToolTest : public testing::PersistenceTest {
protected:
    void SetUp() override {
        PersistenceTest::SetUp();
        tool = std::string(REEF_BIN_DIR) + "/reefclash-tool";
        if (!fs::exists(tool)) GTEST_SKIP() << "reefclash-tool is not built";
        // Keep the tool away from the real settings and data folders.
        setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
        unsetenv("REEF_CIPHER_PASSPHRASE");
    }
    void TearDown() override {
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_DATA_HOME");
        PersistenceTest::TearDown();
    }
    ToolRun Tool(const std::string& args, const std::string& input = "") {
        std::string command = tool + " " + args + " 2>/dev/null";
        if (!input.empty()) command = "printf '%s' '" + input + "' | " + command;
        FILE* pipe = popen(command.c_str(), "r");
        ToolRun run{-1, ""};
        if (!pipe) return run;
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) run.out.append(buf, n);
        int status = pclose(pipe);
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }
    std::string DataDir() const { return "--data-dir '" + folder + "/saves'"; }
    std::string tool;
};

TEST_F(SaveDataToolTest, PrefsSetGetListDelete) {
    EXPECT_EQ(Tool("prefs set USER_PLAYED_COUNT 12 " + DataDir()).code, 0);
    EXPECT_EQ(Tool("prefs set fpsPenalty 0.25 " + DataDir()).code, 0);
    EXPECT_EQ(Tool("prefs set note 'two words' --type string " + DataDir()).code, 0);
    EXPECT_EQ(Tool("prefs set USER_PLAYED_COUNT twelve " + DataDir()).code, 2);  // the key holds integers

    EXPECT_EQ(Tool("prefs get USER_PLAYED_COUNT " + DataDir()).out, "12\n");
    EXPECT_EQ(Tool("prefs list " + DataDir()).out,
              "USER_PLAYED_COUNT\tint\t12\nfpsPenalty\tfloat\t0.25\nnote\tstring\ttwo words\n");
    // What the tool wrote, the game's store reads.
    {
        SqlitePreferenceStore store(folder + "/saves/" + SqlitePreferenceStore::kFileName);
        EXPECT_EQ(store.GetInt("USER_PLAYED_COUNT"), 12);
        EXPECT_FLOAT_EQ(store.GetFloat("fpsPenalty"), 0.25f);
    }
    EXPECT_EQ(Tool("prefs delete note " + DataDir()).code, 0);
    ToolRun missing = Tool("prefs get note " + DataDir());
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(Tool("prefs delete note " + DataDir()).code, 1);
}

TEST_F(SaveDataToolTest, UserShowAndReset) {
    EXPECT_EQ(Tool("user show " + DataDir()).code, 1);
    {
        SqlitePreferenceStore store(folder + "/saves/" + SqlitePreferenceStore::kFileName);
        PreferenceStore::SetCurrent(&store);
        UserDataService& users = Users();
        users.userData()->Level = 6;
        users.Save(true);
        PreferenceStore::SetCurrent(&this->store);
    }
    ToolRun shown = Tool("user show " + DataDir());
    ASSERT_EQ(shown.code, 0);
    auto record = nlohmann::ordered_json::parse(shown.out);
    EXPECT_EQ(record["Level"], 6);
    EXPECT_EQ(record.begin().key(), "Level");
    EXPECT_NE(shown.out.find("\n  \"LoseMatch\": 0,\n"), std::string::npos);  // pretty-printed

    EXPECT_EQ(Tool("user reset " + DataDir()).code, 2);  // needs --yes
    EXPECT_EQ(Tool("user show " + DataDir()).code, 0);
    EXPECT_EQ(Tool("user reset --yes " + DataDir()).code, 0);
    EXPECT_EQ(Tool("user show " + DataDir()).code, 1);
}

TEST_F(SaveDataToolTest, CipherAndMd5UseTheGamesSettings) {
    EXPECT_EQ(Tool("cipher encrypt hello").out, "L2HWkvHCB0E1RSxk27DNVw==\n");
    EXPECT_EQ(Tool("cipher encrypt ''").out, "2D/aXMaIzCROlcNLrIXSkg==\n");
    EXPECT_EQ(Tool("cipher decrypt L2HWkvHCB0E1RSxk27DNVw==").out, "hello\n");
    EXPECT_EQ(Tool("cipher encrypt -", "from stdin").out, Encryption::Encrypt(std::string_view("from stdin"), "Qp7Lmz") + "\n");
    EXPECT_EQ(Tool("cipher encrypt --checksum 'a,b'").out, "T8TH/BaVC8ivjOLKSVc6f1CdmuyorxmMjjQxdTrR4AJ4b8sP3oSgYA7/nowCW7lm\n");
    EXPECT_EQ(Tool("cipher decrypt --checksum T8TH/BaVC8ivjOLKSVc6f1CdmuyorxmMjjQxdTrR4AJ4b8sP3oSgYA7/nowCW7lm").out, "a,b\n");

    const std::string other = Encryption::Encrypt(std::string_view("hello"), "Other1") + "\n";
    EXPECT_EQ(Tool("cipher encrypt hello --set cipher_passphrase=Other1").out, other);
    fs::create_directories(folder + "/config/reefclash");
    std::ofstream(folder + "/config/reefclash/settings.json") << R"({"cipher_passphrase": "Other1"})";
    EXPECT_EQ(Tool("cipher encrypt hello").out, other);

    ToolRun bad = Tool("cipher decrypt 'not base64'");
    EXPECT_EQ(bad.code, 1);
    EXPECT_EQ(bad.out, "");
    const std::string tampered = Encryption::Encrypt(std::string_view("00000000000000000000000000000000,abc"), "Other1");
    EXPECT_EQ(Tool("cipher decrypt --checksum " + tampered).code, 1);

    EXPECT_EQ(Tool("md5 hello").out, "5D41402ABC4B2A76B9719D911017C592\n");
    EXPECT_EQ(Tool("md5 ''").out, "D41D8CD98F00B204E9800998ECF8427E\n");
}

}  // namespace
}  // namespace reef
