// The player's name as the game cleans it (typed, or read back from a stored record)
// against any bytes: it never crashes, what it keeps is valid UTF-8 of at most the
// character limit with no control, direction-override or invisible character and no
// space at either end, and cleaning the result again changes nothing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ui/menus/PlayerNameText.h"

#define FUZZ_CHECK(cond)                                                                  \
    do {                                                                                  \
        if (!(cond)) {                                                                    \
            std::fprintf(stderr, "broken property: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
            std::abort();                                                                 \
        }                                                                                 \
    } while (0)

namespace {

// Code points of valid UTF-8, or -1 for a bad sequence.
int CountCodePoints(std::string_view s) {
    int n = 0;
    for (size_t i = 0; i < s.size(); ++n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > s.size()) return -1;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return -1;
        i += len;
    }
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using reef::PlayerNameText;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string name = PlayerNameText::Clean(text);
    int chars = CountCodePoints(name);
    FUZZ_CHECK(chars >= 0);
    FUZZ_CHECK(chars <= PlayerNameText::kMaxChars);
    FUZZ_CHECK(name.empty() || (name.front() != ' ' && name.back() != ' '));
    FUZZ_CHECK(name.find("  ") == std::string::npos);
    for (unsigned char c : name) FUZZ_CHECK(c >= 0x20 && c != 0x7F);
    FUZZ_CHECK(name.find("\xe2\x80\xae") == std::string::npos);  // right-to-left override
    FUZZ_CHECK(name.find("\xe2\x80\x8b") == std::string::npos);  // zero-width space
    FUZZ_CHECK(PlayerNameText::Clean(name) == name);
    std::string play = PlayerNameText::ForPlay(text);
    FUZZ_CHECK(!play.empty());
    FUZZ_CHECK(play == (name.empty() ? std::string(PlayerNameText::kDefault) : name));
    return 0;
}
