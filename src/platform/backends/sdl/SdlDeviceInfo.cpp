#include "platform/backends/sdl/SdlDeviceInfo.h"

#include "platform/system/NetworkProbe.h"
#include "platform/backends/sdl/SdlGraphicsDevice.h"
#include "platform/backends/sdl/SdlWindow.h"

namespace reef {

Vector2Int SdlDeviceInfo::screenSize() const { return window_.drawableSize(); }

Rect SdlDeviceInfo::safeArea() const {
    Vector2Int s = screenSize();
    return {0, 0, static_cast<float>(s.x), static_cast<float>(s.y)};
}

float SdlDeviceInfo::dpi() const { return window_.displayDpi(); }

NetworkReachability SdlDeviceInfo::internetReachability() const {
    return probe_ ? probe_->reachability() : NetworkReachability::NotReachable;
}

std::string SdlDeviceInfo::graphicsDeviceName() const {
    return window_.device() ? window_.device()->name() : "none";
}

}  // namespace reef
