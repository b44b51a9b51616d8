/*
 * Turns arbitrary bytes into a short displayable name. Clean pulls one code point at a time
 * through Decode, turns space-like ones into a pending space, discards unwanted ones and writes
 * the rest back with Append. ForPlay adds the fallback for a name that comes out empty. Lengths
 * are counted in code points, not bytes.
 */
#include "ui/menus/PlayerNameText.h"

#include <cstdint>

namespace reef {

namespace {

// Decodes one UTF-8 sequence at `i`; false (and a step of one byte) for a bad one.
bool Decode(std::string_view s, size_t& i, uint32_t& cp) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so two bytes. A stray
    // continuation byte such as 0x80 gives 0 and is refused, as is a sequence cut off by the end
    // of the text.
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
        ++i;
        return false;
    }
    cp = len == 1 ? c : len == 2 ? (c & 0x1Fu) : len == 3 ? (c & 0x0Fu) : (c & 0x07u);
    for (int k = 1; k < len; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((cc >> 6) != 0x2) {
            // Stepping over just the lead byte lets the byte that broke the sequence be read
            // afresh: in C3 41 the C3 is lost but the letter A is kept.
            ++i;
            return false;
        }
        // Each continuation byte adds six bits: C3 A9 starts as 3, then (3 << 6) | 0x29 gives
        // 0xE9.
        cp = (cp << 6) | (cc & 0x3Fu);
    }
    // The smallest value that needs each length, indexed by length. C0 AF decodes to 0x2F in two
    // bytes, below 0x80, so it is refused.
    static constexpr uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    // The index moves before the range test, so a complete sequence with a forbidden value is
    // skipped whole.
    i += static_cast<size_t>(len);
    // Overlong forms, surrogates and values past Unicode are not text.
    return cp >= kMin[len] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
}

// Clean tests for spaces first, so tab and line breaks never reach the control range here.
// Dropping U+200D splits joined emoji into their separate parts.
bool Dropped(uint32_t cp) {
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return true;          // controls
    if (cp == 0xAD || cp == 0x034F || cp == 0x061C) return true;        // soft hyphen, joiners, marks
    if (cp >= 0x200B && cp <= 0x200F) return true;                      // zero-width, direction marks
    if (cp >= 0x2028 && cp <= 0x202E) return true;                      // separators, embeddings, overrides
    if (cp >= 0x2060 && cp <= 0x206F) return true;                      // invisible operators, isolates
    if (cp == 0xFEFF || (cp >= 0xFFF0 && cp <= 0xFFFF)) return true;    // byte-order mark, specials
    if (cp >= 0xE000 && cp <= 0xF8FF) return true;                      // private use
    if (cp >= 0xE0000) return true;                                     // tags, private planes
    return false;
}

bool IsSpace(uint32_t cp) { return cp == ' ' || cp == 0xA0 || cp == 0x3000 || (cp >= 0x2000 && cp <= 0x200A); }

// The reverse of Decode: 0xE9 becomes C3 A9. It does no range check and relies on Decode having
// refused surrogates and values above 0x10FFFF.
void Append(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::string PlayerNameText::Clean(std::string_view text, int maxChars) {
    std::string out;
    int chars = 0;
    bool pendingSpace = false;
    for (size_t i = 0; i < text.size() && chars < maxChars;) {
        uint32_t cp = 0;
        if (!Decode(text, i, cp)) continue;
        // Tabs and line breaks read as spaces; other controls go.
        if (cp == '\t' || cp == '\n' || cp == '\r' || IsSpace(cp)) {
            // A space is only remembered here and written when a visible character follows, which
            // trims the end and merges runs. With nothing written yet it is forgotten, which trims
            // the start.
            pendingSpace = chars > 0;
            continue;
        }
        if (Dropped(cp)) continue;
        if (pendingSpace) {
            // The space and the next character need two places. With a limit of 3, "ab c" stops at
            // "ab" instead of ending in a space.
            if (chars + 1 >= maxChars) break;
            out += ' ';
            ++chars;
            pendingSpace = false;
        }
        Append(out, cp);
        ++chars;
    }
    return out;
}

std::string PlayerNameText::ForPlay(std::string_view text) {
    std::string name = Clean(text);
    return name.empty() ? std::string(kDefault) : name;
}

}  // namespace reef
