#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneInstance.h"
#include "world/AffectZoneType.h"

#include <string_view>
#include <vector>

namespace platform {
struct Pointer;
}

class AffectZone;
class AffectZoneButton;

// Ties the level's effect buttons to its zones: a button press shows every zone, and the zone the player
// then taps starts working with the button's effect while the button cools down. It lives in the level
// scene while the zones come with the level's content, so besides the listed zones it takes in every zone
// of the scene at start and every zone that starts later.
class AffectZoneManager : public platform::Component {
public:
    // The manager of the current level; null when the level has none.
    static AffectZoneManager* Instance() { return instance.Get(); }

    std::vector<platform::Ref<AffectZone>> affectZoneList; // level data
    AffectZoneType affectType = AffectZoneType::Lighting;
    bool isChecking = false; // zones shown, waiting for the tap
    bool isAffectZoneWorking = false;
    platform::Ref<AffectZoneButton> pickedBtn;

    void ActiveZone(AffectZoneType type, AffectZoneButton* button);
    // Lists a zone the level brought (once); the next choice shows it with the others.
    void Register(AffectZone& zone);
    void FinishAffect() { isAffectZoneWorking = false; }
    // While the zones are offered: strikes the one nearest the player (keys and pads have no pointer).
    void PickNearestToPlayer();

    void Awake() override;
    void Start() override;
    void Update() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    static bool PressIsForTheInterface(const platform::Pointer& pointer);
    // The zone under a press at `inputPoint` (input coordinates); null when the press found none.
    static AffectZone* ZoneAt(platform::Vector2 inputPoint);
    void Pick(AffectZone& zone);
    void ShowZones(bool show);

    static inline platform::SceneInstance<AffectZoneManager> instance;
};
