#pragma once

#include "enemies/EnemyEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string_view>

class EnemyAttackCaller;
class SmartEnemyGrounded;

// Fights at two ranges: with nearType (the fists) once the player comes within meleeDistance, with
// farType (the gun) when the player is more than meleeDistance + hysteresis away. It changes the enemy's
// attack type only while the enemy walks free, so an attack under way always ends as it began.
class BossStanceSwitch : public platform::Component {
public:
    float meleeDistance = 2.5f;
    float hysteresis = 0.75f; // keeps a player standing at the edge from flipping the stance every frame
    ATTACKTYPE nearType = ATTACKTYPE::MELEE;
    ATTACKTYPE farType = ATTACKTYPE::RANGE;

    void Start() override;
    void Update() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    platform::Ref<SmartEnemyGrounded> enemy;
    platform::Ref<EnemyAttackCaller> caller;
};
