/*
 * Passes the presses of a UI button on to a named virtual button, which is registered only while
 * this component is enabled.
 */
#include "ui/OnScreenButton.h"

#include "platform/core/GameObject.h"
#include "platform/input/VirtualInput.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/ui/Button.h"

REGISTER_COMPONENT(OnScreenButton);

void OnScreenButton::Awake() {
    auto* button = GetComponent<platform::Button>();
    if (!button) return;
    // Callbacks are added once and stay, so they test `registered` to keep quiet while disabled.
    button->onDown.push_back([this] {
        if (registered) platform::VirtualInput::SetButtonDown(buttonName);
    });
    button->onUp.push_back([this] {
        if (registered) platform::VirtualInput::SetButtonUp(buttonName);
    });
}

void OnScreenButton::OnEnable() {
    registered = platform::VirtualInput::RegisterButton(buttonName);
}

void OnScreenButton::OnDisable() {
    if (!registered) return;
    // Released before unregistering, so a button disabled under the thumb does not stay held.
    platform::VirtualInput::SetButtonUp(buttonName);
    platform::VirtualInput::UnregisterButton(buttonName);
    registered = false;
}

void OnScreenButton::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("buttonName", buttonName);
}
