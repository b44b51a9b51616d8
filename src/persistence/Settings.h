// The product settings: ad keys and unit ids, store id, service addresses, the cipher
// passphrase and the developer editor's access code. Defaults are built in; the file
// settings.json in the config folder overrides them, then the environment
// (REEF_<NAME>), then `--set name=value` on the command line. Secret values are never
// written to a log or shown; listings say only whether they are set.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace reef {

struct SettingInfo {
    std::string_view name;
    std::string_view defaultValue;
    bool secret;
    std::string_view help;
};

// Where the values come from; the real ones read the process environment.
struct SettingsSources {
    std::function<std::optional<std::string>(const std::string& name)> getEnv;
    std::string configFolder;                 // empty: the standard config folder
    std::vector<std::string> overrides;       // "name=value" from --set
};

class Settings {
public:
    static std::span<const SettingInfo> Catalogue();
    static const SettingInfo* Find(std::string_view name);

    // Built-in defaults only.
    Settings();
    // Defaults, then the settings file, then the environment, then the overrides. A bad
    // file or an unknown name is logged and skipped.
    static Settings Load(const SettingsSources& sources);
    static SettingsSources ProcessSources(std::vector<std::string> overrides = {});

    std::string Get(std::string_view name) const;
    // False (logged) for a name outside the catalogue.
    bool Set(std::string_view name, std::string value);
    // Whether a secret (or any setting) has a non-empty value.
    bool IsSet(std::string_view name) const { return !Get(name).empty(); }

    // One line per setting, "name = value (default ...)", secrets as "set" / "not set".
    std::vector<std::string> Describe() const;

    // $XDG_CONFIG_HOME/reefclash, else ~/.config/reefclash.
    static std::string ConfigFolder(const std::function<std::optional<std::string>(const std::string&)>& getEnv);
    // --data-dir when given, else $XDG_DATA_HOME/reefclash, else ~/.local/share/reefclash.
    static std::string DataFolder(const std::function<std::optional<std::string>(const std::string&)>& getEnv,
                                  const std::string& dataDirFlag = "");

    // The settings in use (set once at start-up by the app and the tool); setting them
    // also hands the cipher passphrase to FileUtilities.
    static const Settings& Current();
    static void SetCurrent(Settings settings);

private:
    void ApplyFile(const std::string& path);
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace reef
