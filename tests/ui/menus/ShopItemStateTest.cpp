// The rules the shop and the selection screen read: each unlock kind against the two
// lists of the record, the player's name as the game keeps it, and the locked-choice
// notice.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/menus/ChoseFish.h"
#include "ui/menus/NotificationIcon.h"
#include "ui/menus/PlayerNameText.h"
#include "ui/menus/ShopItemState.h"

namespace reef {
namespace {

using S = ItemLockState;

// The unlocked list decides first: an item on it is usable whatever its kind. The passed list
// matters only for Progression, where it turns a progression lock into a video lock; a VideoReward
// item that was passed but not unlocked stays video locked. Free items need neither list.
TEST(ShopItemState, EveryUnlockKindAgainstTheTwoLists) {
    struct FishCase {
        FishUnlockType type;
        bool unlocked, passed;
        S want;
    } fish[] = {
        {FishUnlockType::Free, false, false, S::Usable},
        {FishUnlockType::Free, false, true, S::Usable},
        {FishUnlockType::VideoReward, true, false, S::Usable},
        {FishUnlockType::VideoReward, false, true, S::VideoLock},
        {FishUnlockType::VideoReward, false, false, S::VideoLock},
        {FishUnlockType::Progression, true, false, S::Usable},
        {FishUnlockType::Progression, false, true, S::VideoLock},
        {FishUnlockType::Progression, false, false, S::ProgressionLock},
        {static_cast<FishUnlockType>(7), false, false, S::Undefined},
    };
    // The casts to int in the message let a failure name the row even for the out-of-range type 7.
    for (const FishCase& c : fish)
        EXPECT_EQ(FishLockState(c.type, c.unlocked, c.passed), c.want)
            << "fish type " << static_cast<int>(c.type) << " unlocked " << c.unlocked << " passed " << c.passed;
    // Same rules as for fish except for an unknown type, which ends in a video lock here and in
    // Undefined there.
    struct BladeCase {
        BladeUnlockType type;
        bool unlocked, passed;
        S want;
    } blades[] = {
        {BladeUnlockType::Free, false, false, S::Usable},
        {BladeUnlockType::VideoReward, true, false, S::Usable},
        {BladeUnlockType::VideoReward, false, true, S::VideoLock},
        {BladeUnlockType::Progression, true, true, S::Usable},
        {BladeUnlockType::Progression, false, true, S::VideoLock},
        {BladeUnlockType::Progression, false, false, S::ProgressionLock},
        // No error state for blades: an unknown rule never hands a blade out free.
        {static_cast<BladeUnlockType>(9), false, false, S::VideoLock},
    };
    for (const BladeCase& c : blades)
        EXPECT_EQ(BladeLockState(c.type, c.unlocked, c.passed), c.want)
            << "blade type " << static_cast<int>(c.type) << " unlocked " << c.unlocked << " passed " << c.passed;
}

// Tabs and line breaks count as spaces, runs of spaces become one and the ends are trimmed, while
// other control characters vanish without leaving a space. Malformed bytes are dropped one by one
// and the text around them stays. The cut comes before a last trim: the first 14 characters of
// "Thirteen char xyz" end in a space, so 13 remain.
TEST(PlayerNameText, KeepsNamesShortAndSafeToShow) {
    struct Case {
        // Some inputs are split into two literals because a hex escape takes in every hex digit
        // after it; the e of "evil" would otherwise become part of the escape.
        const char* in;
        const char* want;
    } cases[] = {
        {"Marlin", "Marlin"},
        {"   Marlin  ", "Marlin"},
        {"Big   Blue\tFish", "Big Blue Fish"},
        {"line\nbreak", "line break"},
        {"A\x01\x1b[31mB", "A[31mB"},                       // controls go, the rest stays text
        {"Abcdefghijklmnopqrstuvwxyz", "Abcdefghijklmn"},     // cut at 14 characters
        {"\xc3\xa9t\xc3\xa9 \xe2\x9c\x93", "\xc3\xa9t\xc3\xa9 \xe2\x9c\x93"},  // accents and symbols are kept
        {"\xe2\x80\xae" "evil", "evil"},                         // no right-to-left override
        {"zero\xe2\x80\x8bwidth", "zerowidth"},
        {"bad\xff\xfe" "bytes", "badbytes"},
        {"\xc0\xaf" "overlong", "overlong"},
        {"\xed\xa0\x80surrogate", "surrogate"},
        {"\xf0\x9f\x90\x9f fish", "\xf0\x9f\x90\x9f fish"},  // a four-byte character counts as one
        {"Thirteen char xyz", "Thirteen char"},              // no trailing space after the cut
    };
    for (const Case& c : cases) EXPECT_EQ(PlayerNameText::Clean(c.in), c.want) << c.in;
    // A name with nothing left after cleaning falls back to the default. The next case gets there
    // with a character that is removed rather than trimmed.
    EXPECT_EQ(PlayerNameText::ForPlay(" \t "), "Player1");
    EXPECT_EQ(PlayerNameText::ForPlay("\xe2\x80\x8b"), "Player1");
    EXPECT_EQ(PlayerNameText::ForPlay(" Nemo "), "Nemo");
}

// The arguments say whether the fish and then the horn is usable, so false puts that item in the
// notice. The text is compared exactly, including the two spaces after the full stop.
TEST(ChoseFishNotice, NamesWhatIsLocked) {
    EXPECT_EQ(ChoseFish::UnlockNotice(false, true), "Fish you pick is locked.  Unlock or play with basic set.");
    EXPECT_EQ(ChoseFish::UnlockNotice(true, false), "Horn you pick is locked.  Unlock or play with basic set.");
    EXPECT_EQ(ChoseFish::UnlockNotice(false, false), "Fish and Horn you pick is locked.  Unlock or play with basic set.");
}

TEST(NotificationIconTest, ShowsTheCountOnlyAboveItsMinimum) {
    Engine engine;
    GameObject* go = engine.CreateObject("Badge");
    auto* bg = go->AddComponent<ui::Image>();
    // Starts opaque, so the first case, with a count of 0, proves that Init hides the background
    // and does not merely leave it hidden.
    bg->color = Color(1, 0, 0, 1);
    auto* number = go->AddComponent<ui::Text>();
    auto* icon = go->AddComponent<NotificationIcon>();
    icon->imgBg = bg;
    icon->txtNumberNotify = number;
    // The minimum itself stays hidden: with 2 here, a count of 2 shows nothing and 3 is the first
    // to appear.
    icon->minimum = 2;
    struct Case {
        int count;
        bool shown;
        const char* text;
    } cases[] = {{0, false, ""}, {2, false, ""}, {3, true, "3"}, {17, true, "17"}};
    // One icon goes through all the counts, so the step from 2 to 3 also checks that the alpha
    // comes back to 1 after being hidden. Hiding works through alpha 0 and an empty text.
    for (const Case& c : cases) {
        icon->Init(c.count);
        EXPECT_EQ(icon->shown(), c.shown) << c.count;
        EXPECT_EQ(bg->color.a, c.shown ? 1.0f : 0.0f) << c.count;
        EXPECT_EQ(number->text, c.text) << c.count;
    }
}

}  // namespace
}  // namespace reef
