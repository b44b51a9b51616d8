// How a vector shape is filled: one colour, a linear gradient between two points, or a
// radial gradient from a centre out to a radius. Colours between the stops blend
// linearly; outside they clamp to the end colours.
#pragma once

#include "platform/render/DrawList.h"
#include "platform/core/Math.h"

namespace reef {

struct Paint {
    enum class Kind { Solid, Linear, Radial };
    Kind kind = Kind::Solid;
    Color color0 = Color::White();   // solid colour, or the gradient's start
    Color color1 = Color::White();   // gradient end
    Vector2 from;                    // linear: start point; radial: centre
    Vector2 to{0, 1};                // linear: end point
    float radius = 1;                // radial

    static Paint Solid(Color c) { return {Kind::Solid, c, c, {}, {0, 1}, 1}; }
    static Paint Linear(Vector2 from, Color a, Vector2 to, Color b) { return {Kind::Linear, a, b, from, to, 1}; }
    static Paint Radial(Vector2 centre, float radius, Color inner, Color outer) {
        return {Kind::Radial, inner, outer, centre, {0, 1}, radius};
    }

    Color At(Vector2 p) const {
        switch (kind) {
            case Kind::Solid: return color0;
            case Kind::Linear: {
                Vector2 d = to - from;
                float len2 = d.SqrMagnitude();
                float t = len2 > 0 ? Vector2::Dot(p - from, d) / len2 : 0;
                return Color::Lerp(color0, color1, Mathf::Clamp01(t));
            }
            case Kind::Radial: {
                float t = radius > 0 ? Vector2::Distance(p, from) / radius : 0;
                return Color::Lerp(color0, color1, Mathf::Clamp01(t));
            }
        }
        return color0;
    }
};

}  // namespace reef
