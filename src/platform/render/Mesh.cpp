/*
 * Measures, joins and draws an indexed triangle mesh. Draw writes the transformed and tinted
 * vertices straight into the draw list's storage, so the mesh itself stays unchanged.
 */
#include "platform/render/Mesh.h"

#include <algorithm>

namespace reef {

Rect Mesh::Bounds() const {
    if (vertices.empty()) return {};
    Vector2 lo = vertices[0].position, hi = lo;
    for (const Vertex& v : vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void Mesh::Append(const Mesh& other) {
    // Taken before the insert: with 4 vertices here, the other mesh's index 2 becomes 6. This mesh
    // keeps its own texture.
    int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (int i : other.indices) indices.push_back(base + i);
}

void Mesh::Draw(DrawList& list, const Affine2& m, Color32 tint, int32_t sortingLayer, int32_t orderInLayer) const {
    if (indices.empty()) return;
    DrawList::Span s = list.Allocate(vertices.size(), indices.size(), texture, sortingLayer, orderInLayer);
    // A white tint leaves the colours as they are, so the multiplication is skipped.
    const bool plain = tint == Color32(255, 255, 255, 255);
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        s.vertices[i] = {m.Apply(v.position), plain ? v.color : v.color * tint, v.uv};
    }
    // Non-zero when Allocate merged this mesh into the previous command.
    const int base = static_cast<int>(s.baseIndex);
    for (size_t i = 0; i < indices.size(); ++i) s.indices[i] = indices[i] + base;
}

}  // namespace reef
