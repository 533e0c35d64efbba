/*
 * Drives the tutorial level with queued key, mouse, touch and pad events and checks what the
 * guide, the prompts and the stored progress do in return. The guide counts its steps from 0, and
 * the helpers hold or tap a key until that count leaves the step named, so a test has to play the
 * steps in order: walk, shoot, knife, grenade, then board the helicopter. Some tests come in
 * through the home screen, while others switch straight to the scene. Finishing and skipping both
 * end in the scene "Game", but they differ in the done mark they leave in PlayerPrefs.
 */
#include "core/GameManager.h"
#include "enemies/Enemy.h"
#include "platform/core/Log.h"
#include "platform/input/InputBindings.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Text.h"
#include "player/GunManager.h"
#include "player/GunTypeID.h"
#include "player/PlayerController.h"
#include "support/TestRunMode.h"
#include "ui/HomeSceneFixture.h"
#include "world/tutorial/TutorialGuide.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace menutest;

namespace {

// Looks the guide and the player up afresh on each call, because the tests cross scene switches
// and a kept pointer would belong to the scene left behind.
class TutorialScene : public HomeScene {
protected:
    std::string ActiveScene() { return engine.Scenes().GetActiveScene().name(); }
    TutorialGuide* Guide() { return Get<TutorialGuide>("/Managers/Guide"); }
    PlayerController* Player() {
        return GameManager::Instance() ? GameManager::Instance()->Player.Get() : nullptr;
    }
    // A scene without a guide gives -1, which differs from every real step, so the waiting helpers
    // also take a vanished guide as the step being left.
    int Step() { return Guide() ? Guide()->CurrentStep() : -1; }
    // Enemies that have not been struck down (a dead one stays a moment for its fall).
    static std::vector<Enemy*> Standing() {
        std::vector<Enemy*> standing;
        // An enemy whose start has not run counts as standing whatever its health says, so a
        // target spawned this frame is not taken for a dead one.
        for (Enemy* enemy : FindObjectsOfType<Enemy>())
            if (!enemy->startCalled() || enemy->currentHealth > 0) standing.push_back(enemy);
        return standing;
    }

    void Hold(Key key) { Input::QueueEvent(InputEvent::KeyPressed(key)); }
    void Release(Key key) { Input::QueueEvent(InputEvent::KeyReleased(key)); }
    // Taps `key` every `every` seconds until the guide leaves `step`, at most `limit` seconds.
    bool TapUntilNextStep(Key key, int step, float every, float limit) {
        // Counts only the pauses between taps. With `every` 1 and `limit` 6 the key is tapped at
        // 0, 1, 2, 3, 4 and 5, six times at most. If the guide has already left `step`, nothing is
        // tapped and the result is true.
        for (float waited = 0; waited < limit && Step() == step; waited += every) {
            Tap(key);
            Seconds(every);
        }
        return Step() != step;
    }
    bool HoldUntilNextStep(Key key, int step, float limit) {
        Hold(key);
        const bool moved = Until([&] { return Step() != step; }, limit);
        // Released on a timeout too, and given a frame to be processed, so the key is not still
        // down when the next step begins.
        Release(key);
        Frames(1);
        return moved;
    }

    // Returns void because the ASSERT macros need it. Checking the step last makes sure the
    // walk-through starts at 0.
    void OpenTutorialFromHome(Press how) {
        OpenHome();
        ASSERT_TRUE(PressButton("/Canvas/StartUI/TapToStart", how));
        Frames(1);
        ASSERT_TRUE(PressButton("/Canvas/Home/TutorialButton", how));
        Frames(2);
        ASSERT_EQ(ActiveScene(), "Tutorial");
        ASSERT_NE(Guide(), nullptr);
        ASSERT_EQ(Step(), 0);
    }
    void OpenTutorial() {
        ASSERT_TRUE(engine.Scenes().SwitchNow("Tutorial"));
        Frames(2);
        ASSERT_NE(Guide(), nullptr);
        ASSERT_NE(Player(), nullptr);
    }
    // The first two steps, played with the keys.
    void WalkAndShoot() {
        // Order matters: each call waits for its own step number to pass, so shooting can be
        // waited for only once walking has brought the guide to step 1.
        ASSERT_TRUE(HoldUntilNextStep(Key::Right, 0, 3)) << "walking did not finish the first step";
        ASSERT_TRUE(HoldUntilNextStep(Key::J, 1, 12)) << "shooting did not finish the second step";
    }
};

class TutorialButtonTest : public TutorialScene, public ::testing::WithParamInterface<Press> {};

TEST_P(TutorialButtonTest, TheHomeScreenOpensTheGuide) {
    OpenTutorialFromHome(GetParam());
    EXPECT_EQ(GameManager::Instance()->State, GameState::Playing);
    EXPECT_FALSE(Guide()->Prompt().empty());
}

// The lambda supplies the suffix of the test name, so a failure tells which input broke.
INSTANTIATE_TEST_SUITE_P(ByEveryInput, TutorialButtonTest,
                         ::testing::Values(Press::Mouse, Press::Touch, Press::Keyboard),
                         [](const ::testing::TestParamInfo<Press>& info) { return PressName(info.param); });

TEST_F(TutorialScene, EveryStepAdvancesOnWhatThePlayerDoesAndBoardingGoesHome) {
    // As after the logo on a fresh install: the armoury would carry only the weapon choice's picks, and
    // nothing has been picked yet.
    TestRunMode run;
    run.throughMenus = true;
    // Set up before the first scene loads, so the checks on the log below also cover what is
    // written during loading.
    LogCapture capture;
    OpenHome();
    // Progress the guide must leave as it found it.
    GlobalValue::LevelPass(2);
    // Together with level 2 passed and the 37 stored for the rifle, this is read again after the
    // return home. Playing the tutorial must not count as playing a level.
    GlobalValue::levelPlaying = 3;
    PlayerPrefs::SetInt("gunIDrifle", 37);
    const int coins = GlobalValue::SavedCoins();

    ASSERT_TRUE(PressButton("/Canvas/StartUI/TapToStart", Press::Mouse));
    Frames(1);
    ASSERT_TRUE(PressButton("/Canvas/Home/TutorialButton", Press::Mouse));
    Frames(2);
    ASSERT_EQ(ActiveScene(), "Tutorial");
    const GunTypeID* rifle = Get<GunTypeID>("/Managers/GunManager/Rifle");
    ASSERT_NE(rifle, nullptr);
    EXPECT_EQ(Player()->gunTypeID.Get(), rifle) << "the guide's own gun, whatever the weapon choice holds";
    EXPECT_FALSE(capture.Contains(LogLevel::Error, "GunManager: no gun to carry in this level"));
    EXPECT_NE(Guide()->Prompt().find("joystick"), std::string::npos) << "touch play names the stick";

    ASSERT_TRUE(HoldUntilNextStep(Key::Right, 0, 3));
    // Holding Right was the first key used, so the prompt has changed from the stick to the key
    // names.
    EXPECT_NE(Guide()->Prompt().find("Hold J / Space"), std::string::npos) << "key play names the key";
    const auto enemies = FindObjectsOfType<Enemy>();
    ASSERT_EQ(enemies.size(), 2u);
    // The enemies get a frame to start before their health is read.
    Frames(1);
    for (const Enemy* enemy : enemies) EXPECT_EQ(enemy->currentHealth, 40) << "the guide's enemies are weak";

    ASSERT_TRUE(HoldUntilNextStep(Key::J, 1, 12));
    EXPECT_NE(Guide()->Prompt().find("knife"), std::string::npos);
    EXPECT_FALSE(Shown("/Canvas/UI/Controls/Grenade")) << "the grenade is offered only when it is taught";
    ASSERT_TRUE(TapUntilNextStep(Key::K, 2, 0.4f, 10)) << "the blade never struck";

    EXPECT_TRUE(Shown("/Canvas/UI/Controls/Grenade"));
    ASSERT_TRUE(TapUntilNextStep(Key::G, 3, 1, 6)) << "the grenade never went off";
    EXPECT_EQ(GlobalValue::SavedCoins(), coins) << "grenades are free here";

    // Boarding means walking into this collider, so it has to be switched on before the walk
    // begins. The end is told by Finished() and not by a step number, hence the key is held and
    // released by hand.
    ASSERT_TRUE(Find("/Helicopter")->GetComponent<Collider2D>()->enabled());
    Hold(Key::Right);
    ASSERT_TRUE(Until([&] { return Guide()->Finished(); }, 8)) << "the helicopter was never boarded";
    Release(Key::Right);
    EXPECT_TRUE(Shown("/Canvas/WellDone"));
    EXPECT_EQ(PlayerPrefs::GetInt(TutorialGuide::doneKey), 1);

    for (const auto& entry : capture.Entries())
        EXPECT_EQ(entry.message.find("preloaded"), std::string::npos) << entry.message;

    ASSERT_TRUE(Until([&] { return ActiveScene() == "Game"; }, 5));
    EXPECT_EQ(GlobalValue::LevelPass(), 2) << "the boarding is no level passed";
    EXPECT_EQ(GlobalValue::levelPlaying, 3);
    EXPECT_EQ(PlayerPrefs::GetInt("gunIDrifle"), 37);
    EXPECT_EQ(GlobalValue::SavedCoins(), coins);
}

// The prompt, and the key shown under SKIP (a keyboard or pad player cannot reach the button), follow the
// device in use.
TEST_F(TutorialScene, ThePromptNamesTheDeviceInUseWithTheBindingsInForce) {
    OpenTutorial();
    auto* skipKey = Find("/Canvas/Skip/Key")->GetComponent<Text>();
    EXPECT_NE(Guide()->Prompt().find("joystick"), std::string::npos);
    EXPECT_EQ(skipKey->text, "") << "a finger taps SKIP itself";
    // The pad is connected first and then pressed under the same id, 4.
    Input::QueueEvent(InputEvent::ControllerConnected(4));
    Input::QueueEvent(InputEvent::ControllerPressed(4, ControllerButton::B));
    Frames(1);
    EXPECT_NE(Guide()->Prompt().find("Walk with L-stick / D-pad"), std::string::npos) << Guide()->Prompt();
    EXPECT_EQ(skipKey->text, "Start");
    Input::QueueEvent(InputEvent::ControllerReleased(4, ControllerButton::B));
    Tap(Key::LeftShift);
    EXPECT_NE(Guide()->Prompt().find("Walk with A D / ← →"), std::string::npos) << Guide()->Prompt();
    EXPECT_EQ(skipKey->text, "Esc / P");
    ASSERT_TRUE(HoldUntilNextStep(Key::Right, 0, 3));
    // A rebound key is what the prompt names.
    const auto defaults = *InputBindings::FindButton("Shoot");
    ASSERT_TRUE(InputBindings::SetKeys("Shoot", {Key::L, Key::None}));
    Frames(1);
    // The line break right after L proves that no second key is named: the other slot holds
    // Key::None, so no slash and key may follow.
    EXPECT_NE(Guide()->Prompt().find("Hold L\n"), std::string::npos) << Guide()->Prompt();
    InputBindings::SetKeys("Shoot", defaults.keys);
}

TEST_F(TutorialScene, AShotDownBladeTargetComesBackAndThePlayerCannotDie) {
    OpenTutorial();
    WalkAndShoot();
    ASSERT_EQ(Step(), 2);
    Frames(1);
    const auto targets = Standing();
    ASSERT_EQ(targets.size(), 1u);
    targets[0]->TakeDamage(1000, {}, {}, Player()->gameObject(), BODYPART::NONE, nullptr,
                           WEAPON_EFFECT::NONE);
    // The fallen target may still be in the scene, but Standing() leaves it out for its health.
    // Comparing pointers makes sure the one found is a replacement.
    ASSERT_TRUE(Until([&] { return Standing().size() == 1 && Standing()[0] != targets[0]; }, 2))
        << "no new target";
    EXPECT_EQ(Step(), 2) << "shooting is not the blow the step asks for";

    PlayerController* player = Player();
    // Thirty hits of 9 add up to 270 damage, spread over as many frames.
    for (int hit = 0; hit < 30; ++hit) {
        player->TakeDamage(9, {}, {}, player->gameObject(), BODYPART::NONE, nullptr, WEAPON_EFFECT::NONE);
        Frames(1);
    }
    EXPECT_GT(player->currentHealth, 0);
    EXPECT_EQ(GameManager::Instance()->State, GameState::Playing);
}

// With `escape` set, `how` is not read. PrintTo lets the test library print the name in place of
// the raw bytes.
struct LeaveCase {
    const char* name;
    Press how;
    bool escape;
    friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
};

class SkipTest : public TutorialScene, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(SkipTest, SkipGoesHomeAtOnceWithoutMarkingTheGuideDone) {
    OpenTutorial();
    if (GetParam().escape) {
        Tap(Key::Escape);
    } else {
        ASSERT_TRUE(PressButton("/Canvas/Skip", GetParam().how));
    }
    Frames(1);
    EXPECT_EQ(ActiveScene(), "Game");
    // Asks for the key itself, as a stored 0 would already be a mark left behind.
    EXPECT_FALSE(PlayerPrefs::HasKey(TutorialGuide::doneKey));
}

INSTANTIATE_TEST_SUITE_P(ByEveryWayOut, SkipTest,
                         ::testing::Values(LeaveCase{"Mouse", Press::Mouse, false},
                                           LeaveCase{"Touch", Press::Touch, false},
                                           LeaveCase{"Escape", Press::Keyboard, true}),
                         [](const ::testing::TestParamInfo<LeaveCase>& info) { return info.param.name; });

} // namespace
