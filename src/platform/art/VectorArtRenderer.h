// Draws a vector-art entry from the art library: its baked texture as one quad when a
// device is there (the fast way), else its triangles.
#pragma once

#include <string>
#include <string_view>

#include "platform/render/Renderer.h"

namespace reef {

class ArtEntry;

class VectorArtRenderer : public Renderer {
public:
    // Looks the key up in the current art library; an unknown key logs and draws nothing.
    bool SetArt(std::string_view key);
    void SetArt(const ArtEntry* entry) { entry_ = entry; }
    const ArtEntry* art() const { return entry_; }
    // Draw the triangles even when a baked texture exists (crisp at any zoom, slower).
    bool drawMesh = false;
    bool flipX = false;

    bool GetWorldBounds(Rect& out) const override;
    void Draw(RenderContext& context) override;

private:
    const ArtEntry* entry_ = nullptr;
};

}  // namespace reef
