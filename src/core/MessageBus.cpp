/*
 * Delivers messages to the handlers subscribed to their type, either at once or through a queue
 * that Update drains within a message and time budget. queueHead_ marks the next unsent message,
 * so sending doesn't shift the rest. Both routes end in Dispatch, which works on a copy of the
 * handler list, one scratch list per nesting depth.
 */
#include "core/MessageBus.h"

namespace reef {

namespace {
constexpr size_t kHandlerRoom = 20;
}  // namespace

MessageBus::MessageBus() {
    listeners.reserve(50);
    scratch_.resize(4);
    for (auto& s : scratch_) s.reserve(kHandlerRoom);
}

MessageBus::~MessageBus() {
    if (singleton == this) isInitialize = false;
}

void MessageBus::Initialize() {
    // Starting over drops whatever was still queued.
    normalMSGs = std::vector<Message>();
    normalMSGs.reserve(25);
    queueHead_ = 0;
    isInit = true;
    isInitialize = true;
}

void MessageBus::Subscribe(MessageBusType type, MessageHandler handler) {
    auto& list = listeners[type];
    if (list.capacity() == 0) list.reserve(kHandlerRoom);
    list.push_back(std::move(handler));
}

void MessageBus::Unsubscribe(MessageBusType type, const MessageHandler& handler) {
    auto it = listeners.find(type);
    if (it == listeners.end()) return;
    auto& list = it->second;
    for (auto h = list.begin(); h != list.end(); ++h) {
        // Removes just the first match, so a handler subscribed twice needs two calls.
        if (*h == handler) {
            list.erase(h);
            return;
        }
    }
}

void MessageBus::SendMessage(Message message, bool immidiately) {
    // An immediate message overtakes those queued, and its handlers have finished when this
    // returns.
    if (immidiately) {
        Dispatch(message);
        return;
    }
    // Storage is reused only once everything in it has been sent, so no waiting message is lost.
    if (queueHead_ > 0 && queueHead_ == normalMSGs.size()) {
        normalMSGs.clear();
        queueHead_ = 0;
    }
    normalMSGs.push_back(std::move(message));
}

void MessageBus::Annouce(Message message) {
    // With no bus, the message is dropped.
    if (MessageBus* bus = Instance()) bus->SendMessage(std::move(message), false);
}

void MessageBus::AnnouceHighPriorityMessage(Message message) {
    if (MessageBus* bus = Instance()) bus->SendMessage(std::move(message), true);
}

void MessageBus::SetPumpClock(std::function<double()> clock) { pumpClock_ = std::move(clock); }

double MessageBus::Now() const { return pumpClock_ ? pumpClock_() : gameObject().engine().clock().realtimeNow(); }

void MessageBus::Dispatch(const Message& message) {
    auto it = listeners.find(message.messageType);
    if (it == listeners.end()) return;
    // Handlers added or removed during this dispatch count from the next one.
    if (depth_ == scratch_.size()) {
        scratch_.emplace_back();
        scratch_.back().reserve(kHandlerRoom);
    }
    std::vector<MessageHandler>& copy = scratch_[depth_];
    copy.assign(it->second.begin(), it->second.end());
    ++depth_;
    // Newest subscriber first: three handlers run as 2, 1, 0. The test before the decrement lets
    // the unsigned index stop at zero.
    for (size_t i = copy.size(); i-- > 0;)
        if (copy[i]) copy[i](message);
    --depth_;
    copy.clear();
}

void MessageBus::Update() {
    if (!isInit || queuedCount() == 0) return;
    lastBreakTime = Now();
    size_t dispatched = 0;
    // The first message always goes; each further one only while both budgets last.
    while (queuedCount() > 0 && (dispatched == 0 || (dispatched < MAX_FRAME_MESSAGES &&
                                                      Now() - lastBreakTime < MAX_FRAME_TIME))) {
        // Moved out, with the head advanced, before dispatching: a handler may queue more messages
        // and reallocate the vector. Those can still go out in this same update.
        Message message = std::move(normalMSGs[queueHead_++]);
        Dispatch(message);
        ++dispatched;
    }
    // Otherwise the rest waits: after 4 of 10 messages, the next update starts at index 4.
    if (queueHead_ == normalMSGs.size()) {
        normalMSGs.clear();
        queueHead_ = 0;
    }
}

}  // namespace reef
