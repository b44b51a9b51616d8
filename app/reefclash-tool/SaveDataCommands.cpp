// reefclash-tool save-data commands for the people who look after players:
//   prefs list|get|set|delete   the preference store of a data folder
//   user show|reset             the user record, pretty-printed / started over
//   cipher encrypt|decrypt      the stored-text cipher (with --checksum for the checksummed form)
//   md5                         the upper-case MD5 of a text
//   settings                    the product settings in effect (secrets only as set / not set)
// Every command reads the same settings as the game (settings file, REEF_<NAME>,
// --set name=value); the passphrase comes from there and is never printed.
// prefs get / list and user show only look: they open the store read-only and never
// create, move or change a file. prefs set / delete and user reset fail (exit 1) when
// the store cannot be written, rather than writing to memory and claiming success.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <charconv>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>

#include "ToolCommands.h"
#include "persistence/Settings.h"
#include "persistence/Encryption.h"
#include "persistence/FileUtilities.h"
#include "persistence/PreferenceKeyCatalogue.h"
#include "persistence/UserDataService.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/backends/sqlite/SqlitePreferenceStore.h"

namespace reef::tool {

namespace {

struct CommonOptions {
    std::string dataDir;
    std::vector<std::string> overrides;
};

void AddCommon(CLI::App* cmd, CommonOptions& o, bool wantsDataDir) {
    if (wantsDataDir) cmd->add_option("--data-dir", o.dataDir, "data folder (default: the game's)");
    cmd->add_option("--set", o.overrides, "override a setting: name=value");
}

Settings LoadSettings(const CommonOptions& o) { return Settings::Load(Settings::ProcessSources(o.overrides)); }

enum class StoreUse { Read, Write };

// The preference store of the data folder, or null (the reason on stderr, exitCode 1)
// when the command cannot use it. Its path is confined to the data folder with every
// link followed, as in the game: a store file that is a link leading out is refused.
// Read: the store is opened read-only and nothing on disk is created, moved or changed;
// a missing store file is an empty store (fileMissing()), an unreadable one a failure.
// Write: the store must be on disk; a store the game would keep in memory only (a data
// folder that cannot be written) is a failure, not a silent success.
std::unique_ptr<SqlitePreferenceStore> OpenStore(const CommonOptions& o, StoreUse use, int& exitCode) {
    std::string folder = Settings::DataFolder([](const std::string& n) -> std::optional<std::string> {
        const char* v = std::getenv(n.c_str());
        return v ? std::optional<std::string>(v) : std::nullopt;
    }, o.dataDir);
    std::optional<std::string> path = FileUtilities::Resolve(folder, SqlitePreferenceStore::kFileName, false);
    if (!path) {
        std::cerr << "refused the preference store of " << folder << ": it leads out of the data folder\n";
        exitCode = 1;
        return nullptr;
    }
    if (use == StoreUse::Read) {
        auto store = std::make_unique<SqlitePreferenceStore>(*path, SqlitePreferenceStore::Access::ReadOnly);
        if (store->isPersistent() || store->fileMissing()) return store;
        std::cerr << "cannot read the preference store " << store->path() << ": " << store->openError() << "\n";
        exitCode = 1;
        return nullptr;
    }
    auto store = std::make_unique<SqlitePreferenceStore>(*path);
    if (store->isPersistent()) return store;
    std::cerr << "cannot write the preference store " << store->path() << ": " << store->openError()
              << "; nothing was changed\n";
    exitCode = 1;
    return nullptr;
}

std::string Describe(const PreferenceValue& v) {
    if (auto* i = std::get_if<int>(&v)) return "int\t" + std::to_string(*i);
    if (auto* f = std::get_if<float>(&v)) return "float\t" + nlohmann::json(*f).dump();
    return "string\t" + std::get<std::string>(v);
}

std::string ReadAll(std::istream& in) { return std::string(std::istreambuf_iterator<char>(in), {}); }

// "-" (or nothing) reads the text from standard input.
std::string TextArgument(const std::string& text, bool given) {
    if (!given || text == "-") {
        std::string all = ReadAll(std::cin);
        if (!all.empty() && all.back() == '\n') all.pop_back();
        return all;
    }
    return text;
}

bool ParseValue(const std::string& kind, const std::string& text, PreferenceValue& out) {
    if (kind == "string") {
        out = text;
        return true;
    }
    if (kind == "int") {
        int v = 0;
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec != std::errc() || p != text.data() + text.size()) return false;
        out = v;
        return true;
    }
    if (kind == "float") {
        try {
            size_t used = 0;
            float v = std::stof(text, &used);
            if (used != text.size()) return false;
            out = v;
            return true;
        } catch (...) {
            return false;
        }
    }
    return false;
}

// The kind a key takes when none is given: what it holds now, else what the key
// catalogue says, else text.
std::string DefaultKind(const CachedPreferenceStore& store, const std::string& key) {
    if (const PreferenceValue* v = store.Find(key)) {
        if (std::holds_alternative<int>(*v)) return "int";
        if (std::holds_alternative<float>(*v)) return "float";
        return "string";
    }
    if (const PreferenceKeyInfo* info = PreferenceKeyCatalogue::Find(key)) {
        switch (info->kind) {
            case PreferenceKind::Int: return "int";
            case PreferenceKind::Float: case PreferenceKind::IntOrFloat: return "float";
            case PreferenceKind::String: return "string";
        }
    }
    return "string";
}

bool Flush(SqlitePreferenceStore& store, int& exitCode) {
    if (store.Save()) return true;
    std::cerr << "could not write the preference store " << store.path() << "\n";
    exitCode = 1;
    return false;
}

}  // namespace

void RegisterSaveDataCommands(CLI::App& app, int& exitCode) {
    auto common = std::make_shared<CommonOptions>();

    // prefs
    CLI::App* prefs = app.add_subcommand("prefs", "The preference store of a data folder");
    prefs->require_subcommand(1);
    CLI::App* list = prefs->add_subcommand("list", "Every key with its kind and value");
    AddCommon(list, *common, true);
    list->callback([common, &exitCode] {
        auto store = OpenStore(*common, StoreUse::Read, exitCode);
        if (!store) return;
        if (store->fileMissing()) std::cerr << "no preference store at " << store->path() << " (nothing stored yet)\n";
        for (const std::string& key : store->Keys()) std::cout << key << "\t" << Describe(*store->Find(key)) << "\n";
    });

    auto key = std::make_shared<std::string>();
    auto value = std::make_shared<std::string>();
    auto kind = std::make_shared<std::string>();
    CLI::App* get = prefs->add_subcommand("get", "The value of one key");
    get->add_option("KEY", *key)->required();
    AddCommon(get, *common, true);
    get->callback([common, key, &exitCode] {
        auto store = OpenStore(*common, StoreUse::Read, exitCode);
        if (!store) return;
        const PreferenceValue* v = store->Find(*key);
        if (!v) {
            std::cerr << "no key " << *key;
            if (store->fileMissing()) std::cerr << ": there is no preference store at " << store->path();
            std::cerr << "\n";
            exitCode = 1;
            return;
        }
        std::string described = Describe(*v);
        std::cout << described.substr(described.find('\t') + 1) << "\n";
    });

    CLI::App* set = prefs->add_subcommand("set", "Set one key (and write the store)");
    set->add_option("KEY", *key)->required();
    set->add_option("VALUE", *value)->required();
    set->add_option("--type", *kind, "int, float or string (default: the key's kind)")
        ->check(CLI::IsMember({"int", "float", "string"}));
    AddCommon(set, *common, true);
    set->callback([common, key, value, kind, &exitCode] {
        auto store = OpenStore(*common, StoreUse::Write, exitCode);
        if (!store) return;
        std::string k = kind->empty() ? DefaultKind(*store, *key) : *kind;
        PreferenceValue parsed;
        if (!ParseValue(k, *value, parsed)) {
            std::cerr << "\"" << *value << "\" is not a valid " << k << "\n";
            exitCode = 2;
            return;
        }
        if (auto* i = std::get_if<int>(&parsed)) store->SetInt(*key, *i);
        else if (auto* f = std::get_if<float>(&parsed)) store->SetFloat(*key, *f);
        else store->SetString(*key, std::get<std::string>(parsed));
        if (Flush(*store, exitCode)) std::cout << *key << "\t" << Describe(parsed) << "\n";
    });

    CLI::App* del = prefs->add_subcommand("delete", "Delete one key (and write the store)");
    del->add_option("KEY", *key)->required();
    AddCommon(del, *common, true);
    del->callback([common, key, &exitCode] {
        auto store = OpenStore(*common, StoreUse::Write, exitCode);
        if (!store) return;
        if (!store->HasKey(*key)) {
            std::cerr << "no key " << *key << "\n";
            exitCode = 1;
            return;
        }
        store->DeleteKey(*key);
        Flush(*store, exitCode);
    });

    // user
    CLI::App* user = app.add_subcommand("user", "The user record");
    user->require_subcommand(1);
    CLI::App* show = user->add_subcommand("show", "The user record, pretty-printed");
    AddCommon(show, *common, true);
    show->callback([common, &exitCode] {
        auto store = OpenStore(*common, StoreUse::Read, exitCode);
        if (!store) return;
        if (!store->HasKey(UserDataService::USER_DATA_PREF)) {
            std::cerr << "no user record in " << store->path() << "\n";
            exitCode = 1;
            return;
        }
        // The same door and nesting limit as the game: a record nested 100,000 deep is
        // refused, not printed (printing it would recurse once per level).
        std::string why;
        auto record = ParseJson<nlohmann::ordered_json>(store->GetString(UserDataService::USER_DATA_PREF), &why);
        if (record.is_discarded()) {
            std::cerr << "the user record cannot be shown: " << why << "\n";
            exitCode = 1;
            return;
        }
        std::cout << record.dump(2) << "\n";
    });

    auto confirmed = std::make_shared<bool>(false);
    CLI::App* reset = user->add_subcommand("reset", "Remove the user record; the game starts a new player next time");
    reset->add_flag("--yes", *confirmed, "confirm");
    AddCommon(reset, *common, true);
    reset->callback([common, confirmed, &exitCode] {
        if (!*confirmed) {
            std::cerr << "user reset removes the player's record; add --yes to go ahead\n";
            exitCode = 2;
            return;
        }
        auto store = OpenStore(*common, StoreUse::Write, exitCode);
        if (!store) return;
        store->DeleteKey(UserDataService::USER_DATA_PREF);
        if (Flush(*store, exitCode)) std::cout << "user record removed from " << store->path() << "\n";
    });

    // cipher
    auto text = std::make_shared<std::string>();
    auto checksum = std::make_shared<bool>(false);
    CLI::App* cipher = app.add_subcommand("cipher", "The stored-text cipher (passphrase from the settings)");
    cipher->require_subcommand(1);
    CLI::App* enc = cipher->add_subcommand("encrypt", "Plain text -> stored text");
    CLI::App* dec = cipher->add_subcommand("decrypt", "Stored text -> plain text");
    for (CLI::App* c : {enc, dec}) {
        c->add_option("TEXT", *text, "the text (\"-\" or nothing: standard input)");
        c->add_flag("--checksum", *checksum, "the checksummed form");
        AddCommon(c, *common, false);
    }
    enc->callback([common, text, checksum, enc] {
        std::string plain = TextArgument(*text, enc->count("TEXT") > 0);
        std::string key = LoadSettings(*common).Get("cipher_passphrase");
        std::cout << (*checksum ? Encryption::EncryptWithChecksum(plain, key) : Encryption::Encrypt(std::string_view(plain), key))
                  << "\n";
    });
    dec->callback([common, text, checksum, dec, &exitCode] {
        std::string stored = TextArgument(*text, dec->count("TEXT") > 0);
        std::string key = LoadSettings(*common).Get("cipher_passphrase");
        Log::SetConsole(false);
        std::optional<std::string> plain;
        if (*checksum) {
            if (!Encryption::DecryptWithChecksum(stored, key, plain)) plain.reset();
        } else {
            plain = Encryption::TryDecrypt(stored, key);
        }
        if (!plain) {
            std::cerr << (*checksum ? "the text does not decipher or its checksum does not match\n" : "the text does not decipher\n");
            exitCode = 1;
            return;
        }
        std::cout << *plain << "\n";
    });

    // settings
    CLI::App* settings = app.add_subcommand("settings", "The product settings in effect, with their defaults (secrets: set / not set)");
    AddCommon(settings, *common, false);
    settings->callback([common] {
        for (const std::string& line : LoadSettings(*common).Describe()) std::cout << line << "\n";
    });

    // md5
    CLI::App* md5 = app.add_subcommand("md5", "Upper-case MD5 of a text");
    md5->add_option("TEXT", *text, "the text (\"-\" or nothing: standard input)");
    md5->callback([text, md5] { std::cout << Encryption::GetMD5Hash(TextArgument(*text, md5->count("TEXT") > 0)) << "\n"; });
}

}  // namespace reef::tool
