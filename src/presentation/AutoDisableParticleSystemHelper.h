#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

#include <string_view>

// Ends a particle effect once its particles have all died: checks twice a second from each switch-on.
class AutoDisableParticleSystemHelper : public platform::Component {
public:
    bool OnlyDeactivate = true; // switch off (pooled copies) instead of destroying

    void OnEnable() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    platform::Routine CheckIfAliveCo();
    bool AnyParticleAlive() const;
};
