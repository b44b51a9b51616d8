/*
 * Runs a pooled 2D particle effect and turns its live particles into textured quads. The first
 * alive_ entries of the pool are the live ones, and spawning, ageing, bounds and drawing all rely
 * on that packing. Each step ages and moves particles first, then walks the emission clock through
 * bursts and the steady rate, so a new particle first moves on the following step. Drawing reads
 * the same pool and writes four vertices and six indices per particle into the shared draw list.
 */
#include "platform/render/Particles.h"

#include "platform/render/RenderQuality.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/PixelImage.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/core/Time.h"

namespace reef {

namespace {
// Textures built on first use, valid only for the device whose serial is stored beside them.
struct ShapeTextures {
    uint64_t device = 0;
    TextureId ids[4] = {};
};
ShapeTextures g_shapes;

// Paints white everywhere and puts the shape in alpha alone, so vertex colours tint it freely. d
// is 0 at the centre and 1 at the middle of each side.
PixelImage MakeShape(ParticleShape shape) {
    const int n = 64;
    PixelImage img(n, n, Color32(255, 255, 255, 0));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = 0;
            switch (shape) {
                case ParticleShape::SoftDot: a = std::pow(Mathf::Clamp01(1 - d), 1.6f); break;
                // One pixel spans 2/n of d, so the edge ramps from opaque to clear over about one
                // pixel.
                case ParticleShape::Dot: a = Mathf::Clamp01((1 - d) * n / 2); break;
                // The band is 0.18 either side of 0.78, so it runs from d = 0.60 to 0.96 with
                // one-pixel soft edges.
                case ParticleShape::Ring: a = Mathf::Clamp01((0.18f - std::fabs(d - 0.78f)) * n / 2); break;
                default: a = 1; break;
            }
            img.At(x, y).a = Color32::ToByte(a);
        }
    return img;
}
}  // namespace

TextureId ParticleSystem::ShapeTexture(ParticleShape shape) {
    GraphicsDevice* device = GraphicsDevice::Current();
    if (!device) return kNoTexture;
    // A new device has a new serial; dropping the ids makes each shape be created again on it.
    if (g_shapes.device != device->serial()) g_shapes = {device->serial(), {}};
    int i = static_cast<int>(shape);
    if (i < 0 || i > 3) return kNoTexture;
    if (shape == ParticleShape::Square) return kNoTexture;  // a plain quad
    if (g_shapes.ids[i] == kNoTexture) g_shapes.ids[i] = device->CreateTexture(MakeShape(shape));
    return g_shapes.ids[i];
}

void ParticleSystem::SetSettings(const ParticleSettings& s) {
    settings_ = s;
    settings_.maxParticles = std::clamp(s.maxParticles, 0, 100000);
    // Replaces every particle, so live ones vanish; playing_ and the emission clock are left as
    // they were.
    pool_.assign(static_cast<size_t>(settings_.maxParticles), Particle{});
    alive_ = 0;
    // A zero state would stay zero through the xor shifts below, so seed 0 becomes 1.
    rng_ = s.seed ? s.seed : 1u;
}

void ParticleSystem::Awake() {
    if (pool_.size() != static_cast<size_t>(settings_.maxParticles)) SetSettings(settings_);
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    // started_ stays set after the first Play, so disabling and enabling again does not replay a
    // stopped effect.
    if (settings_.playOnAwake && !started_) Play();
}

float ParticleSystem::Random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The low 24 bits divided by 2^24 fit a float exactly, so the result lies in [0, 1).
    return static_cast<float>(rng_ & 0xFFFFFF) / static_cast<float>(0x1000000);
}

void ParticleSystem::Play() {
    if (pool_.size() != static_cast<size_t>(settings_.maxParticles)) SetSettings(settings_);
    // Calling this on a running effect changes nothing; Restart clears playing_ first to get past
    // this test.
    if (playing_) return;
    playing_ = true;
    started_ = true;
    time_ = 0;
    emitDebt_ = 0;
    burstCursor_ = 0;
    cycle_ = 0;
}

void ParticleSystem::Stop() { playing_ = false; }
void ParticleSystem::Clear() { alive_ = 0; }

void ParticleSystem::Restart() {
    Clear();
    playing_ = false;
    Play();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && alive_ < static_cast<int>(pool_.size()); ++i) Spawn();
}

// Needs a free slot: alive_ must be below the pool size, which Emit checks before each call.
void ParticleSystem::Spawn() {
    const ParticleSettings& s = settings_;
    Particle& p = pool_[static_cast<size_t>(alive_++)];
    // Direction 90 with spread 30 gives angles from 75 up to 105 degrees.
    float angle = (s.direction + (Random01() - 0.5f) * s.spread) * kDeg2Rad;
    float speed = s.speedMin + (s.speedMax - s.speedMin) * Random01();
    Vector2 dir{std::cos(angle), std::sin(angle)};
    // The square root spreads starts evenly over the disc's area; without it they would crowd the
    // centre. A draw of 0.25 lands at half the radius.
    float r = s.emitRadius * std::sqrt(Random01());
    float a = Random01() * 2 * kPi;
    Vector2 local{std::cos(a) * r, std::sin(a) * r};
    Vector2 velocity = dir * speed;
    // World particles are transformed once, at birth, so moving the object later leaves them
    // behind. Local ones stay in object space and follow it.
    if (s.space == SimulationSpace::World) {
        Affine2 m = gameObject().LocalToWorld();
        local = m.Apply(local);
        velocity = m.ApplyVector(velocity);
    }
    p.position = local;
    p.velocity = velocity;
    p.age = 0;
    // The floor keeps the division by lifetime in Draw away from zero.
    p.lifetime = std::max(0.01f, s.lifetimeMin + (s.lifetimeMax - s.lifetimeMin) * Random01());
    p.size = 1 + (Random01() * 2 - 1) * s.sizeJitter;
    // Round sprites need no turning; unturned quads also take the renderers' fast path.
    p.spin = s.spinMin + (s.spinMax - s.spinMin) * Random01();
    p.rotation = (s.spinMin != 0 || s.spinMax != 0) ? Random01() * 360 : 0;
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    const ParticleSettings& s = settings_;
    // Age and move.
    float damp = s.drag > 0 ? std::max(0.0f, 1 - s.drag * dt) : 1;
    for (int i = 0; i < alive_;) {
        Particle& p = pool_[static_cast<size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last live particle fills the gap and i stays put, so the moved one is still aged
            // this step. Pool order therefore changes as particles die.
            p = pool_[static_cast<size_t>(--alive_)];
            continue;
        }
        // Drag 2 with a step of 0.1 keeps 0.8 of the speed; damp stops at 0, so a long step cannot
        // reverse the motion.
        p.velocity = (p.velocity + s.gravity * dt) * damp;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        ++i;
    }
    if (!playing_) return;
    // Emit.
    float before = time_;
    time_ += dt;
    // With a delay of 0.5, a step from 0.4 to 0.6 emits only for the 0.1 seconds after the delay.
    float t0 = before - s.startDelay, t1 = time_ - s.startDelay;
    if (t1 <= 0) return;
    t0 = std::max(0.0f, t0);
    const float cycleLength = std::max(0.001f, s.duration);
    // A long step may cross several cycles; each pass handles the part up to the next cycle end.
    while (t0 < t1) {
        float cycleStart = cycle_ * cycleLength;
        float cycleEnd = cycleStart + cycleLength;
        float segEnd = std::min(t1, cycleEnd);
        // Bursts due in (t0, segEnd].
        while (burstCursor_ < static_cast<int>(s.bursts.size())) {
            const ParticleBurst& b = s.bursts[static_cast<size_t>(burstCursor_)];
            float at = cycleStart + b.time;
            // Bursts fire in list order, so an entry that is not yet due holds back those after
            // it.
            if (at > segEnd) break;
            Emit(b.count);
            ++burstCursor_;
        }
        // Fractions carry over: rate 10 over 0.25 seconds owes 2.5, so two spawn and 0.5 waits.
        emitDebt_ += s.rateOverTime * (segEnd - t0);
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
        t0 = segEnd;
        if (segEnd >= cycleEnd) {
            if (!s.looping) {
                playing_ = false;
                return;
            }
            ++cycle_;
            burstCursor_ = 0;
        }
    }
}

bool ParticleSystem::GetWorldBounds(Rect& out) const {
    if (alive_ == 0) {
        out = TransformBounds(Rect());
        return true;
    }
    // A turned quad's corner lies about 0.71 of its size from the centre, so padding by the full
    // size covers any rotation.
    float maxSize = std::max(settings_.sizeStart, settings_.sizeEnd) * (1 + settings_.sizeJitter);
    Vector2 lo = pool_[0].position, hi = lo;
    for (int i = 1; i < alive_; ++i) {
        const Vector2& p = pool_[static_cast<size_t>(i)].position;
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    Rect r{lo.x - maxSize, lo.y - maxSize, hi.x - lo.x + 2 * maxSize, hi.y - lo.y + 2 * maxSize};
    out = settings_.space == SimulationSpace::World ? r : TransformBounds(r);
    return true;
}

void ParticleSystem::Draw(RenderContext& ctx) {
    if (alive_ == 0) return;
    const ParticleSettings& s = settings_;
    if (s.glow && !RenderQuality::Current().glow) return;
    // Past the frame's particle budget the rest of this effect is not drawn (it still runs).
    const int drawn = RenderQuality::TakeParticles(alive_);
    if (drawn == 0) return;
    TextureId tex = s.shape == ParticleShape::Texture ? s.texture : ShapeTexture(s.shape);
    // World particles already hold world positions; applying the object's transform again would
    // move them twice.
    const Affine2& m = s.space == SimulationSpace::World ? ctx.worldToScreen : ctx.objectToScreen;
    const Color32 tint = Color32::From(color);
    DrawList::Span span = ctx.list.Allocate(static_cast<size_t>(drawn) * 4, static_cast<size_t>(drawn) * 6, tex,
                                            sortingLayer, sortingOrder);
    const int base = static_cast<int>(span.baseIndex);
    for (int i = 0; i < drawn; ++i) {
        const Particle& p = pool_[static_cast<size_t>(i)];
        float t = p.age / p.lifetime;
        // Half the side length: size factor 1, going from 0.2 to 0.1, gives 0.075 at mid-life.
        float half = 0.5f * p.size * (s.sizeStart + (s.sizeEnd - s.sizeStart) * t);
        Color col = Color::Lerp(s.colorStart, s.colorEnd, t);
        if (s.fadeIn > 0 && t < s.fadeIn) col.a *= t / s.fadeIn;
        Color32 c = Color32::From(col) * tint;
        Vector2 ax{half, 0}, ay{0, half};
        // Unturned quads keep the plain axes and skip the sine and cosine.
        if (p.rotation != 0) {
            float r = p.rotation * kDeg2Rad;
            ax = {std::cos(r) * half, std::sin(r) * half};
            ay = {-ax.y, ax.x};
        }
        Vertex* v = span.vertices + i * 4;
        v[0] = {m.Apply(p.position - ax + ay), c, {0, 0}};
        v[1] = {m.Apply(p.position + ax + ay), c, {1, 0}};
        v[2] = {m.Apply(p.position + ax - ay), c, {1, 1}};
        v[3] = {m.Apply(p.position - ax - ay), c, {0, 1}};
        int* idx = span.indices + i * 6;
        // Indices count from the span's place in the shared list: with base 100, particle 2 uses
        // vertices 108 to 111.
        int k = base + i * 4;
        idx[0] = k;
        idx[1] = k + 1;
        idx[2] = k + 2;
        idx[3] = k;
        idx[4] = k + 2;
        idx[5] = k + 3;
    }
}

}  // namespace reef
