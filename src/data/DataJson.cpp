/*
 * Gives every record in the header's list its FromJsonText and ToJsonText by expanding one macro
 * over two shared templates. Reading parses the text to an object, then fills a record member by
 * member; writing builds the JSON value and dumps it.
 */
#include "data/DataJson.h"

#include "data/json/JsonIO.h"

namespace reef {

namespace {

template <class T>
bool ReadText(std::string_view text, T& out, const JsonReadContext& context, std::string* error) {
    datajson::Json j;
    if (!datajson::ParseObject(text, j, error)) return false;
    // The members are read into a copy that starts from the caller's values, so those the text
    // lacks survive.
    T value = out;
    datajson::Reader(context).ReadMembers(j, value, "");
    out = std::move(value);
    return true;
}

template <class T>
std::string WriteText(const T& value, int indent) {
    return datajson::Write(value).dump(indent);
}

}  // namespace

#define REEF_DATA_JSON(Type)                                                                     \
    bool FromJsonText(std::string_view text, Type& out, const JsonReadContext& context,           \
                      std::string* error) {                                                        \
        return ReadText(text, out, context, error);                                                \
    }                                                                                              \
    std::string ToJsonText(const Type& value, int indent) { return WriteText(value, indent); }

REEF_DATA_JSON_RECORDS(REEF_DATA_JSON)

#undef REEF_DATA_JSON

}  // namespace reef
