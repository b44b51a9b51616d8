// The frame overlay (F3, or the setting show_fps): frame time and its 99th percentile
// over the last second, draw calls and triangles of the screen, live objects, the use
// of the object pools and the quality drawn at (with the hardware score), in the game's own text in the top-left corner. The figures
// are gathered every frame into fixed buffers; the label changes four times a second.
#pragma once

#include <array>
#include <string>

#include "platform/core/Component.h"

namespace reef {

namespace ui {
class Text;
}

struct FrameFigures {
    float frameMs = 0, p99Ms = 0;
    uint32_t drawCalls = 0, triangles = 0;
    size_t objects = 0;
    int poolActive = 0, poolTotal = 0;
    const char* qualityChoice = "Auto";
    const char* profile = "Unknow";
    int hardwareScore = 0;
};

class FrameOverlay : public Component {
public:
    static constexpr float kRefreshSeconds = 0.25f;
    bool visible = false;

    void SetVisible(bool show);
    const FrameFigures& figures() const { return figures_; }
    const std::string& text() const { return text_; }
    // "Frame 16.7 ms  p99 18.0 ms" and the other three lines.
    static std::string Format(const FrameFigures& f);
    // The 99th percentile of `count` frame times (sorts a copy in `scratch`).
    static float Percentile99(const float* times, int count, float* scratch);

protected:
    void Awake() override;
    void Update() override;

private:
    void Gather();

    static constexpr int kMaxFrames = 1024;  // more than a second of frames at any rate
    std::array<float, kMaxFrames> times_{};
    std::array<float, kMaxFrames> scratch_{};
    int next_ = 0, stored_ = 0;
    float sinceRefresh_ = 0;
    FrameFigures figures_;
    std::string text_;
    GameObject* root_ = nullptr;
    ui::Text* label_ = nullptr;
};

}  // namespace reef
