#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Vector.h"
#include "platform/resources/EnumNames.h"
#include "platform/ui/IPointerHandler.h"

#include <cstdint>
#include <string>
#include <string_view>

// The floating stick: it appears where the finger goes down and feeds the movement axes with the knob's
// offset, clamped to a reach circle, as a fraction of the reach. Points are screen pixels with y up.
class JoystickCustom : public platform::Component, public platform::IPointerHandler {
public:
    enum class AxisOption : std::int32_t { Both = 0, OnlyHorizontal = 1, OnlyVertical = 2 };

    int moveRangePercent = 5;
    AxisOption axesToUse = AxisOption::Both;
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";
    platform::Ref<platform::GameObject> targetDotImage;
    platform::Ref<platform::GameObject> targetRing;

    int Range() const { return MovementRange; }
    platform::Vector3 StartPos() const { return m_StartPos; }

    void OnPointerDown(const platform::PointerEvent& event) override;
    void OnDrag(const platform::PointerEvent& event) override;
    void OnPointerUp(const platform::PointerEvent& event) override;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    void UpdateVirtualAxes(platform::Vector3 value);
    void MoveTo(const platform::Ref<platform::GameObject>& object, platform::Vector3 point);
    static platform::Vector3 ScreenPoint(platform::Vector2 pixel);

    int MovementRange = 10;
    platform::Vector3 m_StartPos;
    bool m_UseX = false;
    bool m_UseY = false;
    bool m_HorizontalVirtualAxis = false; // registered by this stick
    bool m_VerticalVirtualAxis = false;
};
ENUM_NAMES(JoystickCustom::AxisOption, Both, OnlyHorizontal, OnlyVertical)
