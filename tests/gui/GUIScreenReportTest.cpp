// Screens in the run report: a screen coming into view or leaving it writes one
// "screen" line named after its slot in the manager, whatever its transition, and
// nothing while it stays as it is.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>

#include "GUITestSupport.h"
#include "core/RunReport.h"
#include "gui/GUIName.h"

namespace reef::test {
namespace {

// Points the shared RunReport at a temporary file for the length of one test and reads the lines
// back from there. The process id in the file name keeps test processes running side by side out
// of each other's file.
class GUIScreenReportTest : public GUITest {
protected:
    GUIScreenReportTest() {
        path_ = std::filesystem::temp_directory_path() / ("reef-screens-" + std::to_string(::getpid()) + ".jsonl");
        EXPECT_TRUE(RunReport::Instance().Open(path_.string()));
    }
    ~GUIScreenReportTest() override {
        // The report outlives the fixture, so it is closed before its file is removed; otherwise
        // later tests would go on writing to it.
        RunReport::Instance().Close();
        std::filesystem::remove(path_);
    }
    // The screen lines so far, as "name shown|hidden".
    std::vector<std::string> ScreenLines() const {
        // Reads the file while the report still has it open, so a line must have reached the file
        // by the time the screen call or frame that caused it is over.
        std::vector<std::string> out;
        std::ifstream in(path_);
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            EXPECT_EQ(j["event"], "screen");
            // Three fields and no more: event, name and shown.
            EXPECT_EQ(j.size(), 3u) << line;
            out.push_back(j["name"].get<std::string>() + (j["shown"].get<bool>() ? " shown" : " hidden"));
        }
        return out;
    }

    std::filesystem::path path_;
};

TEST_F(GUIScreenReportTest, ShowingAndHidingWriteOneLineEachNamedAfterTheSlot) {
    struct Case {
        const char* name;
        GUIAnimationType mode;
    } cases[] = {{"at once", GUIAnimationType::None}, {"with a scripted motion", GUIAnimationType::Scripting}};
    for (const Case& c : cases) {
        // Opening the same path again has to empty the file, since each round expects exactly its
        // own four lines.
        RunReport::Instance().Open(path_.string());
        manager_->listHandler.clear();
        // Cleared together with listHandler, because Show uses one index for both; old entries
        // would shift the sorting orders against the slots.
        orders_.clear();
        AddSlot("First", 0, c.mode);
        GUIHandlerBase* second = AddSlot("Second", 0, c.mode);
        second->showAnim = second->hideAnim = GUIAnimShowHide::Zoom;
        // Both motions take 0.2 s, so the 0.5 s runs below outlast them.
        second->showCurve = second->hideCurve = AnimationCurve::Linear(0, 0, 0.2f, 1);
        Show(1);
        Show(1);  // already showing: no second line
        engine_.RunGameSeconds(0.5);
        manager_->HideGUI(1);
        // A hide asked for twice writes no second line, whether the first is still moving or
        // already done.
        manager_->HideGUI(1);
        engine_.RunGameSeconds(0.5);
        Show(0);
        manager_->CloseAll();
        engine_.RunGameSeconds(0.5);
        // The names come from the slot's index and not from guiName: slot 1, shown first, is
        // GUI_GameConfigHandler, and slot 0 is GUI_LoadingHandler.
        EXPECT_EQ(ScreenLines(), (std::vector<std::string>{"GUI_GameConfigHandler shown", "GUI_GameConfigHandler hidden",
                                                           "GUI_LoadingHandler shown", "GUI_LoadingHandler hidden"}))
            << c.name;
    }
}

// The second Show arrives 0.1 s into a 0.5 s hide. The broken-off hide still counts as a line of
// its own, so the report reads shown, hidden, shown.
TEST_F(GUIScreenReportTest, AShowThatTurnsAHideRoundIsShownAgain) {
    GUIHandlerBase* h = AddSlot("Slow", 0, GUIAnimationType::Scripting);
    h->hideAnim = GUIAnimShowHide::MoveHorizontal;
    h->hideCurve = AnimationCurve::Linear(0, 0, 0.5f, 1);
    Show(0);
    engine_.RunGameSeconds(0.1);
    manager_->HideGUI(0);
    engine_.RunGameSeconds(0.1);
    ASSERT_EQ(h->status, GUIStatus::Hiding);
    Show(0);
    // Runs well past the 0.5 s of the hide, so that a leftover of it finishing late would turn up
    // as a fourth line.
    engine_.RunGameSeconds(1);
    EXPECT_EQ(ScreenLines(),
              (std::vector<std::string>{"GUI_LoadingHandler shown", "GUI_LoadingHandler hidden", "GUI_LoadingHandler shown"}));
}

// This handler is in no manager's list and so has no slot index to take a name from; the report
// falls back to the class name.
TEST_F(GUIScreenReportTest, AHandlerOutsideTheManagerGoesByItsClassName) {
    GameObject* loose = engine_.CreateObject("Loose");
    auto* h = loose->AddComponent<GUIHandlerBase>();
    h->guiTemplate.name = "TestScreen";
    h->Show({});
    h->Hide({});
    engine_.RunGameSeconds(0.2);
    EXPECT_EQ(ScreenLines(), (std::vector<std::string>{"GUIHandlerBase shown", "GUIHandlerBase hidden"}));
}

TEST(GUIName, EverySlotHasItsOwnName) {
    std::set<std::string> names;
    for (int i = 0; i < GUIName::kCount; ++i) {
        const char* name = GUIName::NameOf(i);
        // Null has to stop the test here, since building a std::string from it below would be
        // undefined.
        ASSERT_NE(name, nullptr) << i;
        EXPECT_TRUE(std::string(name).starts_with("GUI_") && std::string(name).ends_with("Handler")) << name;
        names.insert(name);
    }
    // A set drops duplicates, so its size reaches kCount only if no two slots share a name.
    EXPECT_EQ(names.size(), static_cast<size_t>(GUIName::kCount));
    EXPECT_STREQ(GUIName::NameOf(GUIName::GUI_PauseGameHandler), "GUI_PauseGameHandler");
    // Indices just outside the range, kCount and -1, give null and not a neighbour's name.
    EXPECT_EQ(GUIName::NameOf(GUIName::kCount), nullptr);
    EXPECT_EQ(GUIName::NameOf(-1), nullptr);
}

}  // namespace
}  // namespace reef::test
