#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/IPointerHandler.h"
#include "platform/ui/UiCall.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace platform {

// A pressable control. A press that starts on the button and lifts over it clicks: first the handlers
// of onClick (code), then the calls of the scene file (onCalls). Controls that act while held (fire,
// melee) use onDown and onUp: onDown when the first finger presses it, onUp when the last one lets go
// or the button stops being usable (disabled, hidden, made not interactable) while held.
//
// The look is a tint of the target graphic (the widget on the same object unless set): normalColor,
// pressedColor while held, disabledColor while not interactable.
class Button : public Component, public IPointerHandler {
public:
    bool interactable = true;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Ref<Graphic> targetGraphic;

    std::vector<std::function<void()>> onClick;
    std::vector<std::function<void()>> onDown;
    std::vector<std::function<void()>> onUp;
    std::vector<UiCall> onCalls; // "onClick" in scene files

    // Interactable itself, active and enabled, and no canvas group above it turns interaction off.
    bool IsInteractable() const;
    bool IsHeld() const { return !heldBy.empty(); }
    // Runs the click handlers as a completed press does, when the button is interactable.
    void Click();

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void Describe(FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    void Release(std::int64_t pointerId);
    void ReleaseAll();
    void ApplyTint();
    static void Run(const std::vector<std::function<void()>>& handlers);

    std::vector<std::int64_t> heldBy;
};

} // namespace platform
