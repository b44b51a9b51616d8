// Triangles in an object's own space (world units, y up) with vertex colours and
// texture coordinates: what shape, vector-art and sprite renderers keep and transform
// into the draw list each frame.
#pragma once

#include <vector>

#include "platform/render/DrawList.h"

namespace reef {

struct Mesh {
    std::vector<Vertex> vertices;   // positions in local units
    std::vector<int> indices;
    TextureId texture = kNoTexture;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    bool empty() const { return indices.empty(); }
    // Local bounds of the vertices (empty rectangle at 0 for an empty mesh).
    Rect Bounds() const;
    // Appends a vertex; returns its index.
    int Add(Vector2 p, Color32 c, Vector2 uv = {}) {
        vertices.push_back({p, c, uv});
        return static_cast<int>(vertices.size() - 1);
    }
    void Triangle(int a, int b, int c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    void Append(const Mesh& other);

    // Appends the mesh to the list through `toTarget`, tinted. Allocation-free once the
    // list has grown.
    void Draw(DrawList& list, const Affine2& toTarget, Color32 tint, int32_t sortingLayer, int32_t orderInLayer) const;
};

}  // namespace reef
