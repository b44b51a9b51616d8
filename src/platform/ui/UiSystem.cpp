/*
 * Runs the UI of one engine: it lays out the canvases, draws them as an overlay and routes
 * pointer, keyboard and gamepad input to widgets. Layout flattens the active element trees into
 * nodes_, parents before children, with one range per root canvas in sorting order. Draw reads
 * that list forwards and hit testing reads it backwards, so the element drawn last is the first to
 * be hit. Events climb from the hit object to the first behaviour that takes them. The nodes,
 * pointer slots and selection are raw pointers, which Forget and Unregister must clear when their
 * targets go away.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/core/Log.h"
#include "platform/render/SortingLayers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiPainter.h"

namespace reef::ui {

namespace {
// One UI system per live engine.
std::vector<UiSystem*>& Registry() {
    // A function-local static exists from its first use, so the order in which other statics are
    // set up doesn't matter.
    static std::vector<UiSystem*> systems;
    return systems;
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// These give the three hooks one signature, so FindHandler can take any of them as a plain
// function pointer. The hook's return value says whether the event was taken.
bool TakeDown(UiBehaviour& b, PointerEventData& e) { return b.OnPointerDown(e); }
bool TakeDrag(UiBehaviour& b, PointerEventData& e) { return b.OnBeginDrag(e); }
bool TakeScroll(UiBehaviour& b, PointerEventData& e) { return b.OnScroll(e); }
}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
    Registry().push_back(this);
    engine_.AddSystem(this);
    // Layout clears and refills these vectors, and clearing keeps their capacity, so a steady
    // screen soon stops allocating.
    nodes_.reserve(256);
    canvases_.reserve(16);
}

UiSystem::~UiSystem() {
    std::erase(Registry(), this);
    engine_.RemoveSystem(this);
    // The stored host may be gone already, so it is used only while it is still the current render
    // system.
    if (overlayHost_ && RenderSystem::Current() == overlayHost_) overlayHost_->RemoveOverlay(this);
}

UiSystem* UiSystem::Find(const Engine& engine) {
    for (UiSystem* s : Registry())
        if (&s->engine_ == &engine) return s;
    return nullptr;
}

UiSystem& UiSystem::Of(Engine& engine) {
    if (UiSystem* s = Find(engine)) return *s;
    GameObject* go = engine.CreateObject("EventSystem");
    engine.DontDestroyOnLoad(go);
    go->AddComponent<EventSystem>();
    // Relies on AddComponent having run EventSystem::Awake, which creates the UiSystem, whose
    // constructor enters it in the registry.
    UiSystem* s = Find(engine);
    return *s;
}

// The first EventSystem of an engine owns its UiSystem; later ones find it and leave system_
// empty.
void EventSystem::Awake() {
    if (!UiSystem::Find(gameObject().engine())) system_ = std::make_unique<UiSystem>(gameObject().engine());
}

// ---- canvases -------------------------------------------------------------------------

void UiSystem::Register(Canvas* canvas) {
    if (canvas->registered_) return;
    canvas->registered_ = true;
    // Breaks ties between equal sorting orders. A canvas that leaves and registers again gets a
    // higher number and so moves above its equals.
    canvas->registration_ = ++nextRegistration_;
    canvases_.push_back(canvas);
    canvasesDirty_ = true;
}

void UiSystem::Unregister(Canvas* canvas) {
    if (!canvas->registered_) return;
    canvas->registered_ = false;
    std::erase(canvases_, canvas);
    // Ranges point at canvases and nodes at their elements, so both lists are dropped whole.
    // Nothing is drawn or hit until the next Layout.
    ranges_.clear();
    nodes_.clear();
    canvasesDirty_ = true;
}

void UiSystem::SortCanvases() {
    // Insertion sort: few canvases, no allocation, stable.
    for (size_t i = 1; i < canvases_.size(); ++i) {
        Canvas* c = canvases_[i];
        size_t j = i;
        auto before = [](const Canvas* a, const Canvas* b) {
            return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                      : a->registration_ < b->registration_;
        };
        // Shifts later canvases up until c fits. Orders 5, 0, 5 registered as 1, 2, 3 end up as
        // registrations 2, 1, 3.
        while (j > 0 && before(c, canvases_[j - 1])) {
            canvases_[j] = canvases_[j - 1];
            --j;
        }
        canvases_[j] = c;
    }
    canvasesDirty_ = false;
}

void UiSystem::Layout() {
    SortCanvases();
    nodes_.clear();
    ranges_.clear();
    for (Canvas* c : canvases_) {
        // A canvas inside another canvas is laid out and drawn as part of it.
        GameObject* p = c->gameObject().parent();
        // The search starts at the parent, because starting at the canvas's own object would find
        // the canvas itself.
        if (p && p->GetComponentInParent<Canvas>(true)) continue;
        if (!c->isActiveAndEnabled()) continue;
        LayoutCanvas(*c);
    }
}

void UiSystem::LayoutCanvas(Canvas& canvas) {
    GameObject& go = canvas.gameObject();
    RectTransform* rt = go.GetComponent<RectTransform>();
    if (!rt) return;
    float scale = 1;
    if (const CanvasScaler* scaler = go.GetComponent<CanvasScaler>()) scale = scaler->ComputeScale(screen_);
    canvas.scaleFactor_ = scale;
    // Pixels to canvas units: a 1080 x 1920 screen at scale 2 is 540 x 960 units. With the origin
    // in the middle, x = -270 maps to -270 * 2 + 540 = 0 pixels, the left edge.
    Vector2 size = screen_ / scale;
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = size;
    rt->anchoredPosition = size * 0.5f;
    int64_t frame = engine_.clock().frameCount;
    // The root covers the screen whatever its parents are: canvas units scaled to pixels.
    Affine2 root{scale, 0, 0, scale, screen_.x * 0.5f, screen_.y * 0.5f};
    rt->SetLayoutResult(Rect(-size.x * 0.5f, -size.y * 0.5f, size.x, size.y), root, frame);
    // The canvas owns the nodes from begin up to, but not including, the size after Visit. Indices
    // are kept rather than pointers because the vector may grow.
    uint32_t begin = static_cast<uint32_t>(nodes_.size());
    float alpha = 1;
    bool interactable = true, blocks = true;
    if (const CanvasGroup* g = go.GetComponent<CanvasGroup>()) {
        alpha = g->alpha;
        interactable = g->interactable;
        blocks = g->blocksRaycasts;
    }
    Visit(go, *rt, canvas, alpha, interactable, blocks, false, Rect{}, frame);
    ranges_.push_back({&canvas, begin, static_cast<uint32_t>(nodes_.size())});
}

void UiSystem::Visit(GameObject& go, RectTransform& rt, Canvas& canvas, float alpha, bool interactable, bool blocks,
                     bool hasClip, Rect clip, int64_t frame) {
    const UiParts& parts = rt.parts();
    bool raycast = false;
    for (int i = 0; i < parts.graphicCount; ++i)
        if (parts.graphics[i]->enabled() && parts.graphics[i]->raycastTarget) raycast = true;
    if (Selectable* s = parts.selectable) {
        // The group permission is set before the look is refreshed, so a control whose group was
        // just disabled changes its look in the same pass.
        s->groupsAllowInteraction_ = interactable;
        s->RefreshLookIfChanged();
    }
    // Added before the children, so they draw over their parent. It carries the clip inherited
    // from above: an element's own mask limits its children, not itself.
    nodes_.push_back({&rt, &canvas, clip, alpha, hasClip, blocks, raycast});

    // Arranging comes before the children's ComputeLayout below, so what the layout group sets on
    // them counts in this pass.
    if (LayoutGroup* lg = parts.layout; lg && lg->enabled()) lg->Arrange(rt);
    Rect childClip = clip;
    bool childHasClip = hasClip;
    if (const RectMask* m = parts.mask; m && m->enabled() && m->clipChildren) {
        Rect own = rt.worldRect();
        childClip = hasClip ? Intersect(clip, own) : own;
        childHasClip = true;
    }
    for (size_t i = 0; i < go.childCount(); ++i) {
        GameObject* child = go.GetChild(i);
        // Skipping a child skips its whole subtree: it gets no nodes, so it is neither drawn nor
        // hit.
        if (!child->activeSelf() || child->IsDestroyed()) continue;
        RectTransform* crt = child->GetComponent<RectTransform>();
        if (!crt) continue;
        float a = alpha;
        bool inter = interactable, blk = blocks;
        if (const CanvasGroup* g = crt->parts().group; g && g->enabled()) {
            // Such a group starts afresh, so it can stay opaque and usable inside a faded or
            // disabled parent.
            if (g->ignoreParentGroups) {
                a = g->alpha;
                inter = g->interactable;
                blk = g->blocksRaycasts;
            } else {
                // Nested groups combine: alpha 0.5 inside 0.5 gives 0.25, and a single group that
                // forbids interaction or raycasts is enough to block them.
                a *= g->alpha;
                inter = inter && g->interactable;
                blk = blk && g->blocksRaycasts;
            }
        }
        // Uses the parent's rectangle and matrix, which are already final because the walk goes
        // from the top down.
        crt->ComputeLayout(rt.rect(), rt.worldMatrix(), frame);
        Visit(*child, *crt, canvas, a, inter, blk, childHasClip, childClip, frame);
    }
}

void UiSystem::Draw(DrawList& list) {
    // Canvases draw in the UI sorting layer, above every camera's renderers.
    UiPainter painter(list, screen_.y, SortingLayers::IndexOf(SortingLayers::kUI));
    for (const CanvasRange& range : ranges_) {
        painter.SetOrder(range.canvas->sortingOrder);
        bool clipped = false;
        Rect current;
        for (uint32_t i = range.begin; i < range.end; ++i) {
            const Node& n = nodes_[i];
            // Invisible nodes are passed over before any clip change, so they cost no clip
            // commands.
            if (n.alpha <= 0) continue;
            // The clip changes only when it differs from the previous one, so neighbours under one
            // mask share a push. Node clips are already intersected with outer masks, so one
            // pushed level is enough.
            if (n.hasClip != clipped || (n.hasClip && !(n.clip == current))) {
                if (clipped) list.PopClip();
                clipped = n.hasClip;
                current = n.clip;
                if (clipped) {
                    // Flips y for the target: on a 1920 high screen, a clip from y = 100 to 300
                    // starts at row 1920 - 300 = 1620.
                    RectInt r{static_cast<int>(std::floor(n.clip.x)), static_cast<int>(std::floor(screen_.y - n.clip.yMax())),
                              static_cast<int>(std::ceil(n.clip.width)), static_cast<int>(std::ceil(n.clip.height))};
                    list.PushClip(r);
                }
            }
            const UiParts& parts = n.rt->parts();
            for (int g = 0; g < parts.graphicCount; ++g)
                if (parts.graphics[g]->enabled()) parts.graphics[g]->Populate(painter, *n.rt, n.alpha);
        }
        // Closes the last open clip so that it doesn't reach the next canvas.
        if (clipped) list.PopClip();
    }
}

void UiSystem::DrawOverlay(DrawList& list, Vector2 screenSize) {
    // Lays out again only if the drawn size differs from the one used in OnLateUpdate. An empty
    // size keeps the existing layout.
    if (screenSize.x > 0 && screenSize.y > 0 && !(screenSize == screen_)) {
        screen_ = screenSize;
        Layout();
    }
    Draw(list);
}

void UiSystem::OnLateUpdate() {
    // Joins the current render system, and joins again once another one has taken its place.
    if (!overlayHost_ || RenderSystem::Current() != overlayHost_) {
        if (RenderSystem* rs = RenderSystem::Current()) {
            rs->AddOverlay(this);
            overlayHost_ = rs;
        }
    }
    // Lay out for the size the frame will be drawn at, so input and drawing agree.
    if (overlayHost_ && overlayHost_->device()) {
        Vector2Int out = overlayHost_->device()->OutputSize();
        if (out.x > 0 && out.y > 0) screen_ = {static_cast<float>(out.x), static_cast<float>(out.y)};
    }
    Layout();
}

// ---- input ----------------------------------------------------------------------------

const UiSystem::Node* UiSystem::HitNode(Vector2 p) const {
    // Topmost canvas first, and within it the last drawn node first, so the first match is what
    // the user sees on top.
    for (size_t r = ranges_.size(); r-- > 0;) {
        const CanvasRange& range = ranges_[r];
        if (!range.canvas->isActiveAndEnabled()) continue;
        for (uint32_t i = range.end; i-- > range.begin;) {
            const Node& n = nodes_[i];
            if (!n.raycastTarget || !n.blocks) continue;
            if (n.hasClip && !n.clip.Contains(p)) continue;
            // The nodes are a snapshot of the last layout, so an object switched off since then
            // must be checked here.
            if (!n.rt->gameObject().activeInHierarchy()) continue;
            if (n.rt->ContainsScreenPoint(p)) return &n;
        }
    }
    return nullptr;
}

// Looks through the last layout. An element that wasn't in it, such as one under an inactive
// parent, gets the default state.
UiSystem::ElementState UiSystem::StateOf(const RectTransform& element) const {
    for (const Node& n : nodes_)
        if (n.rt == &element) return {element.gameObject().activeInHierarchy(), n.alpha, n.blocks};
    return {};
}

GameObject* UiSystem::Raycast(Vector2 screen) const {
    const Node* n = HitNode(ToYUp(screen));
    return n ? &n->rt->gameObject() : nullptr;
}

// Climbs from the hit object through its parents, asking each active behaviour in component order.
// Asking means calling the hook itself, so behaviours that decline have still been called. The
// object of stopAt is asked too before the climb ends.
UiBehaviour* UiSystem::FindHandler(GameObject* from, Canvas* stopAt, bool (*take)(UiBehaviour&, PointerEventData&),
                                   PointerEventData& data) const {
    for (GameObject* o = from; o; o = o->parent()) {
        for (size_t i = 0; i < o->componentCount(); ++i) {
            auto* b = dynamic_cast<UiBehaviour*>(o->GetComponentAt(i));
            if (b && b->isActiveAndEnabled() && take(*b, data)) return b;
        }
        if (stopAt && o == &stopAt->gameObject()) break;
    }
    return nullptr;
}

// A slot counts as in use while down is set. Creating resets a free slot but leaves down to the
// caller, and returns null when all slots are taken.
UiSystem::PointerState* UiSystem::StateFor(int pointerId, bool create) {
    for (PointerState& s : pointers_)
        if (s.down && s.id == pointerId) return &s;
    if (!create) return nullptr;
    for (PointerState& s : pointers_)
        if (!s.down) {
            s = PointerState{};
            s.id = pointerId;
            return &s;
        }
    return nullptr;
}

void UiSystem::PointerDown(int pointerId, Vector2 screen) {
    // A second press with the same id first ends the earlier one, so its handler still gets its
    // release.
    if (StateFor(pointerId, false)) PointerUp(pointerId, screen);
    Layout();
    PointerState* s = StateFor(pointerId, true);
    // With more pointers down than there are slots, the extra one is ignored.
    if (!s) return;
    s->down = true;
    Vector2 p = ToYUp(screen);
    s->data = PointerEventData{};
    s->data.pointerId = pointerId;
    s->data.position = s->data.pressPosition = p;
    const Node* n = HitNode(p);
    s->hit = n ? &n->rt->gameObject() : nullptr;
    s->press = n ? FindHandler(s->hit, n->canvas, &TakeDown, s->data) : nullptr;
    s->data.pointerPress = s->press ? &s->press->gameObject() : nullptr;
    // Casting null gives null, so pressing empty space, or something that isn't a Selectable,
    // clears the selection.
    SetSelected(dynamic_cast<Selectable*>(s->press));
}

void UiSystem::PointerMove(int pointerId, Vector2 screen) {
    PointerState* s = StateFor(pointerId, false);
    if (!s) return;
    Vector2 p = ToYUp(screen);
    // Must be taken before position is overwritten, or it would be zero.
    s->data.delta = p - s->data.position;
    s->data.position = p;
    if (!s->dragging && s->hit) {
        bool immediate = s->press && s->press->WantsImmediateDrag();
        // The distance is measured from the press point, so slow movement adds up to a drag. If
        // nobody takes it, later moves past the threshold ask again.
        if (immediate || (p - s->data.pressPosition).Magnitude() >= dragThreshold) {
            Canvas* canvas = s->hit->GetComponentInParent<Canvas>(true);
            s->drag = FindHandler(s->hit, canvas, &TakeDrag, s->data);
            if (s->drag) {
                s->dragging = true;
                s->data.dragging = true;
                s->data.pointerDrag = &s->drag->gameObject();
                // A drag taken by a scroll view ends the press of the button under it.
                if (s->press && s->press != s->drag) {
                    s->press->OnPointerUp(s->data);
                    s->press = nullptr;
                }
            }
        }
    }
    // Also runs on the move that started the drag, so the distance covered so far isn't lost.
    if (s->dragging && s->drag) s->drag->OnDrag(s->data);
}

void UiSystem::PointerUp(int pointerId, Vector2 screen) {
    PointerState* s = StateFor(pointerId, false);
    if (!s) return;
    Vector2 p = ToYUp(screen);
    s->data.delta = p - s->data.position;
    s->data.position = p;
    UiBehaviour* press = s->press;
    UiBehaviour* drag = s->dragging ? s->drag : nullptr;
    bool wasDragging = s->dragging;
    s->down = false;
    s->press = s->drag = nullptr;
    if (drag) drag->OnEndDrag(s->data);
    if (press) {
        press->OnPointerUp(s->data);
        // A drag never ends in a click. Otherwise the UI is laid out again, since OnPointerUp may
        // have changed it, and the release must hit the pressed object or something inside it.
        if (!wasDragging) {
            Layout();
            const Node* n = HitNode(p);
            GameObject* now = n ? &n->rt->gameObject() : nullptr;
            if (now && (now == &press->gameObject() || now->IsChildOf(&press->gameObject())))
                press->OnPointerClick(s->data);
        }
    }
}

// Ends the drag and the press like a release, but without a click, then frees the slot.
void UiSystem::PointerCancel(int pointerId) {
    PointerState* s = StateFor(pointerId, false);
    if (!s) return;
    if (s->dragging && s->drag) s->drag->OnEndDrag(s->data);
    if (s->press) s->press->OnPointerUp(s->data);
    *s = PointerState{};
}

void UiSystem::Scroll(Vector2 screen, Vector2 wheel) {
    // A wheel event needs no press before it, so it brings the layout up to date itself.
    Layout();
    PointerEventData data;
    data.position = ToYUp(screen);
    data.scrollDelta = wheel;
    const Node* n = HitNode(data.position);
    if (n) FindHandler(&n->rt->gameObject(), n->canvas, &TakeScroll, data);
}

void UiSystem::SetSelected(Selectable* s) {
    if (s == selected_) return;
    Selectable* old = selected_;
    // Changed before the callbacks, so whatever they run already sees the new selection.
    selected_ = s;
    if (old) {
        old->OnDeselect();
        old->RefreshLook();
    }
    if (s) {
        s->OnSelect();
        s->RefreshLook();
    }
}

void UiSystem::Navigate(MoveDirection dir) {
    if (dir == MoveDirection::None) return;
    // The selected control is asked first and may use the move itself; returning true from OnMove
    // keeps the selection where it is.
    if (selected_ && selected_->isActiveAndEnabled() && selected_->IsInteractable() && selected_->OnMove(dir)) return;
    Layout();
    // Candidates: the interactable controls of the topmost canvas that has any.
    scratchSelectables_.clear();
    // Goes down from the top canvas and stops at the first one with a candidate, so focus doesn't
    // slip to a screen underneath.
    for (size_t r = ranges_.size(); r-- > 0 && scratchSelectables_.empty();) {
        for (uint32_t i = ranges_[r].begin; i < ranges_[r].end; ++i) {
            const Node& n = nodes_[i];
            if (!n.blocks) continue;
            Selectable* s = n.rt->GetComponent<Selectable>();
            if (s && s->navigable && s->isActiveAndEnabled() && s->IsInteractable()) scratchSelectables_.push_back(s);
        }
    }
    if (scratchSelectables_.empty()) return;
    bool selectedIsCandidate = std::find(scratchSelectables_.begin(), scratchSelectables_.end(), selected_) !=
                               scratchSelectables_.end();
    // With no usable selection the direction is ignored, and the first candidate in hierarchy
    // order is selected.
    if (!selectedIsCandidate) {
        SetSelected(scratchSelectables_.front());
        return;
    }
    Vector2 d = dir == MoveDirection::Left ? Vector2{-1, 0}
              : dir == MoveDirection::Right ? Vector2{1, 0}
              : dir == MoveDirection::Up ? Vector2{0, 1}
                                         : Vector2{0, -1};
    Vector2 from = selected_->GetComponent<RectTransform>()->worldCenter();
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* s : scratchSelectables_) {
        if (s == selected_) continue;
        Vector2 v = s->GetComponent<RectTransform>()->worldCenter() - from;
        float along = Vector2::Dot(v, d);
        // Drops controls behind or exactly beside the selected one. The score is the forward
        // distance over the squared distance: moving right, (50, 0) scores 0.02, (100, 0) 0.01 and
        // (100, 100) 0.005, so the nearest one wins.
        if (along <= 0) continue;
        // Prefer close controls straight ahead.
        float score = along / std::max(v.SqrMagnitude(), 1e-3f);
        // On a tie the control found earlier stays.
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    if (best) SetSelected(best);
}

void UiSystem::Submit() {
    if (selected_ && selected_->isActiveAndEnabled() && selected_->IsInteractable()) selected_->OnSubmit();
}

void UiSystem::TypeText(std::string_view utf8) {
    // The cast gives null both for no selection and for other controls, so typed text is then
    // dropped.
    if (auto* f = dynamic_cast<InputField*>(selected_)) f->AppendText(utf8);
}

void UiSystem::Backspace() {
    if (auto* f = dynamic_cast<InputField*>(selected_)) f->Backspace();
}

void UiSystem::HandleEvent(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::PointerDown:
            // Only mouse button 0 presses; touches pass whatever their button value.
            if (e.pointerKind == PointerKind::Mouse && e.mouseButton != 0) break;
            PointerDown(e.pointerId, e.position);
            break;
        case InputEventType::PointerMove: PointerMove(e.pointerId, e.position); break;
        case InputEventType::PointerUp:
            if (e.pointerKind == PointerKind::Mouse && e.mouseButton != 0) break;
            PointerUp(e.pointerId, e.position);
            break;
        case InputEventType::PointerCancel: PointerCancel(e.pointerId); break;
        case InputEventType::Wheel: {
            // For a wheel event, position carries the scroll amount, so the place comes from the
            // mouse.
            Vector2 at = Input::Current() ? Input::Current()->mousePosition() : Vector2{};
            Scroll(at, e.position);
            break;
        }
        case InputEventType::KeyDown: {
            auto* field = dynamic_cast<InputField*>(selected_);
            // While a field is being edited, Left, Right and Space don't navigate or submit. Up,
            // Down and Tab can still leave it, and Enter still submits.
            bool editing = field && field->isFocused();
            switch (e.key) {
                case Key::Left: if (!editing) Navigate(MoveDirection::Left); break;
                case Key::Right: if (!editing) Navigate(MoveDirection::Right); break;
                case Key::Up: Navigate(MoveDirection::Up); break;
                case Key::Down: Navigate(MoveDirection::Down); break;
                case Key::Tab: Navigate(e.shift ? MoveDirection::Up : MoveDirection::Down); break;
                case Key::Enter: Submit(); break;
                // Repeats are ignored, so holding Space doesn't press a button again and again.
                case Key::Space: if (!editing && !e.repeat) Submit(); break;
                case Key::Backspace: Backspace(); break;
                default: break;
            }
            break;
        }
        case InputEventType::Text: TypeText(e.text); break;
        case InputEventType::ButtonDown:
            switch (e.button) {
                case GamepadButton::DpadLeft: Navigate(MoveDirection::Left); break;
                case GamepadButton::DpadRight: Navigate(MoveDirection::Right); break;
                case GamepadButton::DpadUp: Navigate(MoveDirection::Up); break;
                case GamepadButton::DpadDown: Navigate(MoveDirection::Down); break;
                case GamepadButton::South: Submit(); break;
                default: break;
            }
            break;
        default: break;
    }
}

void UiSystem::OnUpdate() {
    Input* in = Input::Current();
    if (!in) return;
    for (const InputEvent& e : in->events()) HandleEvent(e);
    // The left stick navigates too, with a repeat while held.
    Vector2 stick = in->GetAnyStick(GamepadStick::Left);
    double now = engine_.clock().realtimeSinceStartup;
    // Below half deflection the stick counts as released, which makes the next push act at once.
    if (stick.Magnitude() < 0.5f) {
        stickNav_ = {};
        return;
    }
    bool fresh = stickNav_.SqrMagnitude() == 0;
    if (fresh || now >= stickRepeatAt_) {
        // The larger axis wins, and an exact diagonal counts as vertical.
        MoveDirection dir = std::fabs(stick.x) > std::fabs(stick.y) ? (stick.x > 0 ? MoveDirection::Right : MoveDirection::Left)
                                                                    : (stick.y > 0 ? MoveDirection::Up : MoveDirection::Down);
        Navigate(dir);
        // The first repeat waits longer than the rest: held from time 10, the stick moves at 10,
        // then from about 10.4 and 10.55.
        stickRepeatAt_ = now + (fresh ? 0.4 : 0.15);
    }
    stickNav_ = stick;
}

bool UiSystem::BackOrCancelPressed(const Input& input) {
    if (input.backPressed()) return true;
    for (int c = 0; c < kMaxControllers; ++c)
        if (input.IsControllerConnected(c) && input.GetButtonDown(c, GamepadButton::East)) return true;
    return false;
}

// Clears what points at one object: pointer slots, selection and nodes. A held pointer stays down,
// so its release is still matched to its slot.
void UiSystem::Forget(GameObject& object) {
    for (PointerState& s : pointers_) {
        if (!s.down) continue;
        if (s.hit == &object) s.hit = nullptr;
        if (s.press && &s.press->gameObject() == &object) s.press = nullptr;
        if (s.drag && &s.drag->gameObject() == &object) {
            s.drag = nullptr;
            // Cleared together with drag, so no further OnDrag or OnEndDrag goes to the destroyed
            // object.
            s.dragging = false;
        }
    }
    if (selected_ && &selected_->gameObject() == &object) selected_ = nullptr;
    for (size_t i = 0; i < nodes_.size();)
        if (&nodes_[i].rt->gameObject() == &object) {
            // One match drops the whole list, because the ranges index into it and removing a
            // single node would shift them. The next Layout rebuilds both.
            nodes_.clear();
            ranges_.clear();
            break;
        } else {
            ++i;
        }
}

void UiSystem::OnObjectDestroyed(GameObject& object) { Forget(object); }

}  // namespace reef::ui
