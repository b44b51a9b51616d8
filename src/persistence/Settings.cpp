/*
 * Builds the game's settings as text values in layers, each overriding the one before: built-in
 * defaults, settings.json, environment variables, then name=value overrides. All layers go through
 * Set, which accepts only names from the table, so the set of names is fixed at construction. Load
 * merely returns the result; SetCurrent puts it into use and hands the passphrase to the
 * stored-text cipher.
 */
#include "persistence/Settings.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "persistence/FileUtilities.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"

namespace reef {

namespace {

// One row here is all a new setting needs: the constructor takes its default from it, Load derives
// its environment variable from the name, and Describe prints it. The fourth column is help text
// only; the ranges and formats it mentions are not checked in this code. The true/false column
// marks secrets, whose values Describe withholds.
constexpr std::array kSettings{
    SettingInfo{"remote_config_url", "", false, "Remote configuration address (https; empty: offline)"},
    SettingInfo{"geolocation_url", "", false, "IP geolocation address (https; empty: off)"},
    SettingInfo{"analytics_url", "", false, "Analytics collector address (https; empty: off)"},
    SettingInfo{"show_fps", "0", false, "Show the frame overlay from the start (1; F3 toggles it)"},
    SettingInfo{"cipher_passphrase", FileUtilities::kDefaultGameKey, true, "Passphrase of the stored-text cipher"},
    SettingInfo{"dev_editor_code", "402613", true, "Access code of the developer config editor"},
    SettingInfo{"ads_sdk_key", "", true, "Ad mediation SDK key (86 letters, digits, '-' or '_')"},
    SettingInfo{"ads_interstitial_unit", "3f6a1c9e0b2d4875", false, "Interstitial ad unit id (16 hex digits)"},
    SettingInfo{"ads_rewarded_unit", "8c2e5a7f1d3b9046", false, "Rewarded video ad unit id (16 hex digits)"},
    SettingInfo{"ads_banner_unit", "5d9b0e3a6c1f7248", false, "Banner ad unit id (16 hex digits)"},
    SettingInfo{"ads_fill_rate", "1", false, "Local ad network: share of loads that succeed, 0..1 (QA)"},
    SettingInfo{"ads_load_delay", "1.5", false, "Local ad network: seconds a load takes (QA)"},
    SettingInfo{"ads_failure_code", "204", false, "Local ad network: error code of a failed load (QA)"},
    SettingInfo{"ads_interstitial_seconds", "5", false, "Local ad network: seconds before an interstitial can close"},
    SettingInfo{"ads_rewarded_seconds", "10", false, "Local ad network: seconds of a rewarded video"},
    SettingInfo{"store_app_id", "com.reefclash.game", false, "Store application id"},
    SettingInfo{"fb_interstitial_placement", "418306925177342_418307531843948", false,
                "Web container: interstitial placement id (15 digits, _, 15 digits)"},
    SettingInfo{"fb_rewarded_placement", "418306925177342_418307815177253", false,
                "Web container: rewarded video placement id (15 digits, _, 15 digits)"},
    SettingInfo{"fb_banner_placement", "418306925177342_418308071843894", false,
                "Web container: banner placement id (15 digits, _, 15 digits)"},
    SettingInfo{"web_local_extras", "off", false,
                "Web flow without a page: offer the shortcut and invite buttons (on / off, QA)"},
    SettingInfo{"web_local_mobile", "off", false, "Web flow without a page: report a phone (on / off, QA)"},
    SettingInfo{"mouse_control", "off", false,
                "Steer the fish towards the mouse pointer and rush while its button is held (on / off)"},
    SettingInfo{"rating_url", "", false, "Store page a five-star rating opens in the browser (https; empty: none)"},
    SettingInfo{"network", "auto", false, "Internet reachability the game sees: auto (probed), online or offline"},
    SettingInfo{"safe_area", "", false, "Simulated notch: safe-area insets L,T,R,B in pixels (empty: none)"},
};

// Tells an unset variable (none) from one set to empty text. In Load the second counts as a value,
// so it replaces a default with an empty string.
std::optional<std::string> EnvOf(const std::string& name) {
    const char* v = std::getenv(name.c_str());
    if (!v) return std::nullopt;
    return std::string(v);
}

Settings& CurrentSlot() {
    // Built on first use with the defaults, so Current gives usable values even before SetCurrent
    // has been called.
    static Settings settings;
    return settings;
}

}  // namespace

std::span<const SettingInfo> Settings::Catalogue() { return kSettings; }

const SettingInfo* Settings::Find(std::string_view name) {
    for (const auto& s : kSettings)
        if (s.name == name) return &s;
    return nullptr;
}

Settings::Settings() {
    for (const auto& s : kSettings) values_.emplace(std::string(s.name), std::string(s.defaultValue));
}

std::string Settings::Get(std::string_view name) const {
    auto it = values_.find(name);
    // An unknown name gives the same empty text as a setting whose value is empty; use Find to
    // tell them apart.
    return it == values_.end() ? std::string() : it->second;
}

bool Settings::Set(std::string_view name, std::string value) {
    auto it = values_.find(name);
    // Never adds a name: a misspelt one is logged and dropped, and the caller's other settings
    // still apply.
    if (it == values_.end()) {
        Log::Warning("[Settings] Unknown setting " + std::string(name) + " ignored");
        return false;
    }
    it->second = std::move(value);
    return true;
}

void Settings::ApplyFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return;  // no file: the defaults stand
    std::ostringstream text;
    text << in.rdbuf();
    // The reason to log when the text parses but its top level is something else, such as an
    // array; ParseJson gets the pointer so that it can give its own.
    std::string why = "not an object";
    nlohmann::json root = ParseJson<nlohmann::json>(text.str(), &why);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error("[Settings] " + path + " is not a JSON object (" + why + "); the built-in settings are used");
        return;
    }
    for (const auto& [name, value] : root.items()) {
        if (value.is_string()) Set(name, value.get<std::string>());
        else if (value.is_number() || value.is_boolean()) Set(name, value.dump());
        else Log::Warning("[Settings] " + path + ": the value of " + name + " is not a text; ignored");
    }
}

Settings Settings::Load(const SettingsSources& sources) {
    Settings settings;
    // The same lookup serves both the search for the folder and the settings below, so a caller
    // that supplies its own replaces the environment for the whole load.
    auto getEnv = sources.getEnv ? sources.getEnv : EnvOf;
    std::string folder = sources.configFolder.empty() ? ConfigFolder(getEnv) : sources.configFolder;
    // With no folder to look in, the file layer is skipped; otherwise the path would become
    // "/settings.json" at the file system's root.
    if (!folder.empty()) settings.ApplyFile(folder + "/settings.json");
    for (const auto& s : kSettings) {
        std::string envName = "REEF_";
        // For example, "show_fps" is looked up as "REEF_SHOW_FPS". The cast to unsigned char is
        // needed because toupper is undefined for negative values other than EOF.
        for (char c : s.name) envName += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (auto v = getEnv(envName)) settings.Set(s.name, *v);
    }
    for (const auto& o : sources.overrides) {
        size_t eq = o.find('=');
        // Splits at the first '=', so the value may contain more of them. "safe_area=0,40,0,0" has
        // it at 9, giving the name "safe_area" and the value "0,40,0,0"; "safe_area=" sets empty
        // text. An entry with no '=' or nothing before it is skipped, and its text is kept out of
        // the log.
        if (eq == std::string::npos || eq == 0) {
            Log::Warning("[Settings] --set expects name=value; ignored an entry without a name");
            continue;
        }
        settings.Set(std::string_view(o).substr(0, eq), o.substr(eq + 1));
    }
    return settings;
}

// Leaves configFolder empty, which makes Load work the folder out from the environment.
SettingsSources Settings::ProcessSources(std::vector<std::string> overrides) {
    SettingsSources sources;
    sources.getEnv = EnvOf;
    sources.overrides = std::move(overrides);
    return sources;
}

std::vector<std::string> Settings::Describe() const {
    std::vector<std::string> lines;
    for (const auto& s : kSettings) {
        std::string line(s.name);
        // Neither the value nor the default of a secret goes into the line, only whether it is set
        // and whether a default exists.
        if (s.secret) {
            line += IsSet(s.name) ? " = (set)" : " = (not set)";
            line += s.defaultValue.empty() ? "" : " [has a built-in default]";
        } else {
            line += " = \"" + Get(s.name) + "\" [default \"" + std::string(s.defaultValue) + "\"]";
        }
        line += "  " + std::string(s.help);
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string Settings::ConfigFolder(const std::function<std::optional<std::string>(const std::string&)>& getEnv) {
    // An empty variable is treated like an unset one, so the search moves on to HOME. When neither
    // helps, the result is empty and Load reads no file.
    if (auto xdg = getEnv("XDG_CONFIG_HOME"); xdg && !xdg->empty()) return *xdg + "/reefclash";
    if (auto home = getEnv("HOME"); home && !home->empty()) return *home + "/.config/reefclash";
    return {};
}

std::string Settings::DataFolder(const std::function<std::optional<std::string>(const std::string&)>& getEnv,
                                 const std::string& dataDirFlag) {
    // The flag is taken as it stands, with no "/reefclash" added, unlike the folders from the
    // environment.
    if (!dataDirFlag.empty()) return dataDirFlag;
    if (auto xdg = getEnv("XDG_DATA_HOME"); xdg && !xdg->empty()) return *xdg + "/reefclash";
    if (auto home = getEnv("HOME"); home && !home->empty()) return *home + "/.local/share/reefclash";
    // Unlike ConfigFolder, this always ends with a folder; the last resort is relative, so it
    // depends on the working directory.
    return "reefclash-data";
}

// The reference stays valid after SetCurrent, which assigns into the same object; a caller that
// holds on to it sees the new values.
const Settings& Settings::Current() { return CurrentSlot(); }
// The stored-text cipher follows the settings in use, so no caller can forget it.
void Settings::SetCurrent(Settings settings) {
    CurrentSlot() = std::move(settings);
    // Reads the passphrase from the slot, not from the parameter, whose contents were moved away
    // in the step before.
    FileUtilities::SetGameKey(CurrentSlot().Get("cipher_passphrase"));
}

}  // namespace reef
