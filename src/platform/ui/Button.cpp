#include "platform/ui/Button.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace platform {

REGISTER_COMPONENT(Button);

void Button::Awake() {
    RectTransform::Of(gameObject());
    ApplyTint();
}

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

void Button::Run(const std::vector<std::function<void()>>& handlers) {
    // A copy: a handler may add or remove handlers.
    auto calls = handlers;
    for (auto& call : calls)
        if (call) call();
}

void Button::Click() {
    if (!IsInteractable()) return;
    Run(onClick);
    auto calls = onCalls;
    for (auto& call : calls) call.Invoke(gameObject()->Name());
}

void Button::OnPointerDown(const PointerEvent& event) {
    if (!IsInteractable()) return;
    if (std::find(heldBy.begin(), heldBy.end(), event.pointerId) != heldBy.end()) return;
    heldBy.push_back(event.pointerId);
    ApplyTint();
    if (heldBy.size() == 1) Run(onDown);
}

void Button::OnPointerUp(const PointerEvent& event) {
    Release(event.pointerId);
}

void Button::OnPointerClick(const PointerEvent&) {
    Click();
}

void Button::Release(std::int64_t pointerId) {
    auto it = std::find(heldBy.begin(), heldBy.end(), pointerId);
    if (it == heldBy.end()) return;
    heldBy.erase(it);
    ApplyTint();
    if (heldBy.empty()) Run(onUp);
}

void Button::ReleaseAll() {
    if (heldBy.empty()) return;
    heldBy.clear();
    ApplyTint();
    Run(onUp);
}

void Button::Update() {
    // A hold control made unusable mid-press must not stay down (a fire button would keep firing).
    if (IsHeld() && !IsInteractable()) ReleaseAll();
}

void Button::LateUpdate() {
    ApplyTint();
}

void Button::OnDisable() {
    ReleaseAll();
}

void Button::ApplyTint() {
    // The widget on the same object unless told otherwise; it may be added after the button.
    if (!targetGraphic) targetGraphic.Reset(GetComponent<Graphic>());
    Graphic* graphic = targetGraphic.Get();
    if (!graphic) return;
    // Disabled wins over pressed: a button greyed out under a finger must look unusable.
    bool usable = interactable && CanvasGroup::InteractableAt(gameObject());
    graphic->SetTint(!usable ? disabledColor : IsHeld() ? pressedColor : normalColor);
}

void Button::Describe(FieldVisitor& v) {
    v.Field("interactable", interactable);
    v.Field("normalColor", normalColor);
    v.Field("pressedColor", pressedColor);
    v.Field("disabledColor", disabledColor);
    v.Field("targetGraphic", targetGraphic);
    v.Field("onClick", onCalls);
}

} // namespace platform
