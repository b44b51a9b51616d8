// The device's system language as the platform names it, and the mapping from a
// POSIX locale ("el_GR.UTF-8", "pt-BR", "zh_TW") to it.
#pragma once

#include <string>
#include <string_view>

namespace reef {

enum class SystemLanguage {
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
    English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
    Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese,
    Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish,
    Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Unknown
};

SystemLanguage SystemLanguageFromLocale(std::string_view locale);
const char* SystemLanguageName(SystemLanguage language);
// The locale of this process from LC_ALL / LC_MESSAGES / LANG ("C" and "POSIX" count as none).
std::string ProcessLocale();

}  // namespace reef
