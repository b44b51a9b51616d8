// The preference store in one SQLite file (WAL journal): one table of typed values.
// Everything is read into memory when the store opens; Save() writes the changes since
// the last flush in one transaction. A file that is not a readable database is moved
// aside under a timestamped name and a new store is started, so the game still starts.
//
// The store never follows a symbolic link at its own file (nor SQLite at its journal
// files): a link there is refused like a file that cannot be opened. Confining the
// file to the data folder is the caller's part (FileUtilities::Resolve).
//
// Opened read-only (tools that only look), the store never creates, moves or changes a
// file: no folder, no store file, no journal, and a broken file stays where it is.
#pragma once

#include <string>

#include "platform/system/PreferenceStore.h"

struct sqlite3;

namespace reef {

class SqlitePreferenceStore final : public CachedPreferenceStore {
public:
    enum class Access { ReadWrite, ReadOnly };

    // Opens (or creates) the store at `path`; never fails: when the file cannot be used
    // at all the store lives in memory for this run and says so in the log; then
    // isPersistent() is false and every Save() that has something to write fails.
    // Every flush is written to the file at once, so it survives the game being killed
    // or crashing. `syncEveryFlush` also waits for the disk to sync the journal at each
    // flush, so a flushed value survives a power cut too; that wait is most of a flush's
    // time and grows when the disk is busy.
    explicit SqlitePreferenceStore(std::string path, bool syncEveryFlush = false);
    // Access::ReadOnly reads the store at `path` without touching the file system: a
    // missing file is an empty store (fileMissing()), a broken one an empty store with
    // the reason in openError(); every Save() with something to write fails.
    SqlitePreferenceStore(std::string path, Access access);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    const std::string& path() const { return path_; }
    // Where a broken file was moved this run; empty when none was.
    const std::string& movedAsidePath() const { return movedAside_; }
    // The values come from the file and (read-write) flushes reach it.
    bool isPersistent() const { return persistent_; }
    bool isReadOnly() const { return access_ == Access::ReadOnly; }
    // Why the file is not in use; empty when it is.
    const std::string& openError() const { return openError_; }
    // Read-only: there is no file at the path (a data folder the game has not used).
    bool fileMissing() const { return fileMissing_; }

    // The file name the game uses inside its data folder.
    static constexpr const char* kFileName = "prefs.sqlite3";

protected:
    bool CommitChanges(const PreferenceChanges& changes) override;

private:
    void OpenReadWrite();
    void OpenReadOnly();
    bool Open(const std::string& file, std::string& error);
    bool OpenForReading(const std::string& uri, int flags, std::string& error);
    bool LoadAll(std::string& error);
    void Close();
    bool Exec(const char* sql, std::string* error = nullptr);
    void NoteResult(int rc);  // remembers when the file itself is broken

    bool brokenFile_ = false;
    bool syncEveryFlush_ = false;

    Access access_ = Access::ReadWrite;
    std::string path_;
    std::string movedAside_;
    std::string openError_;
    bool persistent_ = false;
    bool fileMissing_ = false;
    sqlite3* db_ = nullptr;
};

}  // namespace reef
