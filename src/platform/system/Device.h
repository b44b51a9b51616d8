// What the game may ask about the device: screen size and safe area, the system
// language from the locale, internet reachability (a cached answer, refreshed off the
// frame thread), a stable device identifier, and the hardware facts device profiling
// uses.
#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/system/SystemLanguage.h"

namespace reef {

enum class DeviceType { Unknown = 0, Handheld = 1, Console = 2, Desktop = 3 };

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;

    // Screen (window drawable) size in pixels.
    virtual Vector2Int screenSize() const = 0;
    // The part of the screen free of notches and bars, in screen pixels (top-left
    // origin). On desktop: the whole window.
    virtual Rect safeArea() const = 0;
    virtual float dpi() const = 0;

    virtual SystemLanguage systemLanguage() const;
    // Never blocks: the last answer of the background check.
    virtual NetworkReachability internetReachability() const = 0;
    // Stable for this installation and user; not the raw machine id.
    virtual std::string deviceUniqueIdentifier() const;

    virtual std::string deviceModel() const;
    virtual std::string operatingSystem() const;
    virtual int processorCount() const;
    virtual int systemMemorySizeMB() const;
    virtual std::string graphicsDeviceName() const = 0;
    virtual DeviceType deviceType() const { return DeviceType::Desktop; }
    // The fastest clock of the first processor, in MHz; -1 when the system does not say.
    virtual int processorFrequencyMHz() const;
    // The graphics device's largest texture side; -1 when unknown.
    virtual int maxTextureSize() const { return -1; }
    // Graphics memory in MB; -1 when unknown (SDL does not tell).
    virtual int graphicsMemorySizeMB() const { return -1; }

    // The device info the game uses (set once at start-up by the app; tests set their own).
    static DeviceInfo* Current();
    static void SetCurrent(DeviceInfo* device);
};

}  // namespace reef
