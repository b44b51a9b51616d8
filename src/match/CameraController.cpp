/*
 * Combines a base size and independent zoom factors into the camera's size, and moves the camera
 * to a point held inside the arena. Each zoom method starts a tween whose steps write one factor
 * and call ApplySize, which rebuilds the size from the base. LateUpdate applies the size first and
 * then, when following, moves through UpdatePos and Clamped. That order matters because Clamped
 * measures the view from the camera's current size.
 */
#include "match/CameraController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/GameConfigManager.h"
#include "match/EnvironmentManager.h"
#include "persistence/session/GameSession.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"

namespace reef {

void CameraController::Awake() {
    Instance = this;
    mCamera = gameObject().GetComponent<Camera>();
    // The base is read before ApplySize first writes to the camera; read later, it would include
    // zooms already applied and count them twice.
    orthographicSize = mCamera ? mCamera->orthographicSize : 5;
    isFollow = false;
}

// The tween callbacks capture this, so they are stopped before the object goes. Instance is
// cleared only while it still points here, since another controller may have replaced it.
void CameraController::OnDestroy() {
    growthTween_.Kill();
    currentCameraTween.Kill();
    ZoomSequence.Kill();
    if (Instance == this) Instance = nullptr;
}

CameraController::Bound CameraController::CameraBound() const {
    Bound b;
    Vector3 p = const_cast<CameraController*>(this)->gameObject().position();
    b.center = {p.x, p.y};
    float size = mCamera ? mCamera->orthographicSize : orthographicSize;
    b.halfHeight = size;
    b.halfWidth = PixelScale() * size;
    return b;
}

float CameraController::PixelScale() const { return mCamera ? mCamera->aspect() : 1; }

Vector2 CameraController::RandomPos() {
    Vector2 at;
    if (GameSession::Instance().IsFinishTutorial() && EnvironmentManager::Instance)
        at = EnvironmentManager::Instance->RandomPoint();
    // The camera goes to the clamped point while the caller gets the raw one, so near a border the
    // two can differ.
    UpdatePos(Vector3(at.x, at.y, 0), true);
    return at;
}

Vector3 CameraController::Clamped(Vector3 position) const {
    EnvironmentManager* env = EnvironmentManager::Instance;
    if (!SnapWithBoundEnvironment || !env || !env->Left || !env->Right || !env->Top || !env->Bottom) return position;
    Bound b = CameraBound();
    // These limit the camera's centre, not its edge: a left marker at -20 and a half width of 8
    // give -12. With markers at -5 and 5 the limits cross (3 and -3), which std::clamp does not
    // allow, so their mean, 0, is used.
    float left = env->Left->position().x + b.halfWidth, right = env->Right->position().x - b.halfWidth;
    float bottom = env->Bottom->position().y + b.halfHeight, top = env->Top->position().y - b.halfHeight;
    // An arena narrower than the view: keep its middle in the middle.
    position.x = left <= right ? std::clamp(position.x, left, right) : (left + right) * 0.5f;
    position.y = bottom <= top ? std::clamp(position.y, bottom, top) : (bottom + top) * 0.5f;
    return position;
}

void CameraController::UpdatePos(Vector3 position, bool isforce) {
    v = Clamped(position);
    GameObject& self = gameObject();
    Vector3 at = self.position();
    v.z = at.z;  // the camera keeps its depth
    if (isforce) {
        // A jump drops the speed SmoothDamp has built up, or the next smoothed step would carry on
        // with it.
        velocity = Vector3::Zero();
        self.SetPosition(v);
        return;
    }
    float dt = Time::deltaTime();
    float smooth = GameConfigManager::Instance()->GamePlayConfig.CameraSpeed * dt;
    Vector3 next(Mathf::SmoothDamp(at.x, v.x, velocity.x, smooth, dt), Mathf::SmoothDamp(at.y, v.y, velocity.y, smooth, dt), at.z);
    self.SetPosition(next);
}

void CameraController::LateUpdate() {
    // The window may have turned or been resized since the last frame.
    ApplySize();
    if (isFollow && Player) UpdatePos(Player->position(), false);
}

// A zero or negative aspect gives 1, which avoids a bad division. An aspect of 0.5 gives 2, so a
// base of 5 becomes a half height of 10 and a half width of 5.
float CameraController::OrientationFactor(float aspect) { return aspect > 0 && aspect < 1 ? 1 / aspect : 1; }

float CameraController::orientationFactor() const { return OrientationFactor(PixelScale()); }

float CameraController::MaxSizeInArena() const {
    EnvironmentManager* env = EnvironmentManager::Instance;
    if (!SnapWithBoundEnvironment || !env || !env->Left || !env->Right || !env->Top || !env->Bottom)
        return std::numeric_limits<float>::infinity();
    float halfWidth = (env->Right->position().x - env->Left->position().x) * 0.5f;
    float halfHeight = (env->Top->position().y - env->Bottom->position().y) * 0.5f;
    float aspect = PixelScale();
    // The negated tests also catch NaN. Infinity leaves the wanted size unchanged in ApplySize.
    if (!(halfWidth > 0) || !(halfHeight > 0) || !(aspect > 0)) return std::numeric_limits<float>::infinity();
    // At aspect 2 a 30 by 20 arena allows min(10, 15 / 2) = 7.5, so here the width decides.
    return std::min(halfHeight, halfWidth / aspect);
}

void CameraController::ApplySize() {
    if (!mCamera) return;
    float wanted = orthographicSize * orientationFactor() * growth_ * size_ * punch_;
    mCamera->orthographicSize = std::min(wanted, MaxSizeInArena());
}

void CameraController::ZoomCamera(float duration, float zoomFactor) {
    ZoomSequence.Kill();
    punch_ = 1;
    ZoomSequence = Tweens::NewSequence();
    auto get = [this] { return punch_; };
    auto set = [this](float f) {
        punch_ = f;
        ApplySize();
    };
    // A quarter of the time goes in and the rest out: the defaults take 0.75 s to reach 0.7 and
    // 2.25 s to return to 1.
    ZoomSequence.Append(Tweens::To(get, set, zoomFactor, 0.25f * duration))
        .Append(Tweens::To(get, set, 1.0f, 0.75f * duration))
        .SetUpdate(TweenTime::Real)
        .SetTarget(&gameObject());
}

void CameraController::SetZoom(float scale) {
    growthTween_.Kill();
    // The getter supplies the present factor, so a call made midway continues from there. A scale
    // of 2 aims at 1 + 0.25 * 2 = 1.5.
    growthTween_ = Tweens::To([this] { return growth_; },
                              [this](float f) {
                                  growth_ = f;
                                  ApplySize();
                              },
                              1 + kGrowthZoomPerScale * scale, kGrowthZoomSeconds);
    growthTween_.SetTarget(&gameObject());
}

float CameraController::SizeZoomFactor(float multiplier, float m, float s0, float max) {
    // With m 0.1, s0 2 and max 1.5, a multiplier of 4 gives 1.2 and one of 10 is capped at 1.5.
    if (multiplier < s0) return 1;
    return std::min(m * (multiplier - s0) + 1, max);
}

void CameraController::UpdateCameraOrthoSize(float multiplier) {
    const FirebaseConfig& remote = GameSession::Instance().FirebaseRemoteConfig;
    float m = remote.camera_zoom_multiplier, s0 = remote.start_camera_zoom_scale, max = remote.max_camera_zoom;
    float factor = SizeZoomFactor(multiplier, m, s0, max);
    // A zero maximum (no remote value) would collapse the view: keep the base size.
    if (!(factor > 0)) factor = 1;
    Log::Info(text::Cat("Update Camera ortho ", m, " ", s0, " ", max, " ", factor));
    currentCameraTween.Kill();
    currentCameraTween = Tweens::To([this] { return size_; },
                                    [this](float f) {
                                        size_ = f;
                                        ApplySize();
                                    },
                                    factor, kSizeZoomSeconds);
    currentCameraTween.SetTarget(&gameObject());
}

}  // namespace reef
