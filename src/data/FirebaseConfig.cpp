/*
 * Turns a configuration text into a usable record and judges single remote values by the same
 * rules. Problems is the one place that holds the rules; both the three-argument ParseConfig and
 * AcceptsRemoteValue call it and use KeyOf to trace a fault back to its top-level member. Repair
 * works on whole members: a faulty one is taken from the fallback record, and the others stay as
 * read.
 */
#include "data/FirebaseConfig.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "data/DataJson.h"
#include "data/FishDataConfig.h"
#include "platform/core/Log.h"

namespace reef {

namespace {

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }
// Gives the shortest text that reads back as the same float, so 1.6f prints as 1.6; infinities and
// NaN get words.
std::string Number(float v) {
    if (!std::isfinite(v)) return std::isnan(v) ? "not a number" : v > 0 ? "infinity" : "-infinity";
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}
std::string At(std::string_view list, size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

// A member's value in the record's JSON form ("1.6", "{...}"), for log lines.
std::string MemberText(const FirebaseConfig& config, const std::string& key) {
    // Going through the record's own writer spares a second list of members here. The false
    // argument makes the parser return a discarded value instead of throwing, which the next check
    // catches.
    nlohmann::json j = nlohmann::json::parse(ToJsonText(config), nullptr, false);
    if (!j.is_object() || !j.contains(key)) return "the default";
    return j[key].dump();
}

// The members that have rules: `into`'s member `key` becomes `from`'s.
void CopyMember(const std::string& key, const FirebaseConfig& from, FirebaseConfig& into) {
    // Each key that Problems can report needs a branch here. Without one, the faulty value stays
    // in place, and no warning appears because the text before and after is equal.
    if (key == "camera_zoom_multiplier") into.camera_zoom_multiplier = from.camera_zoom_multiplier;
    else if (key == "start_camera_zoom_scale") into.start_camera_zoom_scale = from.start_camera_zoom_scale;
    else if (key == "max_camera_zoom") into.max_camera_zoom = from.max_camera_zoom;
    else if (key == "sessionTutorial") into.sessionTutorial = from.sessionTutorial;
}

}  // namespace

FirebaseConfig FirebaseConfig::ParseConfig(std::string_view text) {
    FirebaseConfig config;
    if (text.empty()) return config;
    std::string error;
    if (!FromJsonText(text, config, JsonReadContext{"remote configuration"}, &error)) {
        Log::Error("ParseConfig: error: " + error);
        return FirebaseConfig{};
    }
    return config;
}

std::vector<LimitProblem> FirebaseConfig::Problems(const FirebaseConfig& c, const FishDataConfig* fishes) {
    std::vector<LimitProblem> out;
    auto positive = [&](const char* name, float v) {
        // Testing for the good case and negating it also catches NaN and infinity, which a plain v
        // <= 0 would let through.
        if (!(std::isfinite(v) && v > 0)) out.push_back({name, "must be positive (found " + Number(v) + ")", ""});
    };
    positive("camera_zoom_multiplier", c.camera_zoom_multiplier);
    positive("start_camera_zoom_scale", c.start_camera_zoom_scale);
    positive("max_camera_zoom", c.max_camera_zoom);
    if (!fishes) return out;
    // Blade entries past the end of the fish list go unchecked, since a match needs a fish entry.
    // With three fish and five blades, only blades 1 and 2 are looked up.
    const SessionTutorial& s = c.sessionTutorial;
    for (size_t i = 0; i < s.FishId.size(); ++i)
        if (fishes->GetFishShopById(s.FishId[i]) == nullptr)
            out.push_back({At("sessionTutorial.FishId", i), Quote(s.FishId[i]) + " is not a fish in FishDatas", ""});
    // Entry 0 is never read: blades come from the list from the second tutorial match on.
    for (size_t i = 1; i < s.BladeId.size() && i < s.FishId.size(); ++i)
        if (fishes->GetBladeShopById(s.BladeId[i]) == nullptr)
            out.push_back(
                {At("sessionTutorial.BladeId", i), Quote(s.BladeId[i]) + " is not a blade in BladeDatas", ""});
    return out;
}

std::string FirebaseConfig::KeyOf(const LimitProblem& problem) {
    // A place without a dot or bracket, such as max_camera_zoom, is returned whole, because substr
    // accepts npos as the length.
    return problem.where.substr(0, problem.where.find_first_of(".["));
}

FirebaseConfig FirebaseConfig::ParseConfig(std::string_view text, const FishDataConfig* fishes,
                                           const FirebaseConfig& fallback) {
    FirebaseConfig config = ParseConfig(text);
    std::vector<std::string> replaced;
    // The problems are collected once, before any member changes, so values taken from the
    // fallback are not checked again.
    for (const LimitProblem& p : Problems(config, fishes)) {
        std::string key = KeyOf(p);
        bool done = false;
        // One member can have several problems, such as two unknown ids in sessionTutorial. The
        // first replaces the whole member, so later ones describe values that are gone and are
        // skipped without a warning.
        for (const std::string& k : replaced) done = done || k == key;
        if (done) continue;
        replaced.push_back(key);
        std::string before = MemberText(config, key);
        CopyMember(key, fallback, config);
        std::string after = MemberText(config, key);
        // A fallback as unusable as the value (no built-in text) changes nothing to report.
        if (after != before) Log::Warning("ParseConfig: " + p.where + ": " + p.what + "; using " + key + " " + after);
    }
    return config;
}

bool FirebaseConfig::AcceptsRemoteValue(std::string_view key, std::string_view valueJson, const FishDataConfig* fishes,
                                        std::string* why) {
    nlohmann::json value = nlohmann::json::parse(valueJson, nullptr, false);
    if (value.is_discarded()) {
        if (why) *why = "not JSON";
        return false;
    }
    nlohmann::json one = nlohmann::json::object();
    // Wrapping the value under its key lets the ordinary record reader handle it, with all other
    // members left at their defaults.
    one[std::string(key)] = std::move(value);
    FirebaseConfig record;
    std::vector<std::string> faults;
    JsonReadContext quiet{"remote configuration", &faults};
    quiet.log = false;  // a value of the wrong type is the reader's to report, when the text is parsed
    if (!FromJsonText(one.dump(), record, quiet)) return true;
    for (const LimitProblem& p : Problems(record, fishes)) {
        // The defaults break rules themselves: all three zoom values are zero. For AdsInterval
        // with 30, Problems reports the zoom members, none matches the key, and the value passes.
        if (KeyOf(p) != key) continue;
        // A value of the wrong type left the default in place: say so, not what the default breaks.
        if (why) *why = faults.empty() ? p.where + ": " + p.what : faults.front();
        return false;
    }
    return true;
}

}  // namespace reef
