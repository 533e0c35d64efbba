#pragma once

#include "platform/core/Component.h"

#include <string>
#include <string_view>

// Gives a template's object its drawn rig and its animator: the rig's parts are built under the object
// when it wakes, and the animator (added when the object has none) plays the named animation set.
class AnimatedRig : public platform::Component {
public:
    std::string rig;        // "Rigs/Soldier"; empty for an object whose parts are in the template
    std::string controller; // "Soldier"; empty leaves the animator without a set

    void Awake() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;
};
