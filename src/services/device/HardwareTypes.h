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

// The fuller description, gathered only on request and never scored. Texts start empty,
// numbers at -1; what the platform cannot tell stays so.
struct ComplexHardwareInfo {
    std::string deviceModel, deviceName, deviceUniqueIdentifier;
    DeviceType deviceType = DeviceType::Unknown;
    std::string graphicsDeviceName, graphicsDeviceType, graphicsDeviceVendor, graphicsDeviceVersion;
    int graphicsDeviceID = -1, graphicsDeviceVendorID = -1, graphicsMemorySize = -1, graphicsShaderLevel = -1;
    bool graphicsMultiThreaded = false;
    int maxTextureSize = -1;
    std::string npotSupport, operatingSystem, processorType;
    int processorCount = -1, processorFrequency = -1, supportedRenderTargetCount = -1, systemMemorySize = -1;
    bool supports2DArrayTextures = false, supports3DTextures = false, supportsAudio = false,
         supportsComputeShaders = false, supportsGyroscope = false, supportsInstancing = false,
         supportsLocationService = false, supportsMotionVectors = false, supportsRawShadowDepthSampling = false,
         supportsShadows = false, supportsSparseTextures = false, supportsVibration = false;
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
