// The matchmaking screen opened by index with this match's names: the completion runs
// once, when the slowest slot fills (0.25 to 2.5 s), or at once when the connection goes;
// flags fall back to "US"; the title's dots cycle.
#include <string>
#include <vector>

#include "gui/GUIName.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/matchmaking/RandomNationality.h"
#include "ui/matchmaking/RandomPlayerChild.h"
#include "ui/side/SideScreensFixture.h"

namespace reef::test {
namespace {

// Makes Player0, Player1 and so on, all from one country. The number in the name lets a test check
// that slots keep the order given; a count of zero gives an empty list.
std::vector<NameInfo> Names(int n, const std::string& country = "JP") {
    std::vector<NameInfo> out;
    for (int i = 0; i < n; ++i) out.push_back({"Player" + std::to_string(i), country});
    return out;
}

// Lobby() opens the screen with a callback that counts completions and notes the time, and the
// tests then run frames and compare. Lobby() does not clear the count, so a test that opens the
// screen repeatedly zeroes it before each round.
class MatchmakingTest : public SideScreensTest {
protected:
    RandomNationality* Lobby(std::vector<NameInfo> names) {
        RandomNationality::Data data;
        data.botNames = std::move(names);
        // The callback refers to the fixture and runs long after Lobby() has returned, during the
        // frames the test drives.
        data.OnCompleted = [this] {
            ++completions;
            completedAt = Time::time();
        };
        // Read before Open(), because opening already runs a frame and that frame belongs to the
        // time taken.
        startedAt = Time::time();
        return Open<RandomNationality>(GUIName::GUI_RandomNationalityHandler, {data});
    }
    // A slot counts only if it is both filled and active, so one that was put away is left out.
    int Filled(RandomNationality* view) const {
        int n = 0;
        for (size_t i = 0; i < view->playerList.size(); ++i)
            if (RandomPlayerChild* s = view->Slot(i); s && s->filled() && s->gameObject().activeSelf()) ++n;
        return n;
    }
    int completions = 0;
    double completedAt = -1, startedAt = 0;
};

TEST_F(MatchmakingTest, TenNamesCompleteExactlyOnceWhenTheSlowestSlotFills) {
    for (uint64_t seed : {1u, 7u, 42u}) {
        // Seeded before the screen opens, since the slots' waiting times are drawn by the time
        // Lobby() returns.
        engine_.random().Seed(seed);
        completions = 0;
        RandomNationality* view = Lobby(Names(10));
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->playerList.size(), 10u);
        float slowest = 0;
        for (size_t i = 0; i < 10; ++i) {
            RandomPlayerChild* slot = view->Slot(i);
            EXPECT_EQ(slot->PlayerNameText->text, "Player" + std::to_string(i)) << "in the order given";
            // The slot's time counts down and has already lost one frame, so 1/60 s is added back:
            // a slot that drew 2.0 s now reads about 1.983.
            slowest = std::max(slowest, slot->currentTime + 1.0f / 60);  // one frame has run
            EXPECT_TRUE(slot->LoadingGo->activeSelf());
        }
        // Longer than the slowest possible slot at 2.5 s, so the completion must have come by now.
        Seconds(3);
        EXPECT_EQ(completions, 1) << "seed " << seed;
        EXPECT_EQ(Filled(view), 10);
        double took = completedAt - startedAt;
        EXPECT_GE(took, RandomNationality::kMinAppear - 1e-6);
        // Completion can only be noticed on a frame, so two frames are allowed on top: 2.5 s may
        // become about 2.533.
        EXPECT_LE(took, RandomNationality::kMaxAppear + 2.0 / 60);
        EXPECT_NEAR(took, slowest, 2.0 / 60) << "the slowest slot decides";
        Seconds(1);
        EXPECT_EQ(completions, 1) << "never twice";
        gui->HideGUI(GUIName::GUI_RandomNationalityHandler);
        Frame();
    }
}

TEST_F(MatchmakingTest, ALostConnectionAfterSixSlotsStartsTheMatchAtOnce) {
    RandomNationality* view = Lobby(Names(10));
    // The four slowest stay loading while the six fastest fill.
    std::vector<float> times;
    for (size_t i = 0; i < 10; ++i) times.push_back(view->Slot(i)->currentTime);
    std::vector<float> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    // The sixth and seventh slots need a gap of 0.05 s, three frames. If both filled in one frame
    // the loop below would stop at seven and only three would be left loading.
    ASSERT_LT(sorted[5] + 0.05f, sorted[6]) << "this seed spreads its slots";
    while (Filled(view) < 6) Frame();
    EXPECT_EQ(completions, 0);
    device.online = false;
    Frame();
    EXPECT_EQ(completions, 1) << "the match starts at once";
    int loading = 0;
    for (size_t i = 0; i < 10; ++i) {
        RandomPlayerChild* slot = view->Slot(i);
        // Holds for filled slots as well as for those still loading.
        EXPECT_TRUE(slot->isStop);
        if (!slot->filled()) {
            ++loading;
            EXPECT_TRUE(slot->LoadingGo->activeSelf()) << "stopped as it was";
        }
    }
    EXPECT_EQ(loading, 4);
    // By now the waiting times of the four stopped slots would have run out, so a second
    // completion would show.
    Seconds(3);
    EXPECT_EQ(completions, 1);
}

TEST_F(MatchmakingTest, AFlaglessCountryShowsTheUSFlag) {
    std::vector<NameInfo> names = Names(10);
    // One code without a flag, one empty code and one real country. No further frames run before
    // the checks, as the flag is chosen when the screen opens.
    names[0].Country = "ZZ";
    names[1].Country = "";
    names[2].Country = "DE";
    RandomNationality* view = Lobby(names);
    EXPECT_EQ(view->Slot(0)->FlagImage->artKey, "flag_US");
    EXPECT_EQ(view->Slot(1)->FlagImage->artKey, "flag_US");
    EXPECT_EQ(view->Slot(2)->FlagImage->artKey, "flag_DE");
    EXPECT_FALSE(view->Slot(0)->FlagImage->gameObject().activeSelf()) << "shown only once the slot fills";
}

TEST_F(MatchmakingTest, ListsShorterOrLongerThanTenStillCompleteOnce) {
    struct Case {
        int names;
        size_t slots;
    };
    // The order matters: three names follow twelve, so slots left from the longer list must not
    // stay active. An empty list has no slot to wait for and still has to complete.
    for (Case c : {Case{12, 12}, Case{3, 3}, Case{0, 0}}) {
        completions = 0;
        RandomNationality* view = Lobby(Names(c.names));
        Seconds(3);
        EXPECT_EQ(completions, 1) << c.names << " names";
        size_t active = 0;
        for (GameObject* s : view->playerList) active += s->activeSelf() ? 1 : 0;
        EXPECT_EQ(active, c.slots);
        gui->HideGUI(GUIName::GUI_RandomNationalityHandler);
        Frame();
    }
}

TEST_F(MatchmakingTest, ShowingWithoutAnArgumentReusesTheLastNamesAndItsSlots) {
    RandomNationality* view = Lobby(Names(10, "FR"));
    Seconds(3);
    // Copied before hiding, so that the comparison after the second showing proves the very same
    // objects are reused.
    std::vector<GameObject*> slots = view->playerList;
    gui->HideGUI(GUIName::GUI_RandomNationalityHandler);
    Frame();
    for (GameObject* s : slots) EXPECT_FALSE(s->activeSelf()) << "hiding puts the slots away";
    completions = 0;
    gui->ShowGUI(GUIName::GUI_RandomNationalityHandler);
    Frame();
    EXPECT_EQ(view->playerList, slots);
    EXPECT_EQ(view->Slot(3)->PlayerNameText->text, "Player3");
    Seconds(3);
    EXPECT_EQ(completions, 1);
}

TEST_F(MatchmakingTest, TheTitleGrowsOneToFourDotsInEqualStepsEveryOneAndAHalfSeconds) {
    struct Case {
        float clock;
        const char* title;
    };
    // The samples sit around steps of 0.75: 0.7 still gives one dot and 0.8 gives two, 1.6 gives
    // three and 2.3 four. A clock of exactly 3 stays at four dots.
    for (Case c : {Case{0, "MATCH MAKING."}, Case{0.7f, "MATCH MAKING."}, Case{0.8f, "MATCH MAKING.."},
                   Case{1.6f, "MATCH MAKING..."}, Case{2.3f, "MATCH MAKING...."}, Case{3, "MATCH MAKING...."}})
        EXPECT_STREQ(RandomNationality::TitleFor(c.clock), c.title) << c.clock;
    RandomNationality* view = Lobby(Names(10));
    std::vector<std::string> seen;
    // At 60 frames a second 95 frames last about 1.58 s, just past one cycle of 1.5 s, so the
    // first title comes round once more. Only changes are recorded, and the text is read before
    // each frame so that the opening title is caught.
    for (int i = 0; i < 95; ++i) {
        if (seen.empty() || seen.back() != view->TitleText->text) seen.push_back(view->TitleText->text);
        Frame();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"MATCH MAKING.", "MATCH MAKING..", "MATCH MAKING...", "MATCH MAKING....",
                                              "MATCH MAKING."}));
}

}  // namespace
}  // namespace reef::test
