/*
 * Keeps a clear-faced button aligned with a source button elsewhere and forwards presses to it.
 * Create builds the face, its pulsing art and the press listener, then calls Follow for a first
 * placement; LateUpdate repeats Follow. A DestroyNotifier on the source clears the source pointer,
 * which both the press listener and Follow test before use.
 */
#include "ui/ocean/CopiedButton.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiPainter.h"
#include "gui/DestroyNotifier.h"

namespace reef {

CopiedButton& CopiedButton::Create(GameObject& parent, const char* name, ui::Button& source, std::function<void()> onPress) {
    ui::Image& face = ui::CreateImage(parent, name, Color::Clear(), {100, 100});
    face.art = [](ui::UiPainter& p, const Affine2& w, const Rect& r, float a) {
        // Unscaled time keeps the pulse going when game time is slowed or stopped. pulse runs from
        // 0 to 1, so the ring stands 10 to 24 units outside the button.
        float pulse = 0.5f + 0.5f * std::sin(Time::unscaledTime() * 5);
        float grow = 10 + 14 * pulse;
        Rect ring{r.x - grow, r.y - grow, r.width + 2 * grow, r.height + 2 * grow};
        float radius = std::min(ring.width, ring.height) * 0.3f;
        p.RoundedOutline(w, ring, radius, 8, Color(1, 0.9f, 0.3f, (0.55f + 0.45f * pulse) * a));
        // A pointing finger below the button.
        Vector2 tip{r.center().x + r.width * 0.25f, r.y - 8 - 12 * pulse};
        p.Triangle(w, tip, tip + Vector2{-26, -44}, tip + Vector2{26, -44}, Color(1, 1, 1, a));
        p.RoundedRect(w, {tip.x - 22, tip.y - 110, 44, 72}, 20, Color(1, 1, 1, a), Color(1, 1, 1, a));
    };
    auto* copy = face.gameObject().AddComponent<CopiedButton>();
    copy->source = &source;
    copy->sourceWatch_ = source.gameObject().AddComponent<DestroyNotifier>();
    copy->sourceWatch_->onDestroyed = [copy] {
        copy->source = nullptr;
        copy->sourceWatch_ = nullptr;
    };
    auto* button = face.gameObject().AddComponent<ui::Button>();
    button->targetGraphic = &face;
    copy->button = button;
    button->onClick.AddListener([copy, onPress = std::move(onPress)] {
        // The content's actions of the source first, as a press of the source would.
        if (copy->source) copy->source->onClick.Invoke();
        if (onPress) onPress();
    });
    copy->Follow();
    return *copy;
}

void CopiedButton::Follow() {
    if (!source) return;
    auto* self = GetComponent<ui::RectTransform>();
    auto* parent = gameObject().parent() ? gameObject().parent()->GetComponent<ui::RectTransform>() : nullptr;
    auto* from = source->gameObject().GetComponent<ui::RectTransform>();
    // Without a laid out source there is no rectangle to match, so the copy keeps its last place.
    if (!self || !parent || !from || from->layoutFrame() < 0) return;
    Rect src = from->worldRect();
    if (src.width <= 0 || src.height <= 0) return;
    // Two opposite corners carry the rectangle into the parent's units. Corners at (100, 50) and
    // (300, 150) give a size of 200 x 100 and a centre of (200, 100); the parent's centre is then
    // subtracted because the anchors sit there.
    Vector2 lo = parent->ScreenToLocal({src.x, src.y});
    Vector2 hi = parent->ScreenToLocal({src.x + src.width, src.y + src.height});
    self->SetAnchor({0.5f, 0.5f});
    self->pivot = {0.5f, 0.5f};
    self->sizeDelta = {std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)};
    self->anchoredPosition = (lo + hi) * 0.5f - parent->rect().center();
}

void CopiedButton::OnDestroy() {
    // The notifier's callback captures this copy, so it is unhooked before the copy dies; the
    // source may outlive it.
    if (sourceWatch_) sourceWatch_->onDestroyed = nullptr;
    sourceWatch_ = nullptr;
    source = nullptr;
}

Rect CopiedButton::screenRect() const {
    auto* self = GetComponent<ui::RectTransform>();
    return self ? self->worldRect() : Rect{};
}

}  // namespace reef
