/*
 * Shows a hint object once the main camera's x has stayed unchanged for a set time during play,
 * and hides it when the camera moves or play stops. Start takes the first camera position and
 * time, then a repeating check compares against them. DontShowAgain saves a flag that makes later
 * instances destroy themselves in Awake.
 */
#include "ui/Helper_Swipe.h"

#include "core/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/storage/PlayerPrefs.h"
#include "ui/UiShow.h"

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
    // The first check comes after 5 seconds, then about ten a second.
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
        if (x != cameraLastPos) {
            cameraLastPos = x;
            lastMoveTime = now;
            UiShow(helperObj, false);
            return;
        }
    }
    // With a limit of 5 and the last movement at 20, the hint appears at the first check past 25.
    if (now - lastMoveTime > showHelperIfCameraIdle) {
        if (!isShown) UiShow(helperObj, true);
        // Nothing resets this flag, so once a camera move has hidden the hint, this instance does
        // not show it again.
        isShown = true;
    }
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
