#pragma once

#include "enemies/boss/BossPhase.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string>
#include <string_view>
#include <vector>

class SmartEnemyGrounded;

// The stages of a boss fight. As the boss's health falls past each phase's share it grows faster and
// fiercer (the phase's changes apply at once, to the boss's walk and to whichever attacks it carries);
// at its next free moment it stops and roars for the phase's roarTime, giving the player a breath.
// Its health bar is drawn healthBarScale times the size of a common enemy's, unless the screen shows
// the boss's own bar (its name and health across the top) while it fights.
class BossPhases : public platform::Component {
public:
    std::string bossName;          // shown over the bar across the screen
    std::vector<BossPhase> phases; // in falling order of healthPercent
    float healthBarScale = 1.8f;
    platform::AudioClipPtr soundRage;
    float soundRageVolume = 0.9f;

    // The boss in the fight now, if any: the first one in play that is still alive.
    static BossPhases* Fighting();
    SmartEnemyGrounded* Boss() const;

    // Phases entered so far (0 before the first).
    int currentPhase() const { return entered; }
    bool isRoaring() const { return roaring; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    void Enter(const BossPhase& phase);
    void BeginRoar();
    void EndRoar();

    static inline std::vector<platform::Ref<BossPhases>> present; // enabled bosses, in arrival order

    platform::Ref<SmartEnemyGrounded> enemy;
    int entered = 0;
    bool barScaled = false;
    bool roarPending = false;
    bool roaring = false;
    float pendingRoarTime = 0;
    float roarEnd = 0;
};
