// UI costs: a busy screen of 200 widgets laid out and drawn each frame, and a
// recycled grid of 1,000 items scrolling, which must live on a handful of cells and
// allocate nothing per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/text/TextRenderer.h"
#include "platform/backends/headless/FixedMetricsTextRenderer.h"
#include "platform/backends/headless/NullGraphicsDevice.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridListView.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiSystem.h"

namespace {

using namespace reef;

// The headless platform: no pixels, but textures, text metrics and a render system
// that builds and sorts the frame's draw list.
struct HeadlessUi {
    // Member order matters: the render system takes the engine and the device's address, so both
    // are declared before it and, with destruction in reverse order, outlive it.
    NullGraphicsDevice device{{1920, 1080}};
    FixedMetricsTextRenderer text;
    Engine engine;
    RenderSystem render{engine, &device};
    ui::UiSystem& ui = ui::UiSystem::Of(engine);

    // The current device and text renderer are set globally, so build widgets only after this has
    // run, and keep one HeadlessUi alive at a time.
    HeadlessUi() {
        GraphicsDevice::SetCurrent(&device);
        TextRenderer::SetCurrent(&text);
        ui.SetScreenSize({1920, 1080});
    }
    // Runs before the members are destroyed, so the global pointers are cleared while their
    // targets still exist.
    ~HeadlessUi() {
        TextRenderer::SetCurrent(nullptr);
        GraphicsDevice::SetCurrent(nullptr);
    }
};

// A shop-like screen: a header, a grid of 40 cards (panel, icon, name, price, button
// with its label) and a footer of toggles and a slider: 200 widgets in all.
int BuildBusyScreen(GameObject& root) {
    // Counted by hand beside the creation calls, so a widget added below needs its own increment.
    // The ui_nodes counter comes from the UI system instead.
    int widgets = 0;
    ui::Canvas& canvas = ui::CreateCanvas(root, "Canvas", 10, {1920, 1080}, 1);
    GameObject& c = canvas.gameObject();
    ui::Image& bg = ui::CreateImage(c, "Background", Color(0.05f, 0.2f, 0.4f), {0, 0});
    bg.fill = ui::ImageFill::VerticalGradient;
    bg.gradientColor = Color(0.1f, 0.5f, 0.8f);
    // The background takes its size from its parent, which is why it is created with a size of {0,
    // 0}.
    ui::RectOf(bg.gameObject()).Stretch();
    ui::Text& title = ui::CreateText(c, "Title", "Shop", 80, Color::White(), {800, 120}, {0, 460});
    title.outlineColor = Color::Black();
    title.outlineWidth = 3;
    widgets += 2;
    ui::RectTransform& grid = ui::CreateElement(c, "Cards");
    // A row of eight cells takes 8 * 200 + 7 * 12 = 1684, which fits the width of 1700.
    grid.sizeDelta = {1700, 780};
    auto* layout = grid.gameObject().AddComponent<ui::GridLayoutGroup>();
    layout->cellSize = {200, 180};
    layout->spacing = {12, 12};
    layout->constraintCount = 8;
    widgets += 1;
    for (int i = 0; i < 39; ++i) {
        // Cards get no position because the grid layout places them. The offsets of the icon, name
        // and button below are relative to their card.
        ui::Image& card = ui::CreateImage(grid.gameObject(), "Card", Color(1, 1, 1, 0.9f), {200, 180});
        card.cornerRadius = 24;
        card.outlineColor = Color(0, 0, 0, 0.3f);
        card.outlineWidth = 3;
        ui::Image& icon = ui::CreateImage(card.gameObject(), "Icon", Color(1, 0.6f, 0.2f), {90, 70}, {0, 30});
        // Half of the icon's height of 70, so its short sides become full half circles.
        icon.cornerRadius = 35;
        // The index makes each card's name different, and the prices run from 100 to 1050, so the
        // cards don't all show one repeated string.
        ui::CreateText(card.gameObject(), "Name", "Fish " + std::to_string(i), 26, Color::Black(), {190, 30}, {0, -25});
        ui::Button& buy = ui::CreateButton(card.gameObject(), "Buy", std::to_string(100 + i * 25), Color(0.2f, 0.8f, 0.3f),
                                           {150, 44}, {0, -62});
        (void)buy;
        widgets += 5;  // card, icon, name, button, its label
    }
    ui::RectTransform& footer = ui::CreateElement(c, "Footer");
    // The anchors span the parent's bottom edge. A sizeDelta.x of 0 then means the parent's full
    // width, while y is the plain height of 80.
    footer.SetAnchors({0, 0}, {1, 0});
    footer.sizeDelta = {0, 80};
    footer.anchoredPosition = {0, 50};
    auto* row = footer.gameObject().AddComponent<ui::HorizontalLayoutGroup>();
    row->spacing = 20;
    row->childAlignment = ui::TextAnchor::MiddleCenter;
    widgets += 1;
    ui::Image& track = ui::CreateImage(footer.gameObject(), "Volume", Color(0, 0, 0, 0.4f), {300, 30});
    auto* slider = track.gameObject().AddComponent<ui::Slider>();
    ui::Image& fill = ui::CreateImage(track.gameObject(), "Fill", Color(1, 0.8f, 0.2f), {0, 0});
    // The fill is attached before the value is set, so there is a rectangle to show the 0.6 on.
    slider->fillRect = &ui::RectOf(fill.gameObject());
    slider->SetValue(0.6f);
    widgets += 2;
    while (widgets < 200) {
        ui::Image& box = ui::CreateImage(footer.gameObject(), "Toggle", Color::White(), {40, 40});
        auto* t = box.gameObject().AddComponent<ui::Toggle>();
        t->graphic = &ui::CreateImage(box.gameObject(), "Check", Color(0.1f, 0.7f, 0.2f), {24, 24}).gameObject();
        widgets += 2;
    }
    return widgets;
}

// The screen is built once and left unchanged, so the time is that of repeated whole frames and
// not of creating widgets. The allocation count comes last, outside the timed loop.
void BM_Screen200WidgetsLayoutAndDraw(benchmark::State& state) {
    HeadlessUi h;
    GameObject* root = h.engine.CreateObject("Shop");
    int widgets = BuildBusyScreen(*root);
    h.engine.RunFrames(3);
    for (auto _ : state) h.engine.Frame(1.0 / 60);
    state.counters["widgets"] = widgets;
    state.counters["ui_nodes"] = static_cast<double>(h.ui.nodeCount());
    state.counters["triangles"] = static_cast<double>(h.render.stats().triangles);
    state.counters["allocs_per_frame"] = bench::SteadyAllocationsPerFrame(h.engine, 300);
}
BENCHMARK(BM_Screen200WidgetsLayoutAndDraw)->Unit(benchmark::kMicrosecond);

// Layout and draw alone, without the rest of the frame.
void BM_Screen200WidgetsLayoutOnly(benchmark::State& state) {
    HeadlessUi h;
    GameObject* root = h.engine.CreateObject("Shop");
    BuildBusyScreen(*root);
    // The timed loop calls no Frame, so these frames are what takes the new components through
    // their start-up before Layout and Draw are called directly.
    h.engine.RunFrames(3);
    DrawList list;
    for (auto _ : state) {
        h.ui.Layout();
        // One list serves all iterations. Without the clear, each draw would add to the last and
        // the triangle count would keep growing.
        list.Clear();
        h.ui.Draw(list);
        benchmark::DoNotOptimize(list.triangleCount());
    }
}
BENCHMARK(BM_Screen200WidgetsLayoutOnly)->Unit(benchmark::kMicrosecond);

// Scrolls 37 units a frame through 1000 items in four columns: 250 rows of 200 with gaps of 20,
// about 54,980 units high. The 800-high view can touch at most five rows at once, that is 20
// cells, which is the scale to judge max_live_cells by.
void BM_Grid1000ItemsScrolling(benchmark::State& state) {
    HeadlessUi h;
    GameObject* root = h.engine.CreateObject("Shop");
    ui::Canvas& canvas = ui::CreateCanvas(*root, "Canvas", 0, {1920, 1080}, 1);
    ui::Image& view = ui::CreateImage(canvas.gameObject(), "Scroll View", Color(0, 0, 0, 0.2f), {1000, 800});
    view.gameObject().AddComponent<ui::RectMask>();
    auto* scroll = view.gameObject().AddComponent<ui::ScrollRect>();
    // With inertia off, the content moves just by what ScrollBy asks for, so the end test in step
    // isn't blurred by leftover motion.
    scroll->inertia = false;
    scroll->content = &ui::CreateElement(view.gameObject(), "Content");
    auto* grid = view.gameObject().AddComponent<ui::GridListView>();
    grid->cellSize = {230, 200};
    grid->spacing = {20, 20};
    grid->columns = 4;
    // Makes a cell with an empty label, since a recycled cell shows many items in turn. bindCell
    // fills the label in and finds it as child 0, so the label must stay the cell's first child.
    grid->createCell = [](ui::RectTransform& content) {
        ui::Image& cell = ui::CreateImage(content.gameObject(), "Cell", Color::White(), {230, 200});
        cell.cornerRadius = 20;
        ui::CreateText(cell.gameObject(), "Label", "", 30, Color::Black(), {220, 40});
        return &cell.gameObject();
    };
    std::vector<std::string> names;
    // The strings are built up front, so binding a cell during measured frames copies a ready name
    // instead of composing one.
    for (int i = 0; i < 1000; ++i) names.push_back("Item " + std::to_string(i));
    // Holds names by reference, so the vector must outlive every step that can bind a cell.
    grid->bindCell = [&names](GameObject& cell, int index) {
        cell.GetChild(0)->GetComponent<ui::Text>()->text = names[static_cast<size_t>(index)];
    };
    // Comes after both callbacks are set, because the list needs them to make and fill its cells.
    grid->SetItemCount(1000);
    float direction = 1;
    auto step = [&] {
        float before = scroll->content->anchoredPosition.y;
        scroll->ScrollBy({0, 37 * direction});
        // An unchanged position means the scroll has hit an end, so the direction turns. That step
        // still runs its frame, and the next one moves the other way.
        if (scroll->content->anchoredPosition.y == before) direction = -direction;
        h.engine.Frame(1.0 / 60);
    };
    // Scroll the whole list once so every cell's text texture has been made.
    for (int i = 0; i < 3000; ++i) step();
    int maxLive = 0;
    for (auto _ : state) {
        step();
        maxLive = std::max(maxLive, grid->liveCellCount());
    }
    // Opened after the timed loop, so the count covers the 600 steps below and none of the
    // benchmark library's own work.
    bench::AllocationScope allocs;
    const int frames = 600;
    for (int i = 0; i < frames; ++i) {
        step();
        maxLive = std::max(maxLive, grid->liveCellCount());
    }
    // An average over 600 frames: a single stray allocation shows as about 0.0017, not as zero.
    state.counters["allocs_per_frame"] = static_cast<double>(allocs.Count()) / frames;
    state.counters["max_live_cells"] = maxLive;
    state.counters["pooled_cells"] = grid->pooledCellCount();
    state.counters["binds"] = grid->bindCount();
}
BENCHMARK(BM_Grid1000ItemsScrolling)->Unit(benchmark::kMicrosecond);

}  // namespace
