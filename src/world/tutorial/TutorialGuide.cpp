/*
 * Runs the guided level as a small state machine. Start opens step 0, Update asks StepDone about
 * the step under way, and BeginStep or Finish moves on. BeginStep records the baseline the checks
 * compare against later: the start time, the player's position, the enemies and the grenade, so it
 * has to run before StepDone looks at a step. Finish stores the done mark and leaves after a
 * delay, Skip leaves at once without storing it, and both end in GoHome.
 */
#include "world/tutorial/TutorialGuide.h"

#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyMeleeAttack.h"
#include "enemies/SpawnObjectOnDie.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/resources/Instantiate.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "player/Grenade.h"
#include "player/PlayerController.h"
#include "player/PlayerMeleeWeapon.h"
#include "ui/ControlGlyphs.h"
#include "ui/TouchControls.h"
#include "world/HellicopterFinishPoint.h"

#include <algorithm>

REGISTER_COMPONENT(TutorialGuide);

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

namespace {

// Inside the walking band, so the enemies of a step come at the player in a loose row.
constexpr float guideBandTop = -1.0f;
constexpr float guideBandBottom = -3.4f;
// Offsets from the player's height; the pattern repeats from the fourth enemy on.
constexpr float guideRowHeights[] = {0, -0.7f, 0.7f};

void ShowGuidePart(const platform::Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

} // namespace

void TutorialGuide::Awake() {
    RegisterHook("Skip", &TutorialGuide::Skip);
    // The helicopter ends the guide through the level's victory, which would count the level chosen last
    // on the map as passed; no level is being played here.
    levelPlayingBefore = GlobalValue::levelPlaying;
    GlobalValue::levelPlaying = 0;
}

// Puts back the value Awake replaced, so the zero does not outlast the guide in this static field.
void TutorialGuide::OnDestroy() {
    GlobalValue::levelPlaying = levelPlayingBefore;
}

void TutorialGuide::Start() {
    ShowGuidePart(donePanel, false);
    ShowGuidePart(grenadeButton, false);
    // Away until the last step, so walking ahead early cannot end the guide.
    if (auto* helicopter = HellicopterFinishPoint::Instance()) helicopter->Hide();
    // A level that has already left the menu state is not started a second time.
    if (auto* level = GameManager::Instance(); level && level->State == GameState::Menu) level->StartGame();
    // Comes last because BeginStep may show the grenade button or the helicopter; hiding them
    // after it would undo that.
    BeginStep(0);
}

// Null without a manager or while it has no player, so callers test the result.
PlayerController* TutorialGuide::Player() const {
    auto* level = GameManager::Instance();
    return level ? level->Player.Get() : nullptr;
}

// Returns a reference, so a static empty string stands in when there is no text object.
const std::string& TutorialGuide::Prompt() const {
    static const std::string none;
    return promptTxt ? promptTxt->text : none;
}

void TutorialGuide::Update() {
    // Once finished, the Pause button does nothing here, but Skip tests only leaving and still
    // works while the done panel is up.
    if (finished || leaving) return;
    if (platform::Input::GetButtonDown("Pause")) {
        Skip();
        return;
    }
    PlayerController* player = Player();
    if (player) KeepPlayerAlive(*player);
    // True with an empty step list: BeginStep(0) leaves current at 0, there is no step to check,
    // and the guide idles.
    if (current < 0 || current >= static_cast<int>(steps.size())) return;
    if (StepDone(steps[static_cast<size_t>(current)])) {
        // With five steps, index 3 leads on to 4, and index 4 leads to Finish.
        if (current + 1 < static_cast<int>(steps.size()))
            BeginStep(current + 1);
        else
            Finish();
        return;
    }
    ShowPrompt();
}

// Also called with the current index to restart a step, so it renews the whole baseline.
void TutorialGuide::BeginStep(int index) {
    current = index;
    if (index >= static_cast<int>(steps.size())) return;
    const TutorialStep& step = steps[static_cast<size_t>(index)];
    // StruckWithBlade compares swings with this time, so one made in an earlier step does not
    // count.
    stepStartTime = static_cast<float>(platform::Time::time);
    // Has to be set before the helicopter is placed below, which is measured from it.
    if (PlayerController* player = Player()) stepStartPos = Vector2(player->transform()->position());
    grenadeThrown = false;
    thrownGrenade.Reset();
    // The former enemies are dropped from the count but not destroyed here, so one that survived
    // the blade step may still be around.
    stepEnemies.clear();
    SpawnEnemies(step);
    if (step.goal == TutorialGoal::Grenade) ShowGuidePart(grenadeButton, true);
    if (step.goal == TutorialGoal::Helicopter) {
        if (auto* helicopter = HellicopterFinishPoint::Instance()) {
            // Moved before it is shown, so it does not appear at its old place. A player at x 12
            // gets it at 22 with the default distance; its height is kept.
            helicopter->transform()->SetPosition(
                Vector3{stepStartPos.x + helicopterAhead, helicopter->transform()->position().y, 0});
            helicopter->Show();
        }
    }
    ShowPrompt();
}

// More than a query: the melee check can restart the step, and the blade and grenade checks update
// their records, so call it once a frame.
bool TutorialGuide::StepDone(const TutorialStep& step) {
    switch (step.goal) {
    // Straight-line distance from the start of the step, in any direction; pacing back and forth
    // does not add up.
    case TutorialGoal::Move: {
        PlayerController* player = Player();
        return player &&
               (Vector2(player->transform()->position()) - stepStartPos).Magnitude() >= step.moveDistance;
    }
    case TutorialGoal::Shoot:
        // How the enemies fell is not checked, and a step without enemies is done at once.
        return EnemiesDown();
    case TutorialGoal::Melee:
        // Tested before EnemiesDown, so a blow that kills the last enemy finishes the step instead
        // of restarting it.
        if (StruckWithBlade()) return true;
        // Shot down instead: the step starts again with a fresh target.
        if (EnemiesDown()) BeginStep(current);
        return false;
    case TutorialGoal::Grenade:
        return GrenadeWentOff();
    case TutorialGoal::Helicopter: {
        auto* level = GameManager::Instance();
        return level && level->State == GameState::Success;
    }
    }
    return false;
}

// Without a player or an enemy template the step's list stays empty, which EnemiesDown reads as
// done.
void TutorialGuide::SpawnEnemies(const TutorialStep& step) {
    PlayerController* player = Player();
    if (!player || enemy.empty()) return;
    const Vector3 at = player->transform()->position();
    for (int i = 0; i < step.enemyCount; ++i) {
        // For a player at y -3 the first three enemies get -3, -3.4 (clamped from -3.7) and -2.3.
        // std::clamp needs the lower bound first, and the bottom is the smaller number.
        const float y =
            std::clamp(at.y + guideRowHeights[static_cast<size_t>(i) % std::size(guideRowHeights)],
                       guideBandBottom, guideBandTop);
        // With the player at x 10 and the default distances, the enemies stand at 16, 17.5 and 19.
        const Vector3 position{at.x + step.enemyAhead + enemySpacing * static_cast<float>(i), y, 0};
        GameObject* copy = platform::Instantiate(enemy, position, Vector3{0, 180, 0});
        auto* foe = copy ? copy->GetComponent<Enemy>() : nullptr;
        if (!foe) continue;
        // Set before the copy's first frame, which takes its health from here.
        foe->health = enemyHealth;
        if (auto* claws = copy->GetComponent<EnemyMeleeAttack>()) claws->dealDamage = enemyDamage;
        // Nothing is earned in the guide: its enemies leave no coins or items.
        if (auto* drop = copy->GetComponent<SpawnObjectOnDie>()) {
            drop->chanceSpawnMoney = -1;
            drop->forceItem = platform::TemplateRef();
        }
        // Recorded as the health the enemy will start with, so its first comparison shows no loss.
        stepEnemies.push_back({platform::Ref<Enemy>(foe), enemyHealth});
    }
}

// Destroyed, switched off and out of health count alike. Health is read only after the enemy has
// started, since it is not filled in before that.
bool TutorialGuide::EnemiesDown() const {
    return std::all_of(stepEnemies.begin(), stepEnemies.end(), [](const StepEnemy& entry) {
        const Enemy* foe = entry.enemy.Get();
        return !foe || !foe->gameObject()->activeInHierarchy() ||
               (foe->startCalled() && foe->currentHealth <= 0);
    });
}

// A blow counts when an enemy of the step lost health while the blade was in hand after a swing of this
// step; shots come only from the gun, which the player has to take back in hand first.
bool TutorialGuide::StruckWithBlade() {
    PlayerController* player = Player();
    const PlayerMeleeWeapon* blade = player ? player->playerMeleeWeapon.Get() : nullptr;
    const bool swung = player && blade && player->weaponState == WEAPON_STATE::MELEE &&
                       blade->lastAttackTime >= stepStartTime;
    bool struck = false;
    for (StepEnemy& entry : stepEnemies) {
        const Enemy* foe = entry.enemy.Get();
        if (!foe || !foe->startCalled()) continue;
        if (foe->currentHealth < entry.lastHealth && swung) struck = true;
        // Updated even without a swing, so damage from a shot is not credited to the blade later.
        // Shot from 40 to 30, an enemy must drop below 30 with the blade in hand. The loop does
        // not stop at the first hit, so the other records stay current too.
        entry.lastHealth = foe->currentHealth;
    }
    return struck;
}

// The first grenade of the step is followed until it blows up; more thrown meanwhile do not hold the step up.
bool TutorialGuide::GrenadeWentOff() {
    if (!grenadeThrown) {
        const auto flying = platform::FindObjectsOfType<Grenade>();
        if (flying.empty()) return false;
        // Remembered apart from the reference, which is empty both before the throw and after the
        // grenade is gone.
        grenadeThrown = true;
        thrownGrenade.Reset(flying.front()->gameObject());
    }
    return !thrownGrenade || !thrownGrenade->activeInHierarchy();
}

// With full health 100 and the default share, 49 triggers a refill and 50 does not.
void TutorialGuide::KeepPlayerAlive(PlayerController& player) const {
    if (player.currentHealth < static_cast<float>(player.health) * refillBelow)
        player.AddHearth(player.health);
}

// Called from Update as well as from BeginStep, so the text follows a change of device in the
// middle of a step.
void TutorialGuide::ShowPrompt() {
    if (current < 0 || current >= static_cast<int>(steps.size())) return;
    const TutorialStep& step = steps[static_cast<size_t>(current)];
    // The prompt names the device in use, with the keys or buttons bound now.
    const platform::InputDevice device = ControlGlyphs::InUse();
    // A step without a keys text falls back to its touch text on other devices.
    const bool keys = device != platform::InputDevice::Touch && !step.keysText.empty();
    if (promptTxt) promptTxt->text = keys ? ControlGlyphs::Expand(step.keysText, device) : step.touchText;
    if (skipKeyTxt)
        skipKeyTxt->text =
            device == platform::InputDevice::Touch ? std::string() : ControlGlyphs::Of("Pause", device);
    if (progressTxt)
        progressTxt->text = "Step " + std::to_string(current + 1) + " of " + std::to_string(steps.size());
}

void TutorialGuide::Finish() {
    finished = true;
    current = static_cast<int>(steps.size());
    // Stored before the delay, so leaving early from the done panel keeps it.
    platform::PlayerPrefs::SetInt(doneKey, 1);
    ShowGuidePart(promptPanel, false);
    ShowGuidePart(donePanel, true);
    StartCoroutine(ReturnHomeCo());
}

platform::Routine TutorialGuide::ReturnHomeCo() {
    // Real seconds, so the wait does not depend on the time scale.
    co_await platform::WaitRealSeconds(doneDelay);
    GoHome();
}

void TutorialGuide::Skip() {
    if (leaving) return;
    GoHome();
}

void TutorialGuide::GoHome() {
    // Stops Update and further Skip calls while the scene change is under way.
    leaving = true;
    // The time scale is global; left at another value, it would carry over into the home scene.
    platform::Time::timeScale = 1;
    if (auto* scenes = platform::SceneManager::Current()) scenes->LoadScene(homeScene);
}

void TutorialGuide::Describe(platform::FieldVisitor& v) {
    v.Field("steps", steps);
    v.Field("promptTxt", promptTxt);
    v.Field("progressTxt", progressTxt);
    v.Field("skipKeyTxt", skipKeyTxt);
    v.Field("promptPanel", promptPanel);
    v.Field("donePanel", donePanel);
    v.Field("touchControls", touchControls);
    v.Field("grenadeButton", grenadeButton);
    v.Field("enemy", enemy);
    v.Field("enemyHealth", enemyHealth);
    v.Field("enemyDamage", enemyDamage);
    v.Field("enemySpacing", enemySpacing);
    v.Field("helicopterAhead", helicopterAhead);
    v.Field("refillBelow", refillBelow);
    v.Field("doneDelay", doneDelay);
    v.Field("homeScene", homeScene);
}
