// Screenshots on F12 (or CaptureScreenshot), written as PNG into the data folder's
// "screenshots" folder as screen_<width>x<height>_<n>.png. Numbering carries on from the
// files already there and never writes over one.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace reef {

class TakingScreenShot : public Component {
public:
    enum class Format { PNG = 0 };

    int captureWidth = 1920;
    int captureHeight = 1080;
    std::string folder;
    Format format = Format::PNG;
    int counter = 0;

    // The next free file name for a capture of this size. The first call fixes the
    // folder (the data folder + "/screenshots", made if missing) and counts the
    // captures of this size already there.
    std::string uniqueFilename(int width, int height);
    // Captures the frame being drawn, after it has been drawn.
    void CaptureScreenshot() { takeShot_ = true; }
    // The last file written, empty before the first.
    const std::string& lastWritten() const { return lastWritten_; }

protected:
    void Start() override;
    void Update() override;

private:
    Routine ICapture();
    bool takeShot_ = false;
    bool capturing_ = false;
    std::string lastWritten_;
};

}  // namespace reef
