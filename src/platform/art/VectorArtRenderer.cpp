/*
 * Shows one art library entry, as a textured quad or as triangles, with the same transform, colour
 * and sorting values for both. The entry is held by bare pointer and read at each draw, so it must
 * outlive its use here.
 */
#include "platform/art/VectorArtRenderer.h"

#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/core/TextFormat.h"

namespace reef {

bool VectorArtRenderer::SetArt(std::string_view key) {
    ArtLibrary* lib = ArtLibrary::Current();
    // A failed lookup also clears the earlier entry, so the old art stops drawing.
    entry_ = lib ? lib->Find(key) : nullptr;
    if (!entry_) Log::Warning(text::Cat("No art named ", key));
    return entry_ != nullptr;
}

bool VectorArtRenderer::GetWorldBounds(Rect& out) const {
    if (!entry_) {
        // Without an entry this still reports true, with a default Rect put through the transform.
        out = TransformBounds(Rect());
        return true;
    }
    out = TransformBounds(entry_->Bounds());
    return true;
}

void VectorArtRenderer::Draw(RenderContext& ctx) {
    if (!entry_) return;
    Affine2 m = ctx.objectToScreen;
    if (flipX) m = m * Affine2{-1, 0, 0, 1, 0, 0};
    TextureId tex = drawMesh ? kNoTexture : entry_->Texture();
    if (tex != kNoTexture) {
        SpriteRenderer::DrawQuad(ctx.list, m, entry_->BakedBounds(), Rect(0, 0, 1, 1), Color32::From(color), tex,
                                 sortingLayer, sortingOrder);
    } else {
        entry_->mesh().Draw(ctx.list, m, Color32::From(color), sortingLayer, sortingOrder);
    }
}

}  // namespace reef
