// The web host bridge's costs: a forced save of the user record in the web-host flow
// (the record and the whole string cache written as JSON and handed to the page) and
// the load's string cache answer taken into the dictionary. The save happens at every
// match start and end, the answer once a launch. Targets: <= 0.5 ms and <= 1 ms with a
// seasoned player's 200 keys.
#include <benchmark/benchmark.h>

#include <string>

#include "persistence/GameCatalogue.h"
#include "persistence/PlayerPrefsHelper.h"
#include "persistence/UserDataService.h"
#include "persistence/WebCommunication.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/system/HostPage.h"

namespace {

using namespace reef;

// A page that keeps the size of what it is sent and answers when asked to.
class CountingPage final : public HostPage {
public:
    size_t sent = 0;
    AnswerHandler handler;
    std::string Call(std::string_view, std::string_view argument) override {
        sent += argument.size();
        return {};
    }
    void SetAnswerHandler(AnswerHandler h) override { handler = std::move(h); }
};

void FillPrefs(WebCommunication& web, int keys) {
    for (int i = 0; i < keys; ++i) web.SetPlayerPrefString("fish" + std::to_string(i) + "_UnlockStatus", std::to_string(i));
}

void BM_WebForcedUserSave(benchmark::State& state) {
    Log::SetConsole(false);
    GameCatalogue catalogue;
    catalogue.fishes = {{"Ryu"}};
    catalogue.blades = {{"Ryu"}};
    catalogue.maps = {{"atlantic"}};
    GameCatalogue::SetCurrent(catalogue);
    Engine engine;
    CountingPage page;
    auto* web = engine.CreateObject("Web")->AddComponent<WebCommunication>();
    web->Attach(&page);
    PlayerPrefsHelper::SetWebBridge(web);
    FillPrefs(*web, static_cast<int>(state.range(0)));
    UserDataService* users = UserDataService::Instance();
    users->LoadRecordFromText("");
    for (int i = 0; i < 20; ++i) users->userData()->listFishUnlocked.push_back("fish" + std::to_string(i));
    for (auto _ : state) users->Save(true);
    benchmark::DoNotOptimize(page.sent);
    PlayerPrefsHelper::SetWebBridge(nullptr);
    GameCatalogue::ClearCurrent();
}
BENCHMARK(BM_WebForcedUserSave)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_WebStringCacheAnswer(benchmark::State& state) {
    Log::SetConsole(false);
    Engine engine;
    CountingPage page;
    auto* web = engine.CreateObject("Web")->AddComponent<WebCommunication>();
    web->Attach(&page);
    FillPrefs(*web, static_cast<int>(state.range(0)));
    const std::string answer = web->StringCacheText();
    for (auto _ : state) {
        web->StartCoroutine(web->LoadData());
        page.handler("OnStringCacheResponse", answer);
        page.handler("OnUserDataResponse", "");
        engine.RunFrames(1);
    }
    if (web->playerPrefs().size() != static_cast<size_t>(state.range(0))) state.SkipWithError("the answer was not taken");
}
BENCHMARK(BM_WebStringCacheAnswer)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
