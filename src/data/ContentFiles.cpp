/*
 * Turns a resource name and a folder into a path or the file's text; PathOf builds the path
 * itself, while ReadText leaves the lookup to Resources.
 */
#include "data/ContentFiles.h"

#include "platform/system/Resources.h"

namespace reef {

const std::string& ContentFiles::Directory() { return Resources::Root(); }

std::string ContentFiles::PathOf(std::string_view resource, std::string_view directory) {
    std::string path(directory);
    // An empty folder gets no slash, or the path would become absolute.
    if (!path.empty() && path.back() != '/') path += '/';
    path.append(resource);
    if (!path.ends_with(".json")) path += ".json";
    return path;
}

std::optional<std::string> ContentFiles::ReadText(std::string_view resource, std::string_view directory) {
    return Resources::LoadTextFrom(std::string(directory), std::string(resource));
}

}  // namespace reef
