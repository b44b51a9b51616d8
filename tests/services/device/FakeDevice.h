// A device with chosen hardware figures, for the hardware score and the quality choice.
#pragma once

#include "platform/system/Device.h"

namespace reef::test {

// Stands in as the current device for as long as it lives. The figures are open fields, so a test
// changes them before the code that reads them runs.
class FakeDevice final : public DeviceInfo {
public:
    // The former device is saved before this one takes its place, so the destructor can put it
    // back. Nested fakes must therefore end in reverse order, as locals do.
    FakeDevice() { previous_ = DeviceInfo::Current(), DeviceInfo::SetCurrent(this); }
    ~FakeDevice() override { DeviceInfo::SetCurrent(previous_); }

    Vector2Int screenSize() const override { return {1280, 720}; }
    Rect safeArea() const override { return {0, 0, 1280, 720}; }
    float dpi() const override { return 96; }
    NetworkReachability internetReachability() const override { return NetworkReachability::NotReachable; }
    std::string graphicsDeviceName() const override { return gpu; }
    DeviceType deviceType() const override { return type; }
    int processorCount() const override { return cores; }
    int processorFrequencyMHz() const override { return mhz; }
    int systemMemorySizeMB() const override { return memory; }
    int maxTextureSize() const override { return texture; }

    // The built-in reference machine.
    std::string gpu = "opengl (Test GPU)";
    DeviceType type = DeviceType::Desktop;
    int cores = 4, mhz = 2000, memory = 4096, texture = 4096;

private:
    DeviceInfo* previous_ = nullptr;
};

}  // namespace reef::test
