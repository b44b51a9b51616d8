// The string cache as the web host answers it (OnStringCacheResponse): any text is
// taken or refused whole, never half. An object's text members become the preference
// dictionary, its other members are skipped, a key the game wrote before the answer
// keeps the game's value, and the dictionary written back reads back to itself.
#include <nlohmann/json.hpp>

#include <map>
#include <string>

#include "FuzzSupport.h"
#include "persistence/WebCommunication.h"
#include "platform/core/JsonText.h"
#include "platform/system/HostPage.h"

namespace {

class SilentPage final : public reef::HostPage {
public:
    AnswerHandler handler;
    std::string Call(std::string_view, std::string_view) override { return {}; }
    void SetAnswerHandler(AnswerHandler h) override { handler = std::move(h); }
};

// Loads, writes one key of its own, then gets `text` as the host's string cache.
std::map<std::string, std::string> Answer(reef::WebCommunication& web, SilentPage& page, std::string_view text) {
    web.StartCoroutine(web.LoadData());
    web.SetPlayerPrefString("mine", "local");
    page.handler("OnStringCacheResponse", text);
    page.handler("OnUserDataResponse", "");
    reef::fuzz::SharedEngine().RunFrames(1);  // the load ends
    FUZZ_CHECK(web.isLoadDataCompleted());
    return web.playerPrefs();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace reef;
    fuzz::Quiet();
    std::string_view text = fuzz::Text(data, size);
    static SilentPage page;
    static WebCommunication* web = [] {
        auto* w = fuzz::SharedEngine().CreateObject("Web")->AddComponent<WebCommunication>();
        w->Attach(&page);
        return w;
    }();

    std::map<std::string, std::string> prefs = Answer(*web, page, text);
    FUZZ_CHECK(prefs.at("mine") == "local");

    nlohmann::json parsed = ParseJson(text);
    std::map<std::string, std::string> expected{{"mine", "local"}};
    if (!parsed.is_discarded() && parsed.is_object())
        for (auto it = parsed.begin(); it != parsed.end(); ++it)
            if (it.value().is_string() && it.key() != "mine") expected[it.key()] = it.value().get<std::string>();
    FUZZ_CHECK(prefs == expected);

    // What the bridge sends the host is an object of texts that reads back the same.
    std::string written = web->StringCacheText();
    nlohmann::json back = ParseJson(written);
    FUZZ_CHECK(back.is_object() && back.size() == prefs.size());
    for (const auto& [key, value] : prefs) FUZZ_CHECK(back.contains(key) && back[key].is_string() && back[key] == value);
    FUZZ_CHECK(Answer(*web, page, written) == prefs);
    return 0;
}
