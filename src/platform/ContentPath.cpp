#include "platform/ContentPath.h"

#include <cstdlib>
#include <filesystem>

namespace reef {

std::string ContentRoot() {
    if (const char* env = std::getenv("REEF_CONTENT_DIR"); env && *env) return env;
#ifdef REEF_SOURCE_CONTENT_DIR
    std::error_code ec;
    if (std::filesystem::is_directory(REEF_SOURCE_CONTENT_DIR, ec)) return REEF_SOURCE_CONTENT_DIR;
#endif
    return "content";
}

std::string ContentPath(const std::string& relative) { return ContentRoot() + "/" + relative; }

}  // namespace reef
