// One line per frame of the match's state (--trace-frames FILE): the frame, the clock,
// the shared random generator, the player's transform and every fish's id and place.
// Two runs of one seed (the desktop's and the page's) are compared line by line; the
// first line that differs says where they part. Off, it costs one pointer test a frame.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace reef {

class Engine;

class FrameTrace {
public:
    // "-" writes to standard output (the page's console), each line behind "[trace] ".
    explicit FrameTrace(const std::string& path);
    ~FrameTrace();
    FrameTrace(const FrameTrace&) = delete;
    FrameTrace& operator=(const FrameTrace&) = delete;

    bool ok() const { return out_ != nullptr; }
    // After the engine's frame.
    void Write(Engine& engine);

private:
    std::FILE* out_ = nullptr;
    bool ownsFile_ = false;
    const char* prefix_ = "";
};

}  // namespace reef
