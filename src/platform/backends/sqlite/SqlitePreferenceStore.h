// The preference store in one SQLite file (WAL journal): one table of typed values.
// Everything is read into memory when the store opens; Save() writes the changes since
// the last flush in one transaction. A file that is not a readable database is moved
// aside under a timestamped name and a new store is started, so the game still starts.
#pragma once

#include <string>

#include "platform/system/PreferenceStore.h"

struct sqlite3;

namespace reef {

class SqlitePreferenceStore final : public CachedPreferenceStore {
public:
    // Opens (or creates) the store at `path`; never fails: when the file cannot be used
    // at all the store lives in memory for this run and says so in the log.
    // Every flush is written to the file at once, so it survives the game being killed
    // or crashing. `syncEveryFlush` also waits for the disk to sync the journal at each
    // flush, so a flushed value survives a power cut too; that wait is most of a flush's
    // time and grows when the disk is busy.
    explicit SqlitePreferenceStore(std::string path, bool syncEveryFlush = false);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    const std::string& path() const { return path_; }
    // Where a broken file was moved this run; empty when none was.
    const std::string& movedAsidePath() const { return movedAside_; }
    bool isPersistent() const { return persistent_; }

    // The file name the game uses inside its data folder.
    static constexpr const char* kFileName = "prefs.sqlite3";

protected:
    bool CommitChanges(const PreferenceChanges& changes) override;

private:
    bool Open(const std::string& file, std::string& error);
    bool LoadAll(std::string& error);
    void Close();
    bool Exec(const char* sql, std::string* error = nullptr);
    void NoteResult(int rc);  // remembers when the file itself is broken

    bool brokenFile_ = false;
    bool syncEveryFlush_ = false;

    std::string path_;
    std::string movedAside_;
    bool persistent_ = false;
    sqlite3* db_ = nullptr;
};

}  // namespace reef
