// Placeholder entry point; the demo scene comes next.
#include <cstdio>

#include "platform/Engine.h"

int main() {
    reef::Engine engine;
    engine.RunFrames(60);
    std::printf("ran %lld frames\n", static_cast<long long>(engine.clock().frameCount));
    return 0;
}
