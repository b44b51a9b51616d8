#include "platform/render/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

// Vector code computes each lane with the same float operations as scalar code, so the
// bits are the same either way; clang's cost model alone sometimes keeps a loop scalar.
#if defined(__clang__)
#define REEF_VECTORIZE_LOOP _Pragma("clang loop vectorize(enable)")
#else
#define REEF_VECTORIZE_LOOP
#endif

namespace reef {

Rasterizer::Rasterizer(int width, int height, int samples)
    : width_(std::max(1, width)), height_(std::max(1, height)), samples_(std::clamp(samples, 1, 8)) {
    sw_ = width_ * samples_;
    sh_ = height_ * samples_;
}

void Rasterizer::FillTriangles(std::span<const Vector2> points, std::span<const int> indices, const Paint& paint,
                               float opacity) {
    Layer layer{paint, opacity, transform_.Inverse(), triangles_.size(), 0};
    const float s = static_cast<float>(samples_);
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        Vector2 v[3];
        bool bad = false;
        for (int k = 0; k < 3 && !bad; ++k) {
            int idx = indices[t + static_cast<size_t>(k)];
            bad = idx < 0 || static_cast<size_t>(idx) >= points.size();
            if (!bad) v[k] = transform_.Apply(points[static_cast<size_t>(idx)]) * s;  // sample space
        }
        if (bad) break;  // the triangles before a bad index are drawn, none after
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
        Triangle tri;
        tri.x0 = first(std::min({v[0].x, v[1].x, v[2].x}), sw_);
        tri.x1 = last(std::max({v[0].x, v[1].x, v[2].x}), sw_);
        tri.y0 = first(std::min({v[0].y, v[1].y, v[2].y}), sh_);
        tri.y1 = last(std::max({v[0].y, v[1].y, v[2].y}), sh_);
        if (tri.x0 > tri.x1 || tri.y0 > tri.y1) continue;  // off the image
        for (int e = 0; e < 3; ++e) {
            Vector2 a = v[e], b = v[(e + 1) % 3];
            tri.edges[e] = {a.x, a.y, b.x - a.x, b.y - a.y};
        }
        triangles_.push_back(tri);
    }
    layer.count = triangles_.size() - layer.first;
    if (layer.count > 0) layers_.push_back(layer);
}

namespace {

// Blends one colour at `opacity` over samples [xa, xb] of a row's four planes.
inline void BlendColour(float* r, float* g, float* b, float* al, int xa, int xb, Color c, float opacity) {
    const float a = Mathf::Clamp01(c.a * opacity);
    const float cr = c.r * a, cg = c.g * a, cb = c.b * a, keep = 1 - a;
    for (int x = xa; x <= xb; ++x) r[x] = cr + r[x] * keep;
    for (int x = xa; x <= xb; ++x) g[x] = cg + g[x] * keep;
    for (int x = xa; x <= xb; ++x) b[x] = cb + b[x] * keep;
    for (int x = xa; x <= xb; ++x) al[x] = a + al[x] * keep;
}

// The layer's paint, set up once, evaluated per sample with the same float operations
// as Paint::At (so the bits are the same) but without choosing the kind per sample.
template <Paint::Kind kKind>
struct SpanPainter {
    const Paint& paint;
    Affine2 inverse;  // sample space / samples -> art units
    float s, opacity;

    // Blends the paint over samples [xa, xb] of sample row y, whose red, green, blue and
    // alpha planes of `stride` floats start at `row`; sampleX[x] is sample x's centre in
    // pixels. Plain loops over one plane each, which the compiler turns into vector code.
    void Row(float* row, size_t stride, const float* sampleX, int xa, int xb, int y) const {
        float* r = row;
        float* g = row + stride;
        float* b = row + 2 * stride;
        float* al = row + 3 * stride;
        if constexpr (kKind == Paint::Kind::Solid) {
            BlendColour(r, g, b, al, xa, xb, paint.color0, opacity);
        } else {
            const float py = (static_cast<float>(y) + 0.5f) / s;
            const float cy = inverse.c * py, dy = inverse.d * py;
            const Vector2 from = paint.from, d = paint.to - paint.from;
            const float len2 = d.SqrMagnitude(), radius = paint.radius;
            const Color c0 = paint.color0, c1 = paint.color1;
            const bool spread = kKind == Paint::Kind::Linear ? len2 > 0 : radius > 0;
            // Locals only in the loop: nothing the stores could alias, so it vectorises.
            const float ia = inverse.a, ib = inverse.b, tx = inverse.tx, ty = inverse.ty, opacity = this->opacity;
            if constexpr (kKind == Paint::Kind::Linear) {
                // A gradient along the image's columns (the usual top-to-bottom fill) has
                // one colour per row: x reaches t only through (qx - from.x) * 0, which is
                // a zero of either sign, and with no start channel a negative zero the
                // sign cannot reach the colour. Painted as a solid row, same bits.
                const auto qxAt = [&](int x) { return ia * sampleX[x] + cy + tx - from.x; };
                const bool startSigned = std::signbit(c0.r) || std::signbit(c0.g) || std::signbit(c0.b) || std::signbit(c0.a);
                if (!spread || (d.x == 0 && ib == 0 && !startSigned && std::isfinite(qxAt(xa)) && std::isfinite(qxAt(xb)))) {
                    const float px = sampleX[xa];
                    const float qx = ia * px + cy + tx, qy = ib * px + dy + ty;
                    const float t = Mathf::Clamp01(spread ? ((qx - from.x) * d.x + (qy - from.y) * d.y) / len2 : 0);
                    BlendColour(r, g, b, al, xa, xb, Color::Lerp(c0, c1, t), opacity);
                    return;
                }
            }
            REEF_VECTORIZE_LOOP
            for (int x = xa; x <= xb; ++x) {
                const float px = sampleX[x];
                const float qx = ia * px + cy + tx, qy = ib * px + dy + ty;
                float t = 0;
                if (spread) {
                    if constexpr (kKind == Paint::Kind::Linear) t = ((qx - from.x) * d.x + (qy - from.y) * d.y) / len2;
                    else t = std::sqrt((qx - from.x) * (qx - from.x) + (qy - from.y) * (qy - from.y)) / radius;
                }
                t = Mathf::Clamp01(t);
                const float a = Mathf::Clamp01((c0.a + (c1.a - c0.a) * t) * opacity);
                const float keep = 1 - a;
                r[x] = (c0.r + (c1.r - c0.r) * t) * a + r[x] * keep;
                g[x] = (c0.g + (c1.g - c0.g) * t) * a + g[x] * keep;
                b[x] = (c0.b + (c1.b - c0.b) * t) * a + b[x] * keep;
                al[x] = a + al[x] * keep;
            }
        }
    }
};

// Each pixel's sum of its kSamples x kSamples samples of one plane, added in the order
// of one pixel at a time (sample rows top to bottom, left to right within a row), from
// zero; `rowStep` floats lie between a sample row and the next.
template <int kSamples>
void SumPixels(float* sum, const float* plane, size_t rowStep, size_t pixels) {
    REEF_VECTORIZE_LOOP
    for (size_t x = 0; x < pixels; ++x) {
        float v = 0;
        for (int sy = 0; sy < kSamples; ++sy)
            for (int sx = 0; sx < kSamples; ++sx)
                v += plane[static_cast<size_t>(sy) * rowStep + x * kSamples + static_cast<size_t>(sx)];
        sum[x] = v;
    }
}

}  // namespace


template <typename Painter>
void Rasterizer::DrawLayer(const Layer& layer, const Painter& painter, int rowFirst, int rowLast, float* rgba,
                           const float* sampleX, Coverage& coverage) const {
    // The layer covers each sample once however many of its triangles hold it (shared
    // edges, overlaps): a lone triangle's runs are painted as they come, several
    // triangles' runs are marked in the band's coverage mask and its runs painted after.
    const size_t stride = static_cast<size_t>(sw_);
    const bool alone = layer.count == 1;
    for (size_t t = layer.first; t < layer.first + layer.count; ++t) {
        const Triangle& tri = triangles_[t];
        const int x0 = tri.x0, x1 = tri.x1;
        const Edge* edges = tri.edges;
        const int ys = std::max(tri.y0, rowFirst), ye = std::min(tri.y1, rowLast);
        for (int y = ys; y <= ye; ++y) {
            // The row's span inside all three edges (each edge is linear in x along the
            // row), widened by a sample either side; the exact test below decides.
            const float py = y + 0.5f;
            float lo = static_cast<float>(x0), hi = static_cast<float>(x1);
            float rowTerm[3];  // (b.x - a.x) * (py - a.y) per edge
            for (int e = 0; e < 3; ++e) {
                const Edge& g = edges[e];
                rowTerm[e] = g.ex * (py - g.ay);
                // w(px) = (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x) >= 0
                float slope = -g.ey;
                float at0 = rowTerm[e] + g.ey * g.ax;  // w at px = 0
                if (slope > 1e-12f) lo = std::max(lo, -at0 / slope - 0.5f - 1.0f);
                else if (slope < -1e-12f) hi = std::min(hi, -at0 / slope - 0.5f + 1.0f);
                else if (at0 < -1e-3f) hi = lo - 1;  // the whole row is outside this edge
            }
            // Far or degenerate edges put the span's ends anywhere: clamp before the int
            // conversion (a NaN end leaves the row's full span).
            lo = lo > static_cast<float>(x0) ? std::min(lo, static_cast<float>(x1) + 1) : static_cast<float>(x0);
            hi = hi < static_cast<float>(x1) ? std::max(hi, static_cast<float>(x0) - 1) : static_cast<float>(x1);
            // Both ends are now at least -1, where truncation gives floor and ceil cheaply.
            int xa = std::max(x0, static_cast<int>(lo));  // lo >= x0 >= 0
            int hiUp = static_cast<int>(hi);
            if (static_cast<float>(hiUp) < hi) ++hiUp;
            int xb = std::min(x1, hiUp);
            // Each edge's test is monotonic along the row (every step of it rounds
            // monotonically), so the samples inside all three form one run: find its ends.
            auto inside = [&](int x) {
                const float px = x + 0.5f;
                bool in = true;
                for (int e = 0; e < 3; ++e) in &= rowTerm[e] - edges[e].ey * (px - edges[e].ax) >= 0;
                return in;
            };
            while (xa <= xb && !inside(xa)) ++xa;
            while (xb > xa && !inside(xb)) --xb;
            if (xa > xb) continue;
            const size_t r = static_cast<size_t>(y - rowFirst);
            if (alone) {
                painter.Row(&rgba[r * stride * 4], stride, sampleX, xa, xb, y);
                coverage.dirtyMin[r] = std::min(coverage.dirtyMin[r], xa);
                coverage.dirtyMax[r] = std::max(coverage.dirtyMax[r], xb);
                continue;
            }
            std::memset(&coverage.mask[r * stride + static_cast<size_t>(xa)], 1, static_cast<size_t>(xb - xa + 1));
            coverage.rowMin[r] = std::min(coverage.rowMin[r], xa);
            coverage.rowMax[r] = std::max(coverage.rowMax[r], xb);
        }
    }
    if (alone) return;
    for (int y = rowFirst; y <= rowLast; ++y) {
        const size_t r = static_cast<size_t>(y - rowFirst);
        const int lo = coverage.rowMin[r], hi = coverage.rowMax[r];
        if (lo > hi) continue;
        coverage.dirtyMin[r] = std::min(coverage.dirtyMin[r], lo);
        coverage.dirtyMax[r] = std::max(coverage.dirtyMax[r], hi);
        uint8_t* mask = &coverage.mask[r * stride];
        for (int x = lo; x <= hi;) {
            const auto* on = static_cast<const uint8_t*>(std::memchr(mask + x, 1, static_cast<size_t>(hi - x + 1)));
            if (!on) break;
            const int a = static_cast<int>(on - mask);
            const auto* off = static_cast<const uint8_t*>(std::memchr(mask + a, 0, static_cast<size_t>(hi - a + 1)));
            const int b = off ? static_cast<int>(off - mask) - 1 : hi;
            painter.Row(&rgba[r * stride * 4], stride, sampleX, a, b, y);
            x = b + 1;
        }
        std::memset(mask + lo, 0, static_cast<size_t>(hi - lo + 1));
        coverage.rowMin[r] = std::numeric_limits<int>::max();
        coverage.rowMax[r] = -1;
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
    const float s = static_cast<float>(samples_);
    // Bands of whole pixel rows, about half a megabyte of samples each.
    const size_t rowFloats = static_cast<size_t>(sw_) * 4;
    const int bandPixels = std::clamp(static_cast<int>((size_t{1} << 17) / (rowFloats * samples_)), 1, height_);
    const size_t bandSamples = static_cast<size_t>(sw_) * bandPixels * samples_;
    std::vector<float> rgba(bandSamples * 4);  // premultiplied; per sample row, a plane per channel
    Coverage coverage;
    coverage.mask.assign(bandSamples, 0);
    coverage.rowMin.assign(static_cast<size_t>(bandPixels * samples_), std::numeric_limits<int>::max());
    coverage.rowMax.assign(static_cast<size_t>(bandPixels * samples_), -1);
    coverage.dirtyMin = coverage.rowMin;
    coverage.dirtyMax = coverage.rowMax;
    std::vector<float> sampleX(static_cast<size_t>(sw_));  // sample centres in pixels
    for (int x = 0; x < sw_; ++x) sampleX[static_cast<size_t>(x)] = (static_cast<float>(x) + 0.5f) / s;
    std::vector<float> acc(static_cast<size_t>(width_) * 4);
    for (int band = 0; band < height_; band += bandPixels) {
        const int pixelRows = std::min(bandPixels, height_ - band);
        const int rowFirst = band * samples_, rowLast = (band + pixelRows) * samples_ - 1;
        // Only what the last band painted needs clearing: the rest is still zero.
        for (size_t r = 0; r < coverage.dirtyMin.size(); ++r) {
            const int lo = coverage.dirtyMin[r], hi = coverage.dirtyMax[r];
            if (lo > hi) continue;
            for (size_t k = 0; k < 4; ++k)
                std::fill_n(&rgba[(r * 4 + k) * static_cast<size_t>(sw_) + static_cast<size_t>(lo)], hi - lo + 1, 0.0f);
            coverage.dirtyMin[r] = std::numeric_limits<int>::max();
            coverage.dirtyMax[r] = -1;
        }
        for (size_t l = 0; l < layers_.size(); ++l) {
            const Layer& layer = layers_[l];
            switch (layer.paint.kind) {
                case Paint::Kind::Solid:
                    DrawLayer(layer, SpanPainter<Paint::Kind::Solid>{layer.paint, layer.inverse, s, layer.opacity}, rowFirst,
                              rowLast, rgba.data(), sampleX.data(), coverage);
                    break;
                case Paint::Kind::Linear:
                    DrawLayer(layer, SpanPainter<Paint::Kind::Linear>{layer.paint, layer.inverse, s, layer.opacity}, rowFirst,
                              rowLast, rgba.data(), sampleX.data(), coverage);
                    break;
                case Paint::Kind::Radial:
                    DrawLayer(layer, SpanPainter<Paint::Kind::Radial>{layer.paint, layer.inverse, s, layer.opacity}, rowFirst,
                              rowLast, rgba.data(), sampleX.data(), coverage);
                    break;
            }
        }
        // Each pixel's samples are summed in the order one pixel at a time would sum them
        // (sample rows top to bottom, left to right within a row), one plane at a time.
        const size_t stride = static_cast<size_t>(sw_), w = static_cast<size_t>(width_);
        for (int py = 0; py < pixelRows; ++py) {
            const float* row = &rgba[static_cast<size_t>(py * samples_) * stride * 4];
            const size_t rowStep = stride * 4;
            for (size_t k = 0; k < 4; ++k) {
                const float* plane = row + k * stride;
                float* sum = &acc[k * w];
                switch (samples_) {
                    case 2: SumPixels<2>(sum, plane, rowStep, w); break;
                    case 3: SumPixels<3>(sum, plane, rowStep, w); break;
                    case 4: SumPixels<4>(sum, plane, rowStep, w); break;
                    default:
                        for (size_t x = 0; x < w; ++x) {
                            float v = 0;
                            for (int sy = 0; sy < samples_; ++sy)
                                for (int sx = 0; sx < samples_; ++sx)
                                    v += plane[static_cast<size_t>(sy) * rowStep + x * static_cast<size_t>(samples_) +
                                               static_cast<size_t>(sx)];
                            sum[x] = v;
                        }
                }
            }
            // Straight alpha; a pixel no sample reached is transparent black.
            Color32* o = &out.pixels[static_cast<size_t>(band + py) * w];
            const float *sr = &acc[0], *sg = &acc[w], *sb = &acc[2 * w], *sa = &acc[3 * w];
            REEF_VECTORIZE_LOOP
            for (size_t x = 0; x < w; ++x) {
                const float a = sa[x] * inv;
                const bool seen = !(a <= 0);
                o[x].r = seen ? Color32::ToByte(sr[x] * inv / a) : 0;
                o[x].g = seen ? Color32::ToByte(sg[x] * inv / a) : 0;
                o[x].b = seen ? Color32::ToByte(sb[x] * inv / a) : 0;
                o[x].a = seen ? Color32::ToByte(a) : 0;
            }
        }
    }
    // Transparent pixels take the colour of a visible neighbour, so filtering the image
    // when it is drawn scaled never pulls black into the edges.
    // Most transparent pixels have no visible neighbour at all: one test of the nine
    // pixels as words skips them before the ordered search.
    const size_t w = static_cast<size_t>(width_);
    for (int pass = 0; pass < 2; ++pass) {
        PixelImage src = out;
        auto word = [&src](size_t i) {
            uint32_t v;
            std::memcpy(&v, &src.pixels[i], sizeof v);
            return v;
        };
        bool changed = false;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const size_t i = static_cast<size_t>(y) * w + static_cast<size_t>(x);
                if (word(i) != 0) continue;
                if (x > 0 && y > 0 && x + 1 < width_ && y + 1 < height_ &&
                    (word(i - w - 1) | word(i - w) | word(i - w + 1) | word(i - 1) | word(i + 1) | word(i + w - 1) |
                     word(i + w) | word(i + w + 1)) == 0)
                    continue;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                        Color32 n = src.At(nx, ny);
                        if (n.a == 0 && (n.r | n.g | n.b) == 0) continue;
                        out.At(x, y) = Color32(n.r, n.g, n.b, 0);
                        changed = true;
                        dx = dy = 2;
                    }
            }
        if (!changed) break;  // the next pass would find the same nothing
    }
    return out;
}

}  // namespace reef
