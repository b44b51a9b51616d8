// A small screen for the framework tests: a view that counts its calls and keeps its
// Data record, built by the "TestScreen" template (a canvas with two panels), and a
// manager with a few handler slots.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/UiTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "gui/GUIBase.h"
#include "gui/GUIHandlerBase.h"
#include "gui/GUIManager.h"

namespace reef::test {

// Each override first records the call and then, for Show and Hide, passes it to GUIBase, so the
// framework behaves as it would with a real screen.
class TestView : public GUIBase {
public:
    struct Data {
        int value = 0;
    };
    // Empty until a Show brings a Data as its first argument. A first argument of another type
    // clears it, and a Show without arguments leaves the former value.
    std::optional<Data> data;
    int shows = 0, hides = 0;
    // One entry per Hide, in call order, holding the number of arguments it came with.
    std::vector<size_t> hideArgCounts;
    // Belongs to the test, which must keep it alive as long as the view may note something. Null
    // turns the notes off.
    std::vector<std::string>* journal = nullptr;

    bool Show(const GUIArgs& parameter) override {
        ++shows;
        if (!parameter.empty()) {
            const Data* d = GUIArg<Data>(parameter, 0);
            data = d ? std::optional<Data>(*d) : std::nullopt;
        }
        // Noted before the base call, so "Show" stands ahead of whatever the base call triggers.
        Note("Show");
        return GUIBase::Show(parameter);
    }
    void Hide(const GUIArgs& parameter) override {
        ++hides;
        hideArgCounts.push_back(parameter.size());
        Note("Hide");
        GUIBase::Hide(parameter);
    }
    void OnBeginShowing() override { Note("BeginShowing"); }
    void OnEndShowing() override { Note("EndShowing"); }
    void OnBeginHidding() override { Note("BeginHidding"); }
    void OnEndHidding() override { Note("EndHidding"); }

private:
    void Note(const char* what) {
        if (journal) journal->push_back(what);
    }
};

// Sets up an engine with one manager and no slots. AddSlot grows listHandler and orders_ in step,
// and Show passes the slot's order on to the template through nextOrder_.
class GUITest : public UiTest {
protected:
    GUITest() {
        // The function reads nextOrder_ when a screen is built, not when it is registered, which
        // is why Show sets it before it calls ShowGUI.
        engine_.templates().Register("TestScreen", [this](GameObject& root) { BuildScreen(root, nextOrder_); });
        // Throws on purpose, for tests of a screen whose building fails.
        engine_.templates().Register("Broken", [](GameObject&) { throw std::runtime_error("bad art"); });
        GameObject* go = engine_.CreateObject("GUIManager");
        manager_ = go->AddComponent<GUIManager>();
    }

    // A slot whose screen's canvas draws at `order`.
    GUIHandlerBase* AddSlot(const std::string& name, int order = 0,
                            GUIAnimationType mode = GUIAnimationType::None) {
        GameObject* slot = manager_->gameObject().CreateChild(name + "Handler");
        auto* h = slot->AddComponent<GUIHandlerBase>();
        h->guiTemplate.name = "TestScreen";
        h->guiName = name;
        h->guiAnimType = mode;
        orders_.push_back(order);
        // The index of this entry must equal that of the order pushed above. A test that changes
        // listHandler by hand and then uses Show has to keep the two aligned.
        manager_->listHandler.push_back(h);
        return h;
    }
    void Show(int index, GUIArgs args = {}) {
        // Unchecked: index must belong to a slot made by AddSlot.
        nextOrder_ = orders_[static_cast<size_t>(index)];
        manager_->ShowGUI(index, args);
    }
    TestView* View(int index) { return manager_->GetGUI<TestView>(index); }

    // Puts the view on the root and two panels under a canvas. The panel's offset of (10, 20) and
    // the footer's scale of 2 differ from the defaults, so a motion that put them back to zero or
    // one would be noticed.
    static void BuildScreen(GameObject& root, int order) {
        root.AddComponent<TestView>();
        ui::Canvas& canvas = ui::CreateCanvas(root, "Canvas", order, {1920, 1080}, 0);
        ui::RectTransform& a = ui::CreateElement(canvas.gameObject(), "Panel");
        a.sizeDelta = {400, 300};
        a.gameObject().localPosition = {10, 20, 0};
        ui::RectTransform& b = ui::CreateElement(canvas.gameObject(), "Footer");
        b.gameObject().localScale = {2, 2, 1};
        ui::CreateButton(a.gameObject(), "Ok", "OK", Color::White());
        ui::CreateButton(b.gameObject(), "Close", "X", Color::White());
    }

    GUIManager* manager_ = nullptr;
    std::vector<int> orders_;
    int nextOrder_ = 0;
};

}  // namespace reef::test
