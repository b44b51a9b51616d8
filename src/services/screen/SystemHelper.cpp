/*
 * Builds the device id on first use and caches it, so later calls return the same text until
 * SetNewDeviceId or Reset. The network id is a separate override that falls back to the device id
 * while unset.
 */
#include "services/screen/SystemHelper.h"

#include <algorithm>
#include <cctype>

#include "persistence/PlayerPrefsHelper.h"
#include "platform/core/Log.h"
#include "platform/system/Device.h"
#include "platform/system/PreferenceStore.h"

namespace reef {

std::string SystemHelper::deviceUniqueID() {
    if (deviceUniqueID_) return *deviceUniqueID_;
    std::string id = "Default";
    DeviceInfo* device = DeviceInfo::Current();
    std::string raw = device ? device->deviceUniqueIdentifier() : std::string();
    // Without an identifier the id stays "Default", and that is cached too, so the error is logged
    // once and not on later calls.
    if (raw.empty()) {
        Log::Error(std::string("[SystemHelper] No device id: ") +
                   (device ? "the device has no identifier" : "no device information"));
    } else {
        raw.erase(std::remove(raw.begin(), raw.end(), '-'), raw.end());
        // An identifier "AB-12" becomes "ANR_ab12". The unsigned char parameter matters because
        // tolower is undefined for negative values.
        std::transform(raw.begin(), raw.end(), raw.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        id = "ANR_" + raw;
    }
    deviceUniqueID_ = id;
    return id;
}

std::string SystemHelper::deviceNetworkUniqueID() { return networkUniqueID_ ? *networkUniqueID_ : deviceUniqueID(); }

void SystemHelper::ChangeNetworkIdForTesting(const std::string& testDeviceId) { networkUniqueID_ = testDeviceId; }

void SystemHelper::SetNewDeviceId(const std::string& deviceId) {
    // A network test id that is already set stays in force.
    deviceUniqueID_ = deviceId;
    // The device id is the device's, kept in the platform store also in the web flow.
    if (PreferenceStore* store = PlayerPrefsHelper::DirectStore()) store->SetString(DeviceIdPref, deviceId);
}

void SystemHelper::Reset() {
    deviceUniqueID_.reset();
    networkUniqueID_.reset();
}

}  // namespace reef
