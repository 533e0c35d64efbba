/*
 * Watches the camera's x on a repeating timer and shows a hint object once it has rested long
 * enough during play. Each check runs in a fixed order: game state, camera movement, fight, then
 * idle time, and the first three return early. A stored preference ends the component for good,
 * either at Awake or when the camera moves after the hint was shown.
 */
#include "ui/Helper_Swipe.h"

#include "core/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/components/Camera.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/storage/PlayerPrefs.h"
#include "presentation/CameraFollow.h"
#include "ui/UiShow.h"
#include "world/LevelEnemyManager.h"

REGISTER_COMPONENT(Helper_Swipe);

void Helper_Swipe::Awake() {
    RegisterHook("DontShowAgain", &Helper_Swipe::DontShowAgain);
    if (platform::PlayerPrefs::GetInt(dontShowAgainKey, 0) == 1) {
        UiShow(helperObj, false);
        platform::GameObject::Destroy(this);
    }
}

void Helper_Swipe::Start() {
    cameraMain.Reset(platform::Camera::main());
    if (auto* camera = cameraMain.Get()) cameraLastPos = camera->transform()->position().x;
    lastMoveTime = static_cast<float>(platform::Time::time);
    UiShow(helperObj, false);
    // The first check comes after 5 seconds, then ten a second.
    InvokeRepeating(&Helper_Swipe::CheckingIdle, 5, 0.1f);
}

void Helper_Swipe::CheckingIdle() {
    auto* game = GameManager::Instance();
    if (!game || game->State != GameState::Playing) {
        UiShow(helperObj, false);
        return;
    }
    const float now = static_cast<float>(platform::Time::time);
    if (auto* camera = cameraMain.Get()) {
        const float x = camera->transform()->position().x;
        // Exact comparison: the smallest drift of the camera counts as movement and restarts the
        // idle clock.
        if (x != cameraLastPos) {
            cameraLastPos = x;
            lastMoveTime = now;
            UiShow(helperObj, false);
            if (isShown) DontShowAgain(); // told once, and moved on: learned
            return;
        }
    }
    // Standing to fight is no sign of a player who does not know how to move on.
    if (FightOn()) {
        // Restarting the clock here means the full idle time must pass after the fight, not just
        // what was left of it.
        lastMoveTime = now;
        UiShow(helperObj, false);
        return;
    }
    if (now - lastMoveTime > showHelperIfCameraIdle) {
        if (!isShown) UiShow(helperObj, true);
        // Stays set once the hint has been up, which is how the movement branch knows the player
        // has seen it.
        isShown = true;
    }
}

bool Helper_Swipe::FightOn() {
    if (auto* waves = LevelEnemyManager::Instance(); waves && waves->isEnemyAlive()) return true;
    // A wave narrows the camera's limits for as long as it runs, spawning gaps included.
    if (auto* follow = CameraFollow::Instance())
        return follow->_min.x != follow->limitLeft || follow->_max.x != follow->limitRight;
    return false;
}

void Helper_Swipe::DontShowAgain() {
    platform::PlayerPrefs::SetInt(dontShowAgainKey, 1);
    UiShow(helperObj, false);
    platform::GameObject::Destroy(this);
}

void Helper_Swipe::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("showHelperIfCameraIdle", showHelperIfCameraIdle);
    visitor.Field("helperObj", helperObj);
}
