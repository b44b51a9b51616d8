// Built-in text resources by path ("configs/firebaseconfig" -> <content>/configs/firebaseconfig.json).
// The content folder is set once at start-up; paths that would leave it are refused.
#pragma once

#include <optional>
#include <string>

namespace reef {

class Resources {
public:
    static void SetRoot(const std::string& contentDir);
    static const std::string& Root();
    // The text of a resource, trying the path as given and with ".json"; nothing when
    // it is missing or the path is not a plain relative path inside the content folder.
    static std::optional<std::string> LoadText(const std::string& path);
    static bool IsSafeRelativePath(const std::string& path);
};

}  // namespace reef
