// The headless graphics device: no window and no pixels, but textures have sizes and
// every drawn list is kept (copied), so tests can check draw order, culling and counts.
#pragma once

#include <unordered_map>
#include <vector>

#include "platform/render/GraphicsDevice.h"

namespace reef {

class NullGraphicsDevice final : public GraphicsDevice {
public:
    explicit NullGraphicsDevice(Vector2Int screen = {1280, 720});

    TextureId CreateTexture(const PixelImage& image, TextureFilter filter = TextureFilter::Linear) override;
    bool UpdateTexture(TextureId texture, const PixelImage& image) override;
    TextureId CreateRenderTexture(int width, int height) override;
    void DestroyTexture(TextureId texture) override;
    Vector2Int TextureSize(TextureId texture) const override;

    Vector2Int OutputSize() const override { return screen_; }
    void SetOutputSize(Vector2Int size) { screen_ = size; }
    void BeginFrame() override;
    void Render(const DrawList& list, TextureId target, bool clear, Color clearColor) override;
    void Present() override { ++presents_; }
    bool ReadPixels(TextureId, PixelImage&) override { return false; }

    const RenderStats& stats() const override { return stats_; }
    const char* name() const override { return "headless"; }

    // What was drawn into the screen this frame, in draw order.
    const std::vector<DrawCommand>& screenCommands() const { return screenCommands_; }
    Color lastClearColor() const { return clearColor_; }
    int presents() const { return presents_; }
    size_t liveTextures() const { return textures_.size(); }

private:
    std::unordered_map<TextureId, Vector2Int> textures_;
    TextureId next_ = 1;
    Vector2Int screen_;
    std::vector<DrawCommand> screenCommands_;
    Color clearColor_;
    RenderStats stats_;
    int presents_ = 0;
};

}  // namespace reef
