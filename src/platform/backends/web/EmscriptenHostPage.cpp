#include "platform/backends/web/EmscriptenHostPage.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/core/Log.h"

namespace {
reef::EmscriptenHostPage* receiving = nullptr;
}  // namespace

// Calls Module.reefHost.call(name, argument) (no parameter may be named like a JS keyword). Returns a malloc'ed UTF-8 text, or null
// when the page has no such function.
EM_JS(char*, reef_page_call, (const char* functionName, const char* argument), {
    var host = Module['reefHost'];
    var name = UTF8ToString(functionName);
    if (!host || typeof host['has'] !== 'function' || !host['has'](name)) return 0;
    var out = "";
    try {
        var result = host['call'](name, UTF8ToString(argument));
        out = (result === undefined || result === null) ? "" : String(result);
    } catch (e) {
        console.error('[HostPage] ' + name + ' failed: ' + e);
    }
    var size = lengthBytesUTF8(out) + 1;
    var text = _malloc(size);
    stringToUTF8(out, text, size);
    return text;
});

extern "C" EMSCRIPTEN_KEEPALIVE void reef_host_answer(const char* method, const char* text) {
    if (!receiving) return;
    receiving->Queue(method ? method : "", text ? text : "");
}

namespace reef {

EmscriptenHostPage::EmscriptenHostPage() { receiving = this; }

EmscriptenHostPage::~EmscriptenHostPage() {
    if (receiving == this) receiving = nullptr;
}

EmscriptenHostPage* EmscriptenHostPage::Receiving() { return receiving; }

std::string EmscriptenHostPage::Call(std::string_view function, std::string_view argument) {
    const std::string name(function);
    const std::string arg(argument);
    char* result = reef_page_call(name.c_str(), arg.c_str());
    if (!result) {
        Log::Warning("[HostPage] The page has no function " + name);
        return {};
    }
    std::string out(result);
    std::free(result);
    // What the page answered inside the call reaches the game before the call returns,
    // as the local host's answers do: the page's match then starts on the same frame as
    // the desktop's. Answers that come inside a delivery wait for the next frame.
    if (delivering_.empty()) DeliverAnswers();
    return out;
}

void EmscriptenHostPage::SetAnswerHandler(AnswerHandler handler) { handler_ = std::move(handler); }

void EmscriptenHostPage::Queue(std::string method, std::string text) {
    queue_.emplace_back(std::move(method), std::move(text));
}

void EmscriptenHostPage::DeliverAnswers() {
    if (queue_.empty()) return;
    // A handler may make calls that queue further answers: those wait for the next frame.
    delivering_.swap(queue_);
    for (const auto& [method, text] : delivering_) {
        if (handler_) handler_(method, text);
        else Log::Info("[HostPage] No one takes the page's answer " + method);
    }
    delivering_.clear();
}

}  // namespace reef
