/*
 * Keeps preferences in an SQLite table, one row per key, and loads them into the committed() map.
 * A constructor picks the read-write or the read-only opening, LoadAll checks the database and
 * fills the map, and CommitChanges later writes a set of changes back in one transaction.
 * persistent_ becomes true only after both opening and loading worked, and CommitChanges refuses
 * to write without it. brokenFile_ tells a damaged file, which is moved aside, from one that
 * merely cannot be opened now. Connections are opened without SQLite's mutex, so two threads must
 * not use one store at once.
 */
#include "platform/backends/sqlite/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

#include "platform/core/Log.h"

namespace reef {

namespace {

// Kinds of the value column.
constexpr int kKindInt = 0, kKindFloat = 1, kKindText = 2;

// Owns one prepared statement and finalizes it when the scope ends. If preparing fails stmt stays
// null, so callers test the object before using it; finalizing null does nothing. It must not be
// copied, or the statement would be finalized twice.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    explicit operator bool() const { return stmt != nullptr; }
};

// UTC time as eight digits, a dash and six digits. It is exact to the second only, so
// OpenReadWrite adds a counter when a name is taken.
std::string Timestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// symlink_status looks at the link itself and not at its target. A path that is missing gives
// false.
bool IsSymlink(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec));
}

// A path as the path part of an SQLite "file:" URI.
std::string UriPath(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: a negative char would be invalid for isalnum and would give a
    // wrong index into hex.
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // A space is 0x20 and becomes %20; a question mark is 0x3F and becomes %3F. Left as it
            // is, the question mark would end the path and start the URI's parameters.
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(std::string path, bool syncEveryFlush)
    : syncEveryFlush_(syncEveryFlush), path_(std::move(path)) {
    OpenReadWrite();
}

SqlitePreferenceStore::SqlitePreferenceStore(std::string path, Access access) : access_(access), path_(std::move(path)) {
    if (access_ == Access::ReadOnly) OpenReadOnly();
    else OpenReadWrite();
}

void SqlitePreferenceStore::OpenReadWrite() {
    // Drops the connection and any values a failed load had already put in the map, so that a
    // half-read store is not used. The callers write the log line.
    auto memoryOnly = [this](const std::string& why) {
        Close();
        committed().clear();
        openError_ = why;
        persistent_ = false;
    };

    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path_).parent_path();
    if (!parent.empty()) {
        std::filesystem::create_directories(parent, ec);
        if (ec) {
            memoryOnly("cannot make its folder " + parent.string() + ": " + ec.message());
            Log::Error("[Prefs] The preference store " + path_ + " cannot be opened (" + openError_ +
                       "); this run keeps its settings in memory only");
            return;
        }
        // The folder is the caller's choice and may be reached through links; SQLite
        // is told to follow none, so it is given the folder's real place.
        std::filesystem::path real = std::filesystem::canonical(parent, ec);
        // Only the folder is resolved. The file name is put back as given, so the link test below
        // still sees a link at the last step. If resolving fails, the path stays as it was.
        if (!ec) path_ = (real / std::filesystem::path(path_).filename()).string();
    }

    std::string error;
    if (IsSymlink(path_)) {
        memoryOnly("it is a symbolic link, which is not followed");
        Log::Error("[Prefs] The preference store " + path_ + " is a symbolic link; it is not followed, "
                   "and this run keeps its settings in memory only");
        return;
    }
    if (Open(path_, error) && LoadAll(error)) {
        persistent_ = true;
        return;
    }
    // Closes the database before the file may be renamed below; brokenFile_ is left as Open and
    // LoadAll set it.
    memoryOnly(error);
    if (!brokenFile_) {
        // Locked, no permission, no space: the file may be fine, so leave it be.
        Log::Error("[Prefs] The preference store " + path_ + " cannot be opened (" + error +
                   "); this run keeps its settings in memory only");
        return;
    }

    // Keep the unreadable file for whoever looks into it, and start afresh.
    std::string aside = path_ + ".corrupt-" + Timestamp();
    // Renaming would replace an existing file, so a taken name gets -2, then -3 and so on.
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) aside = path_ + ".corrupt-" + Timestamp() + "-" + std::to_string(n);
    std::filesystem::rename(path_, aside, ec);
    if (ec) {
        Log::Error("[Prefs] The preference store " + path_ + " cannot be read (" + error +
                   ") nor moved aside (" + ec.message() + "); this run keeps its settings in memory only");
        return;
    }
    // The side files belong to the old database and SQLite finds them by name, so they must not
    // lie beside the new one. With the same suffix after the new name they still match the file
    // moved aside.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (std::filesystem::exists(std::filesystem::symlink_status(path_ + suffix, ignored)))
            std::filesystem::rename(path_ + suffix, aside + suffix, ignored);
    }
    movedAside_ = aside;
    Log::Error("[Prefs] The preference store " + path_ + " could not be read (" + error + "); it was moved to " +
               aside + " and a new store was started");
    // From here the flag speaks of the new file only.
    brokenFile_ = false;
    if (Open(path_, error) && LoadAll(error)) {
        persistent_ = true;
        // memoryOnly had stored the first error; the new store works, and movedAside_ still
        // records what happened.
        openError_.clear();
        return;
    }
    memoryOnly(error);
    Log::Error("[Prefs] A new preference store could not be made at " + path_ + " (" + error +
               "); this run keeps its settings in memory only");
}

// Nothing here creates, moves or changes a file. A store with no journal beside it
// holds everything in the one file, which SQLite reads as immutable (no journal, no
// shared-memory index is made). A store with a journal (the game is running, or was
// killed) is copied with its journal to a private folder and read there, so that
// SQLite's recovery works on the copy.
void SqlitePreferenceStore::OpenReadOnly() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Does the same as memoryOnly in OpenReadWrite, and logs as well.
    auto unreadable = [this](const std::string& why) {
        Close();
        committed().clear();
        openError_ = why;
        persistent_ = false;
        Log::Error("[Prefs] The preference store " + path_ + " cannot be read (" + why + "); nothing was changed");
    };

    fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty()) {
        fs::path real = fs::canonical(parent, ec);  // as read-write: SQLite follows no link
        if (!ec) path_ = (real / fs::path(path_).filename()).string();
    }
    fs::file_status status = fs::symlink_status(path_, ec);
    if (!fs::exists(status)) {
        // No file (or no folder yet) is an empty store; a folder that is a file, or one
        // that may not be looked into, is a store that cannot be read.
        if (ec && ec != std::errc::no_such_file_or_directory) return unreadable(ec.message());
        // A missing file is told apart from an unreadable one, and is not logged as an error.
        fileMissing_ = true;
        openError_ = "there is no preference store file";
        return;
    }
    if (fs::is_symlink(status)) return unreadable("it is a symbolic link, which is not followed");
    if (!fs::is_regular_file(status)) return unreadable("it is not a regular file");

    std::vector<std::string> journals;
    // The -shm file is not looked for, because SQLite can rebuild that index from the -wal file.
    for (const char* suffix : {"-wal", "-journal"}) {
        fs::file_status js = fs::symlink_status(path_ + suffix, ec);
        if (!fs::exists(js)) continue;
        if (!fs::is_regular_file(js))
            return unreadable(std::string("its journal ") + path_ + suffix + " is a link or not a regular file");
        journals.push_back(suffix);
    }

    std::string error;
    if (journals.empty()) {
        // immutable=1 makes SQLite take no locks and look for no journal, so this way is only for
        // an empty journal list. The path is escaped because it becomes part of a URI.
        if (OpenForReading("file:" + UriPath(path_) + "?immutable=1",
                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, error) &&
            LoadAll(error)) {
            persistent_ = true;
        } else {
            unreadable(error);
        }
        // The values are in the map by now, so no connection is kept. After unreadable() db_ is
        // already null and this does nothing.
        Close();
        return;
    }

    fs::path temp = fs::temp_directory_path(ec);
    if (ec || temp.empty()) return unreadable("it has a journal and there is no temporary folder to read a copy in");
    std::string pattern = (temp / "reef-prefs-read-XXXXXX").string();
    // mkdtemp replaces the X letters in pattern itself and makes a folder only this user can
    // enter.
    if (!mkdtemp(pattern.data())) return unreadable("no private folder to read a copy in: " + std::string(std::strerror(errno)));
    // The temporary folder may be reached through a link, which SQLITE_OPEN_NOFOLLOW would refuse.
    fs::path privateFolder = fs::canonical(pattern, ec);
    if (ec) {
        fs::remove_all(pattern, ec);
        return unreadable("no private folder to read a copy in");
    }
    fs::path copy = privateFolder / kFileName;
    bool copied = fs::copy_file(path_, copy, ec);
    // Each journal keeps its suffix after the copy's name, or SQLite would not find it. After a
    // failure no further file is copied, so ec still holds the first error.
    for (const std::string& suffix : journals)
        copied = copied && fs::copy_file(path_ + suffix, copy.string() + suffix, ec);
    if (!copied) {
        error = "cannot copy it to read: " + ec.message();
    } else if (OpenForReading(copy.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, error) && LoadAll(error)) {
        persistent_ = true;
    }
    // The copy is closed before its folder is removed, and a failure is reported only after that
    // clean-up.
    Close();
    fs::remove_all(pattern, ec);
    if (!persistent_) unreadable(error);
}

SqlitePreferenceStore::~SqlitePreferenceStore() { Close(); }

// May be called repeatedly, as db_ is null afterwards. Both open methods call it first, so an
// earlier connection is not lost.
void SqlitePreferenceStore::Close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqlitePreferenceStore::Exec(const char* sql, std::string* error) {
    char* message = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    NoteResult(rc);
    // Copied before the message is freed. Without an error pointer the text is dropped, so the
    // ROLLBACK in CommitChanges keeps the earlier error.
    if (rc != SQLITE_OK && error) *error = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

void SqlitePreferenceStore::NoteResult(int rc) {
    // The low byte of an extended result is its basic code: SQLITE_CORRUPT_VTAB is 267, and 267 &
    // 0xff is 11, SQLITE_CORRUPT. Busy, permission and disk-full results leave the flag alone.
    if ((rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT) brokenFile_ = true;
}

bool SqlitePreferenceStore::Open(const std::string& file, std::string& error) {
    Close();
    int rc = sqlite3_open_v2(file.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW, nullptr);
    NoteResult(rc);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails; it holds the message,
        // and a later Close releases it.
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return false;
    }
    // SQLite quietly opens a write-protected file read-only; the store could not keep a
    // single flush, so it is a store that cannot be opened.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        error = "the file is write-protected";
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    // WAL keeps every commit all-or-nothing across a crash. NORMAL writes each commit to
    // the journal at once (a killed process keeps it); FULL also syncs it to the disk.
    return Exec("PRAGMA journal_mode=WAL;", &error) &&
           Exec(syncEveryFlush_ ? "PRAGMA synchronous=FULL;" : "PRAGMA synchronous=NORMAL;", &error) &&
           Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)", &error);
}

bool SqlitePreferenceStore::OpenForReading(const std::string& uri, int flags, std::string& error) {
    Close();
    int rc = sqlite3_open_v2(uri.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    NoteResult(rc);
    if (rc != SQLITE_OK) {
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    return true;
}

bool SqlitePreferenceStore::LoadAll(std::string& error) {
    {
        // The inner block finalizes the check before the rows are read. A sound database gives the
        // single row "ok"; otherwise the first row describes the damage.
        Statement check(db_, "PRAGMA quick_check");
        int rc = check ? sqlite3_step(check.stmt) : sqlite3_errcode(db_);
        if (rc != SQLITE_ROW) {
            NoteResult(rc);
            error = sqlite3_errmsg(db_);
            return false;
        }
        const unsigned char* verdict = sqlite3_column_text(check.stmt, 0);
        if (!verdict || std::string(reinterpret_cast<const char*>(verdict)) != "ok") {
            // Set by hand, because the step itself succeeded and NoteResult would see no error
            // code.
            brokenFile_ = true;
            error = verdict ? reinterpret_cast<const char*>(verdict) : "integrity check failed";
            return false;
        }
    }
    Statement select(db_, "SELECT key, kind, value FROM prefs");
    if (!select) {
        NoteResult(sqlite3_errcode(db_));
        error = sqlite3_errmsg(db_);
        return false;
    }
    auto& values = committed();
    int rc;
    while ((rc = sqlite3_step(select.stmt)) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(select.stmt, 0);
        if (!key) continue;
        std::string k(reinterpret_cast<const char*>(key));
        switch (sqlite3_column_int(select.stmt, 1)) {
            case kKindInt: values.insert_or_assign(k, static_cast<int>(sqlite3_column_int64(select.stmt, 2))); break;
            case kKindFloat: values.insert_or_assign(k, static_cast<float>(sqlite3_column_double(select.stmt, 2))); break;
            case kKindText: {
                const unsigned char* text = sqlite3_column_text(select.stmt, 2);
                // Asked for after the text, since reading a value as text can convert it and
                // change its length. Using the size keeps zero bytes inside a string.
                int size = sqlite3_column_bytes(select.stmt, 2);
                values.insert_or_assign(k, std::string(text ? reinterpret_cast<const char*>(text) : "", static_cast<size_t>(size)));
                break;
            }
            default: Log::Warning("[Prefs] Skipping the stored value of " + k + ": unknown kind"); break;
        }
    }
    // The loop also ends on an error. The load then fails as a whole, and the callers clear the
    // rows read so far.
    if (rc != SQLITE_DONE) {
        NoteResult(rc);
        error = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

bool SqlitePreferenceStore::CommitChanges(const PreferenceChanges& changes) {
    if (access_ == Access::ReadOnly) {
        Log::Error("[Prefs] The preference store " + path_ + " was opened read-only; nothing was written");
        return false;
    }
    // In memory only: nothing reaches the disk, so the flush has failed.
    if (!persistent_ || !db_) return false;
    std::string error;
    // Takes the write lock at once, so another writer is met here, before any change, and there is
    // nothing to roll back.
    if (!Exec("BEGIN IMMEDIATE", &error)) {
        Log::Error("[Prefs] Could not start writing the preference store: " + error);
        return false;
    }
    bool ok = true;
    // Runs before the entries, so values set after the wipe in the same set of changes survive it.
    if (changes.deleteAll) ok = Exec("DELETE FROM prefs", &error);
    if (ok) {
        Statement upsert(db_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)");
        Statement remove(db_, "DELETE FROM prefs WHERE key = ?1");
        ok = upsert && remove;
        for (auto it = changes.entries.begin(); ok && it != changes.entries.end(); ++it) {
            const auto& [key, value] = *it;
            // An entry without a value means that its key is to be deleted.
            sqlite3_stmt* stmt = value ? upsert.stmt : remove.stmt;
            // A statement that has been stepped must be reset before it takes new bindings.
            sqlite3_reset(stmt);
            // SQLITE_STATIC makes SQLite keep the pointer without a copy; changes outlives the
            // step below that reads it.
            sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (value) {
                if (auto* i = std::get_if<int>(&*value)) {
                    sqlite3_bind_int(stmt, 2, kKindInt);
                    sqlite3_bind_int64(stmt, 3, *i);
                } else if (auto* f = std::get_if<float>(&*value)) {
                    sqlite3_bind_int(stmt, 2, kKindFloat);
                    // Widening to double loses nothing, so LoadAll's cast gives back the same
                    // finite float.
                    sqlite3_bind_double(stmt, 3, *f);
                } else {
                    const auto& s = std::get<std::string>(*value);
                    sqlite3_bind_int(stmt, 2, kKindText);
                    sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
                }
            }
            ok = sqlite3_step(stmt) == SQLITE_DONE;
        }
        // Read before the block ends, while the failed step is still the connection's latest
        // error.
        if (!ok) error = sqlite3_errmsg(db_);
    }
    if (ok && Exec("COMMIT", &error)) return true;
    // Reached also when COMMIT fails, which can leave the transaction open and make the next BEGIN
    // fail. If SQLite has already rolled back, this fails and its result is ignored.
    Exec("ROLLBACK");
    Log::Error("[Prefs] Could not write the preference store: " + error);
    return false;
}

}  // namespace reef
