/*
 * Builds each tween by taking a record from the current engine's manager, filling in what should
 * move, and handing back a handle that holds the manager and the record's id. Value tweens go
 * through MakeValue, which stores a getter and setter; transform tweens go through MakeObject,
 * which stores an axis mask and a target. No start value is read or stored here, only the end
 * value. Delayed calls and sequences set themselves up through the handle's own options.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/tween/TweenManager.h"

namespace reef::Tweens {

namespace {

// T picks which alternative of the record's access variant is filled, so kind and dims must agree
// with it. At most four values fit in the record's end array.
template <typename T>
Tween MakeValue(TweenKind kind, int dims, std::function<T()> getter, std::function<void(T)> setter,
                std::initializer_list<float> to, float duration) {
    TweenManager& m = Manager();
    TweenId id = m.Create(kind, duration);
    // The pointer is used only while filling the record. The handle keeps the id instead, because
    // records are pooled and reused.
    TweenRecord* r = m.Find(id);
    r->dims = static_cast<uint8_t>(dims);
    std::copy(to.begin(), to.end(), r->to);
    r->access = TweenAccess<T>{std::move(getter), std::move(setter)};
    return Tween(&m, id);
}

Tween MakeObject(TweenKind kind, GameObject* object, Vector3 to, float duration, uint8_t mask = 0x7) {
    TweenManager& m = Manager();
    // Checked before Create, so a missing object takes no record from the pool.
    if (!object) {
        Log::Warning("A tween was asked for a missing object");
        return Tween();
    }
    TweenId id = m.Create(kind, duration);
    TweenRecord* r = m.Find(id);
    r->dims = 3;
    r->axisMask = mask;
    r->to[0] = to.x;
    r->to[1] = to.y;
    r->to[2] = to.z;
    // Goes through the manager rather than setting the field, as the manager counts records with a
    // target to decide whether a destroyed object needs a scan.
    m.SetTarget(*r, object);
    return Tween(&m, id);
}

}  // namespace

TweenManager& Manager() { return TweenManager::Of(Engine::Current()); }

Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
    return MakeValue<float>(TweenKind::Float, 1, std::move(getter), std::move(setter), {to}, duration);
}
Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to, float duration) {
    return MakeValue<Vector2>(TweenKind::Vector2, 2, std::move(getter), std::move(setter), {to.x, to.y}, duration);
}
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to, float duration) {
    return MakeValue<Vector3>(TweenKind::Vector3, 3, std::move(getter), std::move(setter), {to.x, to.y, to.z},
                              duration);
}
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration) {
    return MakeValue<Color>(TweenKind::Color, 4, std::move(getter), std::move(setter), {to.r, to.g, to.b, to.a},
                            duration);
}
Tween Fade(std::function<float()> getter, std::function<void(float)> setter, float toAlpha, float duration) {
    return To(std::move(getter), std::move(setter), toAlpha, duration);
}

Tween Move(GameObject* object, Vector3 to, float duration) {
    return MakeObject(TweenKind::Position, object, to, duration);
}
// The zeros for y and z are only fillers: mask 0x1 limits writing to x, as 0x2 does for y in
// MoveY.
Tween MoveX(GameObject* object, float to, float duration) {
    return MakeObject(TweenKind::Position, object, {to, 0, 0}, duration, 0x1);
}
Tween MoveY(GameObject* object, float to, float duration) {
    return MakeObject(TweenKind::Position, object, {0, to, 0}, duration, 0x2);
}
Tween LocalMove(GameObject* object, Vector3 to, float duration) {
    return MakeObject(TweenKind::LocalPosition, object, to, duration);
}
Tween LocalMoveX(GameObject* object, float to, float duration) {
    return MakeObject(TweenKind::LocalPosition, object, {to, 0, 0}, duration, 0x1);
}
Tween LocalMoveY(GameObject* object, float to, float duration) {
    return MakeObject(TweenKind::LocalPosition, object, {0, to, 0}, duration, 0x2);
}
Tween Scale(GameObject* object, Vector3 to, float duration) {
    return MakeObject(TweenKind::Scale, object, to, duration);
}
Tween Scale(GameObject* object, float uniform, float duration) {
    return MakeObject(TweenKind::Scale, object, {uniform, uniform, uniform}, duration);
}
Tween Rotate(GameObject* object, Vector3 eulerTo, float duration, RotateMode mode) {
    return MakeObject(TweenKind::Rotation, object, eulerTo, duration).SetRotateMode(mode);
}
Tween RotateZ(GameObject* object, float degrees, float duration, RotateMode mode) {
    // The x and y angles are captured now, at the call, because the rotation goes to all three
    // axes. With angles (10, 20, 30) and degrees 90 the end value is (10, 20, 90). A null object
    // passes on to MakeObject, which logs it.
    Vector3 to = object ? object->localEulerAngles : Vector3{};
    to.z = degrees;
    return Rotate(object, to, duration, mode);
}

Tween DelayedCall(float delay, std::function<void()> callback, bool realTime) {
    TweenManager& m = Manager();
    // The delay is the duration of a tween that moves nothing, and the callback is its completion.
    // No target is set, so killing an object's tweens doesn't cancel the call.
    TweenId id = m.Create(TweenKind::Callback, delay);
    Tween t(&m, id);
    t.SetEase(Ease::Linear).SetUpdate(realTime).OnComplete(std::move(callback));
    return t;
}

Sequence NewSequence() {
    TweenManager& m = Manager();
    TweenId id = m.Create(TweenKind::Sequence, 0);
    Sequence s(&m, id);
    // Replaces the record's default OutQuad, which would otherwise bend the timeline on top of the
    // children's own eases.
    s.SetEase(Ease::Linear);
    return s;
}

int Kill(GameObject* target, bool complete) { return Manager().KillTweensOf(target, complete); }
int KillAll(bool complete) { return Manager().KillAll(complete); }
bool IsTweening(GameObject* target) { return Manager().IsTweening(target); }

}  // namespace reef::Tweens
