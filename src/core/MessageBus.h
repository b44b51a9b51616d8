// Queued publish / subscribe between screens and services. Messages sent through the
// queue are dispatched by a per-frame pump that spends at most MAX_FRAME_TIME of real
// time per frame (always at least one message), so a burst of refresh requests can't
// stall a frame. A message sent from inside a handler is never dispatched inside the
// running dispatch.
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
    float lastBreakTime = 0;          // real seconds, on the pump's clock
    float MAX_FRAME_TIME = 0.016666668f;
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
    // The clock the pump measures its budget with: wall-clock seconds by default
    // (headless runs simulate real time, which stands still inside a frame).
    void SetPumpClock(std::function<double()> clock);

protected:
    void Update() override;

private:
    void Dispatch(const Message& message);
    double Now() const;

    size_t queueHead_ = 0;
    std::function<double()> pumpClock_;
    double clockOrigin_ = 0;
    std::vector<std::vector<MessageHandler>> scratch_;  // one per nested dispatch
    size_t depth_ = 0;
};

}  // namespace reef
