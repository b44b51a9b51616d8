/*
 * Keeps one process-wide quality setting and a count of the particles drawn this frame, which
 * together share a single particle budget among all who ask for it.
 */
#include "platform/render/RenderQuality.h"

#include <algorithm>

#include "platform/render/GraphicsDevice.h"

namespace reef {

namespace {
RenderQuality g_quality;
int g_particlesDrawn = 0;
}  // namespace

const RenderQuality& RenderQuality::Current() { return g_quality; }

void RenderQuality::SetCurrent(const RenderQuality& quality) {
    g_quality = quality;
    g_quality.renderScale = std::clamp(quality.renderScale, 0.25f, 1.0f);
    g_quality.frameRateCap = std::clamp(quality.frameRateCap, 10, 1000);
    if (GraphicsDevice* device = GraphicsDevice::Current()) device->SetRenderScale(g_quality.renderScale);
}

void RenderQuality::BeginFrame() { g_particlesDrawn = 0; }

int RenderQuality::TakeParticles(int wanted) {
    if (g_quality.particleBudget < 0) {
        g_particlesDrawn += wanted;
        return wanted;
    }
    // With a budget of 100 and 80 already drawn, a request for 50 gets 20; once the budget is
    // spent, requests get 0.
    int n = std::clamp(g_quality.particleBudget - g_particlesDrawn, 0, wanted);
    g_particlesDrawn += n;
    return n;
}

int RenderQuality::particlesDrawn() { return g_particlesDrawn; }

}  // namespace reef
