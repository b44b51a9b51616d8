// Files in the game's writable data folder: read and write whole files as bytes, text
// or lines, list a folder, delete; and EncodeData / DecodeData, which pass stored text
// through the cipher while IS_ENCYPT_GAME is on.
//
// Every path is normalised and must stay inside the data folder, also once every
// symbolic link in it is followed: an empty name, an absolute path outside it, a ".."
// that climbs out, or a link that leads out is refused with a logged error, and nothing
// ever deletes the data folder itself. Files are written with O_NOFOLLOW, so a link
// slipped in after the check is refused too.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reef {

class FileUtilities {
public:
    static inline bool IS_ENCYPT_GAME = true;
    // The passphrase every build that reads the same data must share; the product
    // setting "cipher_passphrase" replaces it at start-up.
    static constexpr const char* kDefaultGameKey = "Qp7Lmz";
    static void SetGameKey(std::string key);
    static std::string ENCYPT_GAME_KEY();

    // The folder everything lives under (set at start-up from the data folder setting).
    static void SetWritableFolder(std::string folder);
    static std::string GetWritableFolder();
    // writable folder + "/" + path; empty when the path is refused.
    static std::string GetWritablePath(std::string_view relativeFilePath);

    static bool CreateDirectory(std::string_view folder, bool replace);
    static std::optional<std::vector<uint8_t>> LoadFile(std::string_view filePath, bool isAbsolutePath = false);
    static std::optional<std::vector<std::string>> LoadTextFile(std::string_view filePath, bool isAbsolutePath = false);
    static std::optional<std::vector<std::string>> GetFiles(std::string_view directoryPath, bool isAbsolutePath = false);
    static bool IsFileExist(std::string_view filePath, bool isAbsolutePath = false);
    static std::optional<std::string> SaveFile(const std::vector<uint8_t>& bytes, std::string_view filePath,
                                               bool isAbsolutePath = false, bool isSaveResource = false);
    static std::optional<std::string> SaveTextFile(std::string_view text, std::string_view filePath,
                                                   bool isAbsolutePath = false, bool isSaveResource = false);
    // Writes under the development resource folder (data folder + "/Resources").
    static std::optional<std::string> SaveFileToResource(std::string_view data, std::string_view path);
    // Safe on a worker thread: no engine call, only the file system.
    static std::optional<std::string> SaveFileOtherThread(const std::vector<uint8_t>& bytes, std::string_view filePath);
    static bool DeleteFile(std::string_view filePath, bool isAbsolutePath = false);

    static std::string EncodeData(std::string_view rawText);
    static std::string DecodeData(std::string_view encodeText);

    // The full, normalised path of `path` inside `root` with its symbolic links
    // followed (where the file really is), or none (with a logged error) when it would
    // leave the root (by name or through a link), is empty, or names the root itself
    // without `allowRoot`. The game's preference store path comes from here too.
    static std::optional<std::string> Resolve(std::string_view root, std::string_view path, bool isAbsolutePath,
                                              bool allowRoot = false);
};

}  // namespace reef
