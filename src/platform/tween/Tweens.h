// Making tweens: values through a getter / setter pair (UI alpha, camera size, any
// number), an object's position, local position, scale and rotation, delayed calls and
// sequences. Every maker runs on the current engine's TweenManager and returns a handle
// for chaining options (see Tween.h). Object tweens die with their object.
#pragma once

#include <functional>

#include "platform/tween/Tween.h"

namespace reef {

class GameObject;
class TweenManager;

namespace Tweens {

// The manager of the current engine.
TweenManager& Manager();

Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to, float duration);
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to, float duration);
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration);
// An alpha (canvas group, sprite, text) through its getter / setter.
Tween Fade(std::function<float()> getter, std::function<void(float)> setter, float toAlpha, float duration);

// World position.
Tween Move(GameObject* object, Vector3 to, float duration);
Tween MoveX(GameObject* object, float to, float duration);
Tween MoveY(GameObject* object, float to, float duration);
Tween LocalMove(GameObject* object, Vector3 to, float duration);
Tween LocalMoveX(GameObject* object, float to, float duration);
Tween LocalMoveY(GameObject* object, float to, float duration);
Tween Scale(GameObject* object, Vector3 to, float duration);
Tween Scale(GameObject* object, float uniform, float duration);
// Local Euler angles in degrees (the shortest way round unless told otherwise).
Tween Rotate(GameObject* object, Vector3 eulerTo, float duration, RotateMode mode = RotateMode::Fast);
Tween RotateZ(GameObject* object, float degrees, float duration, RotateMode mode = RotateMode::Fast);

// Calls `callback` after `delay` seconds (of game time unless realTime).
Tween DelayedCall(float delay, std::function<void()> callback, bool realTime = false);
Sequence NewSequence();

// Kills the tweens of `target`; returns how many.
int Kill(GameObject* target, bool complete = false);
int KillAll(bool complete = false);
bool IsTweening(GameObject* target);

}  // namespace Tweens
}  // namespace reef
