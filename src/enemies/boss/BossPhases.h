#pragma once

#include "enemies/boss/BossPhase.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string_view>
#include <vector>

class SmartEnemyGrounded;

// The stages of a boss fight. As the boss's health falls past each phase's share it grows faster and
// fiercer (the phase's changes apply at once, to the boss's walk and to whichever attacks it carries);
// at its next free moment it stops and roars for the phase's roarTime, giving the player a breath.
// Its health bar is drawn healthBarScale times the size of a common enemy's.
class BossPhases : public platform::Component {
public:
    std::vector<BossPhase> phases; // in falling order of healthPercent
    float healthBarScale = 1.8f;
    platform::AudioClipPtr soundRage;
    float soundRageVolume = 0.9f;

    // Phases entered so far (0 before the first).
    int currentPhase() const { return entered; }
    bool isRoaring() const { return roaring; }

    void Start() override;
    void Update() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    void Enter(const BossPhase& phase);
    void BeginRoar();
    void EndRoar();

    platform::Ref<SmartEnemyGrounded> enemy;
    int entered = 0;
    bool barScaled = false;
    bool roarPending = false;
    bool roaring = false;
    float pendingRoarTime = 0;
    float roarEnd = 0;
};
