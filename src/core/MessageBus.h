// Queued publish / subscribe between screens and services. Messages sent through the
// queue are dispatched by a per-frame pump with two budgets, so a burst of refresh
// requests can't stall a frame: at most MAX_FRAME_TIME of frame time, measured with
// the engine's real-time reading (Time::realtimeNow), and at most MAX_FRAME_MESSAGES
// messages; always at least one message. The pump never reads the wall clock itself:
// windowed, the host's real clock moves inside the frame and the time budget counts;
// headless, real time is simulated and stands still inside a frame, so the message
// budget alone bounds a frame and the same run dispatches the same messages on the
// same frames. A message sent from inside a handler is never dispatched inside the
// running dispatch (it may run later in the same pump, within the budgets).
#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

#include "core/Message.h"
#include "core/MessageHandler.h"
#include "core/SingletonMono.h"

namespace reef {

class MessageBus : public SingletonMono<MessageBus> {
public:
    MessageBus();
    ~MessageBus() override;

    std::unordered_map<MessageBusType, std::vector<MessageHandler>> listeners;
    std::vector<Message> normalMSGs;  // the queue, oldest first from queueHead
    double lastBreakTime = 0;         // when this frame's pump began, on the pump's clock
    float MAX_FRAME_TIME = 0.016666668f;  // seconds of frame time per pump
    size_t MAX_FRAME_MESSAGES = 64;       // messages per pump
    bool isInit = false;
    static inline bool isInitialize = false;

    // Starts the pump with a fresh queue (the boot calls it once).
    void Initialize();
    // The same handler may be added twice; it then runs twice per message.
    void Subscribe(MessageBusType type, MessageHandler handler);
    // Removes the first equal handler, if any.
    void Unsubscribe(MessageBusType type, const MessageHandler& handler);
    void SendMessage(Message message, bool immidiately = false);
    static void Annouce(Message message);
    static void AnnouceHighPriorityMessage(Message message);

    size_t queuedCount() const { return normalMSGs.size() - queueHead_; }
    // The clock the pump measures its time budget with, in seconds (only differences
    // count). Unset (the default, and after an empty one) it is the engine's
    // Time::realtimeNow: the host's real clock windowed, the simulated real time headless.
    // Tests set their own to step time inside a frame.
    void SetPumpClock(std::function<double()> clock);

protected:
    void Update() override;

private:
    void Dispatch(const Message& message);
    double Now() const;

    size_t queueHead_ = 0;
    std::function<double()> pumpClock_;
    std::vector<std::vector<MessageHandler>> scratch_;  // one per nested dispatch
    size_t depth_ = 0;
};

}  // namespace reef
