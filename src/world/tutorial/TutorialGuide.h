#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector.h"
#include "platform/resources/TemplateRef.h"
#include "world/tutorial/TutorialStep.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Text;
}

class Enemy;
class PlayerController;
class TouchControls;

// The guided level: one step at a time it shows a prompt, brings in a few weak enemies and waits until the
// player has done what the prompt asks (walked, shot them down, struck one with the blade, thrown a
// grenade, boarded the helicopter). The player's health is topped up before it can run out, so the guide
// cannot be lost. Boarding records that the guide was finished and goes home; Skip goes home at once.
class TutorialGuide : public platform::Component {
public:
    static constexpr const char* doneKey = "TutorialDone";

    std::vector<TutorialStep> steps;
    platform::Ref<platform::Text> promptTxt;
    platform::Ref<platform::Text> progressTxt; // "Step 2 of 5"
    // Beside the SKIP button: the key or pad button that skips too, shown while keys or a pad are in use,
    // since a keyboard or pad player cannot reach the button itself.
    platform::Ref<platform::Text> skipKeyTxt;
    platform::Ref<platform::GameObject> promptPanel;
    platform::Ref<platform::GameObject> donePanel;     // the "well done" shown after boarding
    platform::Ref<TouchControls> touchControls;        // hidden while the player uses keys or a controller
    platform::Ref<platform::GameObject> grenadeButton; // offered from the grenade step on
    platform::TemplateRef enemy;
    int enemyHealth = 40;
    float enemyDamage = 4;
    float enemySpacing = 1.5f;  // between the enemies of one step, world units
    float helicopterAhead = 10; // where the helicopter lands, ahead of the player
    float refillBelow = 0.5f;   // share of full health under which the player is healed
    float doneDelay = 3;        // seconds of "well done" before going home
    std::string homeScene = "Menu";

    // The step under way, 0-based; the number of steps once the helicopter has been boarded.
    int CurrentStep() const { return current; }
    bool Finished() const { return finished; }
    // The prompt the player is shown now.
    const std::string& Prompt() const;
    void Skip();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    struct StepEnemy {
        platform::Ref<Enemy> enemy;
        int lastHealth = 0;
    };

    void BeginStep(int index);
    bool StepDone(const TutorialStep& step);
    void SpawnEnemies(const TutorialStep& step);
    bool EnemiesDown() const;
    bool StruckWithBlade();
    bool GrenadeWentOff();
    void KeepPlayerAlive(PlayerController& player) const;
    void ShowPrompt();
    void Finish();
    void GoHome();
    platform::Routine ReturnHomeCo();
    PlayerController* Player() const;

    int current = -1;
    bool finished = false;
    bool leaving = false;
    bool grenadeThrown = false;
    platform::Ref<platform::GameObject> thrownGrenade;
    float stepStartTime = 0;
    platform::Vector2 stepStartPos;
    std::vector<StepEnemy> stepEnemies;
    int levelPlayingBefore = 0;
};
