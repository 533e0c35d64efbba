#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string_view>
#include <vector>

namespace platform {
class GameObject;
}

// Measures how far the right-hand cluster of on-screen controls reaches into the screen and publishes it
// as the view's right reserve (ViewReserve), each frame, from the cluster's last layout. Controls that are
// hidden (switched off, or faded out while keys or a pad play) reserve nothing, and the first control listed
// is the one the thumb rests on (the fire button): while it is hidden nobody's thumb is there, and the few
// see-through buttons left beside it reserve nothing either.
class ControlsFootprint : public platform::Component {
public:
    std::vector<platform::Ref<platform::GameObject>> controls; // the cluster at the bottom right
    float maxShare = 0.25f; // never more than this share of the view, however the controls are laid out

    float Share() const { return share; }

    void LateUpdate() override;
    void OnDisable() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    float share = 0;
};
