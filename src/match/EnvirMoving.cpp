/*
 * Advances a position of its own each frame, wraps it at the arena's markers and writes it to the
 * object.
 */
#include "match/EnvirMoving.h"

#include "match/EnvironmentManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/core/Time.h"

namespace reef {

bool EnvirMoving::SetSizeFromSprite() {
    auto* sprite = GetComponent<Renderer>();
    Rect bounds;
    if (!sprite || !sprite->GetWorldBounds(bounds)) return false;
    Size = {bounds.width, bounds.height};
    return true;
}

void EnvirMoving::Update() {
    // The start point is taken once; afterwards pos_ overrides a position set on the object from
    // elsewhere.
    if (!hasPos_) {
        hasPos_ = true;
        pos_ = gameObject().position();
        return;
    }
    EnvironmentManager* env = EnvironmentManager::Instance;
    pos_ += Vector3(Direction * (Speed * Time::deltaTime()));
    if (env && env->Left && env->Right && env->Top && env->Bottom) {
        float left = env->Left->position().x, right = env->Right->position().x;
        float top = env->Top->position().y, bottom = env->Bottom->position().y;
        float hx = Size.x / 2, hy = Size.y / 2;
        // With right at 20 and a half width of 1, passing 21 moves it to just outside the left
        // marker. Testing the direction keeps that new position from counting as an exit on the
        // left.
        if (Direction.x > 0 && pos_.x - hx > right) pos_.x = left - hx;
        else if (Direction.x < 0 && pos_.x + hx < left) pos_.x = right + hx;
        if (Direction.y > 0 && pos_.y - hy > top) pos_.y = bottom - hy;
        else if (Direction.y < 0 && pos_.y + hy < bottom) pos_.y = top + hy;
    }
    gameObject().SetPosition(pos_);
}

}  // namespace reef
