/*
 * Finds the left edge of the visible controls in screen pixels and turns it into a share of the
 * screen width. The result goes both to `share` and to the global ViewReserve::right.
 */
#include "ui/ControlsFootprint.h"

#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "presentation/ViewReserve.h"

#include <algorithm>

REGISTER_COMPONENT(ControlsFootprint);

namespace {

// Barely visible controls (fading out, or faded to a ghost while keys play) do not hide the field.
constexpr float visibleAlpha = 0.05f;

} // namespace

namespace {

bool Visible(const platform::GameObject* object) {
    return object && object->activeInHierarchy() && platform::CanvasGroup::AlphaAt(object) >= visibleAlpha;
}

} // namespace

void ControlsFootprint::LateUpdate() {
    // A negative value means that no control has been measured yet.
    float leftmost = -1;
    float screenWidth = 0;
    const bool thumbThere = !controls.empty() && Visible(controls.front().Get());
    for (const auto& control : controls) {
        platform::GameObject* object = control.Get();
        if (!thumbThere || !Visible(object)) continue;
        auto* rect = object->GetComponent<platform::RectTransform>();
        if (!rect || !rect->canvas()) continue;
        screenWidth = static_cast<float>(rect->canvas()->ScreenSize().width);
        const float left = rect->ScreenRect().x;
        leftmost = leftmost < 0 ? left : std::min(leftmost, left);
    }
    // On a screen 1000 wide, a left edge at 800 gives 0.2; one at 600 gives 0.4, cut to the
    // default limit of 0.25.
    share = (leftmost < 0 || screenWidth <= 0) ? 0 : std::clamp(1 - leftmost / screenWidth, 0.0f, maxShare);
    ViewReserve::right = share;
}

// LateUpdate no longer runs once this is disabled, so the global reserve would otherwise keep its
// last value.
void ControlsFootprint::OnDisable() {
    share = 0;
    ViewReserve::right = 0;
}

void ControlsFootprint::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("controls", controls);
    visitor.Field("maxShare", maxShare);
}
