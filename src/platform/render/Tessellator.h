// Turns vector outlines into triangles: bezier paths flattened to polylines, simple
// polygons (convex or not) filled by ear clipping, polylines stroked into strips, and
// the usual primitive outlines (circle, ellipse, rounded rectangle). Done once when a
// shape is made, never per frame.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"
#include "platform/render/Paint.h"

namespace reef {

using Polyline = std::vector<Vector2>;

// A path of lines and bezier curves, flattened as it is built.
class PathBuilder {
public:
    explicit PathBuilder(float tolerance = 0.004f) : tolerance_(tolerance) {}
    void MoveTo(Vector2 p);
    void LineTo(Vector2 p);
    void QuadTo(Vector2 control, Vector2 p);
    void CubicTo(Vector2 c1, Vector2 c2, Vector2 p);
    void Close();
    // Contours so far (each with at least two points); closed ones repeat no point.
    const std::vector<Polyline>& contours() const { return contours_; }
    const std::vector<bool>& closed() const { return closed_; }

    // Parses SVG-like path text: M/L/H/V/C/S/Q/T/Z in upper case (absolute) or lower
    // case (relative), numbers separated by spaces or commas. False on a syntax error
    // (what was parsed so far stays).
    bool Parse(std::string_view text);

private:
    void Flush();
    float tolerance_;
    Polyline current_;
    Vector2 start_, pen_, lastControl_;
    bool hasLastControl_ = false;
    std::vector<Polyline> contours_;
    std::vector<bool> closed_;
};

namespace tessellate {

// Points of primitive outlines, counter-clockwise.
Polyline Circle(Vector2 centre, float radius, int segments = 0);   // 0: chosen by size
Polyline Ellipse(Vector2 centre, Vector2 radii, int segments = 0);
Polyline RoundedRect(const Rect& rect, float radius, int segmentsPerCorner = 6);
// The same outline written into `out` (its storage reused: nothing is allocated once it
// has held as many points).
void RoundedRect(const Rect& rect, float radius, int segmentsPerCorner, Polyline& out);

// Twice the signed area (positive when counter-clockwise).
float SignedArea2(const Polyline& polygon);
// Indices of triangles covering a simple polygon (either winding). Falls back to a fan
// when the outline self-intersects.
void Triangulate(const Polyline& polygon, std::vector<int>& out);
// Appends the filled polygon to the mesh, coloured from the paint at every vertex.
void Fill(const Polyline& polygon, const Paint& paint, Mesh& mesh);
// Appends a stroke of `width` along the polyline, centred on it.
void Stroke(const Polyline& line, bool closed, float width, Color color, Mesh& mesh);

}  // namespace tessellate
}  // namespace reef
