/*
 * Shows or hides the on-screen controls by the input seen in each frame. Update turns touches and
 * device input into calls of SetShown, which keeps the state in `shown` and applies it to the
 * listed parts or, with none listed, to the group. LateUpdate then works out again whether the
 * group takes presses.
 */
#include "ui/TouchControls.h"

#include "core/GameManager.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputSystem.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/UiShow.h"

REGISTER_COMPONENT(TouchControls);

void TouchControls::Start() {
    if (!group) group.Reset(GetComponent<platform::CanvasGroup>());
    SetShown(true);
}

bool TouchControls::DevicePlayed() {
    const platform::DeviceState& devices = platform::Input::System().Devices();
    // There is no threshold here: an axis reading other than exactly 0 counts as device play.
    for (const auto& axis : platform::InputBindings::Axes())
        if (platform::InputBindings::ReadAxis(axis, devices) != 0) return true;
    for (const auto& button : platform::InputBindings::Buttons())
        if (platform::InputBindings::ReadButton(button, devices).pressed) return true;
    return false;
}

bool TouchControls::Touched() {
    for (const auto& pointer : platform::Input::Pointers())
        if (pointer.phase == platform::PointerPhase::Down) return true;
    return false;
}

// Back from a panel that hid the controls (the pause screen) by touch: the touch controls come with it.
void TouchControls::OnEnable() {
    if (!shown && platform::Input::System().Devices().LastDevice() == platform::InputDevice::Touch)
        SetShown(true);
}

void TouchControls::Update() {
    // Touch is asked first, so a touch and a key in the same frame leave the controls on screen.
    if (Touched())
        SetShown(true);
    else if (DevicePlayed())
        SetShown(false);
}

void TouchControls::LateUpdate() {
    // With parts listed the group itself never hides (the pause button stays in reach).
    if (auto* target = group.Get())
        target->interactable = (shown || !parts.empty()) && GameManager::IsPlaying();
}

void TouchControls::SetShown(bool value) {
    shown = value;
    // With parts listed, the group's alpha and raycast blocking stay as they are; LateUpdate alone
    // sets its interactable.
    if (!parts.empty()) {
        for (const auto& part : parts) UiShow(part, value);
        return;
    }
    auto* target = group.Get();
    if (!target) return;
    target->alpha = value ? 1.0f : 0.0f;
    target->interactable = value && GameManager::IsPlaying();
    target->blocksRaycasts = value;
}

void TouchControls::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("group", group);
    visitor.Field("parts", parts);
}
