/*
 * Works out the target's visibility at start and again in every late update, so code that opens or
 * closes a panel need not notify this component.
 */
#include "ui/ShowWhenHidden.h"

#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

REGISTER_COMPONENT(ShowWhenHidden);

void ShowWhenHidden::Start() {
    Apply();
}

void ShowWhenHidden::LateUpdate() {
    Apply();
}

void ShowWhenHidden::Apply() {
    auto* shown = target.Get();
    if (!shown) return;
    bool wanted = true;
    // Unset panels count as hidden, so an empty list keeps the target shown.
    for (auto& panel : others)
        if (auto* object = panel.Get(); object && object->activeSelf()) wanted = false;
    if (shown->activeSelf() != wanted) shown->SetActive(wanted);
}

void ShowWhenHidden::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("target", target);
    visitor.Field("others", others);
}
