// Scores this device against the reference configuration of the content
// (configs/hardwarereference): 100 = equal to it. The score is taken when the component
// starts, from the platform's figures (device type, graphics device, cores, clock,
// memory, largest texture), and lowered by the stored frame-time penalty.
#pragma once

#include <string>
#include <string_view>

#include "core/SingletonMono.h"
#include "services/device/HardwareTypes.h"

namespace reef {

class HardwareInfo : public SingletonMono<HardwareInfo> {
public:
    static constexpr const char* kFpsPenaltyKey = "fpsPenalty";
    static constexpr const char* kReferenceResource = "configs/hardwarereference";

    SimpleHardwareInfo referenceConfiguration;
    HardwareComparisonWeights comparisonWeights;
    SimpleHardwareInfo userConfiguration;
    ComplexHardwareInfo complexUserConfiguration;
    std::string userHardware;
    bool enableDebug = false;
    bool useComplexHardwareData = false;

    float FpsPenalty() const { return fpsPenalty_; }
    // Clamped to 0 .. 1, stored (direct) and flushed; the score is taken again.
    void SetFpsPenalty(float value);

    // Reads the penalty, the reference and this device, then scores (once; again with
    // CalculateHardwareScore).
    void Initialize();
    void CalculateHardwareScore();

    float userHardwareScore() const { return scores_.userHardwareScore; }
    float userGPUScore() const { return scores_.userGPUScore; }
    float userCPUScore() const { return scores_.userCPUScore; }
    bool CompatibilityCheck() const { return scores_.compatibilityWarnings.empty(); }
    const std::string& GetWarnings() const { return scores_.compatibilityWarnings; }
    const std::string& GetUserHardwareInfo() const { return userHardware; }
    const SimpleHardwareInfo& GetReferenceHardwareInfo() const { return referenceConfiguration; }
    const ComplexHardwareInfo& GetComplexUserHardwareInfo() const { return complexUserConfiguration; }
    void SetReference() { referenceConfiguration = userConfiguration; }
    void ClearReference();
    void SetDebuggable(bool debuggable) { enableDebug = debuggable; }

    // This device as the platform describes it.
    static SimpleHardwareInfo FromDevice(const DeviceInfo& device);
    static ComplexHardwareInfo ComplexFromDevice(const DeviceInfo& device);
    // One value a line: device type, graphics API, GPU memory, ... system memory.
    static std::string Describe(const SimpleHardwareInfo& info);
    // The content text of the reference and the weights. A missing or bad member is
    // logged and keeps its default; false when the text is not a JSON object.
    static bool ParseReference(std::string_view text, SimpleHardwareInfo& reference, HardwareComparisonWeights& weights);

protected:
    void Start() override { Initialize(); }

private:
    bool initialized_ = false;
    float fpsPenalty_ = 0;
    HardwareScores scores_;
};

}  // namespace reef
