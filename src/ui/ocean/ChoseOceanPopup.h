// The ocean popup of the ocean selection screen: the ocean's title and description, a
// live preview of its boss (kept while the same boss is shown, replaced for another),
// and the play button that starts a match there. A locked ocean shows how to get it
// instead of the play button.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace reef {

class FishPreviewStage;
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui

class ChoseOceanPopup : public Component {
public:
    // Preview scale of a boss whose BossScale is 70 (the table's default).
    static constexpr float kPreviewScalePer70 = 0.9f;

    std::function<void(const std::string&)> OnChoseOceanCallback;
    ui::Text* titleText = nullptr;
    ui::Text* messageText = nullptr;
    GameObject* BossParent = nullptr;
    ui::Button* playButton = nullptr;
    GameObject* lockedGo = nullptr;
    std::string mapId;
    GameObject* bossGo = nullptr;
    FishPreviewStage* stage = nullptr;

    void Show(const std::string& mapId, bool playable = true);
    void Hide();
    void OnCloseClicked() { Hide(); }
    void OnPlayClicked();
    bool shown() const;

    // Every two-character sequence backslash + "n" becomes a line break.
    static std::string WithLineBreaks(const std::string& message);

protected:
    void OnDestroy() override { bossGo = nullptr; }

private:
    void ShowBoss(const std::string& bossId, float bossScale);
};

}  // namespace reef
