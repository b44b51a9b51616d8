// configs/hardwarereference.json, the machine the hardware score calls 100: read into the
// reference and the weights, then scored against the delivered reference and used to
// pick a profile, as the game's start does.
#include <cmath>

#include "FuzzSupport.h"
#include "services/device/DeviceProfile.h"
#include "services/device/HardwareInfo.h"
#include "services/device/HardwareScore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace reef;
    fuzz::Quiet();
    SimpleHardwareInfo reference;
    HardwareComparisonWeights weights;
    HardwareInfo::ParseReference(fuzz::Text(data, size), reference, weights);
    FUZZ_CHECK(weights.gpuMultithreadPenalty >= 0 && weights.gpuMultithreadPenalty <= 1);
    FUZZ_CHECK(weights.computePenalty >= 0 && weights.computePenalty <= 1);
    FUZZ_CHECK(weights.shadowPenalty >= 0 && weights.shadowPenalty <= 1);
    SimpleHardwareInfo user = reference;
    user.deviceType = DeviceType::Desktop;
    user.systemMemory = 8192;
    for (float penalty : {0.0f, 0.5f, 1.0f}) {
        HardwareScores s = CalculateHardwareScore(user, reference, weights, penalty);
        FUZZ_CHECK(std::isfinite(s.userHardwareScore) && s.userHardwareScore >= 0);
        FUZZ_CHECK(std::isfinite(s.userGPUScore) && std::isfinite(s.userCPUScore));
        ProfileRange p = DeviceProfile::GetDeviceProfileByScore(s.userHardwareScore);
        FUZZ_CHECK(p >= ProfileRange::VeryLow && p <= ProfileRange::VeryHigh);
    }
    // Against itself the reference always scores 100 (with no penalty).
    HardwareScores self = CalculateHardwareScore(reference, reference, weights, 0);
    FUZZ_CHECK(std::fabs(self.userHardwareScore - 100) < 1e-3);
    return 0;
}
