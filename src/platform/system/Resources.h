// Built-in text resources by path ("configs/firebaseconfig" -> <content>/configs/firebaseconfig.json).
// The content folder is the one place that decides where content lives: $REEF_CONTENT_DIR
// when set, else the source tree's content/ (baked in by the build), else "content"
// beside the working folder; start-up may set it. Paths that would leave it are refused.
#pragma once

#include <optional>
#include <string>

namespace reef {

class Resources {
public:
    static void SetRoot(const std::string& contentDir);
    // Where content lives when nobody set it: $REEF_CONTENT_DIR, the source tree's
    // content/, or "content".
    static std::string DefaultRoot();
    static const std::string& Root();
    // The text of a resource, trying the path as given and with ".json"; nothing when
    // it is missing or the path is not a plain relative path inside the content folder.
    static std::optional<std::string> LoadText(const std::string& path);
    // The same from another content folder (tools and tests checking a copy).
    static std::optional<std::string> LoadTextFrom(const std::string& contentDir, const std::string& path);
    static bool IsSafeRelativePath(const std::string& path);
};

}  // namespace reef
