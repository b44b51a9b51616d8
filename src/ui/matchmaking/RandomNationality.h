// The matchmaking screen before an online match (screen slot
// GUI_RandomNationalityHandler): this match's bots appear as players being found one
// after another, each slot spinning for 0.25 to 2.5 s before its flag and name show,
// under the title "MATCH MAKING." with a growing row of dots. When every slot is done
// (or the connection drops, which stops them all) the completion runs, once.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "data/BotNameConfig.h"
#include "gui/GUIBase.h"
#include "platform/core/Templates.h"

namespace reef {

class GameObject;
class RandomPlayerChild;
namespace ui {
class Text;
}

class RandomNationality : public GUIBase {
public:
    static constexpr int kSlotsToComplete = 10;
    static constexpr float kMinAppear = 0.25f, kMaxAppear = 2.5f;

    struct Data {
        std::vector<NameInfo> botNames;
        std::function<void()> OnCompleted;
    };

    ui::Text* TitleText = nullptr;
    GameObject* PlayerParent = nullptr;
    ObjectTemplate slotTemplate;
    std::vector<GameObject*> playerList;
    float currentTime = 0;
    std::optional<Data> data;
    int successCount = 0;
    bool startCheckInternet = false;

    bool Show(const GUIArgs& parameter) override;
    void Hide(const GUIArgs& parameter) override;
    void OnEndShowing() override;
    void OnBeginHidding() override;

    // The title for a title clock value (0..3): "MATCH MAKING." and one to three more
    // dots, each a quarter of the cycle.
    static const char* TitleFor(float clock);
    // The slot component of slot i (nullptr past the slots made).
    RandomPlayerChild* Slot(size_t i) const;
    // Whether this showing's completion has run.
    bool completed() const { return completed_; }

protected:
    void Update() override;

private:
    void FillSlots();
    void OnSlotCompleted();
    void LayoutSlots();
    int toComplete_ = 0;
    bool completed_ = false;
    const char* shownTitle_ = nullptr;
    int orientation_ = -1;
};

// Registers the matchmaking screen's templates and its handler in its slot.
void RegisterMatchmakingScreen(Engine& engine);
void BuildMatchmakingScreen(GameObject& root);
void BuildMatchmakingSlot(GameObject& root);

}  // namespace reef
