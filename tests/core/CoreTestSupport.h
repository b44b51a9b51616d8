// Helpers of the core tests: the shared log capture under the name the core tests use.
#pragma once

#include "support/LogCapture.h"

namespace reef::test {

using CoreLog = LogCapture;

}  // namespace reef::test
