/*
 * Compares two hardware descriptions and turns the result into overall, GPU and CPU scores plus
 * warning and note texts. Each pair of figures goes through one ratio rule, so an unknown figure
 * cannot zero a score or divide by nothing. The GPU and CPU ratios are finished first, then
 * averaged with the memory ratio, and the penalties for missing features, device type and frame
 * time apply to that average alone. Nothing is kept between calls.
 */
#include "services/device/HardwareScore.h"

#include <algorithm>
#include <cmath>

namespace reef {

const char* ProfileRangeName(ProfileRange range) {
    switch (range) {
        case ProfileRange::Unidentified: return "Unidentified";
        case ProfileRange::VeryLow: return "VeryLow";
        case ProfileRange::Low: return "Low";
        case ProfileRange::Mid: return "Mid";
        case ProfileRange::High: return "High";
        case ProfileRange::VeryHigh: return "VeryHigh";
        case ProfileRange::Unknow: return "Unknow";
    }
    // Reached only by a number cast to the enum from outside 0 to 6, so the caller still gets a
    // printable text.
    return "Unknow";
}

float HardwareRatio(float user, float reference, const char* what, std::string& warnings) {
    // Written as !(x > 0) rather than x <= 0 so that NaN is caught as well; infinity needs the
    // separate test.
    if (!(user > 0) || !(reference > 0) || !std::isfinite(user) || !std::isfinite(reference)) {
        warnings += std::string("NOTE: ") + what + " is not known on one side; it counts as equal.\n";
        return 1;
    }
    return user / reference;
}

HardwareScores CalculateHardwareScore(const SimpleHardwareInfo& u, const SimpleHardwareInfo& r,
                                      const HardwareComparisonWeights& w, float fpsPenalty) {
    HardwareScores s;
    std::string& warnings = s.compatibilityWarnings;
    // Notes about unknown figures are kept apart: compatibility is about the warnings.
    std::string notes;

    // The base is already on the 0 to 100 scale, so the average below stays a plain ratio. With
    // default weights, a handheld against a desktop reference starts at 70; an Unknown device type
    // keeps 100.
    float a = 100;
    if (u.deviceType != r.deviceType) {
        if (u.deviceType == DeviceType::Handheld) a = 100 * w.handheldWeight;
        else if (u.deviceType == DeviceType::Console) a = 100 * w.consoleWeight;
        else if (u.deviceType == DeviceType::Desktop) a = 100 * w.desktopWeight;
    }

    if (u.gpuDeviceType != r.gpuDeviceType)
        warnings += "WARNING: The reference configration and user configuration are using different graphics APIs. "
                    "This may cause incompatibility or rendering issues.\n";
    // A gap of exactly 5 passes: 50 against 45 is silent, 50 against 44 warns.
    if (r.gpuShaderLevel - u.gpuShaderLevel > 5)
        warnings += "WARNING: The reference configuration and user configuration support different Shader Models. "
                    "This may cause incompatibility or rendering issues.\n";

    float g = HardwareRatio(static_cast<float>(u.gpuMemory), static_cast<float>(r.gpuMemory), "GPU memory", notes) *
              HardwareRatio(static_cast<float>(u.gpuShaderLevel), static_cast<float>(r.gpuShaderLevel), "Shader level", notes) *
              HardwareRatio(static_cast<float>(u.maxTextureSize), static_cast<float>(r.maxTextureSize), "Maximum texture size", notes);
    if (!u.gpuMultiThread && r.gpuMultiThread) {
        g -= g * w.gpuMultithreadPenalty;
        warnings += "WARNING: The reference configuration supports GPU multithreading, but the user configuration does not!\n";
    }
    g *= HardwareRatio(u.SLIScalar, r.SLIScalar, "SLI scale", notes);
    s.userGPUScore = 100 * g;

    float c = 1;
    // With the default limit of 2, a device with 4 cores skips this ratio and is judged by clock
    // alone, whatever the reference has. An unknown count of -1 passes the test and becomes a
    // noted 1.
    if (u.processorCount <= w.ignoreCoresAbove)
        c = HardwareRatio(static_cast<float>(u.processorCount), static_cast<float>(r.processorCount), "Processor count", notes);
    c *= HardwareRatio(static_cast<float>(u.processorFrequency), static_cast<float>(r.processorFrequency),
                       "Processor frequency", notes);
    s.userCPUScore = 100 * c;

    // An average lets a strong part offset a weak one: GPU 0.5, CPU 1 and memory 1.5 give 1.
    float e = (g + c + HardwareRatio(static_cast<float>(u.systemMemory), static_cast<float>(r.systemMemory), "System memory", notes)) / 3;
    if (!u.supportsShadows && r.supportsShadows) {
        // The penalty is the share taken away: the default 0.9 leaves a tenth of the average.
        e *= 1 - w.shadowPenalty;
        warnings += "WARNING: The reference configuration supports shadows, but the user configuration does not!\n";
    }
    if (!u.supportsComputeShaders && r.supportsComputeShaders) {
        e *= 1 - w.computePenalty;
        warnings += "WARNING: The reference configuration supports Compute Shaders, but the user configuration does not!\n";
    }
    // For example, base 70, average 0.8 and penalty 0.25 give 42. The clamp keeps a stray penalty
    // from raising the score or making it negative.
    s.userHardwareScore = a * e * (1 - std::clamp(fpsPenalty, 0.0f, 1.0f));
    s.compatibilityWarnings = warnings;
    s.notes = notes;
    return s;
}

}  // namespace reef
