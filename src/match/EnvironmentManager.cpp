/*
 * Derives the playable bounds from four markers and their paddings and answers the arena's
 * questions from them: is a point outside, where is the nearest point inside, and which random
 * point to use. These go through PlayBounds, which caches its result within a frame. The random
 * whole-number points are drawn per axis, and RandomPointNotInCamera also takes the view from
 * CameraBound.
 */
#include "match/EnvironmentManager.h"

#include <algorithm>
#include <cmath>

#include "data/GameConfigManager.h"
#include "match/EnvirParallax.h"
#include "platform/render/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace reef {

namespace {
// A missing marker counts as 0, so bounds can be asked for before the arena is wired up.
float MarkerX(const GameObject* o) { return o ? o->position().x : 0.0f; }
float MarkerY(const GameObject* o) { return o ? o->position().y : 0.0f; }
// Whole numbers of [lo, hi] after truncating both ends towards zero.
int FirstWhole(float lo) { return static_cast<int>(std::trunc(lo)); }
int LastWhole(float hi) { return static_cast<int>(std::trunc(hi)); }
}  // namespace

void EnvironmentManager::Awake() { Instance = this; }

void EnvironmentManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void EnvironmentManager::Start() {
    const GamePlayConfig& config = GameConfigManager::Instance()->GamePlayConfig;
    if (Foreground1) Foreground1->moveSpeed = static_cast<float>(config.Fg1Speed);
    if (Foreground2) Foreground2->moveSpeed = static_cast<float>(config.Fg2Speed);
}

// The reference points at the cache, which a later call may overwrite; copy the values to keep
// them longer.
const EnvironmentManager::Bounds& EnvironmentManager::PlayBounds() const {
    const Engine& engine = gameObject().engine();
    const int64_t frame = engine.inFrame() ? engine.clock().frameCount : -1;
    const GameObject* markers[4] = {Left, Right, Bottom, Top};
    const float paddings[4] = {PaddingLeft, PaddingRight, PaddingBottom, PaddingTop};
    // Frame -1 never matches, so outside a frame the bounds are always rebuilt. Comparing markers
    // and paddings catches a swap or new padding within a frame, but a marker that merely moves is
    // noticed in the next one.
    if (frame >= 0 && frame == boundsFrame_ && std::equal(markers, markers + 4, boundsMarkers_) &&
        std::equal(paddings, paddings + 4, boundsPaddings_))
        return bounds_;
    bounds_ = {MarkerX(Left) + PaddingLeft, MarkerX(Right) - PaddingRight, MarkerY(Bottom) + PaddingBottom,
               MarkerY(Top) - PaddingTop};
    boundsFrame_ = frame;
    std::copy(markers, markers + 4, boundsMarkers_);
    std::copy(paddings, paddings + 4, boundsPaddings_);
    return bounds_;
}

float EnvironmentManager::MinXBound() const { return PlayBounds().minX; }
float EnvironmentManager::MaxXBound() const { return PlayBounds().maxX; }
float EnvironmentManager::MinYBound() const { return PlayBounds().minY; }
float EnvironmentManager::MaxYBound() const { return PlayBounds().maxY; }

// A positive offset shrinks the area: with minX -10 and offset 2, x below -8 is out and -8 itself
// is still in.
bool EnvironmentManager::IsOutBound(Vector2 curPos, float offset) const {
    const Bounds& b = PlayBounds();
    return curPos.x > b.maxX - offset || curPos.x < b.minX + offset || curPos.y > b.maxY - offset ||
           curPos.y < b.minY + offset;
}

ViewBound EnvironmentManager::CameraBound() const {
    if (!GPCamera) return {};
    Vector3 p = GPCamera->position();
    float h = GPCamera->orthographicSize;
    return {p.x, p.y, GPCamera->aspect() * h, h};
}

Vector2 EnvironmentManager::ClampToBounds(Vector2 p) const {
    const Bounds& b = PlayBounds();
    return {Mathf::Clamp(p.x, b.minX, b.maxX), Mathf::Clamp(p.y, b.minY, b.maxY)};
}

Random& EnvironmentManager::Rng() { return Engine::Current().random(); }

Vector2 EnvironmentManager::RandomPoint() const {
    const Bounds& b = PlayBounds();
    // Bounds of -7.5 and 7.5 give -7 to 7, and the + 1 in the draw below counts both ends, 15
    // values in all.
    int x0 = FirstWhole(b.minX), x1 = LastWhole(b.maxX);
    int y0 = FirstWhole(b.minY), y1 = LastWhole(b.maxY);
    if (x1 < x0 || y1 < y0) {
        // The content must leave at least one whole number in each axis; the centre of
        // the bounds keeps the caller going when it does not.
        if (!warnedEmpty_) Log::Warning("[EnvironmentManager] The playable area holds no whole-number point");
        // One flag serves both random point methods, so a warning from either silences the other.
        warnedEmpty_ = true;
        return {(b.minX + b.maxX) * 0.5f, (b.minY + b.maxY) * 0.5f};
    }
    Random& rng = Rng();
    int x = x0 + rng.RangeInt(0, x1 - x0 + 1);
    int y = y0 + rng.RangeInt(0, y1 - y0 + 1);
    return {static_cast<float>(x), static_cast<float>(y)};
}

bool EnvironmentManager::DrawOutside(float lo, float hi, float viewMin, float viewMax, Random& rng, int& out) {
    int a = FirstWhole(lo), b = LastWhole(hi);
    if (b < a) return false;
    // Candidates in ascending order: [a, below] then [above, b].
    int below = static_cast<int>(std::ceil(viewMin)) - 1;  // largest whole number < viewMin
    // Taking the next whole number beyond each edge leaves out points exactly on the edge. For -10
    // to 10 with a view of -3.5 to 3.5, below is -4 and above is 4.
    int above = static_cast<int>(std::floor(viewMax)) + 1;  // smallest whole number > viewMax
    // Cutting below at b and above at a handles a view lying partly or wholly off the arena. In
    // the example both counts are 7.
    int lowCount = below >= a ? std::min(below, b) - a + 1 : 0;
    int highCount = above <= b ? b - std::max(above, a) + 1 : 0;
    int total = lowCount + highCount;
    if (total <= 0) return false;
    int k = rng.RangeInt(0, total);
    // One draw covers both runs as if they were joined: in the example k = 6 gives -4 and k = 8
    // gives 4 + (8 - 7) = 5.
    out = k < lowCount ? a + k : std::max(above, a) + (k - lowCount);
    return true;
}

Vector2 EnvironmentManager::RandomPointNotInCamera() const {
    ViewBound view = CameraBound();
    Random& rng = Rng();
    int x = 0, y = 0;
    bool okX = DrawOutside(MinXBound(), MaxXBound(), view.x - view.width, view.x + view.width, rng, x);
    // Both axes must miss the view, so points come from the areas diagonal to it, not straight
    // above or beside it.
    bool okY = okX && DrawOutside(MinYBound(), MaxYBound(), view.y - view.height, view.y + view.height, rng, y);
    if (!okX || !okY) {
        if (!warnedEmpty_) Log::Warning("[EnvironmentManager] No whole-number point of the arena lies outside the view");
        warnedEmpty_ = true;
        // This fallback ignores the camera, so the point may be in view.
        return RandomPoint();
    }
    return {static_cast<float>(x), static_cast<float>(y)};
}

Vector2 EnvironmentManager::RandomPointWithAngleAndLength(Vector2 originPos, float lengthMin, float lengthMax,
                                                          float angleMin, float angleMax) const {
    Random& rng = Rng();
    float a = rng.RangeFloat(angleMin, angleMax) * kDeg2Rad;
    float l = rng.RangeFloat(lengthMin, lengthMax);
    // Clamping can bring the point closer to the origin than lengthMin and change its angle when
    // the origin is near an edge.
    return ClampToBounds({originPos.x + l * math::Cos(a), originPos.y + l * math::Sin(a)});
}

}  // namespace reef
