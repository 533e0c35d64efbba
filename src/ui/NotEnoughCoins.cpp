/*
 * Switches one panel on and off: Awake claims the shared instance that callers reach through
 * Instance() and ties both methods to hook names, Start closes the panel, and an unset Panel makes
 * either call do nothing.
 */
#include "ui/NotEnoughCoins.h"

#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

REGISTER_COMPONENT(NotEnoughCoins);

void NotEnoughCoins::Awake() {
    instance.Claim(*this);
    RegisterHook("ShowUp", &NotEnoughCoins::ShowUp);
    RegisterHook("Close", &NotEnoughCoins::Close);
}

void NotEnoughCoins::Start() {
    Close();
}

void NotEnoughCoins::ShowUp() {
    if (auto* panel = Panel.Get()) panel->SetActive(true);
}

void NotEnoughCoins::Close() {
    if (auto* panel = Panel.Get()) panel->SetActive(false);
}

void NotEnoughCoins::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("Panel", Panel);
}
