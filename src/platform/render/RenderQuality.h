// How much the renderer draws, set from the quality choice: the resolution the screen
// is drawn at (scaled up to the window), how many particles a frame draws at most,
// whether UI drop shadows and glow effects are drawn, and the frame-rate cap of a
// windowed run. Only drawing reads it: the simulation of the match, particles included,
// is the same at every quality, so a seed replays the same match.
#pragma once

#include <cstdint>

namespace reef {

struct RenderQuality {
    float renderScale = 1;     // 0.25 .. 1 of the window's pixels
    int particleBudget = -1;   // particles drawn per frame; negative: no limit
    bool shadows = true;       // drop shadows of UI images and labels
    bool glow = true;          // glow effects (particle systems marked glow)
    int frameRateCap = 60;     // frames per second of a windowed run

    bool operator==(const RenderQuality&) const = default;

    static const RenderQuality& Current();
    // Sets the quality; the render scale reaches the current graphics device.
    static void SetCurrent(const RenderQuality& quality);

    // Particle budget of the frame being drawn: RenderSystem starts each frame afresh.
    static void BeginFrame();
    // How many of `wanted` particles may still be drawn this frame (and counts them).
    static int TakeParticles(int wanted);
    static int particlesDrawn();
};

}  // namespace reef
