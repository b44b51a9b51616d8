#include "DesktopSteering.h"

#include "match/GamePlayManager.h"
#include "match/PlayerController.h"
#include "match/bots/BotController.h"
#include "match/standins/StandInHud.h"
#include "platform/system/Input.h"

namespace reef {

void DesktopSteering::Update() {
    Input* input = Input::Current();
    GamePlayManager* gm = GamePlayManager::Instance;
    if (!input || !gm || !hud) return;
#ifndef NDEBUG
    // Debug builds: every bot's scan circle and target line.
    if (input->GetKeyDown(Key::F3)) BotController::showScanGizmos = !BotController::showScanGizmos;
#endif

    Vector2 dir{0, 0};
    if (input->GetKey(Key::Left) || input->GetKey(Key::A)) dir.x -= 1;
    if (input->GetKey(Key::Right) || input->GetKey(Key::D)) dir.x += 1;
    if (input->GetKey(Key::Up) || input->GetKey(Key::W)) dir.y += 1;
    if (input->GetKey(Key::Down) || input->GetKey(Key::S)) dir.y -= 1;
    if (dir.SqrMagnitude() == 0) dir = input->GetAnyStick(GamepadStick::Left);
    if (dir.SqrMagnitude() == 0 && input->GetMouseButton(0) && gm->Player) {
        // Screen points grow downwards; the arena's y grows upwards.
        Vector2 toMouse = input->mousePosition() - gm->Player->GetPositionInScreen();
        if (toMouse.SqrMagnitude() > 16) dir = {toMouse.x, -toMouse.y};
    }
    // Letting go keeps the fish swimming the way it was going.
    if (dir.SqrMagnitude() > 0) hud->HoldStick(dir.Normalized(), true);
    else hud->HoldStick({0, 0}, false);

    bool rush = input->GetKey(Key::Space) || input->GetMouseButton(2) ||
                input->GetButton(0, GamepadButton::South) || input->GetButton(1, GamepadButton::South);
    if (rush != rushing_) {
        rushing_ = rush;
        gm->OnRushAction(rush);
    }
}

}  // namespace reef
