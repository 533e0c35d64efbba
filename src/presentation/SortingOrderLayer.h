#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/resources/EnumNames.h"

#include <string_view>

namespace platform {
class RigRenderer;
class SpriteRenderer;
} // namespace platform

// Draws things that stand in the play band by their height: the lower an object stands, the nearer it is
// and the later it is drawn.
class SortingOrderLayer : public platform::Component {
public:
    enum class UPDATE_TYPE {
        None = 0,     // set once when enabled, then this component goes away
        Update = 1,   // set again every 0.2 s while enabled (things that walk)
        OnEnable = 2, // set at each enabling (pooled things that reappear elsewhere)
    };

    UPDATE_TYPE updateType = UPDATE_TYPE::None;
    int offsetOrder = 0;
    float step = 0.05f;                                     // world height per order unit
    platform::Ref<platform::SpriteRenderer> spriteRenderer; // the object's own when unset
    platform::Ref<platform::RigRenderer> skeleton;          // a character rig, sorted by its root renderer

    // offsetOrder plus -y / step rounded to the nearest whole number, halves to the even neighbour.
    int SortingOrder() const;
    void ApplyOrder();

    void OnEnable() override;
    void OnDisable() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;
};

ENUM_NAMES(SortingOrderLayer::UPDATE_TYPE, None, Update, OnEnable)
