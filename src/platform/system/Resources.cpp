/*
 * Turns a relative resource path into file contents under a content root. Both loaders go through
 * the same path check before any file is opened, and differ only in which root they use.
 */
#include "platform/system/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace reef {

namespace {
std::string DefaultRootFromProcess() {
    if (const char* env = std::getenv("REEF_CONTENT_DIR"); env && *env) return env;
    std::error_code ec;
    // The error_code overload reports a missing or unreadable folder as false instead of throwing.
    if (std::filesystem::is_directory(REEF_SOURCE_CONTENT_DIR, ec)) return REEF_SOURCE_CONTENT_DIR;
    return "content";
}

std::string& RootStorage() {
    // Worked out once, on first use; later environment changes affect DefaultRoot but not Root.
    static std::string root = DefaultRootFromProcess();
    return root;
}

// An existing empty file gives an empty string, while nullopt means it could not be opened.
std::optional<std::string> ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

std::string Resources::DefaultRoot() { return DefaultRootFromProcess(); }

void Resources::SetRoot(const std::string& contentDir) { RootStorage() = contentDir; }
const std::string& Resources::Root() { return RootStorage(); }

bool Resources::IsSafeRelativePath(const std::string& path) {
    if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos || path.find('\0') != std::string::npos)
        return false;
    size_t start = 0;
    // The <= lets a trailing slash produce one last empty part: "a/" has size 2 and start reaches
    // 2, so it is refused, as is "a//b".
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> Resources::LoadText(const std::string& path) { return LoadTextFrom(Root(), path); }

std::optional<std::string> Resources::LoadTextFrom(const std::string& contentDir, const std::string& path) {
    if (!IsSafeRelativePath(path)) return std::nullopt;
    std::string base = contentDir + "/" + path;
    // The ".json" name is tried first, so it wins when both files exist.
    if (auto text = ReadFile(base + ".json")) return text;
    return ReadFile(base);
}

}  // namespace reef
