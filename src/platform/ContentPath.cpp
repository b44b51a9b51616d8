#include "platform/ContentPath.h"

#include <cstdlib>
#include <filesystem>

#include "platform/Resources.h"

namespace reef {

std::string ContentRoot() {
    if (const char* env = std::getenv("REEF_CONTENT_DIR"); env && *env) return env;
    std::error_code ec;
    const std::string& root = Resources::Root();
    if (!root.empty() && std::filesystem::is_directory(root, ec)) return root;
    return "content";
}

std::string ContentPath(const std::string& relative) { return ContentRoot() + "/" + relative; }

}  // namespace reef
