/*
 * Checks preference stores that hold typed values in memory until Save flushes them: what reads,
 * writes and deletes give, and what is found on disk afterwards. The SQLite tests work on a real
 * file in a temporary folder, and many open the same path with a second store to see what the
 * first one flushed. A log sink catches the errors reported while a store opens. Where a process
 * has to end without closing its store, a forked child does the writing and the parent examines
 * what it left. The memory store runs through the same contract, and its flushed values can also
 * be read directly.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <fstream>
#include <random>

#include "platform/core/Log.h"
#include "platform/backends/headless/MemoryPreferenceStore.h"
#include "platform/backends/sqlite/SqlitePreferenceStore.h"

namespace reef {
namespace {

namespace fs = std::filesystem;

// A new directory for one test, removed with everything in it at the end. Declare it before the
// stores that use it: locals are destroyed in reverse order, so the stores then close before their
// files go.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp writes the chosen name over the X characters, so the pattern must be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/reef-prefs-XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~TempFolder() {
        // With an error_code, remove_all reports a failure instead of throwing, and an exception
        // leaving a destructor would end the program.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Collects log lines for as long as it lives. The sink holds a pointer to this object, so the
// destructor has to remove it. Make one before the store under test, since opening a store is what
// logs the errors looked for here.
struct LogCapture {
    std::vector<std::pair<LogLevel, std::string>> lines;
    int id;
    LogCapture() { id = Log::AddSink([this](LogLevel l, std::string_view t) { lines.emplace_back(l, std::string(t)); }); }
    ~LogCapture() { Log::RemoveSink(id); }
    // Only lines at error level count; the same words in a warning do not.
    bool HasError(std::string_view part) const {
        for (const auto& [l, t] : lines)
            if (l == LogLevel::Error && t.find(part) != std::string::npos) return true;
        return false;
    }
};

// Both backends share the typed-value rules; each case runs against both.
class PreferenceStoreContract : public ::testing::TestWithParam<bool> {
protected:
    // The caller's store is a local of the test body, so it is destroyed before folder_, a member
    // of the fixture, removes the file.
    std::unique_ptr<CachedPreferenceStore> Make() {
        if (GetParam()) return std::make_unique<SqlitePreferenceStore>(folder_.File("prefs.sqlite3"));
        return std::make_unique<MemoryPreferenceStore>();
    }
    TempFolder folder_;
};

TEST_P(PreferenceStoreContract, TypedValuesAndDefaults) {
    auto store = Make();
    EXPECT_EQ(store->GetInt("missing", 7), 7);
    EXPECT_FLOAT_EQ(store->GetFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(store->GetString("missing", "d"), "d");
    store->SetInt("i", -3);
    store->SetFloat("f", 0.25f);
    // The escaped bytes are one four-byte UTF-8 sequence; text beyond ASCII has to come back byte
    // for byte.
    store->SetString("s", "text \xF0\x9F\x90\x9F");
    EXPECT_EQ(store->GetInt("i"), -3);
    EXPECT_FLOAT_EQ(store->GetFloat("f"), 0.25f);
    EXPECT_EQ(store->GetString("s"), "text \xF0\x9F\x90\x9F");
    // A value read as another kind gives the default.
    EXPECT_EQ(store->GetInt("s", 11), 11);
    EXPECT_EQ(store->GetString("i", "x"), "x");
    // Not even an integer is converted to a float: the default 2 comes back, not -3.
    EXPECT_FLOAT_EQ(store->GetFloat("i", 2.f), 2.f);
    EXPECT_TRUE(store->HasKey("i"));
    store->DeleteKey("i");
    EXPECT_FALSE(store->HasKey("i"));
    // Only the keys still set are listed, in order; asking for "missing" with a default did not
    // create it.
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"f", "s"}));
    store->DeleteAll();
    EXPECT_TRUE(store->Keys().empty());
    // A value set after DeleteAll must outlive it, both now and once the two are flushed together.
    store->SetInt("after", 1);
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"after"}));
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"after"}));
}

INSTANTIATE_TEST_SUITE_P(Backends, PreferenceStoreContract, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sqlite" : "Memory"; });

TEST(SqlitePreferenceStoreTest, OnlyFlushedValuesSurviveAReopen) {
    TempFolder folder;
    std::string file = folder.File("prefs.sqlite3");
    {
        SqlitePreferenceStore store(file);
        EXPECT_TRUE(store.isPersistent());
        store.SetInt("kept", 1);
        store.SetString("text", "hello");
        store.SetFloat("real", 3.5f);
        ASSERT_TRUE(store.Save());
        // The store is destroyed at the end of this block without another Save, and closing must
        // not flush: "lost" stays unwritten and "text" stays undeleted.
        store.SetInt("lost", 2);  // never flushed
        store.DeleteKey("text");  // nor this
    }
    SqlitePreferenceStore again(file);
    EXPECT_EQ(again.GetInt("kept"), 1);
    EXPECT_EQ(again.GetString("text"), "hello");
    EXPECT_FLOAT_EQ(again.GetFloat("real"), 3.5f);
    EXPECT_FALSE(again.HasKey("lost"));
    // The wipe and the new value go out in one flush. The next store opens while this one is still
    // open, so it sees what reached the file and not this store's memory.
    again.DeleteAll();
    again.SetInt("fresh", 5);
    ASSERT_TRUE(again.Save());
    SqlitePreferenceStore third(file);
    EXPECT_EQ(third.Keys(), (std::vector<std::string>{"fresh"}));
}

TEST(SqlitePreferenceStoreTest, ValuesAreDataNotSql) {
    TempFolder folder;
    std::string file = folder.File("prefs.sqlite3");
    // The quote and bracket would end a string literal if the text were pasted into a statement.
    // It serves as both key and value, so both have to be passed as data.
    const std::string nasty = "x'); DROP TABLE prefs; --";
    {
        SqlitePreferenceStore store(file);
        store.SetString(nasty, nasty);
        ASSERT_TRUE(store.Save());
    }
    SqlitePreferenceStore again(file);
    EXPECT_EQ(again.GetString(nasty), nasty);
}

// A file that is not a database, or a damaged one, is kept aside and a new store starts.
TEST(SqlitePreferenceStoreTest, UnreadableFileIsMovedAsideAndANewStoreStarts) {
    // Each spoil function leaves a bad file at the path it is given, before the store under test
    // opens it.
    struct Case { const char* name; std::function<void(const std::string&)> spoil; };
    std::vector<Case> cases = {
        {"not a database", [](const std::string& f) { std::ofstream(f) << std::string(5000, 'z'); }},
        {"damaged pages",
         [](const std::string& f) {
             {
                 SqlitePreferenceStore store(f);
                 // 300 values of 200 characters are about 60,000 bytes, enough that the 20,000
                 // bytes of junk below land on pages in use.
                 for (int i = 0; i < 300; ++i) store.SetString("k" + std::to_string(i), std::string(200, 'v'));
                 store.Save();
             }
             // Fold the journal into the file, then scribble over its pages past the header.
             { SqlitePreferenceStore reopen(f); }
             // Opening for both reading and writing keeps the existing contents; writing alone
             // would empty the file.
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             // The first 4106 bytes stay intact, so the file still begins like a database and the
             // damage shows only further in.
             io.seekp(4096 + 10);
             std::string junk(20000, '\x7f');
             io.write(junk.data(), static_cast<std::streamsize>(junk.size()));
         }},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        std::string file = folder.File("prefs.sqlite3");
        c.spoil(file);
        LogCapture log;
        SqlitePreferenceStore store(file);
        EXPECT_TRUE(store.isPersistent()) << c.name;
        ASSERT_FALSE(store.movedAsidePath().empty()) << c.name;
        EXPECT_TRUE(fs::exists(store.movedAsidePath())) << c.name;
        EXPECT_NE(store.movedAsidePath().find(".corrupt-"), std::string::npos);
        EXPECT_TRUE(log.HasError("moved to")) << c.name;
        EXPECT_TRUE(store.Keys().empty()) << c.name;
        store.SetInt("new", 1);
        EXPECT_TRUE(store.Save()) << c.name;
        // The replacement is a sound database: it opens with the new value and nothing is moved
        // aside a second time.
        SqlitePreferenceStore again(file);
        EXPECT_EQ(again.GetInt("new"), 1) << c.name;
        EXPECT_TRUE(again.movedAsidePath().empty()) << c.name;
    }
}

// A file that does not exist gives an empty string, since nothing can be read from the stream.
std::string Bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The store never writes through a link at its own file or at its journal: the file it
// leads to stays as it was (or is not made), the store keeps this run in memory, and a
// flush that has something to write says it failed.
TEST(SqlitePreferenceStoreTest, ALinkAtTheStoreOrItsJournalIsNotFollowed) {
    struct Case {
        const char* name;
        const char* link;     // the name in the folder that is a link
        const char* target;   // where it leads, in another folder
        bool targetExists;
    } cases[] = {
        {"the store file, to a store elsewhere", "prefs.sqlite3", "other.sqlite3", true},
        {"the store file, to a file not made yet", "prefs.sqlite3", "new.sqlite3", false},
        {"the journal, to a file not made yet", "prefs.sqlite3-wal", "evil-wal", false},
    };
    for (const Case& c : cases) {
        TempFolder folder, elsewhere;
        const std::string target = elsewhere.File(c.target);
        // This store closes at the end of the block, before the bytes are taken, so any later
        // difference comes from the store under test.
        if (c.targetExists) {
            SqlitePreferenceStore other(target);
            other.SetInt("theirs", 1);
            ASSERT_TRUE(other.Save());
        }
        const std::string before = Bytes(target);
        fs::create_symlink(target, folder.File(c.link));
        LogCapture log;
        {
            SqlitePreferenceStore store(folder.File("prefs.sqlite3"));
            EXPECT_FALSE(store.isPersistent()) << c.name;
            EXPECT_FALSE(store.HasKey("theirs")) << c.name << ": nothing is read through the link";
            store.SetInt("mine", 2);
            EXPECT_FALSE(store.Save()) << c.name << ": a flush that reaches no disk fails";
            EXPECT_EQ(store.GetInt("mine"), 2) << c.name << ": the value stays for this run";
        }
        EXPECT_TRUE(log.HasError("in memory only")) << c.name;
        // Bytes gives the same empty string for a missing file and an empty one, so whether the
        // target exists is checked separately.
        EXPECT_EQ(fs::exists(target), c.targetExists) << c.name;
        EXPECT_EQ(Bytes(target), before) << c.name;
        EXPECT_TRUE(fs::is_symlink(folder.File(c.link))) << c.name << ": the link is left alone";
    }
}

// Opened read-only, the store reads what is there and touches nothing: no folder, no
// file, no journal or index, and a damaged file is not moved aside.
TEST(SqlitePreferenceStoreTest, ReadOnlyReadsWithoutTouchingAFile) {
    using Access = SqlitePreferenceStore::Access;
    // Maps each file name to its contents, so two equal listings mean that no file was added,
    // removed or changed.
    auto listing = [](const std::string& dir) {
        std::map<std::string, std::string> files;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir, ec)) files[e.path().filename().string()] = Bytes(e.path().string());
        return files;
    };
    // persistent and missing are separate answers: a damaged file is neither usable nor missing,
    // so both are false for it.
    struct Case {
        const char* name;
        std::function<void(const std::string& file)> make;
        bool persistent, missing;
        int value;
    } cases[] = {
        {"no file", [](const std::string&) {}, false, true, 0},
        {"a store closed cleanly",
         [](const std::string& f) {
             SqlitePreferenceStore s(f);
             s.SetInt("k", 5);
             ASSERT_TRUE(s.Save());
         },
         true, false, 5},
        {"a store with its journal left behind",
         [](const std::string& f) {
             pid_t child = fork();
             if (child == 0) {
                 auto* s = new SqlitePreferenceStore(f);  // never closed, as when killed
                 s->SetInt("k", 6);
                 // _exit runs no destructors, so the store is not closed, its journal stays
                 // behind, and the child does not remove the temporary folder it shares with the
                 // parent.
                 _exit(s->Save() ? 0 : 1);
             }
             int status = 0;
             // Waits for the child to finish its flush before the journal is looked for.
             waitpid(child, &status, 0);
             ASSERT_TRUE(fs::exists(f + "-wal"));
         },
         true, false, 6},
        {"a damaged file", [](const std::string& f) { std::ofstream(f) << std::string(5000, 'z'); }, false, false, 0},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string file = folder.File("prefs.sqlite3");
        c.make(file);
        // Taken after the case has made its file and before the read-only store opens, so it shows
        // only what that store does.
        auto before = listing(folder.path());
        LogCapture log;
        SqlitePreferenceStore store(file, Access::ReadOnly);
        EXPECT_TRUE(store.isReadOnly());
        EXPECT_EQ(store.isPersistent(), c.persistent) << c.name << ": " << store.openError();
        EXPECT_EQ(store.fileMissing(), c.missing) << c.name;
        EXPECT_EQ(store.GetInt("k"), c.value) << c.name;
        EXPECT_TRUE(store.movedAsidePath().empty()) << c.name;
        store.SetInt("k", 9);
        EXPECT_FALSE(store.Save()) << c.name << ": a read-only store writes nothing";
        EXPECT_EQ(listing(folder.path()), before) << c.name;
    }
    TempFolder folder;
    // Two folders on this path do not exist; a store that may write could make them, but this one
    // must just report the file as missing.
    SqlitePreferenceStore store(folder.File("not/made/prefs.sqlite3"), Access::ReadOnly);
    EXPECT_TRUE(store.fileMissing());
    EXPECT_FALSE(fs::exists(folder.File("not")));
}

// A writer killed at a random moment leaves either the previous flush or the next one:
// every generation writes all its keys in one flush, so a mix shows as differing values.
class KilledWriterTest : public ::testing::TestWithParam<bool> {};

TEST_P(KilledWriterTest, LeavesEitherTheOldOrTheNewState) {
    const bool sync = GetParam();
    TempFolder folder;
    std::string file = folder.File("prefs.sqlite3");
    constexpr int kKeys = 50;
    // The fixed seed repeats the same delays on every run, though where in a flush each kill lands
    // still varies.
    std::mt19937 rng(12345);
    int lastSeen = -1;
    // All rounds share one file, so each child carries on from what the last kill left and
    // recovery is tried again and again on the same store.
    for (int round = 0; round < 12; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SqlitePreferenceStore store(file, sync);
            int generation = store.GetInt("generation", 0);
            // The loop has no way out but the kill, so the child never reaches the parent's code
            // below or the folder's destructor.
            for (;;) {
                ++generation;
                // The number and all 50 keys carry the same generation and are flushed by one
                // Save, which is what makes a partly applied flush visible.
                store.SetInt("generation", generation);
                for (int k = 0; k < kKeys; ++k)
                    store.SetString("key" + std::to_string(k), std::to_string(generation) + std::string(64, 'x'));
                store.Save();
            }
        }
        // Waits between 2 and just under 32 milliseconds, so kills can fall during opening,
        // between flushes or within one.
        usleep(2000 + static_cast<useconds_t>(rng() % 30000));
        kill(child, SIGKILL);
        int status = 0;
        // Once the child has been reaped it holds no file locks, so the parent can open the store.
        waitpid(child, &status, 0);

        SqlitePreferenceStore store(file, sync);
        ASSERT_TRUE(store.movedAsidePath().empty()) << "round " << round;
        int generation = store.GetInt("generation", 0);
        // A generation seen in an earlier round was on file already, so a later kill must not
        // bring back an older one.
        EXPECT_GE(generation, lastSeen) << "round " << round;
        lastSeen = generation;
        for (int k = 0; k < kKeys; ++k) {
            std::string key = "key" + std::to_string(k);
            // Generation 0 means the kill came before the first flush, so none of the keys may be
            // there either.
            if (generation == 0) {
                EXPECT_FALSE(store.HasKey(key));
            } else {
                EXPECT_EQ(store.GetString(key), std::to_string(generation) + std::string(64, 'x'))
                    << "round " << round << " " << key;
            }
        }
    }
    // At least one child must have flushed something; otherwise the rounds would have compared
    // only empty stores.
    EXPECT_GT(lastSeen, 0);
}

INSTANTIATE_TEST_SUITE_P(SyncModes, KilledWriterTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "SyncEveryFlush" : "WriteEveryFlush"; });

TEST(MemoryPreferenceStoreTest, FlushedViewAndFailingFlushes) {
    MemoryPreferenceStore store;
    store.SetInt("a", 1);
    // Flushed looks at what the last successful Save wrote, not at pending values, and gives null
    // for a key never flushed.
    EXPECT_EQ(store.Flushed("a"), nullptr);
    EXPECT_TRUE(store.Save());
    ASSERT_NE(store.Flushed("a"), nullptr);
    EXPECT_EQ(std::get<int>(*store.Flushed("a")), 1);
    EXPECT_EQ(store.flushCount(), 1);
    EXPECT_TRUE(store.Save());  // nothing pending: nothing written
    EXPECT_EQ(store.flushCount(), 1);

    // While flushes fail, Save returns false, the flushed view stays at 1 and the pending 2 is
    // kept.
    store.SetFailFlushes(true);
    store.SetInt("a", 2);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(std::get<int>(*store.Flushed("a")), 1);
    EXPECT_EQ(store.GetInt("a"), 2);  // still pending, tried again next time
    store.SetFailFlushes(false);
    // Nothing is set again after the failure, so this Save can write 2 only if the failed one left
    // the change pending.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(std::get<int>(*store.Flushed("a")), 2);
}

}  // namespace
}  // namespace reef
