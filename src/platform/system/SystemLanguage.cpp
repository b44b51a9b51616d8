/*
 * Maps a locale string to a SystemLanguage and a SystemLanguage to its name. The leading letters
 * of the locale are lowercased and looked up in a code table, except for Chinese, where the rest
 * of the string picks the script. ProcessLocale supplies such a string from the environment, and
 * an empty result maps to Unknown.
 */
#include "platform/system/SystemLanguage.h"

#include <cctype>
#include <cstdlib>

namespace reef {

namespace {
struct LanguageCode {
    const char* iso;
    SystemLanguage language;
};

// Several codes may share a language, such as "he" and "iw". Chinese has no row because
// SystemLanguageFromLocale settles it before the lookup.
constexpr LanguageCode kCodes[] = {
    {"af", SystemLanguage::Afrikaans}, {"ar", SystemLanguage::Arabic}, {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian}, {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech}, {"da", SystemLanguage::Danish}, {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English}, {"et", SystemLanguage::Estonian}, {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish}, {"fr", SystemLanguage::French}, {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek}, {"he", SystemLanguage::Hebrew}, {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian}, {"is", SystemLanguage::Icelandic}, {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian}, {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean}, {"lv", SystemLanguage::Latvian}, {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian}, {"nb", SystemLanguage::Norwegian}, {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish}, {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian}, {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian}, {"es", SystemLanguage::Spanish}, {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai}, {"tr", SystemLanguage::Turkish}, {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},
};

// Indexed by the enum's numeric value, so the order must match SystemLanguage exactly; a language
// added to the enum needs its name at the same position.
constexpr const char* kNames[] = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish", "Dutch",
    "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew", "Hungarian", "Icelandic",
    "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian", "Norwegian", "Polish", "Portuguese",
    "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian", "Spanish", "Swedish", "Thai", "Turkish",
    "Ukrainian", "Vietnamese", "ChineseSimplified", "ChineseTraditional", "Unknown"};

// Stops at the first non-letter, so "el_GR.UTF-8" gives "el" and "pt-BR" gives "pt". The unsigned
// char casts matter because the cctype functions are undefined for negative values.
std::string LowerPrefix(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}
}  // namespace

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    std::string lang = LowerPrefix(locale);
    // "C.UTF-8" also ends here, since its prefix is "c".
    if (lang.empty() || lang == "c" || lang == "posix") return SystemLanguage::Unknown;
    if (lang == "zh") {
        // Traditional script for Taiwan, Hong Kong, Macau or an explicit "Hant".
        std::string rest(locale.substr(2));
        // Uppercasing lets "zh-Hant" and "zh_tw" match the markers below. A bare "zh" leaves an
        // empty rest and falls through to Simplified.
        for (auto& ch : rest) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (rest.find("TW") != std::string::npos || rest.find("HK") != std::string::npos ||
            rest.find("MO") != std::string::npos || rest.find("HANT") != std::string::npos)
            return SystemLanguage::ChineseTraditional;
        return SystemLanguage::ChineseSimplified;
    }
    // The whole prefix must equal the code, so a three-letter "fil" does not match "fi".
    for (const auto& c : kCodes)
        if (lang == c.iso) return c.language;
    return SystemLanguage::Unknown;
}

// The value must be one of the enumerators, as the index is not checked.
const char* SystemLanguageName(SystemLanguage language) { return kNames[static_cast<int>(language)]; }

std::string ProcessLocale() {
    // The first usable variable wins. An unset, empty, "C" or "POSIX" value passes the turn on, so
    // LC_ALL=C with LANG=fr_FR gives "fr_FR".
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v && std::string_view(v) != "C" && std::string_view(v) != "POSIX") return v;
    }
    return "";
}

}  // namespace reef
