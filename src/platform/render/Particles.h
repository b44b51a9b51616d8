// Particle emitters: a rate over time and timed bursts, a lifetime, speed, size and
// colour over each particle's life, gravity and drag, emission in a cone from a circle,
// local or world simulation space, play / stop / clear, looping or once. Particles live
// in a fixed pool sized at Play: nothing is allocated while an effect runs.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/Renderer.h"

namespace reef {

enum class ParticleShape { SoftDot, Dot, Square, Ring, Texture };
enum class SimulationSpace { Local, World };

struct ParticleBurst {
    float time = 0;   // seconds into each cycle
    int count = 10;
};

struct ParticleSettings {
    int maxParticles = 100;
    float duration = 1;           // one cycle, seconds
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0;
    float rateOverTime = 10;      // particles per second
    std::vector<ParticleBurst> bursts;
    float lifetimeMin = 1, lifetimeMax = 1;
    float speedMin = 1, speedMax = 1;
    float direction = 90;         // degrees, 0 = +x, 90 = up (object space)
    float spread = 360;           // cone width in degrees around the direction
    float emitRadius = 0;         // particles start in a disc of this radius
    float sizeStart = 0.2f, sizeEnd = 0.2f;  // world units, over life
    float sizeJitter = 0;         // start size * (1 +- jitter)
    Color colorStart = Color::White(), colorEnd = Color::White().WithAlpha(0);
    float fadeIn = 0;             // fraction of the life over which a particle fades in (0..1)
    Vector2 gravity;              // units / s^2
    float drag = 0;               // fraction of speed lost per second
    float spinMin = 0, spinMax = 0;  // degrees per second
    SimulationSpace space = SimulationSpace::World;
    ParticleShape shape = ParticleShape::SoftDot;
    TextureId texture = kNoTexture;  // for ParticleShape::Texture
    uint32_t seed = 1;
    bool glow = false;            // a glow effect: not drawn when the quality turns glow off
};

class ParticleSystem : public Renderer {
public:
    // Replaces the settings; the pool is resized now (not during play).
    void SetSettings(const ParticleSettings& settings);
    const ParticleSettings& settings() const { return settings_; }

    void Play();
    // Stops emitting; live particles finish their lives.
    void Stop();
    // Removes every live particle (emission state unchanged).
    void Clear();
    // Emits n particles at once (capped by the pool).
    void Emit(int count);
    // Restarts the effect from time 0 (clears and plays).
    void Restart();

    bool isPlaying() const { return playing_; }
    // Emitting or with particles still alive.
    bool isAlive() const { return playing_ || alive_ > 0; }
    int particleCount() const { return alive_; }
    float time() const { return time_; }
    // Steps the simulation (Update does it with the frame's game time).
    void Simulate(float dt);

    bool GetWorldBounds(Rect& out) const override;
    void Draw(RenderContext& context) override;

    // The round sprite particles use (one per device).
    static TextureId ShapeTexture(ParticleShape shape);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    struct Particle {
        Vector2 position, velocity;
        float age, lifetime, size, rotation, spin;
    };
    float Random01();
    void Spawn();

    ParticleSettings settings_;
    std::vector<Particle> pool_;
    int alive_ = 0;
    bool playing_ = false;
    bool started_ = false;
    float time_ = 0;          // since Play, including the start delay
    float emitDebt_ = 0;
    int burstCursor_ = 0;
    int cycle_ = 0;
    uint32_t rng_ = 1;
    Rect bounds_;
};

}  // namespace reef
