#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

#include <string_view>

// Ends an effect's life a while after it is switched on: switches it off (pooled copies) or destroys it.
// Switching the object off earlier ends the countdown; the next switch-on starts a fresh one.
class AutoDestroy : public platform::Component {
public:
    bool onlyDisactive = false;
    float destroyAfterTime = 3;

    // Sets the delay; call before the object is switched on.
    void Init(float delay) { destroyAfterTime = delay; }

    void OnEnable() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    platform::Routine DestroyCo();
};
