// settings.json in the config folder: the product settings as the game and the tool
// load them (file, then no environment, then no overrides), then their listing. The
// input is written to a settings.json of a folder this process owns.
#include <unistd.h>

#include <cstring>

#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "persistence/Settings.h"

namespace {

const std::string& Folder() {
    static const std::string folder = [] {
        std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path().string();
        std::string pattern = base + "/reef-settings-fuzz-XXXXXX";
        char* made = mkdtemp(pattern.data());
        FUZZ_CHECK(made != nullptr);
        // The removal at exit must not read a string already destroyed: it keeps its own copy.
        static char* removeAtExit = strdup(made);
        std::atexit([] { std::filesystem::remove_all(removeAtExit); });
        return std::string(made);
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace reef;
    fuzz::Quiet();
    {
        std::ofstream out(Folder() + "/settings.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    SettingsSources sources;
    sources.getEnv = [](const std::string&) { return std::optional<std::string>(); };
    sources.configFolder = Folder();
    Settings settings = Settings::Load(sources);
    std::vector<std::string> lines = settings.Describe();
    FUZZ_CHECK(lines.size() == Settings::Catalogue().size());
    // A secret's value never shows on its line of the listing (one line per setting, in
    // catalogue order; another setting may well hold the same text).
    for (size_t i = 0; i < lines.size(); ++i) {
        const SettingInfo& info = Settings::Catalogue()[i];
        FUZZ_CHECK(lines[i].starts_with(info.name));
        std::string value = settings.Get(info.name);
        if (!info.secret || value.empty()) continue;
        std::string shown = lines[i].substr(0, lines[i].size() - info.help.size());
        FUZZ_CHECK(shown.find(value) == std::string::npos || std::string_view("(set)").find(value) != std::string_view::npos ||
                   std::string_view("(not set) [has a built-in default]").find(value) != std::string_view::npos ||
                   std::string(info.name).find(value) != std::string::npos);
    }
    // The same settings with one override on top: the override wins.
    sources.overrides = {"store_app_id=fuzz.override"};
    FUZZ_CHECK(Settings::Load(sources).Get("store_app_id") == "fuzz.override");
    return 0;
}
