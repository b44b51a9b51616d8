// Reefclash in a browser: the page hands the game's command-line options in through
// Module.arguments (web/host.js builds them from the address's query), then the game
// starts on the page's platform and the browser calls one frame per animation frame.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>
#include <string>

#include "AppOptions.h"
#include "HostOptions.h"
#include "ReportEcho.h"
#include "WebShell.h"
#include "flow/GameService.h"
#include "host/GameHost.h"
#include "host/HostBackends.h"
#include "match/GamePlayManager.h"
#include "platform/backends/web/EmscriptenHostPage.h"
#include "platform/backends/web/FetchHttpClient.h"
#include "platform/backends/web/LocalStoragePreferenceStore.h"
#include "platform/core/Log.h"
#include "platform/system/HostPage.h"
#include "platform/ui/InputScriptPlayer.h"

namespace {

struct WebRun {
    reef::AppOptions options;
    std::unique_ptr<reef::WebShell> shell;
    std::unique_ptr<reef::GameHost> game;
    std::unique_ptr<reef::ReportEcho> report;
    bool stopped = false;

    void Stop() {
        if (stopped) return;
        stopped = true;
        if (game) game->Stop();
        if (report) report->Flush();
        EM_ASM({ console.log('[reefclash] stopped'); });
    }
};

WebRun* run = nullptr;

void Frame() {
    const bool more = run->shell->Step();
    if (run->report) run->report->Flush();
    if (!more) {
        run->Stop();
        emscripten_cancel_main_loop();
    }
}

// The player keeps what they own when the tab goes away or is hidden (a phone may never
// come back to it).
const char* OnLeave(int, const void*, void*) {
    if (run && run->game) run->game->Stop();
    return nullptr;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (event->hidden && run && run->game && run->report) run->report->Flush();
    return EM_FALSE;
}

}  // namespace

namespace reef {
// The browser build opens its store and HTTP client in the web shell and hands them to
// the host; these are what the host would open on its own.
const HostBackends& DefaultHostBackends() {
    static const HostBackends backends{
        LocalStoragePreferenceStore::kDefaultKey,
        [](const std::string&) -> std::unique_ptr<PreferenceStore> {
            return std::make_unique<LocalStoragePreferenceStore>();
        },
        []() -> std::unique_ptr<HttpClient> { return std::make_unique<FetchHttpClient>(); },
    };
    return backends;
}
}  // namespace reef

// For the page and its tests: where the player's fish is ("x,y"), "" outside a match.
extern "C" EMSCRIPTEN_KEEPALIVE const char* reef_player_position() {
    static char text[64];
    text[0] = '\0';
    if (reef::GamePlayManager* match = reef::GamePlayManager::Instance; match && match->Player) {
        reef::Vector2 p = match->GetPlayerPos();
        std::snprintf(text, sizeof text, "%.3f,%.3f", p.x, p.y);
    }
    return text;
}

// For the page's measurements: "frames,total ms,worst ms" of the game's own frame work
// since the last call (which starts a new count).
extern "C" EMSCRIPTEN_KEEPALIVE const char* reef_frame_cost() {
    static char text[96];
    text[0] = '\0';
    if (run && run->shell) {
        const auto& cost = run->shell->frameCost();
        std::snprintf(text, sizeof text, "%d,%.3f,%.3f", cost.frames, cost.totalMs, cost.worstMs);
        run->shell->ResetFrameCost();
    }
    return text;
}

// For the page: its viewport changed size (a turn, a resized window); sizes in CSS pixels.
extern "C" EMSCRIPTEN_KEEPALIVE void reef_resize(int width, int height) {
    if (run && run->shell) run->shell->Resize(width, height);
}

// For the page's tests: the game's screen ("width,height" in pixels).
extern "C" EMSCRIPTEN_KEEPALIVE const char* reef_screen_size() {
    static char text[32];
    text[0] = '\0';
    if (run && run->shell) {
        const reef::Vector2Int size = run->shell->screenSize();
        std::snprintf(text, sizeof text, "%d,%d", size.x, size.y);
    }
    return text;
}

// For the page's tests: where a tap on the widget `name` lands ("x,y" in the game's
// screen pixels), or "" when it cannot be pressed now (not there, hidden or covered).
extern "C" EMSCRIPTEN_KEEPALIVE const char* reef_widget_point(const char* name) {
    static char text[64];
    text[0] = '\0';
    if (run && run->shell && name) {
        reef::Vector2 at;
        std::string error;
        if (reef::InputScriptPlayer::Locate(run->shell->engine(), name, at, error))
            std::snprintf(text, sizeof text, "%.1f,%.1f", at.x, at.y);
    }
    return text;
}

int main(int argc, char** argv) {
    static WebRun web;
    run = &web;
    int exitCode = 0;
    if (!reef::ParseAppOptions(argc, argv, web.options, exitCode)) return exitCode;
    const reef::AppOptions& options = web.options;

    web.shell = std::make_unique<reef::WebShell>(options);
    if (!web.shell->Start()) {
        EM_ASM({ console.error('[reefclash] the platform did not start'); });
        return 1;
    }
    reef::HostPage::SetCurrent(&web.shell->page());
    reef::GameService::SetWebGLFlow(true);

    web.report = std::make_unique<reef::ReportEcho>(options.report.empty() ? "/tmp/report.jsonl" : options.report);
    reef::GameHostOptions host = reef::HostOptionsOf(options);
    host.store = &web.shell->store();
    host.http = &web.shell->http();
    host.reportPath = web.report->path();
    host.readSettingsFromProcess = false;
    // The page is the web host itself: its bridge is the real one, not the local versions.
    host.webFlow = false;
    web.game = std::make_unique<reef::GameHost>(web.shell->engine(), host);
    if (!web.game->Start()) {
        EM_ASM({ console.error('[reefclash] the game did not start'); });
        return 1;
    }
    web.shell->QuitWhen([] { return run->game->finished() || run->game->stalled(); });
    emscripten_set_beforeunload_callback(nullptr, OnLeave);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    EM_ASM({ console.log('[reefclash] started'); });
    // The browser's own frame rate (requestAnimationFrame); main returns at once and the
    // game lives on in the loop.
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
