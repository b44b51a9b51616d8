/*
 * Runs the command-line tool as a separate process and checks its exit code, its two output
 * streams and the files it leaves behind. A test prepares a data folder below the fixture's
 * temporary folder, through the tool or by opening SqlitePreferenceStore itself, and hands it over
 * with --data-dir. Stores opened in the test process sit in short scopes, so their destructors run
 * before the next tool call opens the same file. Where a command must leave files alone, a
 * snapshot taken before the calls is compared with one taken after. The tests expect exit code 0
 * for success, 1 for a command that could not do its work and 2 for wrong use.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <map>
#include <fstream>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "PersistenceFixture.h"
#include "persistence/Encryption.h"
#include "platform/backends/sqlite/SqlitePreferenceStore.h"

namespace reef {
namespace {

namespace fs = std::filesystem;

// The code is -1 when the pipe could not be opened or the command did not exit normally, which
// matches none of the codes the tests expect.
struct ToolRun {
    int code;
    std::string out;
    std::string err;
};

// Reads in binary so the bytes compare exactly. A file that cannot be opened gives an empty
// string, so an empty result does not prove that the file exists.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file under `root` (links as links) with its bytes: what a command must not touch.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    // symlink_status looks at the root itself, so a dangling link still counts as present. A
    // missing root gives an empty map, and so does an empty folder; a caller that must tell them
    // apart has to check for the folder as well.
    if (!fs::exists(fs::symlink_status(root, ec))) return files;
    // The walk does not enter folders reached through links, and with the error code an unreadable
    // place ends it instead of throwing.
    for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path& p = it->path();
        std::string name = p.lexically_relative(root).string();
        // Links are tested first because is_regular_file follows them: a link to a file would
        // otherwise be recorded with the bytes of its target, and replacing it by a copy would go
        // unnoticed.
        if (fs::is_symlink(fs::symlink_status(p, ec))) files[name] = "-> " + fs::read_symlink(p, ec).string();
        else if (fs::is_regular_file(p, ec)) files[name] = ReadFile(p);
        else files[name] = "(folder)";
    }
    return files;
}

// Runs reefclash-tool with the arguments (already shell-quoted), stdout and stderr captured.
class SaveDataToolTest : public testing::PersistenceTest {
protected:
    // The base set-up has to run first because it creates the folder that the paths below are
    // built from. When the tool is missing, the skip leaves before the environment is changed;
    // TearDown still runs, and unsetting an absent variable does no harm.
    void SetUp() override {
        PersistenceTest::SetUp();
        tool = std::string(REEF_BIN_DIR) + "/reefclash-tool";
        if (!fs::exists(tool)) GTEST_SKIP() << "reefclash-tool is not built";
        // Keep the tool away from the real settings and data folders.
        setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
        // The tool inherits this process's environment, so a passphrase set in the caller's shell
        // would otherwise reach it and could change the fixed cipher texts expected below.
        unsetenv("REEF_CIPHER_PASSPHRASE");
    }
    // The environment belongs to the whole process. Without this, later tests would inherit paths
    // into a folder that the base TearDown deletes.
    void TearDown() override {
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_DATA_HOME");
        PersistenceTest::TearDown();
    }
    ToolRun Tool(const std::string& args, const std::string& input = "") {
        // popen hands back one stream, so stderr goes through a file. It lies beside the data
        // folders, not in them, and so does not show up in their snapshots.
        const std::string errFile = folder + "/tool-stderr.txt";
        std::string command = tool + " " + args + " 2>'" + errFile + "'";
        // printf '%s' adds no newline and leaves escapes alone, so the tool gets exactly the given
        // bytes. The input stands between single quotes and must not contain one itself. The tool
        // is last in the pipeline, so the exit status is still its own.
        if (!input.empty()) command = "printf '%s' '" + input + "' | " + command;
        FILE* pipe = popen(command.c_str(), "r");
        ToolRun run{-1, "", ""};
        if (!pipe) return run;
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) run.out.append(buf, n);
        // The output has been read to its end by now, so the tool cannot be stuck on a full pipe
        // while pclose waits. The result is a wait status and has to be unpacked to get the exit
        // code.
        int status = pclose(pipe);
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.err = ReadFile(errFile);
        fs::remove(errFile);
        return run;
    }
    std::string DataDir() const { return "--data-dir '" + folder + "/saves'"; }
    std::string tool;
};

TEST_F(SaveDataToolTest, PrefsSetGetListDelete) {
    EXPECT_EQ(Tool("prefs set USER_PLAYED_COUNT 12 " + DataDir()).code, 0);
    EXPECT_EQ(Tool("prefs set fpsPenalty 0.25 " + DataDir()).code, 0);
    // This key is given its type on the command line; the two above go without one and still
    // appear as int and float in the list below.
    EXPECT_EQ(Tool("prefs set note 'two words' --type string " + DataDir()).code, 0);
    EXPECT_EQ(Tool("prefs set USER_PLAYED_COUNT twelve " + DataDir()).code, 2);  // the key holds integers

    EXPECT_EQ(Tool("prefs get USER_PLAYED_COUNT " + DataDir()).out, "12\n");
    // One line per key with name, type and value separated by tabs. The count is still 12, so the
    // refused "twelve" did not overwrite it.
    EXPECT_EQ(Tool("prefs list " + DataDir()).out,
              "USER_PLAYED_COUNT\tint\t12\nfpsPenalty\tfloat\t0.25\nnote\tstring\ttwo words\n");
    // What the tool wrote, the game's store reads.
    {
        SqlitePreferenceStore store(folder + "/saves/" + SqlitePreferenceStore::kFileName);
        EXPECT_EQ(store.GetInt("USER_PLAYED_COUNT"), 12);
        EXPECT_FLOAT_EQ(store.GetFloat("fpsPenalty"), 0.25f);
    }
    EXPECT_EQ(Tool("prefs delete note " + DataDir()).code, 0);
    // A missing key gives code 1 with nothing on stdout, for get and for a second delete alike,
    // which sets it apart from the 2 for a badly formed value.
    ToolRun missing = Tool("prefs get note " + DataDir());
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(Tool("prefs delete note " + DataDir()).code, 1);
}

TEST_F(SaveDataToolTest, UserShowAndReset) {
    EXPECT_EQ(Tool("user show " + DataDir()).code, 1);
    {
        SqlitePreferenceStore store(folder + "/saves/" + SqlitePreferenceStore::kFileName);
        // The service works on the current store, so the file store must be in place before
        // Users() loads the record.
        PreferenceStore::SetCurrent(&store);
        UserDataService& users = Users();
        users.userData()->Level = 6;
        users.Save(true);
        // The local store hides the fixture's member of the same name, hence this->. The pointer
        // goes back before the local one is destroyed.
        PreferenceStore::SetCurrent(&this->store);
    }
    ToolRun shown = Tool("user show " + DataDir());
    ASSERT_EQ(shown.code, 0);
    // ordered_json keeps the keys in the order of the text, so begin() below really is the first
    // field printed; the plain json type would sort them.
    auto record = nlohmann::ordered_json::parse(shown.out);
    EXPECT_EQ(record["Level"], 6);
    EXPECT_EQ(record.begin().key(), "Level");
    EXPECT_NE(shown.out.find("\n  \"LoseMatch\": 0,\n"), std::string::npos);  // pretty-printed

    // The show that follows proves that the refused reset left the record in place.
    EXPECT_EQ(Tool("user reset " + DataDir()).code, 2);  // needs --yes
    EXPECT_EQ(Tool("user show " + DataDir()).code, 0);
    EXPECT_EQ(Tool("user reset --yes " + DataDir()).code, 0);
    EXPECT_EQ(Tool("user show " + DataDir()).code, 1);
}

// A data folder the store cannot be written in. The tests run as root, for whom chmod
// stops no write, so the folder is made unusable in a way that holds for root too: its
// path goes through a regular file (ENOTDIR), or is itself a regular file. The store
// then opens in memory only, and nothing may claim success; the reading commands say
// why they cannot read instead of "no key".
TEST_F(SaveDataToolTest, WithAFolderThatCannotBeWrittenNothingClaimsSuccess) {
    // The temporary stream is destroyed at the end of the statement, so the text is on disk before
    // the tool runs.
    std::ofstream(folder + "/a-file") << "not a folder";
    const std::string folders[] = {folder + "/a-file/saves", folder + "/a-file"};
    struct Case {
        const char* command;
        const char* says;
    } cases[] = {
        {"prefs set USER_PLAYED_COUNT 12", "cannot write the preference store"},
        {"prefs set note 'two words' --type string", "cannot write the preference store"},
        {"prefs delete note", "cannot write the preference store"},
        {"user reset --yes", "cannot write the preference store"},
        {"prefs get USER_PLAYED_COUNT", "cannot read the preference store"},
        {"prefs list", "cannot read the preference store"},
        {"user show", "cannot read the preference store"},
    };
    for (const std::string& dir : folders) {
        for (const Case& c : cases) {
            ToolRun run = Tool(std::string(c.command) + " --data-dir '" + dir + "'");
            EXPECT_EQ(run.code, 1) << c.command << " in " << dir;
            EXPECT_EQ(run.out, "") << c.command << " in " << dir << ": no success is printed";
            EXPECT_NE(run.err.find(c.says), std::string::npos) << c.command << " in " << dir << ": " << run.err;
            EXPECT_NE(run.err.find("Not a directory"), std::string::npos) << c.command << ": the reason is given";
            EXPECT_EQ(run.err.find("no key"), std::string::npos) << c.command << ": " << run.err;
        }
    }
    // Both paths lead to or through this file, so a command that cleared the way for a folder
    // would have replaced it.
    EXPECT_EQ(ReadFile(folder + "/a-file"), "not a folder");
}

// prefs get, prefs list and user show only look: whatever state the data folder is in,
// not a file is created, moved or changed — not the folder, the store, its journal, its
// shared-memory index, nor a damaged store moved aside.
TEST_F(SaveDataToolTest, LookingNeverCreatesMovesOrChangesAFile) {
    const std::string record = R"({"Level":6})";
    // A fatal assertion needs a function returning void and leaves just this lambda, not the test.
    // The store is closed when the lambda returns, which makes this the cleanly closed case.
    auto fill = [&](const std::string& file) {
        SqlitePreferenceStore store(file);
        store.SetInt("USER_PLAYED_COUNT", 12);
        store.SetString(UserDataService::USER_DATA_PREF, record);
        ASSERT_TRUE(store.Save());
    };
    struct State {
        const char* name;
        std::function<void(const fs::path& dir)> make;
        // The expected exit codes differ for a folder that does not exist: listing nothing
        // succeeds with 0, while get and show have nothing to return and give 1.
        int listCode, getCode, showCode;
        const char* got;  // what prefs get prints
    } states[] = {
        {"no data folder yet", [](const fs::path&) {}, 0, 1, 1, ""},
        {"a store closed cleanly",
         [&](const fs::path& dir) {
             fs::create_directories(dir);
             fill((dir / SqlitePreferenceStore::kFileName).string());
         },
         0, 0, 0, "12\n"},
        {"a store the game left with its journal (killed, or still running)",
         [&](const fs::path& dir) {
             fs::create_directories(dir);
             // The child must end inside its branch; if it returned, a second copy of the test run
             // would carry on in the same folder.
             pid_t child = fork();
             if (child == 0) {
                 // Written, flushed, then gone without closing: the values are in the
                 // journal only, and the journal and its index stay behind.
                 auto* store = new SqlitePreferenceStore((dir / SqlitePreferenceStore::kFileName).string());
                 store->SetInt("USER_PLAYED_COUNT", 12);
                 store->SetString(UserDataService::USER_DATA_PREF, record);
                 // _exit runs no destructors or exit handlers, and the store was made with new, so
                 // nothing closes the database. A normal close of the last connection would fold
                 // the journal into the main file and remove it. The exit code carries the result
                 // of Save to the parent.
                 _exit(store->Save() ? 0 : 1);
             }
             int status = 0;
             waitpid(child, &status, 0);
             ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
             // Guards the set-up: without the journal this state would be no different from the
             // cleanly closed one.
             ASSERT_TRUE(fs::exists(dir / "prefs.sqlite3-wal"));
         },
         0, 0, 0, "12\n"},
        {"a damaged store",
         [](const fs::path& dir) {
             fs::create_directories(dir);
             // 5000 letters lack the header a SQLite file starts with, so this cannot be opened as
             // a database.
             std::ofstream(dir / SqlitePreferenceStore::kFileName) << std::string(5000, 'z');
         },
         1, 1, 1, ""},
    };
    int n = 0;
    for (const State& state : states) {
        // A fresh folder for each state, look-0 to look-3, so that no state sees files left by the
        // one before.
        fs::path dir = fs::path(folder) / ("look-" + std::to_string(n++));
        state.make(dir);
        const auto before = Snapshot(dir);
        const std::string at = " --data-dir '" + dir.string() + "'";
        // The three commands run before the single comparison below, so a mismatch there can come
        // from any of them.
        ToolRun list = Tool("prefs list" + at), get = Tool("prefs get USER_PLAYED_COUNT" + at), show = Tool("user show" + at);
        EXPECT_EQ(list.code, state.listCode) << state.name << ": " << list.err;
        EXPECT_EQ(get.code, state.getCode) << state.name << ": " << get.err;
        EXPECT_EQ(show.code, state.showCode) << state.name << ": " << show.err;
        EXPECT_EQ(get.out, state.got) << state.name;
        // The states in which get succeeds are also those that hold the record with Level 6.
        if (state.getCode == 0) EXPECT_NE(show.out.find("\"Level\": 6"), std::string::npos) << state.name;
        if (state.listCode != 0) EXPECT_NE(list.err.find("cannot read"), std::string::npos) << state.name << ": " << list.err;
        EXPECT_EQ(Snapshot(dir), before) << state.name << ": nothing under the data folder changed";
        // Compares existence separately, because a newly made empty folder has the same empty
        // snapshot as a missing one.
        EXPECT_EQ(fs::exists(dir), !before.empty()) << state.name << ": no folder is made by looking";
    }
}

// A user record nested 100,000-200,000 deep used to abort or crash `user show`; it is
// refused with the limit named, and the record stays as it is.
TEST_F(SaveDataToolTest, UserShowRefusesARecordNestedPastTheLimit) {
    const std::string file = folder + "/saves/" + SqlitePreferenceStore::kFileName;
    for (int depth : {65, 100000, 150000, 200000}) {
        // The object itself is the first level, so depth - 1 arrays go inside it. For 65 that is
        // 64 brackets plus the object, one level past the limit of 64.
        const std::string text = R"({"Level":)" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
        {
            SqlitePreferenceStore store(file);
            store.SetString(UserDataService::USER_DATA_PREF, text);
            ASSERT_TRUE(store.Save());
        }
        ToolRun shown = Tool("user show " + DataDir());
        EXPECT_EQ(shown.code, 1) << depth;
        EXPECT_EQ(shown.out, "") << depth;
        EXPECT_NE(shown.err.find("deeper than 64 levels"), std::string::npos) << depth << ": " << shown.err.substr(0, 200);
        // Opened after the tool has finished and closed at the end of the pass, before the next
        // depth is written to the same file.
        SqlitePreferenceStore store(file);
        EXPECT_EQ(store.GetString(UserDataService::USER_DATA_PREF), text) << depth << ": the record is kept";
    }
}

// A store file that is a link leading out of the data folder is refused, by every
// command, and the place it leads to is neither written, created nor read. A link that
// stays inside the folder is followed.
TEST_F(SaveDataToolTest, AStoreFileThatLinksOutOfTheDataFolderIsRefused) {
    // Outside means outside the linked-N folders used below; it still lies in the temporary
    // folder, so TearDown removes it.
    const fs::path outside = fs::path(folder) / "outside";
    fs::create_directories(outside);
    {
        SqlitePreferenceStore target((outside / "someone-elses.sqlite3").string());
        target.SetInt("USER_PLAYED_COUNT", 99);
        target.SetString(UserDataService::USER_DATA_PREF, R"({"Level":2})");
        ASSERT_TRUE(target.Save());
    }
    // Taken once the target store is closed, so that its own closing cannot change the files after
    // the snapshot.
    const auto outsideBefore = Snapshot(outside);
    struct Link {
        const char* name;
        // A relative target is resolved from the folder that holds the link: in linked-2,
        // "../outside/someone-elses.sqlite3" leaves that folder and arrives at the same store as
        // the first row.
        fs::path target;
    } links[] = {
        {"to a store outside", outside / "someone-elses.sqlite3"},
        {"to a file outside that does not exist yet", outside / "new.sqlite3"},
        {"to a relative place outside", fs::path("..") / "outside" / "someone-elses.sqlite3"},
    };
    const char* commands[] = {
        "prefs set USER_PLAYED_COUNT 12", "prefs delete USER_PLAYED_COUNT", "user reset --yes",
        "prefs get USER_PLAYED_COUNT",    "prefs list",                     "user show",
    };
    int n = 0;
    for (const Link& link : links) {
        fs::path dir = fs::path(folder) / ("linked-" + std::to_string(n++));
        fs::create_directories(dir);
        fs::create_symlink(link.target, dir / SqlitePreferenceStore::kFileName);
        // The six commands share one link, which works because a refused command must leave it as
        // it was.
        for (const char* command : commands) {
            ToolRun run = Tool(std::string(command) + " --data-dir '" + dir.string() + "'");
            EXPECT_EQ(run.code, 1) << link.name << ": " << command;
            EXPECT_EQ(run.out, "") << link.name << ": " << command;
            EXPECT_NE(run.err.find("leads it out of the data folder"), std::string::npos)
                << link.name << ": " << command << ": " << run.err;
        }
        // For the link to a file that does not exist yet, a store created through it would show up
        // here as an additional name.
        EXPECT_EQ(Snapshot(outside), outsideBefore) << link.name << ": nothing outside was touched";
        EXPECT_TRUE(fs::is_symlink(dir / SqlitePreferenceStore::kFileName)) << link.name << ": the link is left as it is";
    }

    // Inside the folder a link is followed to the file it names.
    fs::path dir = fs::path(folder) / "linked-inside";
    // The folder is made but not the file, so the link dangles until the first set creates the
    // store through it.
    fs::create_directories(dir / "real");
    fs::create_symlink(fs::path("real") / "prefs.sqlite3", dir / SqlitePreferenceStore::kFileName);
    const std::string at = " --data-dir '" + dir.string() + "'";
    EXPECT_EQ(Tool("prefs set USER_PLAYED_COUNT 12" + at).code, 0);
    EXPECT_EQ(Tool("prefs get USER_PLAYED_COUNT" + at).out, "12\n");
    // Shows that the store was created at the link's target.
    EXPECT_TRUE(fs::is_regular_file(dir / "real" / "prefs.sqlite3"));
    EXPECT_EQ(Snapshot(outside), outsideBefore);
}

TEST_F(SaveDataToolTest, CipherAndMd5UseTheGamesSettings) {
    EXPECT_EQ(Tool("cipher encrypt hello").out, "L2HWkvHCB0E1RSxk27DNVw==\n");
    // The quotes make the shell pass an empty argument; without them the text would be missing
    // altogether.
    EXPECT_EQ(Tool("cipher encrypt ''").out, "2D/aXMaIzCROlcNLrIXSkg==\n");
    EXPECT_EQ(Tool("cipher decrypt L2HWkvHCB0E1RSxk27DNVw==").out, "hello\n");
    // The dash makes the tool read the text from stdin. The same text is encrypted in this
    // process, so the tool and the library have to agree.
    EXPECT_EQ(Tool("cipher encrypt -", "from stdin").out, Encryption::Encrypt(std::string_view("from stdin"), "Qp7Lmz") + "\n");
    // The text has a comma of its own, and the decrypt below must return it whole: that comma must
    // not be taken for the one that ends the checksum.
    EXPECT_EQ(Tool("cipher encrypt --checksum 'a,b'").out, "T8TH/BaVC8ivjOLKSVc6f1CdmuyorxmMjjQxdTrR4AJ4b8sP3oSgYA7/nowCW7lm\n");
    EXPECT_EQ(Tool("cipher decrypt --checksum T8TH/BaVC8ivjOLKSVc6f1CdmuyorxmMjjQxdTrR4AJ4b8sP3oSgYA7/nowCW7lm").out, "a,b\n");

    const std::string other = Encryption::Encrypt(std::string_view("hello"), "Other1") + "\n";
    EXPECT_EQ(Tool("cipher encrypt hello --set cipher_passphrase=Other1").out, other);
    fs::create_directories(folder + "/config/reefclash");
    // SetUp pointed XDG_CONFIG_HOME at this config folder. From here on the tool uses the
    // passphrase Other1 without --set, for the decrypt calls below too.
    std::ofstream(folder + "/config/reefclash/settings.json") << R"({"cipher_passphrase": "Other1"})";
    EXPECT_EQ(Tool("cipher encrypt hello").out, other);

    ToolRun bad = Tool("cipher decrypt 'not base64'");
    EXPECT_EQ(bad.code, 1);
    EXPECT_EQ(bad.out, "");
    // Encrypted with the passphrase now in the settings, so decryption itself works and the
    // refusal comes from the checksum of zeros, which does not match "abc".
    const std::string tampered = Encryption::Encrypt(std::string_view("00000000000000000000000000000000,abc"), "Other1");
    EXPECT_EQ(Tool("cipher decrypt --checksum " + tampered).code, 1);

    // The digest is printed as 32 hexadecimal digits in upper case.
    EXPECT_EQ(Tool("md5 hello").out, "5D41402ABC4B2A76B9719D911017C592\n");
    EXPECT_EQ(Tool("md5 ''").out, "D41D8CD98F00B204E9800998ECF8427E\n");
}

}  // namespace
}  // namespace reef
