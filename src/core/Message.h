// One message of the message bus: its kind and an optional payload of any type.
#pragma once

#include <any>
#include <utility>

#include "core/MessageBusType.h"

namespace reef {

struct Message {
    MessageBusType messageType = MessageBusType::NONE;
    std::any data;

    Message() = default;
    explicit Message(MessageBusType type) : messageType(type) {}
    Message(MessageBusType type, std::any payload) : messageType(type), data(std::move(payload)) {}
};

}  // namespace reef
