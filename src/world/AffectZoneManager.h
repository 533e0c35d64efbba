#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "world/AffectZoneType.h"

#include <string_view>
#include <vector>

class AffectZone;
class AffectZoneButton;

// Ties the level's effect buttons to its zones: a button press shows every zone, and the zone the player
// then taps starts working with the button's effect while the button cools down.
class AffectZoneManager : public platform::Component {
public:
    // The manager of the current level; null when the level has none.
    static AffectZoneManager* Instance() { return instance; }

    std::vector<platform::Ref<AffectZone>> affectZoneList; // level data
    AffectZoneType affectType = AffectZoneType::Lighting;
    bool isChecking = false; // zones shown, waiting for the tap
    bool isAffectZoneWorking = false;
    platform::Ref<AffectZoneButton> pickedBtn;

    void ActiveZone(AffectZoneType type, AffectZoneButton* button);
    void FinishAffect() { isAffectZoneWorking = false; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    // The zone under a press at `inputPoint` (input coordinates); null when the press found none.
    static AffectZone* ZoneAt(platform::Vector2 inputPoint);
    void Pick(AffectZone& zone);
    void ShowZones(bool show);

    static inline AffectZoneManager* instance = nullptr;
};
