/*
 * Counts slow frames over fixed windows and, after a bad one, raises the stored penalty in
 * HardwareInfo and has QualitySettings apply again. Warm-up frames are left out.
 */
#include "services/device/FrameBudgetWatcher.h"

#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "platform/core/Time.h"
#include "platform/render/RenderQuality.h"
#include "services/device/HardwareInfo.h"
#include "services/device/QualitySettings.h"

namespace reef {

void FrameBudgetWatcher::Update() {
    const float dt = Time::unscaledDeltaTime();
    if (warmUp_ < kWarmUpSeconds) {
        warmUp_ += dt;
        return;
    }
    // At a cap of 60 the budget is 1.25 / 60, about 20.8 ms.
    const float budget = 1.25f / static_cast<float>(RenderQuality::Current().frameRateCap);
    windowTime_ += dt;
    ++frames_;
    if (dt > budget) ++slowFrames_;
    if (windowTime_ < kWindowSeconds) return;
    // Whole-number form of nine in ten: of 200 frames, 180 must be slow.
    const bool slow = slowFrames_ * 10 >= frames_ * 9;
    windowTime_ = 0;
    frames_ = slowFrames_ = 0;
    if (!slow || QualitySettings::Choice() != QualityChoice::Auto) return;
    HardwareInfo* info = HardwareInfo::Instance();
    if (!info || info->FpsPenalty() >= 1) return;
    // Loads the stored penalty first, so the step is added to it.
    info->Initialize();
    info->SetFpsPenalty(info->FpsPenalty() + kPenaltyStep);
    ++penalties_;
    Log::Warning(text::Cat("[Quality] Frames stay over budget; the frame-time penalty is now ", info->FpsPenalty()));
    QualitySettings::Apply();
}

}  // namespace reef
