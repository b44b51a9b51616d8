// The rating screen (screen slot GUI_RatingHandler): five stars and a rate button. Up
// to four prompts come as the player's level grows (the first at once, then from levels
// 4, 6 and 8); a rating, of any stars, ends them for good, and five stars open the
// store's review.
#pragma once

#include <optional>
#include <vector>

#include "gui/GUIBase.h"

namespace reef {

class GameObject;
namespace ui {
class Button;
}

class Rating : public GUIBase {
public:
    static constexpr const char* IsRatedKey = "IS_RATED";
    static constexpr const char* CurRateStepKey = "CUR_RATE_STEP";

    std::vector<ui::Button*> StarGroup;  // each star has the children "active" and "inactive"
    ui::Button* rateButton = nullptr;
    int curStar = 0;

    static bool IsRated();
    static void SetIsRated(bool value);
    static int CurRateStep();
    static void SetCurRateStep(int value);
    // Whether to prompt now; each yes moves the prompt step on.
    static bool IsShowRate();
    // What fish selection does once it has shown: when the remote configuration's
    // EnableRating is on and a prompt is due, opens this screen; true when it did.
    static bool OfferIfDue();
    // Forgets the cached preferences (a new run, tests).
    static void ResetCache();

    bool Show(const GUIArgs& parameter) override;
    void OnStarClicked(int index);
    void OnRateClicked();
    void OnCloseClicked();
    // The back key closes the prompt like its close button (no stars given).
    void OnBackKeyAndroid() override;

private:
    static inline std::optional<bool> isRated_;
    static inline std::optional<int> curRateStep_;
};

void RegisterRatingScreen(Engine& engine);
void BuildRatingScreen(GameObject& root);

}  // namespace reef
