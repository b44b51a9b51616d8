// The remote configuration answer: the body of the GET (one JSON object whose members
// are the remote values, each itself JSON) goes through the client, the manager's
// activation and its re-written text into the store, then into the FirebaseConfig
// record the game runs on. A fake HTTP client answers at once with the input.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "core/DoOnMainThread.h"
#include "data/DataJson.h"
#include "data/FirebaseConfig.h"
#include "platform/backends/headless/MemoryPreferenceStore.h"
#include "platform/core/GameObject.h"
#include "platform/system/Http.h"
#include "services/remoteconfig/FirebaseManager.h"

namespace {

class AnsweringHttp final : public reef::HttpClient {
public:
    std::string body;
    std::shared_ptr<reef::HttpRequest> Get(const std::string&, const reef::HttpOptions&, DoneCallback onDone) override {
        auto request = std::make_shared<reef::HttpRequest>();
        reef::HttpResponse response;
        response.ok = true;
        response.status = 200;
        response.body = body;
        request->Complete(std::move(response));
        if (onDone) onDone(request);
        return request;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace reef;
    fuzz::Quiet();
    static const std::string builtIn = fuzz::ContentText("configs/firebaseconfig.json").value_or("");
    Engine& engine = fuzz::SharedEngine();
    DoOnMainThread::Initial();

    AnsweringHttp http;
    http.body.assign(fuzz::Text(data, size));
    HttpClient::SetCurrent(&http);
    MemoryPreferenceStore store;
    store.SetString(FirebaseManager::CONFIG_FIREBASE_LOCAL, builtIn);  // what the previous run kept
    PreferenceStore::SetCurrent(&store);

    GameObject* object = engine.CreateObject("[@FirebaseManager]");
    auto* manager = object->AddComponent<FirebaseManager>();
    manager->remoteConfigUrl = "https://config.invalid/reefclash";
    manager->Init();
    for (int frame = 0; frame < 8 && !manager->isFetchEnded; ++frame) engine.RunFrames(1);
    FUZZ_CHECK(manager->isFetchEnded);

    nlohmann::ordered_json answer = nlohmann::ordered_json::parse(http.body, nullptr, false);
    const bool usable = !answer.is_discarded() && answer.is_object();
    FUZZ_CHECK(manager->isRemoteConfigFetchComplete == usable);
    const std::string stored = store.GetString(FirebaseManager::CONFIG_FIREBASE_LOCAL);
    if (usable && !answer.empty()) {
        // Every remote value lands in the stored text as itself, and nothing else does.
        nlohmann::ordered_json kept = nlohmann::ordered_json::parse(stored, nullptr, false);
        FUZZ_CHECK(!kept.is_discarded() && kept == answer);
    } else {
        FUZZ_CHECK(stored == builtIn);
    }
    FirebaseConfig config = manager->ParseConfig<FirebaseConfig>();
    FirebaseConfig again;
    FUZZ_CHECK(FromJsonText(ToJsonText(config), again, JsonReadContext{"", nullptr, false, false}));
    FUZZ_CHECK(ToJsonText(again) == ToJsonText(config));

    engine.DestroyImmediate(object);
    PreferenceStore::SetCurrent(nullptr);
    HttpClient::SetCurrent(nullptr);
    return 0;
}
