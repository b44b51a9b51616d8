/*
 * Sets the current pointer of each engine-wide service to null, so a lookup made after this call
 * finds nothing instead of a backend that is about to be destroyed.
 */
#include "host/EngineCurrents.h"

#include "platform/art/ArtLibrary.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/system/Device.h"
#include "platform/system/Haptics.h"
#include "platform/system/Input.h"
#include "platform/system/UrlOpener.h"
#include "platform/text/TextRenderer.h"

namespace reef {

void ClearEngineCurrents() {
    Haptics::SetCurrent(nullptr);
    UrlOpener::SetCurrent(nullptr);
    DeviceInfo::SetCurrent(nullptr);
    TextRenderer::SetCurrent(nullptr);
    GraphicsDevice::SetCurrent(nullptr);
    ArtLibrary::SetCurrent(nullptr);
    Input::SetCurrent(nullptr);
}

}  // namespace reef
