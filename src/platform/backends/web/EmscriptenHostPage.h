// The host page of the browser build: the game calls the page's functions by name
// through Module.reefHost (web/host.js), and the page answers by calling the exported
// reef_host_answer(method, text). Answers are queued and handed to the game at the top
// of the next frame, so a page that answers inside a call never re-enters the game.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/system/HostPage.h"

namespace reef {

class EmscriptenHostPage final : public HostPage {
public:
    EmscriptenHostPage();
    ~EmscriptenHostPage() override;

    std::string Call(std::string_view function, std::string_view argument = {}) override;
    void SetAnswerHandler(AnswerHandler handler) override;

    // Hands the queued answers to the handler, in the order they came; the shell calls it
    // once per frame before the game's update.
    void DeliverAnswers();
    // Queues one answer (reef_host_answer calls it).
    void Queue(std::string method, std::string text);
    size_t pendingAnswers() const { return queue_.size(); }

    // The page whose answers reef_host_answer queues (the one alive, if any).
    static EmscriptenHostPage* Receiving();

private:
    AnswerHandler handler_;
    std::vector<std::pair<std::string, std::string>> queue_;
    std::vector<std::pair<std::string, std::string>> delivering_;
};

}  // namespace reef
