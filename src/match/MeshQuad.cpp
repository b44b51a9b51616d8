/*
 * Builds four corners and two triangles, then reports and draws the mesh through the object's own
 * transform.
 */
#include "match/MeshQuad.h"

namespace reef {

void MeshQuad::SetQuad(Vector2 centre, Vector2 size) {
    mesh.Clear();
    const Vector2 h = size * 0.5f;
    const Color32 white;
    int a = mesh.Add({centre.x - h.x, centre.y - h.y}, white);
    int b = mesh.Add({centre.x - h.x, centre.y + h.y}, white);
    int c = mesh.Add({centre.x + h.x, centre.y - h.y}, white);
    int d = mesh.Add({centre.x + h.x, centre.y + h.y}, white);
    mesh.Triangle(a, b, c);
    // Shares the edge b-c with the first triangle and keeps its winding, so four vertices cover
    // the whole quad.
    mesh.Triangle(c, b, d);
}

bool MeshQuad::GetWorldBounds(Rect& out) const {
    out = TransformBounds(mesh.Bounds());
    return true;
}

void MeshQuad::Draw(RenderContext& ctx) {
    if (mesh.empty()) return;
    mesh.Draw(ctx.list, ctx.objectToScreen, Color32::From(color), sortingLayer, sortingOrder);
}

}  // namespace reef
