/*
 * Turns pointer events into values on two named virtual axes and moves the knob and ring images to
 * match. OnEnable settles which axes are in use and registers them, and Start derives the reach
 * from the screen width. A press sets the origin, drags measure from it, and release returns the
 * axes to zero. All arithmetic is done with y up, so positions are flipped on the way in and again
 * on the way out.
 */
#include "ui/JoystickCustom.h"

#include "platform/core/GameObject.h"
#include "platform/input/VirtualInput.h"
#include "platform/render/components/Camera.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/ui/RectTransform.h"
#include "ui/UiShow.h"

#include <cmath>

REGISTER_COMPONENT(JoystickCustom);

using platform::Vector3;

Vector3 JoystickCustom::ScreenPoint(platform::Vector2 pixel) {
    // Pointer pixels count down from the top; the stick's axes count up.
    const float height = static_cast<float>(platform::Camera::ScreenSize().height);
    // On a screen 1080 high, a pointer y of 200 becomes 880.
    return {pixel.x, height - pixel.y, 0};
}

void JoystickCustom::OnEnable() {
    m_UseX = axesToUse == AxisOption::Both || axesToUse == AxisOption::OnlyHorizontal;
    m_UseY = axesToUse == AxisOption::Both || axesToUse == AxisOption::OnlyVertical;
    if (m_UseX) m_HorizontalVirtualAxis = platform::VirtualInput::RegisterAxis(horizontalAxisName);
    if (m_UseY) m_VerticalVirtualAxis = platform::VirtualInput::RegisterAxis(verticalAxisName);
}

void JoystickCustom::OnDisable() {
    // Only names this stick registered are given up; clearing the flags below makes a second
    // disable do nothing.
    if (m_HorizontalVirtualAxis) platform::VirtualInput::UnregisterAxis(horizontalAxisName);
    if (m_VerticalVirtualAxis) platform::VirtualInput::UnregisterAxis(verticalAxisName);
    m_HorizontalVirtualAxis = m_VerticalVirtualAxis = false;
}

void JoystickCustom::Start() {
    // The reach is a whole number of pixels: 1366 wide at 5 percent gives 68.3, stored as 68.
    MovementRange = platform::Camera::ScreenSize().width * moveRangePercent / 100;
    if (auto* knob = targetDotImage.Get()) {
        const auto rect = platform::RectTransform::Of(knob)->ScreenRect();
        // Until the first press the origin is the centre of the knob as laid out in the scene.
        m_StartPos = ScreenPoint({rect.x + rect.width / 2, rect.y + rect.height / 2});
    }
}

void JoystickCustom::MoveTo(const platform::Ref<platform::GameObject>& object, Vector3 point) {
    auto* target = object.Get();
    if (!target) return;
    const float height = static_cast<float>(platform::Camera::ScreenSize().height);
    platform::RectTransform::Of(target)->SetScreenPosition({point.x, height - point.y});
}

// A press alone leaves the axes untouched; they change with the first drag.
void JoystickCustom::OnPointerDown(const platform::PointerEvent& event) {
    m_StartPos = ScreenPoint(event.position);
    MoveTo(targetDotImage, m_StartPos);
    MoveTo(targetRing, m_StartPos);
    UiShow(targetDotImage, true);
    UiShow(targetRing, true);
}

void JoystickCustom::OnDrag(const platform::PointerEvent& event) {
    const Vector3 point = ScreenPoint(event.position);
    Vector3 offset{0, 0, 0};
    // Truncation works in whole pixels towards zero, so a shift of less than one pixel either way
    // counts as none. An unused axis keeps offset 0, which also holds the knob on a line.
    if (m_UseX) offset.x = std::trunc(point.x - m_StartPos.x);
    if (m_UseY) offset.y = std::trunc(point.y - m_StartPos.y);
    const float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    const float range = static_cast<float>(MovementRange);
    // Scaling both parts by the same factor keeps the direction. With a reach of 96, an offset of
    // (120, 160) has length 200 and becomes (57.6, 76.8), so the axes read 0.6 and 0.8.
    if (length > range && length > 0) {
        offset.x *= range / length;
        offset.y *= range / length;
    }
    const Vector3 knob{m_StartPos.x + offset.x, m_StartPos.y + offset.y, m_StartPos.z};
    MoveTo(targetDotImage, knob);
    UpdateVirtualAxes(knob);
}

void JoystickCustom::OnPointerUp(const platform::PointerEvent&) {
    // The origin itself is passed as the knob position, so each used axis is set to 0 and movement
    // does not stick after release.
    UpdateVirtualAxes(m_StartPos);
    UiShow(targetDotImage, false);
    UiShow(targetRing, false);
}

void JoystickCustom::UpdateVirtualAxes(Vector3 value) {
    // A very narrow screen or a zero percentage can round the reach down to 0, which must not
    // become a divisor.
    if (MovementRange <= 0) return;
    const float range = static_cast<float>(MovementRange);
    if (m_UseX) platform::VirtualInput::SetAxis(horizontalAxisName, (value.x - m_StartPos.x) / range);
    if (m_UseY) platform::VirtualInput::SetAxis(verticalAxisName, (value.y - m_StartPos.y) / range);
}

void JoystickCustom::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("moveRangePercent", moveRangePercent);
    visitor.Field("axesToUse", axesToUse);
    visitor.Field("horizontalAxisName", horizontalAxisName);
    visitor.Field("verticalAxisName", verticalAxisName);
    visitor.Field("targetDotImage", targetDotImage);
    visitor.Field("targetRing", targetRing);
}
