// The browser build's stored preferences (one JSON text in local storage): any text
// either reads or is refused, and what reads is written back and read again unchanged.
#include <string>

#include "FuzzSupport.h"
#include "platform/backends/web/PreferenceText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    reef::PreferenceText::Values values;
    std::string error;
    if (!reef::PreferenceText::Parse(text, values, &error)) {
        FUZZ_CHECK(values.empty() && !error.empty());
        return 0;
    }
    const std::string written = reef::PreferenceText::Format(values);
    reef::PreferenceText::Values again;
    FUZZ_CHECK(reef::PreferenceText::Parse(written, again));
    // Texts with stray bytes come back with them replaced; everything else is the same.
    FUZZ_CHECK(again.size() == values.size());
    FUZZ_CHECK(reef::PreferenceText::Format(again) == written);
    return 0;
}
