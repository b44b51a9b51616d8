// The pooled state of one tween or sequence, kept by the TweenManager. Game code
// holds Tween / Sequence handles, never records.
#pragma once

#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

#include "platform/tween/Ease.h"
#include "platform/core/Math.h"

namespace reef {

class GameObject;

enum class LoopType : uint8_t {
    Restart,      // every loop runs from the start value to the end value
    Yoyo,         // odd loops run backwards
    Incremental,  // every loop starts where the last one ended
};

// Which clock drives a tween: game time (slowed by the time scale) or real time.
enum class TweenTime : uint8_t { Game, Real };

// How rotation tweens treat angles: Fast takes the shortest way round (350 -> 10 turns
// by +20), FastBeyond360 turns by the plain difference.
enum class RotateMode : uint8_t { Fast, FastBeyond360 };

enum class TweenKind : uint8_t {
    Float, Vector2, Vector3, Color,   // through a getter / setter pair
    Position, LocalPosition, Scale, Rotation,  // an object's transform
    Callback,                          // a delayed call: nothing moves, it just completes
    Sequence,
};

template <typename T>
struct TweenAccess {
    std::function<T()> get;
    std::function<void(T)> set;
};

struct TweenId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live record
    bool operator==(const TweenId&) const = default;
};

inline constexpr uint32_t kNoTween = 0xffffffffu;

struct SequenceItem {
    float start = 0;
    uint32_t child = kNoTween;        // a nested tween or sequence, or
    std::function<void()> callback;   // a callback at `start`
    bool fired = false;               // callback fired / child completed in this loop
};

struct TweenRecord {
    uint32_t index = 0;
    uint32_t generation = 1;
    bool inUse = false;
    bool killed = false;
    bool playing = true;
    bool started = false;
    bool muted = false;      // its object died inside a running sequence: writes nothing
    bool relative = false;
    bool hasFrom = false;
    TweenKind kind = TweenKind::Float;
    uint8_t dims = 1;
    uint8_t axisMask = 0x7;  // position tweens: which of x, y, z are written
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    TweenTime timeMode = TweenTime::Game;
    RotateMode rotateMode = RotateMode::Fast;
    int loops = 1;           // -1: forever
    int lastLoop = 0;
    float duration = 0;      // one loop (a sequence: its timeline)
    float delay = 0;
    float delayElapsed = 0;
    double elapsed = 0;      // over all loops, after the delay
    float from[4] = {0, 0, 0, 0};
    float to[4] = {0, 0, 0, 0};
    GameObject* target = nullptr;
    uint32_t parent = kNoTween;  // the sequence that owns it

    std::variant<std::monostate, TweenAccess<float>, TweenAccess<reef::Vector2>, TweenAccess<reef::Vector3>,
                 TweenAccess<reef::Color>>
        access;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // Sequences.
    std::vector<SequenceItem> items;
    float lastAppendStart = 0;
    float lastLocal = 0;
};

}  // namespace reef
