// The hardware score: this device against the reference, 100 = equal to it. A figure
// that either side does not know (-1 or 0) counts as equal rather than dividing by
// nothing, and says so in the warnings.
#pragma once

#include "services/device/HardwareTypes.h"

namespace reef {

HardwareScores CalculateHardwareScore(const SimpleHardwareInfo& user, const SimpleHardwareInfo& reference,
                                      const HardwareComparisonWeights& weights, float fpsPenalty);

// The one ratio rule of the score: user / reference, or 1 when either is unknown.
float HardwareRatio(float user, float reference, const char* what, std::string& warnings);

}  // namespace reef
