// configs/firebaseconfig.json, the built-in remote configuration text: the record the
// game reads it into (FirebaseConfig::ParseConfig, which gives the defaults for a bad text).
#include "TableFuzz.h"
#include "data/FirebaseConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace reef;
    std::string_view text = fuzz::Text(data, size);
    std::optional<FirebaseConfig> table = fuzz::ReadTable<FirebaseConfig>(text);
    FirebaseConfig parsed = FirebaseConfig::ParseConfig(text);
    FUZZ_CHECK(ToJsonText(parsed) == ToJsonText(table ? *table : FirebaseConfig{}));
    return 0;
}
