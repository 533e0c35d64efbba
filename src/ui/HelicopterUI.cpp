/*
 * Decides each frame which of two arrow objects is visible by comparing the x positions of the
 * finish point, the main camera and the player. Both flags start false and both arrows are written
 * on every pass, so a missing object or a landed view hides them without extra code.
 */
#include "ui/HelicopterUI.h"

#include "core/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/components/Camera.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "player/PlayerController.h"
#include "ui/UiShow.h"
#include "world/HellicopterFinishPoint.h"

#include <cmath>

REGISTER_COMPONENT(HelicopterUI);

void HelicopterUI::Update() {
    auto* helicopter = HellicopterFinishPoint::Instance();
    auto* camera = platform::Camera::main();
    auto* game = GameManager::Instance();
    auto* player = game ? game->Player.Get() : nullptr;
    bool left = false, right = false;
    // Once the player is aboard there is nothing left to point at.
    if (helicopter && helicopter->isShowing && !helicopter->IsWorking() && camera && player) {
        const float x = helicopter->transform()->position().x;
        // The camera decides whether an arrow shows, the player decides which one. Helicopter at
        // 20, camera at 12, player at 14: 8 > 5 and 20 > 14, so right.
        if (std::fabs(x - camera->transform()->position().x) > 5) {
            const float playerX = player->transform()->position().x;
            left = x < playerX;
            right = x > playerX;
        }
    }
    UiShow(helicopterLeft, left);
    UiShow(helicopterRight, right);
}

void HelicopterUI::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("helicopterLeft", helicopterLeft);
    visitor.Field("helicopterRight", helicopterRight);
}
