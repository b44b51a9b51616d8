/*
 * Reads, writes, lists and deletes files, confined to one writable data folder. Each public file
 * operation first passes its name through Resolve, which returns an absolute path free of links or
 * refuses it, and only that resolved path reaches the file system. Saves then end in WriteBytes.
 * The folder and the game key are shared state behind a mutex, and callers work on copies of them.
 * EncodeData and DecodeData only transform text, so a caller applies them itself around saving and
 * loading.
 */
#include "persistence/FileUtilities.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "persistence/Encryption.h"
#include "platform/core/Log.h"

namespace reef {

namespace fs = std::filesystem;

namespace {

// The mutex guards both strings; reach them through the setters and getters, which hold it.
struct Folders {
    std::mutex mutex;
    std::string writable = "reefclash-data";
    std::string key = FileUtilities::kDefaultGameKey;
};

// Built on first use, so it is ready even when called during static initialisation.
Folders& State() {
    static Folders folders;
    return folders;
}

// `full` is a path Resolve gave, with no link left in it. The file is opened with
// O_NOFOLLOW, so a link put in its place after Resolve looked is refused, not followed.
bool WriteBytes(const fs::path& full, const char* data, size_t size) {
    std::error_code ec;
    fs::create_directories(full.parent_path(), ec);
    if (ec) {
        Log::Error("[Files] Cannot make the folder of " + full.string() + ": " + ec.message());
        return false;
    }
    int fd = ::open(full.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("[Files] Cannot write " + full.string() + ": " + std::strerror(errno));
        return false;
    }
    bool ok = true;
    while (ok && size > 0) {
        // write may take fewer bytes than asked: if 4096 of 10000 are taken, the loop goes on with
        // the remaining 5904. An interrupted call is repeated, and a result of 0 counts as failure
        // so that the loop cannot spin forever.
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) {
            data += n;
            size -= static_cast<size_t>(n);
        }
    }
    // Some write errors surface only at close, so its result counts too.
    if (::close(fd) != 0) ok = false;
    if (!ok) Log::Error("[Files] Cannot write " + full.string());
    return ok;
}

// `absolute` (a normalised absolute path) with every symbolic link in it replaced by
// where it leads, links whose target does not exist yet included (a writer would make
// that target). None when the links go round in a circle or cannot be read.
std::optional<fs::path> WithoutLinks(const fs::path& absolute) {
    const fs::path relative = absolute.relative_path();
    // The parts still to be walked; out holds the part of the path already freed of links.
    std::deque<fs::path> rest(relative.begin(), relative.end());
    fs::path out = absolute.root_path();
    int links = 0;
    while (!rest.empty()) {
        fs::path part = rest.front();
        rest.pop_front();
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // Applied to the resolved path, so ".." after a link means the parent of the link's
            // target, as the system itself would read it. At the root it stays at the root.
            out = out.parent_path();
            continue;
        }
        fs::path next = out / part;
        std::error_code ec;
        // A part that does not exist is not a link either, so paths of files yet to be created
        // pass through unchanged.
        if (!fs::is_symlink(fs::symlink_status(next, ec))) {
            out = next;
            continue;
        }
        // The count covers the whole walk; a circle would otherwise feed parts into rest without
        // end.
        if (++links > 40) return std::nullopt;
        fs::path target = fs::read_symlink(next, ec);
        if (ec) return std::nullopt;
        const fs::path targetRelative = target.relative_path();
        std::vector<fs::path> parts(targetRelative.begin(), targetRelative.end());
        // The target's parts go before what is left. For /data/a/b where a links to ../x, out is
        // still /data and rest becomes "..", "x", "b", which ends at /x/b.
        rest.insert(rest.begin(), parts.begin(), parts.end());
        // An absolute target starts again from the root; a relative one continues from the link's
        // own folder, which out still names.
        if (target.is_absolute()) out = target.root_path();
    }
    return out;
}

}  // namespace

void FileUtilities::SetGameKey(std::string key) {
    std::lock_guard lock(State().mutex);
    State().key = std::move(key);
}

std::string FileUtilities::ENCYPT_GAME_KEY() {
    std::lock_guard lock(State().mutex);
    return State().key;
}

void FileUtilities::SetWritableFolder(std::string folder) {
    std::lock_guard lock(State().mutex);
    // Made absolute now, so a later change of working directory does not move the data folder.
    // Normalising keeps a trailing slash, which the loop strips, except for "/" itself.
    State().writable = fs::absolute(fs::path(folder)).lexically_normal().string();
    while (State().writable.size() > 1 && State().writable.back() == '/') State().writable.pop_back();
}

std::string FileUtilities::GetWritableFolder() {
    std::lock_guard lock(State().mutex);
    return State().writable;
}

// Checks the path twice, first by its text alone and then with links followed, and returns the
// followed form. Every refusal is logged and gives nullopt. With isAbsolutePath the path is taken
// as given instead of being joined to root, but it must still lie inside root.
std::optional<std::string> FileUtilities::Resolve(std::string_view root, std::string_view path, bool isAbsolutePath,
                                                  bool allowRoot) {
    if (path.empty()) {
        Log::Error("[Files] Refused an empty file name");
        return std::nullopt;
    }
    // System calls stop at a NUL, so the name opened would be shorter than the name checked.
    if (path.find('\0') != std::string_view::npos) {
        Log::Error("[Files] Refused a file name with a NUL character");
        return std::nullopt;
    }
    fs::path rootPath = fs::path(root).lexically_normal();
    fs::path given(path);
    // Joining an absolute path with operator/ would discard rootPath altogether.
    if (!isAbsolutePath && given.has_root_path()) {
        Log::Error("[Files] Refused the absolute path " + std::string(path) + " where a name inside the data folder was expected");
        return std::nullopt;
    }
    fs::path full = (isAbsolutePath ? given : rootPath / given).lexically_normal();
    // With root /d/save, "a/../b.txt" gives "b.txt" and passes, while "../x" gives "../x" and is
    // refused. An empty result means the two cannot be related, such as an absolute path against a
    // relative root.
    fs::path rel = full.lexically_relative(rootPath);
    if (rel.empty() || *rel.begin() == "..") {
        Log::Error("[Files] Refused the path " + std::string(path) + ": it leaves the data folder");
        return std::nullopt;
    }
    if (rel == "." && !allowRoot) {
        Log::Error("[Files] Refused the path " + std::string(path) + ": it names the data folder itself");
        return std::nullopt;
    }
    // The same test again after following every link: a link inside the folder may
    // lead anywhere, and a file reached through one that leads out is refused.
    std::error_code ec;
    fs::path absoluteRoot = fs::absolute(rootPath, ec).lexically_normal();
    // The root is followed too: if the data folder itself sits behind a link, a followed file
    // compared with an unfollowed root would seem to lie outside.
    std::optional<fs::path> realRoot = WithoutLinks(absoluteRoot);
    std::optional<fs::path> realFull = WithoutLinks(fs::absolute(full, ec).lexically_normal());
    if (!realRoot || !realFull) {
        Log::Error("[Files] Refused the path " + std::string(path) + ": its symbolic links go round in a circle");
        return std::nullopt;
    }
    fs::path realRel = realFull->lexically_relative(*realRoot);
    if (realRel.empty() || *realRel.begin() == "..") {
        Log::Error("[Files] Refused the path " + std::string(path) +
                   ": a symbolic link leads it out of the data folder (to " + realFull->string() + ")");
        return std::nullopt;
    }
    if (realRel == "." && !allowRoot) {
        Log::Error("[Files] Refused the path " + std::string(path) + ": a symbolic link makes it the data folder itself");
        return std::nullopt;
    }
    // Callers must open this path and not the name they were given, since WriteBytes refuses a
    // link in the last place.
    std::string out = realFull->string();
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

std::string FileUtilities::GetWritablePath(std::string_view relativeFilePath) {
    // A refused name comes back as "", so check for that before using the result.
    return Resolve(GetWritableFolder(), relativeFilePath, false).value_or(std::string());
}

bool FileUtilities::CreateDirectory(std::string_view folder, bool replace) {
    auto full = Resolve(GetWritableFolder(), folder, false);
    if (!full) return false;
    std::error_code ec;
    if (fs::exists(*full, ec)) {
        // Without replace, whatever already exists at the path is kept and counts as success; with
        // it, the folder and all its contents are removed first.
        if (!replace) return true;
        fs::remove_all(*full, ec);
        if (ec) {
            Log::Error("[Files] Cannot empty " + *full + ": " + ec.message());
            return false;
        }
    }
    fs::create_directories(*full, ec);
    if (ec) Log::Error("[Files] Cannot make " + *full + ": " + ec.message());
    return !ec;
}

std::optional<std::vector<uint8_t>> FileUtilities::LoadFile(std::string_view filePath, bool isAbsolutePath) {
    auto full = Resolve(GetWritableFolder(), filePath, isAbsolutePath);
    if (!full) return std::nullopt;
    std::error_code ec;
    // A missing file is an ordinary answer and is not logged. An empty file gives an empty vector,
    // not nullopt.
    if (!fs::is_regular_file(*full, ec)) return std::nullopt;
    std::ifstream in(*full, std::ios::binary);
    if (!in) {
        Log::Error("[Files] Cannot read " + *full);
        return std::nullopt;
    }
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::vector<std::string>> FileUtilities::LoadTextFile(std::string_view filePath, bool isAbsolutePath) {
    auto bytes = LoadFile(filePath, isAbsolutePath);
    if (!bytes) return std::nullopt;
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(std::string(bytes->begin(), bytes->end()));
    // Both line endings work: "a\r\nb\n" gives "a" and "b", and the final newline adds no empty
    // line. getline refills line after each move.
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

std::optional<std::vector<std::string>> FileUtilities::GetFiles(std::string_view directoryPath, bool isAbsolutePath) {
    // The last argument allows the data folder itself, so "." lists its top level.
    auto full = Resolve(GetWritableFolder(), directoryPath, isAbsolutePath, true);
    if (!full) return std::nullopt;
    std::error_code ec;
    if (!fs::is_directory(*full, ec)) return std::nullopt;
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(*full, ec))
        if (entry.is_regular_file(ec)) files.push_back(entry.path().string());
    // Directory iteration has no set order, so sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

bool FileUtilities::IsFileExist(std::string_view filePath, bool isAbsolutePath) {
    auto full = Resolve(GetWritableFolder(), filePath, isAbsolutePath);
    if (!full) return false;
    std::error_code ec;
    // The check also makes the parent folder, even when the answer is false.
    fs::create_directories(fs::path(*full).parent_path(), ec);
    return fs::is_regular_file(*full, ec);
}

std::optional<std::string> FileUtilities::SaveFile(const std::vector<uint8_t>& bytes, std::string_view filePath,
                                                   bool isAbsolutePath, bool) {
    auto full = Resolve(GetWritableFolder(), filePath, isAbsolutePath);
    if (!full || !WriteBytes(*full, reinterpret_cast<const char*>(bytes.data()), bytes.size())) return std::nullopt;
    return full;
}

std::optional<std::string> FileUtilities::SaveTextFile(std::string_view text, std::string_view filePath,
                                                       bool isAbsolutePath, bool isSaveResource) {
    // The extra copy goes under Resources first; its result is dropped, and the return value
    // speaks only for the main file.
    if (isSaveResource) SaveFileToResource(text, filePath);
    auto full = Resolve(GetWritableFolder(), filePath, isAbsolutePath);
    if (!full || !WriteBytes(*full, text.data(), text.size())) return std::nullopt;
    return full;
}

std::optional<std::string> FileUtilities::SaveFileToResource(std::string_view data, std::string_view path) {
    // Resources is the root here, so "../x" is refused even though it would still lie in the data
    // folder.
    auto full = Resolve(GetWritableFolder() + "/Resources", path, false);
    if (!full || !WriteBytes(*full, data.data(), data.size())) return std::nullopt;
    return full;
}

std::optional<std::string> FileUtilities::SaveFileOtherThread(const std::vector<uint8_t>& bytes,
                                                              std::string_view filePath) {
    // The write runs on the calling thread and is finished on return; the path is taken as
    // absolute and must still lie in the data folder.
    return SaveFile(bytes, filePath, true);
}

bool FileUtilities::DeleteFile(std::string_view filePath, bool isAbsolutePath) {
    auto full = Resolve(GetWritableFolder(), filePath, isAbsolutePath);
    if (!full) return false;
    std::error_code ec;
    // Folders and missing files give false, so true means that a regular file was removed.
    if (!fs::is_regular_file(*full, ec)) return false;
    return fs::remove(*full, ec);
}

std::string FileUtilities::EncodeData(std::string_view rawText) {
    if (!IS_ENCYPT_GAME) return std::string(rawText);
    return Encryption::Encrypt(rawText, ENCYPT_GAME_KEY());
}

// Text that does not decipher is returned as it is: a store written before the cipher
// was switched on still loads.
std::string FileUtilities::DecodeData(std::string_view encodeText) {
    if (!IS_ENCYPT_GAME) return std::string(encodeText);
    std::string fallback;
    // The callback may hear true and then false, so only false is acted on: it keeps the raw text.
    // After success fallback stays empty and decoded is returned, even if it is "".
    std::string decoded = Encryption::Decrypt(encodeText, ENCYPT_GAME_KEY(), [&](bool ok) {
        if (!ok) fallback = std::string(encodeText);
    });
    return fallback.empty() ? decoded : fallback;
}

}  // namespace reef
