// The kinds of messages on the message bus.
#pragma once

#include <cstdint>

namespace reef {

enum class MessageBusType : int32_t {
    NONE = 0,
    RequestUpdateRanking = 1,
    UpdatePlayerKillTutorial = 2,
    // A shop or selection item changed: fish and blade cells and the fish selection
    // screen refresh.
    RequestUpdateShopItem = 3,
};

}  // namespace reef
