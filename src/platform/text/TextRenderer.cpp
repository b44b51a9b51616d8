/*
 * Holds the shared renderer pointer, null until SetCurrent stores one.
 */
#include "platform/text/TextRenderer.h"

namespace reef {

namespace {
TextRenderer* g_text = nullptr;
}

TextRenderer* TextRenderer::Current() { return g_text; }
void TextRenderer::SetCurrent(TextRenderer* renderer) { g_text = renderer; }

}  // namespace reef
