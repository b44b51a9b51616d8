// The graphics device on an SDL renderer (GPU, or SDL's software renderer): textures
// are SDL textures, draw lists go out through SDL_RenderGeometry command by command.
#pragma once

#include <unordered_map>

#include "platform/render/GraphicsDevice.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace reef {

class SdlGraphicsDevice final : public GraphicsDevice {
public:
    // Does not own the renderer.
    explicit SdlGraphicsDevice(SDL_Renderer* renderer);
    ~SdlGraphicsDevice() override;

    TextureId CreateTexture(const PixelImage& image, TextureFilter filter = TextureFilter::Linear) override;
    bool UpdateTexture(TextureId texture, const PixelImage& image) override;
    TextureId CreateRenderTexture(int width, int height) override;
    void DestroyTexture(TextureId texture) override;
    Vector2Int TextureSize(TextureId texture) const override;

    Vector2Int OutputSize() const override;
    void BeginFrame() override;
    void Render(const DrawList& list, TextureId target, bool clear, Color clearColor) override;
    void Present() override;
    bool ReadPixels(TextureId target, PixelImage& out) override;

    void SetRenderScale(float scale) override;
    const RenderStats& stats() const override { return stats_; }
    // The renderer's largest texture side (0 when SDL does not say).
    int maxTextureSize() const { return maxTextureSize_; }
    const char* name() const override { return name_; }
    SDL_Renderer* renderer() const { return renderer_; }

private:
    struct Tex {
        SDL_Texture* texture;
        int width, height;
    };
    SDL_Texture* Find(TextureId id) const;
    // Below full scale the screen is drawn into this texture, shown stretched.
    SDL_Texture* ScaledScreen();
    void ShowScaledScreen();

    SDL_Renderer* renderer_;
    std::unordered_map<TextureId, Tex> textures_;
    TextureId next_ = 1;
    RenderStats stats_;
    const char* name_ = "sdl";
    int maxTextureSize_ = 0;
    SDL_Texture* scaled_ = nullptr;
    int scaledW_ = 0, scaledH_ = 0;
    bool scaledDirty_ = false;
};

}  // namespace reef
