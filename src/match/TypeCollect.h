// The two kinds of pick-up.
#pragma once

#include <cstdint>

namespace reef {

enum class TypeCollect : int32_t { energy = 0, sushi = 1 };

}  // namespace reef
