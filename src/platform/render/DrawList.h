// The per-frame draw list: triangles with vertex colours and an optional texture,
// grouped in commands that carry a sorting layer and an order in that layer. Whatever
// draws this frame (world renderers, particles, text, the UI) appends to it; the list is
// sorted once and drawn back to front.
//
// Coordinates are target pixels with the origin at the top-left corner, y down (the
// same space as pointer positions). Indices are local to their command, so the backend
// can hand each command's vertices straight to the GPU.
//
// Sort key, most significant first: group (set by the render system: camera rank, then
// the screen overlay), sorting layer, order in layer, submission order. Equal keys keep
// the order they were added in.
//
// The list keeps its storage between frames: after the first frames nothing is allocated.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace reef {

// A texture of the graphics device; 0 is "no texture" (plain vertex colours).
using TextureId = uint32_t;
inline constexpr TextureId kNoTexture = 0;

// Laid out like the backend's vertex (position, colour, texture coordinate).
struct Vertex {
    Vector2 position;
    Color32 color;
    Vector2 uv;
};
static_assert(sizeof(Vertex) == 20, "Vertex must stay layout-compatible with the GPU vertex");

struct DrawCommand {
    int32_t group = 0;
    int32_t sortingLayer = 0;
    int32_t orderInLayer = 0;
    uint32_t sequence = 0;      // submission order, the last tie-breaker
    TextureId texture = kNoTexture;
    uint32_t firstVertex = 0, vertexCount = 0;
    uint32_t firstIndex = 0, indexCount = 0;  // indices are relative to firstVertex
    RectInt clip;               // scissor in target pixels; invalid = whole target
};

class DrawList {
public:
    DrawList();

    void Reserve(size_t vertices, size_t indices, size_t commands);
    // Empties the list for a new frame (keeps the storage).
    void Clear();

    // Group of the commands added from now on (the render system sets it per camera).
    void SetGroup(int32_t group) { group_ = group; }
    int32_t group() const { return group_; }
    // Scissor for the commands added from now on (scroll views). Nested clips intersect.
    void PushClip(RectInt clip);
    void PopClip();
    RectInt currentClip() const { return clip_; }

    // Appends a command and returns room for its vertices and indices, to be filled by
    // the caller (indices relative to the first returned vertex). Consecutive calls with
    // the same key, texture and clip are merged into one command.
    struct Span {
        Vertex* vertices;
        int* indices;
        uint32_t baseIndex;  // add to every index written (non-zero after a merge)
    };
    Span Allocate(size_t vertexCount, size_t indexCount, TextureId texture, int32_t sortingLayer,
                  int32_t orderInLayer);

    void AddTriangles(std::span<const Vertex> vertices, std::span<const int> indices, TextureId texture,
                      int32_t sortingLayer, int32_t orderInLayer);
    // Quad p0..p3 (clockwise or not) with texture coordinates uv0..uv3.
    void AddQuad(const Vector2 (&points)[4], const Vector2 (&uvs)[4], Color32 color, TextureId texture,
                 int32_t sortingLayer, int32_t orderInLayer);
    // Axis-aligned rectangle in target pixels; uv is the texture sub-rectangle.
    void AddRect(const Rect& pixels, Color32 color, int32_t sortingLayer, int32_t orderInLayer,
                 TextureId texture = kNoTexture, const Rect& uv = Rect(0, 0, 1, 1));

    // Sorts the commands back to front (see the key above). Allocation-free.
    void Sort();
    bool sorted() const { return sorted_; }

    const std::vector<DrawCommand>& commands() const { return commands_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    size_t triangleCount() const { return indices_.size() / 3; }

private:
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<DrawCommand> commands_;
    std::vector<RectInt> clipStack_;
    RectInt clip_;
    int32_t group_ = 0;
    uint32_t sequence_ = 0;
    bool sorted_ = true;
};

}  // namespace reef
