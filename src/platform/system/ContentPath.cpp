/*
 * Builds content paths by joining the resources root and a relative path with a slash.
 */
#include "platform/system/ContentPath.h"

#include "platform/system/Resources.h"

namespace reef {

std::string ContentRoot() { return Resources::Root(); }

std::string ContentPath(const std::string& relative) { return ContentRoot() + "/" + relative; }

}  // namespace reef
