/*
 * Keeps a value from 0 to 1 and shows it by moving the anchors or fill amount of other UI objects.
 * Pointer events become a fraction of the slider's screen width and go through SetValue, which
 * refreshes the bar and then calls the listeners. LateUpdate refreshes again, so a direct write to
 * `value` also shows, but without telling listeners.
 */
#include "platform/ui/Slider.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"

#include <algorithm>

namespace platform {

REGISTER_COMPONENT(Slider);

void Slider::Awake() {
    RectTransform::Of(gameObject());
    Refresh();
}

void Slider::LateUpdate() {
    Refresh();
}

void Slider::SetValue(float newValue) {
    newValue = std::clamp(newValue, 0.0f, 1.0f);
    bool changed = newValue != value;
    value = newValue;
    Refresh();
    if (!changed) return;
    // Iterates over a copy, so a listener may add or remove listeners. Each receives the current
    // `value`, so if one calls SetValue, those after it get the newer number.
    auto handlers = onValueChanged;
    for (auto& handler : handlers)
        if (handler) handler(value);
}

void Slider::Refresh() {
    // Clamped again because `value` is public and can be written without SetValue.
    float v = std::clamp(value, 0.0f, 1.0f);
    if (RectTransform* fill = fillRect.Get()) {
        auto* image = fill->GetComponent<UiImage>();
        if (image && image->imageType == ImageType::Filled) {
            image->fillAmount = v;
        } else {
            fill->anchorMin.x = 0;
            fill->anchorMax.x = v;
        }
    }
    if (RectTransform* handle = handleRect.Get()) handle->anchorMin.x = handle->anchorMax.x = v;
}

void Slider::SetFromPointer(Vector2 pixel) {
    if (!interactable || !CanvasGroup::InteractableAt(gameObject())) return;
    auto* own = GetComponent<RectTransform>();
    if (!own) return;
    RectF area = own->ScreenRect();
    // The width is 0 when there is no canvas yet, and the division below needs a positive one.
    if (area.width <= 0) return;
    // With the bar at x 100 and 200 wide, pixel 150 gives 0.25; pixel 350 gives 1.25, which
    // SetValue clamps to 1.
    SetValue((pixel.x - area.x) / area.width);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEvent& event) {
    SetFromPointer(event.position);
}

void Slider::Describe(FieldVisitor& v) {
    v.Field("value", value);
    v.Field("interactable", interactable);
    v.Field("fillRect", fillRect);
    v.Field("handleRect", handleRect);
}

} // namespace platform
