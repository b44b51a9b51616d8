// The text the browser build keeps its preference store in (one local-storage entry):
// a JSON object of the keys, each value tagged with its kind so that an integer stays
// an integer:
//   {"volume": {"f": 0.5}, "isFirstOpen": {"i": 1}, "name": {"s": "Nemo"}}
// Plain C++ (no browser), so that the desktop tests and the fuzz target read it too.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/system/PreferenceStore.h"

namespace reef::PreferenceText {

using Values = std::map<std::string, PreferenceValue, std::less<>>;

// Fills `out` from `text`. False (with `error`) when the text is not a JSON object; then
// `out` is empty. Entries of the wrong shape are skipped, each named in `skipped`.
bool Parse(const std::string& text, Values& out, std::string* error = nullptr,
           const std::function<void(const std::string& key)>& skipped = {});
// The text of `values`; texts that are not UTF-8 get their stray bytes replaced.
std::string Format(const Values& values);

}  // namespace reef::PreferenceText
