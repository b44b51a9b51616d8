/*
 * Draws an outline with an optional fill and stroke, either as a mesh or as a texture baked from
 * it. Setters only mark the shape dirty; the next request for the mesh or the bounds rebuilds both
 * and drops the old texture. Draw then bakes again if a bake scale is set and a device is present,
 * and falls back to the mesh when there is no texture.
 */
#include "platform/render/ShapeRenderer.h"

#include <cmath>

#include "platform/render/GraphicsDevice.h"
#include "platform/render/Rasterizer.h"
#include "platform/render/SpriteRenderer.h"

namespace reef {

void ShapeRenderer::SetPolygon(std::vector<Vector2> points) {
    outline_ = std::move(points);
    dirty_ = true;
}
void ShapeRenderer::SetCircle(float radius, int segments) {
    outline_ = tessellate::Circle({0, 0}, radius, segments);
    dirty_ = true;
}
void ShapeRenderer::SetEllipse(Vector2 radii, int segments) {
    outline_ = tessellate::Ellipse({0, 0}, radii, segments);
    dirty_ = true;
}
void ShapeRenderer::SetRoundedRect(Vector2 size, float radius) {
    tessellate::RoundedRect(Rect(-size.x / 2, -size.y / 2, size.x, size.y), radius, 6, outline_);
    dirty_ = true;
}
void ShapeRenderer::SetFill(std::optional<Paint> fill) {
    fill_ = fill;
    dirty_ = true;
}
void ShapeRenderer::SetOutline(Color color, float width) {
    outlineColor_ = color;
    outlineWidth_ = width;
    dirty_ = true;
}

void ShapeRenderer::SetBake(float pixelsPerUnit) {
    bakeScale_ = std::max(0.0f, pixelsPerUnit);
    dirty_ = true;
}

void ShapeRenderer::Rebuild() {
    mesh_.Clear();
    if (fill_) tessellate::Fill(outline_, *fill_, mesh_);
    if (outlineWidth_ > 0) tessellate::Stroke(outline_, true, outlineWidth_, outlineColor_, mesh_);
    localBounds_ = mesh_.Bounds();
    dirty_ = false;
    // The texture shows the old shape, so it goes back to the device that made it. Clearing the
    // serial below makes the next Draw bake again.
    if (GraphicsDevice* d = GraphicsDevice::CurrentWithSerial(bakedDevice_); d && baked_ != kNoTexture)
        d->DestroyTexture(baked_);
    baked_ = kNoTexture;
    bakedDevice_ = 0;
}

const Mesh& ShapeRenderer::mesh() {
    if (dirty_) Rebuild();
    return mesh_;
}

bool ShapeRenderer::GetWorldBounds(Rect& out) const {
    // Culling asks for bounds before Draw runs, so a changed shape must be rebuilt here or it
    // would be culled by its old bounds.
    if (dirty_) const_cast<ShapeRenderer*>(this)->Rebuild();
    out = TransformBounds(localBounds_);
    return true;
}

void ShapeRenderer::Draw(RenderContext& ctx) {
    const Mesh& m = mesh();
    if (bakeScale_ > 0 && ctx.device && !m.empty()) {
        // The serial is stored even when no texture results, so a failed bake is not retried every
        // frame; a rebuild or another device triggers a new one.
        if (bakedDevice_ != ctx.device->serial()) {
            // Rasterise once: the mesh's triangles with their vertex colours would lose
            // exact gradients, so paint the fill and the outline again per sample.
            const float margin = 1;
            const float scale = Rasterizer::FitScale(bakeScale_, localBounds_.width, localBounds_.height, margin);
            // A shape 2 units wide at scale 100 gives 202 pixels: 200 for the shape and one of
            // margin on each side, which leaves room for the smoothed edge.
            int w = std::max(1, static_cast<int>(std::ceil(localBounds_.width * scale + 2 * margin)));
            int h = std::max(1, static_cast<int>(std::ceil(localBounds_.height * scale + 2 * margin)));
            // Left and top edges are pinned one margin outside the bounds; the fraction added by
            // rounding up falls to the right and bottom, so a pixel stays exactly 1 / scale units.
            bakedRect_ = {localBounds_.x - margin / scale, localBounds_.yMax() + margin / scale - h / scale, w / scale,
                          h / scale};
            Rasterizer r(w, h, std::min(2, Rasterizer::SamplesFor(w * h)));
            // Flips y: the rectangle's top edge lands on row 0 and its left edge on column 0.
            r.SetTransform({scale, 0, 0, -scale, -bakedRect_.x * scale, bakedRect_.yMax() * scale});
            if (fill_) {
                std::vector<int> tri;
                tessellate::Triangulate(outline_, tri);
                r.FillTriangles(outline_, tri, *fill_);
            }
            // A layer of its own after the fill, so the outline blends over the fill's edge.
            if (outlineWidth_ > 0) {
                Mesh stroke;
                tessellate::Stroke(outline_, true, outlineWidth_, outlineColor_, stroke);
                std::vector<Vector2> pts;
                for (const Vertex& v : stroke.vertices) pts.push_back(v.position);
                r.FillTriangles(pts, stroke.indices, Paint::Solid(outlineColor_));
            }
            baked_ = ctx.device->CreateTexture(r.Resolve());
            bakedDevice_ = ctx.device->serial();
        }
        if (baked_ != kNoTexture) {
            SpriteRenderer::DrawQuad(ctx.list, ctx.objectToScreen, bakedRect_, Rect(0, 0, 1, 1), Color32::From(color),
                                     baked_, sortingLayer, sortingOrder);
            return;
        }
    }
    m.Draw(ctx.list, ctx.objectToScreen, Color32::From(color), sortingLayer, sortingOrder);
}

}  // namespace reef
