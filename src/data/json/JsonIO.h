// The JSON reader and writer behind DataJson.h, walking the member lists of
// DataFields.h. Internal to src/data: it pulls in nlohmann json.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/DataJson.h"
#include "data/json/DataFields.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"

namespace reef::datajson {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// These traits let Write and Read choose the list and optional branches at compile time, before
// the record branch.
template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

// True for a type that has a VisitFields overload; it serves the static_asserts that turn an
// unlisted type into a readable compile error.
template <class T>
concept Record = requires(T& r) { VisitFields([](std::string_view, auto&) {}, r); };

// ----------------------------------------------------------------------- writing

// Floats are written the short way ("5.4", not "5.400000095367432").
inline double ShortDouble(float f) {
    // JSON has no infinity or NaN. The library would write null, which the float branch of Read
    // refuses, so 0 is written.
    if (!std::isfinite(f)) return 0.0;
    char buf[32];
    // Without a precision, to_chars gives the shortest digits that identify this float. Parsing
    // them as a double makes 5.4f the double 5.4, which is then written as 5.4.
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    double d = 0;
    std::from_chars(buf, res.ptr, d);
    return d;
}

template <class T>
OrderedJson Write(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<int32_t>(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return ShortDouble(value);
    } else if constexpr (std::is_integral_v<T>) {
        return value;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, ObjectTemplate>) {
        return value.name;
    } else if constexpr (IsOptional<T>::value) {
        return value ? Write(*value) : OrderedJson(nullptr);
    } else if constexpr (IsVector<T>::value) {
        OrderedJson a = OrderedJson::array();
        for (const auto& e : value) a.push_back(Write(e));
        return a;
    } else {
        static_assert(Record<T>, "no JSON form for this type");
        // The ordered object keeps insertion order, so members appear in the text in the order of
        // their list.
        OrderedJson o = OrderedJson::object();
        // The member lists take non-const records; writing never changes them.
        VisitFields([&o](std::string_view name, const auto& field) { o[std::string(name)] = Write(field); },
                    const_cast<T&>(value));
        return o;
    }
}

// ----------------------------------------------------------------------- reading

class Reader {
public:
    explicit Reader(const JsonReadContext& context) : context_(context) {}

    // Reads `j` into `out`; false (logged, `out` unchanged) when `j` has the wrong form.
    template <class T>
    bool Read(const Json& j, T& out, const std::string& path) {
        // Counts this call until it returns, on whichever path; Fault compares the count with
        // dropDepth_.
        Depth depth(depth_);
        // bool has to come before the integral branch, because bool is an integral type too and
        // would otherwise be asked for a whole number.
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) return Fault(path, "true or false", j, out);
            out = j.get<bool>();
        } else if constexpr (std::is_enum_v<T>) {
            int64_t raw = 0;
            // The range test comes before the cast to int32_t: 4294967296 would otherwise wrap to
            // 0 and could pass as a defined value.
            if (!ReadInteger(j, raw) || raw < std::numeric_limits<int32_t>::min() ||
                raw > std::numeric_limits<int32_t>::max() || !IsDefined(T{}, static_cast<int32_t>(raw)))
                return Fault(path, "a known enumeration value", j, out);
            out = static_cast<T>(raw);
        } else if constexpr (std::is_same_v<T, float>) {
            if (!j.is_number()) return Fault(path, "a number", j, out);
            out = static_cast<float>(j.get<double>());
        } else if constexpr (std::is_integral_v<T>) {
            int64_t raw = 0;
            if (!ReadInteger(j, raw) || raw < std::numeric_limits<T>::min() || raw > std::numeric_limits<T>::max())
                return Fault(path, "a whole number", j, out);
            out = static_cast<T>(raw);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!j.is_string()) return Fault(path, "a text", j, out);
            out = j.get<std::string>();
        } else if constexpr (std::is_same_v<T, ObjectTemplate>) {
            if (!j.is_string()) return Fault(path, "a template name", j, out);
            out.name = j.get<std::string>();
        } else if constexpr (IsOptional<T>::value) {
            if (j.is_null()) {
                out.reset();
                return true;
            }
            // Starts from the present value, so members missing from the text keep what they had.
            // Working on a copy leaves out unchanged if the read fails.
            typename T::value_type value = out ? *out : typename T::value_type{};
            if (!Read(j, value, path)) return false;
            out = std::move(value);
        } else if constexpr (IsVector<T>::value) {
            if (!j.is_array()) return Fault(path, "a list", j, out);
            T list;  // a list in the text replaces the one the record had, never appends
            list.reserve(j.size());
            int outerDrop = dropDepth_;
            // Entries are read one level below the list. With the list at depth 2, a fault at
            // depth 3 means the entry itself has the wrong form and is dropped; a bad member
            // inside it faults at depth 4, keeps its default, and the entry stays. The outer value
            // is put back afterwards because lists can nest.
            dropDepth_ = depth_ + 1;  // a bad entry itself is left out of the list
            for (size_t i = 0; i < j.size(); ++i) {
                typename T::value_type element{};
                // The index in the path is the position in the text, which runs ahead of the
                // position in list once an entry has been dropped.
                if (Read(j[i], element, path + "[" + std::to_string(i) + "]")) list.push_back(std::move(element));
            }
            dropDepth_ = outerDrop;
            out = std::move(list);
        } else {
            static_assert(Record<T>, "no JSON form for this type");
            if (!j.is_object()) return Fault(path, "an object", j, out);
            ReadMembers(j, out, path);
        }
        return true;
    }

    // Walks the record's list and looks each name up in the object. A missing member keeps its
    // value, and a faulty one is reported but does not fail the record, since the result of Read
    // is not used. If the context asks for it, a second pass over the text reports names the walk
    // did not meet.
    template <class T>
    void ReadMembers(const Json& j, T& out, const std::string& path) {
        std::vector<std::string_view> known;
        VisitFields(
            [&](std::string_view name, auto& field) {
                known.push_back(name);
                auto it = j.find(name);
                if (it != j.end()) Read(*it, field, Join(path, name));
            },
            out);
        if (!context_.reportUnknownMembers) return;
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool isKnown = false;
            for (std::string_view k : known) isKnown = isKnown || k == it.key();
            if (!isKnown) Report(Join(path, it.key()) + ": unknown member (misspelt?), ignored");
        }
    }

private:
    static std::string Join(const std::string& path, std::string_view name) {
        return path.empty() ? std::string(name) : path + "." + std::string(name);
    }

    static bool ReadInteger(const Json& j, int64_t& out) {
        if (j.is_number_integer()) {
            // The library counts unsigned numbers as integers too; one above INT64_MAX would turn
            // negative in the conversion below.
            if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return false;
            out = j.get<int64_t>();
            return true;
        }
        if (j.is_number_float()) {  // 3.0 is a whole number; 3.5 is not
            double d = j.get<double>();
            // Up to 9.0e15, just under 2^53, a double holds whole numbers exactly. The limit also
            // refuses infinity, and NaN fails the first test because it equals nothing.
            if (std::trunc(d) != d || std::fabs(d) > 9.0e15) return false;
            out = static_cast<int64_t>(d);
            return true;
        }
        return false;
    }

    // Reports the mismatch and returns false, so a branch of Read can end with it. Long values are
    // cut to 37 characters plus three dots, 40 in all.
    template <class T>
    bool Fault(const std::string& path, std::string_view expected, const Json& found, const T& kept) {
        std::string shown = found.dump();
        if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
        std::string outcome;
        // Equal depths mean the faulty value is a list entry, for which there is no earlier value
        // to keep.
        if (depth_ == dropDepth_) {
            outcome = "entry left out";
        } else {
            std::string keptText = Write(kept).dump();
            if (keptText.size() > 40) keptText = keptText.substr(0, 37) + "...";
            outcome = "keeping " + keptText;
        }
        Report((path.empty() ? std::string("(document)") : path) + ": expected " + std::string(expected) +
               ", found " + shown + "; " + outcome);
        return false;
    }

    // Logging and collecting are independent: a context can ask for either, both or neither.
    void Report(const std::string& what) {
        std::string line = context_.source.empty() ? what : context_.source + ": " + what;
        if (context_.log) Log::Error("[Data] " + line);
        if (context_.problems) context_.problems->push_back(line);
    }

    struct Depth {
        explicit Depth(int& d) : d_(d) { ++d_; }
        ~Depth() { --d_; }
        int& d_;
    };

    // Held by reference, so the context has to outlive the reader.
    const JsonReadContext& context_;
    int depth_ = 0;
    // Read counts from 1, so -1 matches no depth while no list is being read.
    int dropDepth_ = -1;
};

// Parses a whole text; false with the reason when it is not a JSON object (or nests
// deeper than kJsonDepthLimit, which the record reader's recursion could not bear).
inline bool ParseObject(std::string_view text, Json& out, std::string* error) {
    out = ParseJson<Json>(text, error);
    // A discarded value marks a text that did not parse. It is tested first so that the reason
    // from the parser is not overwritten by the not-an-object message below.
    if (out.is_discarded()) return false;
    if (!out.is_object()) {
        if (error) *error = std::string("the text is not a JSON object but ") + out.type_name();
        return false;
    }
    return true;
}

}  // namespace reef::datajson
