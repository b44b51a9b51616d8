// The graphics device: textures, render textures and the drawing of sorted draw lists
// into the screen or into a render texture. The SDL backend draws with the GPU (or
// SDL's software renderer); the headless backend keeps the lists so tests can look at
// what would have been drawn.
#pragma once

#include <cstdint>

#include "platform/render/DrawList.h"
#include "platform/render/PixelImage.h"

namespace reef {

enum class TextureFilter { Linear, Nearest };

// What the device drew in its last frame (for tests and benchmarks).
struct RenderStats {
    uint32_t lists = 0;      // draw lists drawn (screen and render textures)
    uint32_t commands = 0;
    uint32_t triangles = 0;
    uint32_t textures = 0;   // textures alive
};

class GraphicsDevice {
public:
    GraphicsDevice();
    virtual ~GraphicsDevice() = default;

    // Unique per device made in this process: caches of texture ids compare it rather
    // than the address, which a later device may reuse.
    uint64_t serial() const { return serial_; }
    // The current device, if it is the one with this serial.
    static GraphicsDevice* CurrentWithSerial(uint64_t serial);

    // Textures. CreateTexture returns kNoTexture (and logs) on failure.
    virtual TextureId CreateTexture(const PixelImage& image, TextureFilter filter = TextureFilter::Linear) = 0;
    // Replaces the texture's pixels; the image must have the texture's size.
    virtual bool UpdateTexture(TextureId texture, const PixelImage& image) = 0;
    // A texture that a camera (or Render) can draw into and a draw list can show.
    virtual TextureId CreateRenderTexture(int width, int height) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;
    virtual Vector2Int TextureSize(TextureId texture) const = 0;

    // Pixel size of the screen target (the window's drawable area).
    virtual Vector2Int OutputSize() const = 0;
    // Starts a frame: resets the stats.
    virtual void BeginFrame() = 0;
    // Draws a sorted list into `target` (kNoTexture = the screen), clearing it first to
    // `clearColor` when `clear` is set.
    virtual void Render(const DrawList& list, TextureId target, bool clear, Color clearColor) = 0;
    // Shows the finished frame.
    virtual void Present() = 0;
    // Reads back the pixels of a render texture, or of the screen (kNoTexture) as drawn
    // this frame. False when the device cannot.
    virtual bool ReadPixels(TextureId target, PixelImage& out) = 0;

    // The screen is drawn at this fraction of the output's pixels and scaled up when
    // shown (0.25 .. 1; textures and render textures keep their size). A device that
    // cannot scale keeps drawing at full size and says so in renderScale().
    virtual void SetRenderScale(float scale) { renderScale_ = scale < 0.25f ? 0.25f : (scale > 1 ? 1 : scale); }
    virtual float renderScale() const { return renderScale_; }

    virtual const RenderStats& stats() const = 0;
    virtual const char* name() const = 0;

    // The device the game draws with (set once at start-up by the app; tests set their own).
    static GraphicsDevice* Current();
    static void SetCurrent(GraphicsDevice* device);

protected:
    float renderScale_ = 1;

private:
    uint64_t serial_;
};

}  // namespace reef
