/*
 * Joins relative paths to the root that Resources reports, using "/".
 */
#include "platform/ContentPath.h"

#include "platform/Resources.h"

namespace reef {

std::string ContentRoot() { return Resources::Root(); }

std::string ContentPath(const std::string& relative) { return ContentRoot() + "/" + relative; }

}  // namespace reef
