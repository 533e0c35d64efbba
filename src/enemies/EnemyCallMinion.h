#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/LayerMask.h"
#include "platform/resources/TemplateRef.h"

#include <string_view>
#include <vector>

namespace platform {
class GameObject;
}

// Summons smaller enemies beside its enemy, on the ground in front of it, now and then, while fewer than
// a limit of them are about.
class EnemyCallMinion : public platform::Component {
public:
    platform::TemplateRef minion;
    platform::LayerMask layerAsGround; // where a minion may stand
    float delayCallMin = 3;
    float delayCallMax = 6;
    float distanceMin = 1;
    float distanceMax = 3;
    int numberMinionMax = 3;
    float lastCallTime = 0;
    bool isSpawning = false; // a call is under way
    float delaySpawn = 0;    // the pause before the next call, drawn anew after each
    std::vector<platform::Ref<platform::GameObject>> listEnemy; // every minion summoned

    // Height above the caller's feet that a minion's ground is looked for from, and how far down.
    static constexpr float lookAbove = 1;
    static constexpr float lookDown = 10;
    static constexpr float retryDelay = 0.1f;

    int numberEnemyLive() const;
    bool CanCallMinion() const;
    void CallMinion(bool isFacingRight);

    void Start() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    void CallAgain();

    bool retryFacingRight = false;
};
