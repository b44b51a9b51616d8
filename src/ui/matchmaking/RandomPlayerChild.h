// One slot of the matchmaking grid: a loading mark spins for a random moment, then the
// slot shows a country flag and a player name and reports that it is done, once.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace reef {

class GameObject;
class MovingTextHelper;
namespace ui {
class Image;
class Text;
}  // namespace ui

class RandomPlayerChild : public Component {
public:
    static constexpr float kSpinDegreesPerSecond = 100;

    GameObject* LoadingGo = nullptr;
    GameObject* WaitingGo = nullptr;
    ui::Image* FlagImage = nullptr;
    ui::Text* PlayerNameText = nullptr;
    // The box the name scrolls in when it is too long for the slot (optional).
    MovingTextHelper* NameMarquee = nullptr;
    float currentTime = 0;
    float angle = 0;
    bool isStop = true;
    std::function<void()> onComplete;

    // Starts loading: after `timeAppear` seconds the flag of `countryCode` (the "US"
    // flag when the flag table has none) and `playerName` appear.
    void Init(const std::string& countryCode, const std::string& playerName, float timeAppear,
              std::function<void()> onCompleteCallback);
    // Stops where it is (the loading mark stays) and reports done if it had not yet.
    void ForceStop();
    // Filled: the flag and the name show.
    bool filled() const;

protected:
    void Update() override;

private:
    void Complete();
    GameObject* NameGo() const;
    void ShowName(bool shown);
};

}  // namespace reef
