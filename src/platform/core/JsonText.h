// The one door through which the game reads JSON text: remote answers, stored records,
// content tables, art, sounds, settings.json, configuration overrides, the ladder.
//
// nlohmann's parser itself is iterative, but nearly everything done with the tree it
// builds (copying, printing, comparing, reading it into a record) recurses once per
// level of nesting, so a hostile text of a few hundred kilobytes nested 100,000 deep
// runs the stack out. Every text is therefore measured first with a byte scan and
// refused, unparsed, when it nests deeper than kJsonDepthLimit. The game's own texts
// nest at most 8 deep, so the limit leaves plenty of room.
//
// Fuzz targets can call JsonNestingDepth (no parser, no allocation, any bytes) or
// ParseJson<nlohmann::json> (the whole door) directly.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace reef {

// The deepest nesting of arrays and objects a JSON text may have.
inline constexpr int kJsonDepthLimit = 64;

// How deep `text` nests arrays and objects. Brackets inside strings (escapes honoured)
// do not count, and a stray closing bracket never takes the count below zero, so for
// every text a JSON parser accepts the count is exactly its nesting. The scan stops as
// soon as the depth passes `stopAbove` and then returns stopAbove + 1.
int JsonNestingDepth(std::string_view text, int stopAbove = kJsonDepthLimit);

// The reason given for a text nesting deeper than `limit`, naming the limit.
std::string JsonTooDeepReason(int limit = kJsonDepthLimit);

// nlohmann's message for a text it could not parse, without any of the text: its
// "last read: '...'" part quotes the token being read, which can be a secret from
// settings.json, the player's name from a stored record, or a megabyte-long string.
// What is left names the line, column and kind of fault.
std::string JsonErrorWithoutText(std::string_view message);

// Parses `text` as one JSON document of type BasicJson (nlohmann::json or
// nlohmann::ordered_json). A text nesting deeper than `limit` is not parsed at all.
// On any failure the result is a discarded value (is_discarded()) and `error`, when
// given, gets the reason: JsonTooDeepReason(limit), or JsonErrorWithoutText of the
// parser's message. The reason never quotes the text, so any caller may log it.
template <class BasicJson = nlohmann::json>
BasicJson ParseJson(std::string_view text, std::string* error = nullptr, int limit = kJsonDepthLimit) {
    if (JsonNestingDepth(text, limit) > limit) {
        if (error) *error = JsonTooDeepReason(limit);
        return BasicJson(BasicJson::value_t::discarded);
    }
    try {
        return BasicJson::parse(text.begin(), text.end());
    } catch (const typename BasicJson::exception& e) {
        if (error) *error = JsonErrorWithoutText(e.what());
        return BasicJson(BasicJson::value_t::discarded);
    }
}

}  // namespace reef
