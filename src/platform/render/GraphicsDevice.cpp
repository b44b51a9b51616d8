/*
 * Keeps the process-wide pointer to the current device, without owning it, and numbers devices as
 * they are constructed.
 */
#include "platform/render/GraphicsDevice.h"

namespace reef {

namespace {
GraphicsDevice* g_device = nullptr;
uint64_t g_serial = 0;
}  // namespace

// The first serial is 1, so 0 can stand for no device.
GraphicsDevice::GraphicsDevice() : serial_(++g_serial) {}

GraphicsDevice* GraphicsDevice::CurrentWithSerial(uint64_t serial) {
    return g_device && serial != 0 && g_device->serial() == serial ? g_device : nullptr;
}

GraphicsDevice* GraphicsDevice::Current() { return g_device; }
void GraphicsDevice::SetCurrent(GraphicsDevice* device) { g_device = device; }

}  // namespace reef
