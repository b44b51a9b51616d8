// A managed pool holds copies of one template (Single) or of several, drawn by weight
// (Multiple).
#pragma once

#include <cstdint>

namespace reef {

enum class PoolType : int32_t { Single = 0, Multiple = 1 };

}  // namespace reef
