/*
 * Shows performance figures on a panel of its own, which Awake builds and F3 toggles. Update
 * records each frame time in a ring buffer even while hidden; only when visible and due for a
 * refresh does it call Gather to fill the figures and Format to turn them into the label's text.
 */
#include "services/device/FrameOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/pool/PoolManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/RenderSystem.h"
#include "platform/system/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "services/device/HardwareInfo.h"
#include "services/device/QualitySettings.h"

namespace reef {

namespace {
// Above every screen and popup.
constexpr int kOverlayOrder = 32000;

// A comma goes in wherever the number of digits left is a multiple of three: 1234567 gets one
// before the 2 (six left) and one before the 5 (three left). The i > 0 test keeps 123456 from
// starting with a comma.
std::string Thousands(uint64_t v) {
    std::string digits = std::to_string(v), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}
}  // namespace

std::string FrameOverlay::Format(const FrameFigures& f) {
    char first[96];
    std::snprintf(first, sizeof(first), "Frame %.1f ms   p99 %.1f ms", f.frameMs, f.p99Ms);
    return std::string(first) + "\nDraw calls " + Thousands(f.drawCalls) + "   Triangles " + Thousands(f.triangles) +
           "\nObjects " + Thousands(f.objects) + "   Pools " + std::to_string(f.poolActive) + " / " +
           std::to_string(f.poolTotal) + " in use\nQuality " + f.qualityChoice + ": " + f.profile + " (score " +
           std::to_string(f.hardwareScore) + ")";
}

// `scratch` needs room for `count` values and must not overlap `times`, as std::copy fills it
// front to back. With 150 frames, 148.5 rounds up to 149, so k is 148, the second largest time;
// with 60 frames k is 59, the largest.
float FrameOverlay::Percentile99(const float* times, int count, float* scratch) {
    if (count <= 0) return 0;
    std::copy(times, times + count, scratch);
    // The smallest time that 99 % of the frames do not exceed.
    const int k = std::clamp(static_cast<int>(std::ceil(0.99 * count)) - 1, 0, count - 1);
    // Only the element at k has to land in its sorted place, so a full sort is not needed.
    std::nth_element(scratch, scratch + k, scratch + count);
    return scratch[k];
}

void FrameOverlay::Awake() {
    root_ = gameObject().engine().CreateObject("[FrameOverlay]");
    // The panel stays up across scene loads.
    gameObject().engine().DontDestroyOnLoad(root_);
    ui::Canvas& canvas = ui::CreateCanvas(*root_, "FrameOverlayCanvas", kOverlayOrder, {1280, 720}, 0.5f);
    // Bottom centre: between the joystick and the rush button, clear of the HUD.
    ui::Image& panel = ui::CreateImage(canvas.gameObject(), "Panel", Color(0.02f, 0.06f, 0.12f, 0.72f), {430, 118});
    panel.cornerRadius = 12;
    ui::RectTransform& pr = ui::RectOf(panel.gameObject());
    pr.SetAnchor({0.5f, 0});
    pr.pivot = {0.5f, 0};
    pr.anchoredPosition = {0, 10};
    label_ = &ui::CreateText(panel.gameObject(), "Figures", "", 19, Color(0.75f, 1, 0.85f), {410, 108});
    label_->alignment = ui::TextAnchor::UpperLeft;
    label_->outlineColor = Color(0, 0, 0, 0.8f);
    label_->outlineWidth = 1.5f;
    // SetVisible may have run before there was a root to switch, so the stored flag is applied
    // here.
    root_->SetActive(visible);
}

void FrameOverlay::SetVisible(bool show) {
    visible = show;
    if (root_) root_->SetActive(show);
    sinceRefresh_ = kRefreshSeconds;  // fresh figures at once
}

void FrameOverlay::Update() {
    if (Input* input = Input::Current(); input && input->GetKeyDown(Key::F3)) SetVisible(!visible);
    // Recorded before the visibility test, so an overlay just switched on already has the last
    // second to show.
    times_[static_cast<size_t>(next_)] = Time::unscaledDeltaTime();
    // next_ is the slot written next; once the buffer is full, that is the oldest frame.
    next_ = (next_ + 1) % kMaxFrames;
    stored_ = std::min(stored_ + 1, kMaxFrames);
    if (!visible) return;
    sinceRefresh_ += Time::unscaledDeltaTime();
    if (sinceRefresh_ < kRefreshSeconds) return;
    sinceRefresh_ = 0;
    Gather();
    text_ = Format(figures_);
    if (label_) label_->text = text_;
}

void FrameOverlay::Gather() {
    // The frames of the last second, newest first.
    int count = 0;
    float total = 0;
    // The frame that brings the total to one second is still counted, so a single frame of 1.5 s
    // makes up the whole sample.
    for (int i = 0; i < stored_ && total < 1.0f; ++i) {
        // Adding kMaxFrames keeps the index from going negative: with next_ at 0, the newest frame
        // is in slot 1023.
        float t = times_[static_cast<size_t>((next_ - 1 - i + kMaxFrames) % kMaxFrames)];
        scratch_[static_cast<size_t>(count++)] = t;
        total += t;
    }
    // Percentile99 reorders its scratch buffer, so the sample moves to a copy and scratch_ is free
    // to be that buffer.
    std::array<float, kMaxFrames> lastSecond = scratch_;
    figures_.frameMs = stored_ > 0 ? 1000 * times_[static_cast<size_t>((next_ - 1 + kMaxFrames) % kMaxFrames)] : 0;
    figures_.p99Ms = 1000 * Percentile99(lastSecond.data(), count, scratch_.data());
    if (RenderSystem* render = RenderSystem::Current()) {
        figures_.drawCalls = render->stats().commands;
        figures_.triangles = render->stats().triangles;
    }
    figures_.objects = gameObject().engine().objectCount();
    figures_.qualityChoice = QualitySettings::ChoiceName(QualitySettings::Choice());
    if (HardwareInfo* hw = HardwareInfo::GetInstance(false)) {
        figures_.hardwareScore = static_cast<int>(std::lround(hw->userHardwareScore()));
        figures_.profile = ProfileRangeName(QualitySettings::ProfileFor(QualitySettings::Choice(), hw->userHardwareScore()));
    }
    // The counts are summed anew on each refresh. Null entries are skipped, and a pooled object
    // counts as in use while it is active itself, whatever its parents are.
    figures_.poolActive = figures_.poolTotal = 0;
    if (PoolManager* pools = PoolManager::instance) {
        auto count1 = [&](GameObject* o) {
            if (!o) return;
            ++figures_.poolTotal;
            if (o->activeSelf()) ++figures_.poolActive;
        };
        for (const Pool& p : pools->pools) {
            for (GameObject* o : p.pooledObjects) count1(o);
            for (const auto& list : p.multiPooledObjects)
                for (GameObject* o : list) count1(o);
        }
    }
}

}  // namespace reef
