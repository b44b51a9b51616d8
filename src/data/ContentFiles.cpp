#include "data/ContentFiles.h"

#include <fstream>
#include <sstream>

#include "platform/Resources.h"

namespace reef {

const std::string& ContentFiles::Directory() { return Resources::Root(); }

std::string ContentFiles::PathOf(std::string_view resource, std::string_view directory) {
    std::string path(directory);
    if (!path.empty() && path.back() != '/') path += '/';
    path.append(resource);
    if (!path.ends_with(".json")) path += ".json";
    return path;
}

std::optional<std::string> ContentFiles::ReadText(std::string_view resource, std::string_view directory) {
    if (!Resources::IsSafeRelativePath(std::string(resource))) return std::nullopt;
    std::ifstream in(PathOf(resource, directory), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

}  // namespace reef
