// Runs the canvases of one engine: each frame it lays every canvas out top-down
// (scalers, layout groups, rect transforms, canvas groups, masks), draws them over the
// screen in sorting order, and routes input to them.
//
// Pointer events go to the topmost element under the pointer: canvases from the
// highest sorting order down, within a canvas the last drawn first, skipping elements
// whose canvas groups do not block raycasts. The event then walks up from that element
// to the first component that takes it. Keyboard and controller navigation moves the
// selection between controls of the topmost canvas that has any; submit presses the
// selected control. Typed text goes to the selected input field.
#pragma once

#include <array>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/system/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/PointerEvents.h"

namespace reef::ui {

class Canvas;
class RectTransform;
class Selectable;
class Graphic;

class UiSystem : public EngineSystem, public ScreenOverlay {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The engine's UI system, made on first use (owned by a persistent "EventSystem" object).
    static UiSystem& Of(Engine& engine);
    static UiSystem* Find(const Engine& engine);

    Engine& engine() const { return engine_; }

    // Screen size in pixels (the render system's output size when drawing; tests and
    // headless runs set it).
    void SetScreenSize(Vector2 size) { screen_ = size; }
    Vector2 screenSize() const { return screen_; }

    // Lays every canvas out now.
    void Layout();
    // Draws every canvas into `list` (the render system calls this through DrawOverlay).
    void Draw(DrawList& list);

    // ---- input ----
    // Handles one input event (OnUpdate feeds this frame's events from Input::Current()).
    void HandleEvent(const InputEvent& e);
    // Direct pointer calls; positions are screen pixels, origin top-left, y down.
    void PointerDown(int pointerId, Vector2 screen);
    void PointerMove(int pointerId, Vector2 screen);
    void PointerUp(int pointerId, Vector2 screen);
    void PointerCancel(int pointerId);
    void Scroll(Vector2 screen, Vector2 wheel);
    void Navigate(MoveDirection dir);
    void Submit();
    void TypeText(std::string_view utf8);
    void Backspace();

    // The back key this frame: Escape, a controller's back button, or its cancel (east)
    // button, which screens answer like the back key.
    static bool BackOrCancelPressed(const Input& input);

    // The element a pointer at this screen point (y down) would hit; nullptr for none.
    GameObject* Raycast(Vector2 screen) const;

    // How an element came out of the last layout: laid out (under an active canvas,
    // every parent active), its alpha with its canvas groups', and whether its groups let
    // it take pointers. An element the layout did not reach is not laidOut.
    struct ElementState {
        bool laidOut = false;
        float alpha = 0;
        bool blocksRaycasts = false;
    };
    ElementState StateOf(const RectTransform& element) const;

    Selectable* selected() const { return selected_; }
    void SetSelected(Selectable* s);

    // Pixels a press may move before it becomes a drag.
    float dragThreshold = 10;

    // Counts for tests and benchmarks.
    size_t nodeCount() const { return nodes_.size(); }
    size_t canvasCount() const { return canvases_.size(); }

    // Canvas registry (Canvas::OnEnable / OnDisable).
    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);

    // EngineSystem.
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnObjectDestroyed(GameObject& object) override;
    // ScreenOverlay.
    void DrawOverlay(DrawList& list, Vector2 screenSize) override;

private:
    struct Node {
        RectTransform* rt;
        Canvas* canvas;
        Rect clip;              // screen, y up
        float alpha;
        bool hasClip;
        bool blocks;
        bool raycastTarget;
    };
    struct CanvasRange {
        Canvas* canvas;
        uint32_t begin, end;
    };
    struct PointerState {
        int id = 0;
        bool down = false;
        bool dragging = false;
        GameObject* hit = nullptr;          // what the press landed on
        UiBehaviour* press = nullptr;
        UiBehaviour* drag = nullptr;
        PointerEventData data;
    };

    void SortCanvases();
    void LayoutCanvas(Canvas& canvas);
    void Visit(GameObject& go, RectTransform& rt, Canvas& canvas, float alpha, bool interactable, bool blocks,
               bool hasClip, Rect clip, int64_t frame);
    const Node* HitNode(Vector2 screenYUp) const;
    PointerState* StateFor(int pointerId, bool create);
    UiBehaviour* FindHandler(GameObject* from, Canvas* stopAt, bool (*take)(UiBehaviour&, PointerEventData&),
                             PointerEventData& data) const;
    Vector2 ToYUp(Vector2 screen) const { return {screen.x, screen_.y - screen.y}; }
    void Forget(GameObject& object);

    Engine& engine_;
    Vector2 screen_{1280, 720};
    std::vector<Canvas*> canvases_;
    std::vector<Node> nodes_;
    std::vector<CanvasRange> ranges_;
    std::vector<Selectable*> scratchSelectables_;
    std::array<PointerState, kMaxPointers + 1> pointers_{};
    Selectable* selected_ = nullptr;
    RenderSystem* overlayHost_ = nullptr;
    uint64_t nextRegistration_ = 0;
    bool canvasesDirty_ = true;
    Vector2 stickNav_;
    double stickRepeatAt_ = 0;
};

// Owns the engine's UI system; sits on the persistent "EventSystem" object.
class EventSystem : public Component {
public:
    UiSystem* system() const { return system_.get(); }

protected:
    void Awake() override;

private:
    std::unique_ptr<UiSystem> system_;
};

}  // namespace reef::ui
