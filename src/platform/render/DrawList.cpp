/*
 * Collects the frame's triangles in one shared vertex buffer and one index buffer, with commands
 * that mark the ranges to draw. AddRect goes through AddQuad, and quads and triangles alike take
 * their room from Allocate, which stamps the current group and clip on a new command or extends
 * the last one. The group and clip must therefore be set before the geometry they apply to. Sort
 * reorders only the commands; vertices and indices stay where they were written.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace reef {

namespace {
RectInt Intersect(RectInt a, RectInt b) {
    // An invalid rectangle means no limit, so the other one is taken whole. Two valid ones
    // overlap: {0, 0, 100, 100} with {50, 20, 100, 50} gives {50, 20, 50, 50}.
    if (!a.valid()) return b;
    if (!b.valid()) return a;
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool DrawsBefore(const DrawCommand& a, const DrawCommand& b) {
    if (a.group != b.group) return a.group < b.group;
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
    if (a.orderInLayer != b.orderInLayer) return a.orderInLayer < b.orderInLayer;
    return a.sequence < b.sequence;
}
}  // namespace

DrawList::DrawList() { Reserve(4096, 8192, 256); }

void DrawList::Reserve(size_t vertices, size_t indices, size_t commands) {
    vertices_.reserve(vertices);
    indices_.reserve(indices);
    commands_.reserve(commands);
    clipStack_.reserve(16);
}

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clipStack_.clear();
    clip_ = {};
    // The group falls back to 0 as well, so it has to be set again after each Clear.
    group_ = 0;
    sequence_ = 0;
    sorted_ = true;
}

void DrawList::PushClip(RectInt clip) {
    // Saves the clip already narrowed by the outer ones, so PopClip can restore it without
    // recomputing.
    clipStack_.push_back(clip_);
    clip_ = Intersect(clip_, clip);
}

void DrawList::PopClip() {
    if (clipStack_.empty()) {
        clip_ = {};
        return;
    }
    clip_ = clipStack_.back();
    clipStack_.pop_back();
}

// The returned pointers go straight into the vectors and hold only until the next Allocate, whose
// resize may move the storage. Fill the room before asking for more.
DrawList::Span DrawList::Allocate(size_t vertexCount, size_t indexCount, TextureId texture,
                                  int32_t sortingLayer, int32_t orderInLayer) {
    uint32_t firstVertex = static_cast<uint32_t>(vertices_.size());
    uint32_t firstIndex = static_cast<uint32_t>(indices_.size());
    vertices_.resize(vertices_.size() + vertexCount);
    indices_.resize(indices_.size() + indexCount);

    uint32_t base = 0;
    DrawCommand* last = commands_.empty() ? nullptr : &commands_.back();
    // Merging also needs the last command's ranges to end exactly where the new ones begin,
    // because after a Sort the last command may own an earlier part of the buffers.
    if (last && last->group == group_ && last->sortingLayer == sortingLayer &&
        last->orderInLayer == orderInLayer && last->texture == texture && last->clip == clip_ &&
        last->firstVertex + last->vertexCount == firstVertex && last->firstIndex + last->indexCount == firstIndex) {
        // A quad merged into a command that holds one quad gets base 4 and so writes the indices
        // 4, 5, 6, 4, 6, 7.
        base = last->vertexCount;
        last->vertexCount += static_cast<uint32_t>(vertexCount);
        last->indexCount += static_cast<uint32_t>(indexCount);
    } else {
        DrawCommand c;
        c.group = group_;
        c.sortingLayer = sortingLayer;
        c.orderInLayer = orderInLayer;
        c.sequence = sequence_++;
        c.texture = texture;
        c.firstVertex = firstVertex;
        c.vertexCount = static_cast<uint32_t>(vertexCount);
        c.firstIndex = firstIndex;
        c.indexCount = static_cast<uint32_t>(indexCount);
        c.clip = clip_;
        // Comparing with the previous command is enough: while no command sorts before its
        // predecessor, the whole list is in order. Once false, the flag stays so until Sort or
        // Clear.
        if (!commands_.empty() && sorted_ && DrawsBefore(c, commands_.back())) sorted_ = false;
        commands_.push_back(c);
    }
    return {vertices_.data() + firstVertex, indices_.data() + firstIndex, base};
}

void DrawList::AddTriangles(std::span<const Vertex> vertices, std::span<const int> indices, TextureId texture,
                            int32_t sortingLayer, int32_t orderInLayer) {
    // Returning early keeps commands with nothing to draw out of the list.
    if (vertices.empty() || indices.empty()) return;
    Span s = Allocate(vertices.size(), indices.size(), texture, sortingLayer, orderInLayer);
    std::copy(vertices.begin(), vertices.end(), s.vertices);
    for (size_t i = 0; i < indices.size(); ++i) s.indices[i] = indices[i] + static_cast<int>(s.baseIndex);
}

void DrawList::AddQuad(const Vector2 (&points)[4], const Vector2 (&uvs)[4], Color32 color, TextureId texture,
                       int32_t sortingLayer, int32_t orderInLayer) {
    Span s = Allocate(4, 6, texture, sortingLayer, orderInLayer);
    // An axis-aligned quad (also a mirrored one) is laid out top-left, top-right,
    // bottom-right, bottom-left with its texture coordinates carried along: the software
    // renderer then copies it as a rectangle instead of rasterising two triangles.
    int order[4] = {0, 1, 2, 3};
    const float eps = 1e-3f;
    bool aligned = (std::fabs(points[0].y - points[1].y) < eps && std::fabs(points[2].y - points[3].y) < eps &&
                    std::fabs(points[1].x - points[2].x) < eps && std::fabs(points[3].x - points[0].x) < eps) ||
                   (std::fabs(points[0].x - points[1].x) < eps && std::fabs(points[2].x - points[3].x) < eps &&
                    std::fabs(points[1].y - points[2].y) < eps && std::fabs(points[3].y - points[0].y) < eps);
    if (aligned) {
        for (int i = 0; i < 4; ++i) {
            // Each corner is placed by its side of the midpoint between the opposite points 0 and
            // 2. The mirrored quad (10,0), (0,0), (0,10), (10,10) has its middle at (5,5) and
            // gives the order 1, 0, 3, 2.
            bool right = points[i].x > (points[0].x + points[2].x) * 0.5f;
            bool bottom = points[i].y > (points[0].y + points[2].y) * 0.5f;
            order[bottom ? (right ? 2 : 3) : (right ? 1 : 0)] = i;
        }
    }
    for (int i = 0; i < 4; ++i) s.vertices[i] = {points[order[i]], color, uvs[order[i]]};
    const int b = static_cast<int>(s.baseIndex);
    const int quad[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) s.indices[i] = b + quad[i];
}

void DrawList::AddRect(const Rect& r, Color32 color, int32_t sortingLayer, int32_t orderInLayer, TextureId texture,
                       const Rect& uv) {
    const Vector2 p[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    const Vector2 t[4] = {{uv.x, uv.y}, {uv.xMax(), uv.y}, {uv.xMax(), uv.yMax()}, {uv.x, uv.yMax()}};
    AddQuad(p, t, color, texture, sortingLayer, orderInLayer);
}

// Costs nothing when the commands were already added in key order.
void DrawList::Sort() {
    // std::sort does not allocate; the sequence makes the key unique, so the result
    // equals a stable sort.
    if (!sorted_) std::sort(commands_.begin(), commands_.end(), DrawsBefore);
    sorted_ = true;
}

}  // namespace reef
