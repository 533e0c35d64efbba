#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Vector.h"

#include <string_view>

namespace platform {
class GameObject;
class SpriteRenderer;
} // namespace platform

class AffectZone;

// How a zone reads on screen. Shown for the choice, its patch breathes (brightness and size swing) so it
// looks like something to tap; once it works, the patch takes the colour of its effect and flickers, and
// that effect's look (bolts, ice, clouds) stands over it until the zone stops.
class AffectZoneGlow : public platform::Component {
public:
    platform::Ref<platform::SpriteRenderer> marker; // the patch
    platform::Ref<platform::GameObject> lightingLook;
    platform::Ref<platform::GameObject> frozenLook;
    platform::Ref<platform::GameObject> poisonLook;
    float pulseSpeed = 5;      // radians per second while shown
    float workPulseSpeed = 18; // while working
    float minAlpha = 0.4f;     // dimmest point of the breath
    float breathe = 0.06f;     // size swing of the breath, a fraction of the patch
    platform::Color lightingTint{1, 1, 0.8f, 1};
    platform::Color frozenTint{0.55f, 0.9f, 1, 1};
    platform::Color poisonTint{0.6f, 1, 0.45f, 1};

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    void ShowChoice(float wave);
    void ShowWork(float seconds);
    void ShowLooks(const platform::GameObject* shown);

    platform::Ref<AffectZone> zone;
    platform::Vector3 markerScale{1, 1, 1};
    double shownSince = 0;
};
