// The system browser through SDL_OpenURL (the desktop's default handler).
#pragma once

#include "platform/system/UrlOpener.h"

namespace reef {

class SdlUrlOpener final : public UrlOpener {
protected:
    bool OpenChecked(const std::string& url) override;
};

}  // namespace reef
