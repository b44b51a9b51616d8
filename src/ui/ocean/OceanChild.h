// One ocean entry of the ocean selection screen: its picture and name, the marker shown
// when it is the player's ocean, a padlock while it is locked, and its button.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace reef {

class GameObject;
namespace ui {
class Button;
}

class OceanChild : public Component {
public:
    std::string mapId;
    GameObject* selectedGo = nullptr;
    GameObject* lockedGo = nullptr;
    ui::Button* OceanButton = nullptr;
    std::function<void(OceanChild&)> OnChildCallback;

    void OnChildClicked();
    void SetStatus(bool isSelected);
    void SetLocked(bool isLocked);
};

}  // namespace reef
