/*
 * Ties a device texture to the lifetime of one object.
 */
#include "platform/render/RenderTexture.h"

namespace reef {

RenderTexture::RenderTexture(int width, int height) : width_(width), height_(height) {
    GraphicsDevice* device = GraphicsDevice::Current();
    if (device && width > 0 && height > 0) {
        id_ = device->CreateRenderTexture(width, height);
        deviceSerial_ = device->serial();
    }
}

RenderTexture::~RenderTexture() {
    // The serial recorded at creation picks the device, so the id is not handed to a different
    // one.
    if (GraphicsDevice* d = GraphicsDevice::CurrentWithSerial(deviceSerial_); d && id_ != kNoTexture) d->DestroyTexture(id_);
}

}  // namespace reef
