#pragma once

#include "platform/core/Component.h"
#include "platform/ui/IPointerHandler.h"
#include "platform/ui/RectTransform.h"

#include <functional>
#include <string_view>
#include <vector>

namespace platform {

// A bar showing a value from 0 to 1, left to right (a loading bar, a volume control). The fill object
// is stretched from the left edge of its parent to the value; a fill image of type Filled gets the
// value as its fill amount instead. When interactable, pressing or dragging on it sets the value.
class Slider : public Component, public IPointerHandler {
public:
    float value = 0;
    bool interactable = true;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect; // optional knob, kept at the value
    std::vector<std::function<void(float)>> onValueChanged;

    // Clamps to 0..1, updates the bar and tells onValueChanged when the value changed.
    void SetValue(float newValue);
    // Places the fill and the knob for the current value (done every frame; also after setting `value`).
    void Refresh();

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

    void Awake() override;
    void LateUpdate() override;
    void Describe(FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    void SetFromPointer(Vector2 pixel);
};

} // namespace platform
