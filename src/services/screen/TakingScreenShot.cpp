/*
 * A key press or a call raises a flag, Update turns the flag into a coroutine, and the coroutine
 * reads the pixels at the end of the frame and writes them to a free file name. Two flags keep the
 * request and the running capture apart. The folder and the counter are settled on the first write
 * and reused afterwards.
 */
#include "services/screen/TakingScreenShot.h"

#include <filesystem>
#include <system_error>

#include "persistence/FileUtilities.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/PngFile.h"
#include "platform/system/Device.h"
#include "platform/system/Input.h"

namespace reef {

namespace fs = std::filesystem;

namespace {
const char* Extension(TakingScreenShot::Format) { return "png"; }
}  // namespace

void TakingScreenShot::Start() {
    if (DeviceInfo* device = DeviceInfo::Current()) {
        Vector2Int screen = device->screenSize();
        if (screen.x > 0 && screen.y > 0) {
            captureWidth = screen.x;
            captureHeight = screen.y;
        }
    }
}

std::string TakingScreenShot::uniqueFilename(int width, int height) {
    const char* ext = Extension(format);
    // A folder set beforehand skips this block: it is not created here, and numbering starts from
    // the counter as it stands.
    if (folder.empty()) {
        std::string data = FileUtilities::GetWritableFolder();
        folder = (data.empty() ? std::string("screenshots") : data + "/screenshots");
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) Log::Error("[Screenshot] Cannot make " + folder + ": " + ec.message());
        const std::string prefix = text::Format("screen_{0}x{1}", width, height);
        counter = 0;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            std::string name = entry.path().filename().string();
            // The count is just a starting guess for the number; the loop below has the last word.
            if (name.rfind(prefix, 0) == 0 && entry.path().extension() == std::string(".") + ext) ++counter;
        }
    }
    // A gap in the numbers (a file deleted) must not make the next capture replace a
    // later one: skip the numbers taken.
    std::string path;
    std::error_code ec;
    // With files 0 and 2 present the count is 2; that number is taken, so the file gets 3. The
    // counter moves past the number used, ready for the next call.
    do {
        path = text::Format("{0}/screen_{1}x{2}_{3}.{4}", folder, width, height, counter, ext);
        ++counter;
    } while (fs::exists(path, ec));
    return path;
}

void TakingScreenShot::Update() {
    Input* input = Input::Current();
    if (input && input->GetKeyDown(Key::F12)) CaptureScreenshot();
    // A request made while a capture is waiting keeps its flag and is served by a later Update.
    // Several requests before one Update give one file.
    if (takeShot_ && !capturing_) {
        takeShot_ = false;
        capturing_ = true;
        StartCoroutine(ICapture());
    }
}

Routine TakingScreenShot::ICapture() {
    co_await EndOfFrame();
    // Cleared before the early exits, so a failed capture does not block the next one.
    capturing_ = false;
    GraphicsDevice* device = GraphicsDevice::Current();
    PixelImage frame;
    if (!device || !device->ReadPixels(kNoTexture, frame) || frame.width <= 0 || frame.height <= 0) {
        Log::Warning("[Screenshot] This renderer has no pixels to capture");
        co_return;
    }
    // The name uses the size of the frame actually read.
    std::string path = uniqueFilename(frame.width, frame.height);
    if (!PngFile::Write(path, frame)) {
        Log::Error("[Screenshot] Could not write " + path);
        co_return;
    }
    lastWritten_ = path;
    Log::Info(text::Cat("[Screenshot] ", path));
}

}  // namespace reef
