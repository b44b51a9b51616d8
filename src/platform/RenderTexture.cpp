/*
 * Ties a render texture to an object's lifetime, releasing it only while the device that made it
 * is still current.
 */
#include "platform/RenderTexture.h"

namespace reef {

RenderTexture::RenderTexture(int width, int height) : width_(width), height_(height) {
    device_ = GraphicsDevice::Current();
    if (device_ && width > 0 && height > 0) id_ = device_->CreateRenderTexture(width, height);
}

RenderTexture::~RenderTexture() {
    if (device_ && id_ != kNoTexture && GraphicsDevice::Current() == device_) device_->DestroyTexture(id_);
}

}  // namespace reef
