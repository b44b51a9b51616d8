#include "data/FirebaseConfig.h"

#include "data/DataJson.h"
#include "platform/core/Log.h"

namespace reef {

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

}  // namespace reef
