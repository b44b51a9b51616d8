#include "platform/render/Rasterizer.h"

#include <algorithm>
#include <cmath>

namespace reef {

Rasterizer::Rasterizer(int width, int height, int samples)
    : width_(std::max(1, width)), height_(std::max(1, height)), samples_(std::clamp(samples, 1, 8)) {
    sw_ = width_ * samples_;
    sh_ = height_ * samples_;
    rgba_.assign(static_cast<size_t>(sw_) * sh_ * 4, 0.0f);
    stamp_.assign(static_cast<size_t>(sw_) * sh_, 0);
}

void Rasterizer::FillTriangles(std::span<const Vector2> points, std::span<const int> indices, const Paint& paint,
                               float opacity) {
    ++layer_;
    const float s = static_cast<float>(samples_);
    Affine2 inverse = transform_.Inverse();
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        Vector2 v[3];
        for (int k = 0; k < 3; ++k) {
            int idx = indices[t + static_cast<size_t>(k)];
            if (idx < 0 || static_cast<size_t>(idx) >= points.size()) return;
            v[k] = transform_.Apply(points[static_cast<size_t>(idx)]) * s;  // sample space
        }
        // A corner at infinity or NaN (art is data) has no pixels to fill.
        bool finite = true;
        for (const Vector2& c : v) finite = finite && std::isfinite(c.x) && std::isfinite(c.y);
        if (!finite) continue;
        float area = (v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[1].y - v[0].y) * (v[2].x - v[0].x);
        if (std::fabs(area) < 1e-9f) continue;
        if (area < 0) std::swap(v[1], v[2]);
        // Sample ranges clamped in float first: a corner far off the image has no int position.
        auto first = [](float f, int size) { return static_cast<int>(std::clamp(std::floor(f), 0.0f, static_cast<float>(size))); };
        auto last = [](float f, int size) { return static_cast<int>(std::clamp(std::ceil(f), -1.0f, static_cast<float>(size - 1))); };
        int x0 = first(std::min({v[0].x, v[1].x, v[2].x}), sw_);
        int x1 = last(std::max({v[0].x, v[1].x, v[2].x}), sw_);
        int y0 = first(std::min({v[0].y, v[1].y, v[2].y}), sh_);
        int y1 = last(std::max({v[0].y, v[1].y, v[2].y}), sh_);
        for (int y = y0; y <= y1; ++y) {
            // The row's span inside all three edges (each edge is linear in x along the
            // row), widened by a sample either side; the exact test below decides.
            const float py = y + 0.5f;
            float lo = static_cast<float>(x0), hi = static_cast<float>(x1);
            for (int e = 0; e < 3; ++e) {
                Vector2 a = v[e], b = v[(e + 1) % 3];
                // w(px) = (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x) >= 0
                float slope = -(b.y - a.y);
                float at0 = (b.x - a.x) * (py - a.y) + (b.y - a.y) * a.x;  // w at px = 0
                if (slope > 1e-12f) lo = std::max(lo, -at0 / slope - 0.5f - 1.0f);
                else if (slope < -1e-12f) hi = std::min(hi, -at0 / slope - 0.5f + 1.0f);
                else if (at0 < -1e-3f) hi = lo - 1;  // the whole row is outside this edge
            }
            // Far or degenerate edges put the span's ends anywhere: clamp before the int
            // conversion (a NaN end leaves the row's full span).
            lo = lo > static_cast<float>(x0) ? std::min(lo, static_cast<float>(x1) + 1) : static_cast<float>(x0);
            hi = hi < static_cast<float>(x1) ? std::max(hi, static_cast<float>(x0) - 1) : static_cast<float>(x1);
            const int xs = std::max(x0, static_cast<int>(std::floor(lo)));
            const int xe = std::min(x1, static_cast<int>(std::ceil(hi)));
            for (int x = xs; x <= xe; ++x) {
                Vector2 p{x + 0.5f, y + 0.5f};
                bool inside = true;
                for (int e = 0; e < 3 && inside; ++e) {
                    Vector2 a = v[e], b = v[(e + 1) % 3];
                    float w = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
                    inside = w >= 0;
                }
                if (!inside) continue;
                size_t i = static_cast<size_t>(y) * sw_ + x;
                if (stamp_[i] == layer_) continue;  // this layer already covered the sample
                stamp_[i] = layer_;
                Color c = paint.At(inverse.Apply(p / s));
                float a = Mathf::Clamp01(c.a * opacity);
                float* d = &rgba_[i * 4];
                d[0] = c.r * a + d[0] * (1 - a);
                d[1] = c.g * a + d[1] * (1 - a);
                d[2] = c.b * a + d[2] * (1 - a);
                d[3] = a + d[3] * (1 - a);
            }
        }
    }
}

float Rasterizer::FitScale(float wanted, float w, float h, float margin) {
    float scale = std::max(wanted, 1e-3f);
    double px = 0;
    for (int i = 0; i < 64; ++i) {
        px = (std::max(0.0f, w) * scale + 2 * margin) * (std::max(0.0f, h) * scale + 2 * margin);
        if (px <= kMaxPixels) return scale;
        scale *= 0.9f;
    }
    // Still too large after 64 steps of 0.9 (an area some thousands of units wide): the
    // largest scale that fits, solved from (w s + 2m)(h s + 2m) <= kMaxPixels, with half a
    // pixel more margin because callers round sizes up. Nothing fits an infinite area.
    const double W = std::max(0.0f, w), H = std::max(0.0f, h), m = margin + 0.5;
    if (!std::isfinite(W) || !std::isfinite(H)) return scale;
    const double a = W * H, b = 2 * m * (W + H), c = 4 * m * m - kMaxPixels;
    const double fit = a > 0 ? (-b + std::sqrt(b * b - 4 * a * c)) / (2 * a) : b > 0 ? -c / b : scale;
    return static_cast<float>(std::clamp(fit, 0.0, static_cast<double>(scale)));
}

int Rasterizer::SamplesFor(int pixels) { return pixels <= (1 << 17) ? 4 : pixels <= (3 << 17) ? 3 : 2; }

PixelImage Rasterizer::Resolve() const {
    PixelImage out(width_, height_);
    const float inv = 1.0f / static_cast<float>(samples_ * samples_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < samples_; ++sy)
                for (int sx = 0; sx < samples_; ++sx) {
                    const float* d = &rgba_[(static_cast<size_t>(y * samples_ + sy) * sw_ + x * samples_ + sx) * 4];
                    for (int k = 0; k < 4; ++k) acc[k] += d[k];
                }
            float a = acc[3] * inv;
            Color32& o = out.At(x, y);
            if (a <= 0) {
                o = Color32(0, 0, 0, 0);
                continue;
            }
            o = Color32::From(Color(acc[0] * inv / a, acc[1] * inv / a, acc[2] * inv / a, a));
        }
    // Transparent pixels take the colour of a visible neighbour, so filtering the image
    // when it is drawn scaled never pulls black into the edges.
    for (int pass = 0; pass < 2; ++pass) {
        PixelImage src = out;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                if (src.At(x, y).a != 0 || (src.At(x, y).r | src.At(x, y).g | src.At(x, y).b) != 0) continue;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                        Color32 n = src.At(nx, ny);
                        if (n.a == 0 && (n.r | n.g | n.b) == 0) continue;
                        out.At(x, y) = Color32(n.r, n.g, n.b, 0);
                        dx = dy = 2;
                    }
            }
    }
    return out;
}

}  // namespace reef
