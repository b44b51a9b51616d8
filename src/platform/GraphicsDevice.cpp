/*
 * Keeps the current device as a non-owning pointer, null until set.
 */
#include "platform/GraphicsDevice.h"

namespace reef {

namespace {
GraphicsDevice* g_device = nullptr;
}

GraphicsDevice* GraphicsDevice::Current() { return g_device; }
void GraphicsDevice::SetCurrent(GraphicsDevice* device) { g_device = device; }

}  // namespace reef
