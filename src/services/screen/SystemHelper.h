// A stable device id for analytics and the network: "ANR_" + the platform's device
// identifier (on desktop the hashed machine-and-user id, never the raw machine id),
// dashes removed, lower case; worked out once per run.
#pragma once

#include <optional>
#include <string>

namespace reef {

class SystemHelper {
public:
    static constexpr const char* DeviceIdPref = "DEVICE_ID_PREF";

    static std::string deviceUniqueID();
    // deviceUniqueID, unless a test id was set.
    static std::string deviceNetworkUniqueID();
    static void ChangeNetworkIdForTesting(const std::string& testDeviceId);
    // Replaces the cached id and writes it to DEVICE_ID_PREF (no flush; nothing reads it back).
    static void SetNewDeviceId(const std::string& deviceId);
    // Forgets the cached ids (tests; a new run).
    static void Reset();

private:
    static inline std::optional<std::string> deviceUniqueID_;
    static inline std::optional<std::string> networkUniqueID_;
};

}  // namespace reef
