// The figures device profiling compares: one hardware description, the weights of the
// comparison, the scores and the profile ranges.
#pragma once

#include <string>

#include "platform/system/Device.h"

namespace reef {

struct SimpleHardwareInfo {
    bool initialized = true;
    DeviceType deviceType = DeviceType::Unknown;
    std::string gpuDeviceType = "null";  // the graphics API
    int gpuMemory = -1;                  // MB
    bool gpuMultiThread = false;
    int gpuShaderLevel = -1;
    int maxTextureSize = -1;
    int systemMemory = -1;               // MB
    int processorCount = -1;
    int processorFrequency = -1;         // MHz
    bool supportsComputeShaders = false;
    bool supportsShadows = false;
    float SLIScalar = 1;
};

struct HardwareComparisonWeights {
    float desktopWeight = 1;
    float consoleWeight = 1;
    float handheldWeight = 0.7f;
    int ignoreCoresAbove = 2;
    float gpuMultithreadPenalty = 0.5f;
    float computePenalty = 0.5f;
    float shadowPenalty = 0.9f;
};

enum class ProfileRange { Unidentified = 0, VeryLow = 1, Low = 2, Mid = 3, High = 4, VeryHigh = 5, Unknow = 6 };

const char* ProfileRangeName(ProfileRange range);

struct HardwareScores {
    float userHardwareScore = 0;
    float userGPUScore = 0;
    float userCPUScore = 0;
    std::string compatibilityWarnings;
    std::string notes;  // figures one side did not know (counted as equal)
};

}  // namespace reef
