/*
 * On each enabling, compares the helicopter's x with the player's and shows the hand on the
 * helicopter's side; the choice is not refreshed while the object stays enabled.
 */
#include "ui/HandDirectionUI.h"

#include "core/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "player/PlayerController.h"
#include "ui/UiShow.h"
#include "world/HellicopterFinishPoint.h"

REGISTER_COMPONENT(HandDirectionUI);

void HandDirectionUI::OnEnable() {
    auto* game = GameManager::Instance();
    auto* helicopter = HellicopterFinishPoint::Instance();
    auto* player = game ? game->Player.Get() : nullptr;
    // With either one missing, both hands keep their previous state.
    if (!helicopter || !player) return;
    const float x = helicopter->transform()->position().x;
    const float playerX = player->transform()->position().x;
    // Equal x values hide both hands.
    UiShow(leftHand, x < playerX);
    UiShow(rightHand, x > playerX);
}

void HandDirectionUI::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("leftHand", leftHand);
    visitor.Field("rightHand", rightHand);
}
