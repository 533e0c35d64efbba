#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string_view>

class GunTypeID;

// Hands the player one gun in the guided level, whatever the weapon choice holds (a fresh install has
// chosen nothing yet), and gives the gun back its stored ammunition when the guide ends, so a play of the
// guide leaves the player's progress as it found it. Sits on the armoury's object before the armoury, whose
// own list of guns stays empty, so the armoury wakes up already carrying this gun.
class TutorialArmoury : public platform::Component {
public:
    platform::Ref<GunTypeID> gun;

    void Awake() override;
    void OnDisable() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    int storedAmmo = 0;
    bool restorePending = false;
};
