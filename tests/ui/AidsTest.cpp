/*
 * Tests the aids around a running level: boost panel, speed button, joystick, pausing on focus
 * loss, touch controls and the hints. The first half builds small scenes by hand: a fixture sets a
 * build function, and loading the "Playing" scene runs it after the sound and game managers exist.
 * The second half loads the level scene as shipped through LevelScene and drives it with real or
 * virtual input. Time passes in frames stepped by the test, so a wait is a frame count and not a
 * wall-clock delay. Preferences, time scale and input are global state shared between tests, which
 * is why the setup resets them.
 */
#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/RunMode.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/app/Application.h"
#include "platform/app/EngineServices.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/components/Camera.h"
#include "platform/resources/Resources.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "player/IBoostState.h"
#include "player/PlayerController.h"
#include "player/PlayerSpineHelper.h"
#include "presentation/ViewReserve.h"
#include "support/ShippedResources.h"
#include "ui/BoostItemUI.h"
#include "ui/Helper_Swipe.h"
#include "ui/IncreaseGameSpeed.h"
#include "ui/JoystickCustom.h"
#include "ui/LevelSceneFixture.h"
#include "ui/MenuManager.h"
#include "ui/SeeThroughOverPlayer.h"
#include "ui/TouchControls.h"
#include "ui/Tutorial.h"
#include "world/HellicopterFinishPoint.h"
#include "world/LevelEnemyManager.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace platform;

namespace {

// Base for the hand-built scenes. A derived fixture calls this SetUp first, then assigns build,
// and then has Load called by its own SetUp or by the test; a build assigned after Load would have
// no effect on the scene already made.
class AidsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Close();
        // The tests write preferences such as the "don't show again" flags, so leftovers from one
        // test would change what the next one sees.
        PlayerPrefs::DeleteAll();
        Time::Reset();
        Input::Reset();
        Application::SetOptionsForTest({});
        engine.Scenes().SetBuildScenes({"Logo", "Game", "Playing"});
        // The lambda reads build when the scene is built, not when it is registered here, so
        // derived fixtures can still assign it after this SetUp returns.
        engine.Scenes().RegisterBuilder("Playing", [this](Scene& scene) {
            scene.CreateGameObject("Sound")->AddComponent<SoundManager>();
            game = scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
            // An empty std::function throws when called; with this check a test without extra
            // objects still gets the two managers.
            if (build) build(scene);
            return true;
        });
    }
    void TearDown() override {
        Input::Reset();
        // Tests here end with the time scale at 2 or 0, which would otherwise run or freeze the
        // next test's game time.
        Time::Reset();
    }
    void Load() {
        ASSERT_TRUE(engine.Scenes().SwitchNow("Playing"));
        // The one frame after the switch lets the new components run once before a test reads
        // them.
        Frame();
    }
    void Frame() {
        Input::BeginFrame();
        engine.Frame(1.0f / 60.0f);
    }
    // Counts frames of 1/60 s without regard to Time::timeScale: at scale 2, one second here is
    // two seconds of game time. Rounding keeps a product that falls just under a whole number from
    // losing a frame, so 2.1 s gives 126 frames.
    void RunSeconds(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) Frame();
    }

    // Declared before the engine, so it is destroyed after it: members go in reverse order, and
    // the scene's objects may still need the audio system while they are torn down.
    AudioSystem audio{AudioSystem::Mode::Silent};
    Engine engine;
    std::function<void(Scene&)> build;
    // Set by the scene builder, so it is null until Load has run.
    GameManager* game = nullptr;
};

// The boost panel with its three buttons, remain texts and running icons.
class BoostPanelTest : public AidsTest {
protected:
    void SetUp() override {
        AidsTest::SetUp();
        build = [this](Scene& scene) {
            // Created inactive and switched on at the end of the builder, so the panel does not
            // wake up before its buttons, texts and icons are in place.
            GameObject* object = scene.CreateGameObject("Boost", nullptr, false);
            boost = object->AddComponent<BoostItemUI>();
            auto button = [&](Ref<Button>& slot) {
                slot.Reset(scene.CreateGameObject("B")->AddComponent<Button>());
            };
            auto text = [&](Ref<Text>& slot) {
                slot.Reset(scene.CreateGameObject("T")->AddComponent<Text>());
            };
            button(boost->DA_Button), button(boost->PA_Button), button(boost->FA_Button);
            text(boost->DA_remainTxt), text(boost->PA_remainTxt), text(boost->FA_remainTxt);
            text(boost->DA_timerTxt), text(boost->PA_timerTxt), text(boost->FA_timerTxt);
            // The list holds the addresses of the panel's own references; iterating over copies
            // would leave the panel's slots empty.
            for (auto* icon : {&boost->DA_Icon, &boost->PA_Icon, &boost->FA_Icon, &boost->activeIcons})
                icon->Reset(scene.CreateGameObject("Icon"));
            // Two different lengths let the test see one boost end while the other is still
            // running. The freeze is not started here, so its time keeps its default.
            boost->DA_Time = 2;
            boost->PA_Time = 4;
            object->SetActive(true);
        };
    }
    bool On(const Ref<Button>& button) const { return button->interactable; }
    BoostItemUI* boost = nullptr;
};

// Starts two boosts together and follows them to their separate ends: the double arrow after 2 s,
// the poison after 4 s of game time.
TEST_F(BoostPanelTest, CountsButtonsAndTimersFollowTheBoosts) {
    GlobalValue::ItemDoubleArrow(1);
    GlobalValue::ItemPoison(2);
    GlobalValue::ItemFreeze(0);
    Load();
    ASSERT_EQ(RunMode::Current().Boosts(), boost) << "the gun reads the panel";
    EXPECT_EQ(boost->DA_remainTxt->text, "x1");
    EXPECT_EQ(boost->FA_remainTxt->text, "x0");
    EXPECT_TRUE(On(boost->DA_Button));
    EXPECT_TRUE(On(boost->PA_Button));
    EXPECT_FALSE(On(boost->FA_Button)) << "no item, no boost";
    EXPECT_FALSE(boost->activeIcons->activeSelf());

    boost->ActivePoisonArrow();
    boost->ActiveDoubleArror(); // the last double-arrow item, alongside the poison
    Frame();
    EXPECT_EQ(GlobalValue::ItemPoison(), 1) << "spent at once";
    EXPECT_EQ(GlobalValue::ItemDoubleArrow(), 0);
    EXPECT_EQ(boost->DA_remainTxt->text, "x0");
    EXPECT_EQ(RunMode::Current().Boosts()->Effect(), WEAPON_EFFECT::POISON);
    EXPECT_EQ(RunMode::Current().Boosts()->NumberOfArrows(), NumberArrow::Double);
    // One poison item is left, so it is the running effect, not an empty stock, that switches this
    // button off. The freeze button has no items and would be off either way.
    EXPECT_FALSE(On(boost->PA_Button));
    EXPECT_FALSE(On(boost->FA_Button));
    EXPECT_TRUE(boost->activeIcons->activeSelf());
    // One frame after the start 4 - 1/60, about 3.98 s, remains, and the text shows the whole
    // seconds without the fraction.
    EXPECT_EQ(boost->PA_timerTxt->text, "3");

    // 126 frames on top of the one above make about 2.12 s: past the double arrow's 2 s, well
    // short of the poison's 4 s.
    RunSeconds(2.1f);
    EXPECT_EQ(boost->currentNumberOfArrows, NumberArrow::Single);
    EXPECT_FALSE(boost->DA_Icon->activeSelf());
    EXPECT_FALSE(On(boost->DA_Button)) << "the last item is gone";
    EXPECT_EQ(boost->currentEffect, WEAPON_EFFECT::POISON) << "the poison runs on";
    EXPECT_FALSE(On(boost->PA_Button));
    EXPECT_TRUE(boost->activeIcons->activeSelf());

    Time::timeScale = 2; // boosts count game time
    // 60 frames at double speed add 2 s to the 2.12 s already gone, which passes the poison's 4 s.
    // At normal speed it would be about 3.12 s and the poison would still run.
    RunSeconds(1.0f);
    EXPECT_EQ(boost->currentEffect, WEAPON_EFFECT::NONE);
    // One poison item remains, so the button returns when the effect ends; the freeze button stays
    // off for lack of items.
    EXPECT_TRUE(On(boost->PA_Button));
    EXPECT_FALSE(On(boost->FA_Button));
    // The row of icons is checked one frame after the effect has ended, which gives the panel a
    // pass in which nothing runs any more.
    Frame();
    EXPECT_FALSE(boost->activeIcons->activeSelf());
}

class SpeedButtonTest : public AidsTest {
protected:
    void SetUp() override {
        AidsTest::SetUp();
        build = [this](Scene& scene) {
            GameObject* object = scene.CreateGameObject("Speed", nullptr, false);
            speed = object->AddComponent<IncreaseGameSpeed>();
            speed->blinkingObj.Reset(scene.CreateGameObject("Marker"));
            speed->helperObj.Reset(scene.CreateGameObject("Hint"));
            speed->speedTxt.Reset(scene.CreateGameObject("Text")->AddComponent<Text>());
            object->SetActive(true);
        };
        Load();
    }
    IncreaseGameSpeed* speed = nullptr;
};

// The second press comes while the blinking marker is hidden, the moment at which merely stopping
// the blink would leave it invisible.
TEST_F(SpeedButtonTest, PressedTwiceReturnsToNormalWithASteadyMarker) {
    EXPECT_EQ(speed->speedTxt->text, "Speed x1");
    speed->ChangeSpeed();
    EXPECT_EQ(Time::timeScale, 2);
    EXPECT_EQ(speed->speedTxt->text, "Speed x2");
    EXPECT_EQ(PlayerPrefs::GetInt(IncreaseGameSpeed::dontShowAgainKey), 1);
    RunSeconds(0.45f); // 0.9 s of game time: the marker is in its dark phase
    EXPECT_FALSE(speed->blinkingObj->activeSelf());
    speed->ChangeSpeed();
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_EQ(speed->speedTxt->text, "Speed x1");
    RunSeconds(2);
    EXPECT_TRUE(speed->blinkingObj->activeSelf()) << "the blinking stopped with the marker shown";
    // A long wait at normal speed gives the hint ample time to come up; the flag stored by the
    // first press has to hold it back.
    RunSeconds(9);
    EXPECT_FALSE(speed->helperObj->activeSelf()) << "the hint stays away once the button was used";
    EXPECT_EQ(IncreaseGameSpeed::SpeedText(1.5f), "Speed x1.5");
}

class JoystickTest : public AidsTest {
protected:
    void SetUp() override {
        AidsTest::SetUp();
        build = [this](Scene& scene) {
            GameObject* object = scene.CreateGameObject("Stick", nullptr, false);
            stick = object->AddComponent<JoystickCustom>();
            stick->targetDotImage.Reset(scene.CreateGameObject("Knob"));
            stick->targetRing.Reset(scene.CreateGameObject("Ring"));
            object->SetActive(true);
        };
        Load();
    }
    // Makes a pointer event that carries just a position, in screen pixels with y growing
    // downwards.
    static PointerEvent At(float x, float y) {
        PointerEvent event;
        event.position = {x, y};
        return event;
    }
    // Begins a new input frame but does not step the engine, so between two drags nothing except
    // the stick itself changes the axes.
    std::pair<float, float> Axes() {
        Input::BeginFrame();
        return {Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
    }
    JoystickCustom* stick = nullptr;
};

TEST_F(JoystickTest, DragsStayOnTheReachCircleAndLiftingCentresTheAxes) {
    ASSERT_EQ(stick->Range(), 64) << "5 % of a 1280-pixel screen";
    // The press point becomes the centre that every drag below is measured from.
    stick->OnPointerDown(At(300, 500));
    EXPECT_TRUE(stick->targetDotImage->activeSelf());
    struct Case {
        float x, y; // pointer pixels, y down
        float axisX, axisY;
    };
    // Offsets count from the press at (300, 500), not from the previous drag. 332.9 is 32.9 px to
    // the right, cut to 32, and 32 / 64 = 0.5; with the fraction kept it would be 0.514 and miss
    // the tolerance. The offset (3000, 4000) is 5000 px long, so it shrinks to (0.6, 0.8), with y
    // turned over to -0.8.
    const Case cases[] = {
        {332.9f, 500, 0.5f, 0},                // the fraction of a pixel is dropped
        {300, 468, 0, 0.5f},                   // up the screen is up the axis
        {300 + 3000, 500 + 4000, 0.6f, -0.8f}, // far outside: on the unit circle
        {300 - 640, 500, -1, 0},
    };
    for (const Case& c : cases) {
        stick->OnDrag(At(c.x, c.y));
        auto [h, v] = Axes();
        EXPECT_NEAR(h, c.axisX, 1e-4f) << c.x << "," << c.y;
        EXPECT_NEAR(v, c.axisY, 1e-4f) << c.x << "," << c.y;
    }
    // Lifted far from the centre on purpose: the place of the release must not leave a value on
    // the axes.
    stick->OnPointerUp(At(0, 0));
    auto [h, v] = Axes();
    EXPECT_EQ(h, 0);
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(stick->targetDotImage->activeSelf());
    stick->gameObject()->SetActive(false);
    EXPECT_FALSE(VirtualInput::AxisExists("Horizontal")) << "a disabled stick gives its axes back";
}

class FocusLossTest : public AidsTest {
protected:
    void SetUp() override {
        AidsTest::SetUp();
        build = [this](Scene& scene) {
            GameObject* object = scene.CreateGameObject("Menu", nullptr, false);
            menu = object->AddComponent<MenuManager>();
            menu->PauseUI.Reset(scene.CreateGameObject("Pause"));
            object->SetActive(true);
        };
        Load();
    }
    MenuManager* menu = nullptr;
};

// Loses focus in the menu, in play and again while paused; just the loss during play may change
// the state or the time scale.
TEST_F(FocusLossTest, LosingFocusPausesOnlyARunningLevel) {
    Application::NotifyFocus(false);
    EXPECT_EQ(game->State, GameState::Menu) << "the mission panel waits anyway";
    EXPECT_EQ(Time::timeScale, 1);

    game->StartGame();
    Application::NotifyFocus(false);
    EXPECT_EQ(game->State, GameState::Pause);
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_TRUE(menu->PauseUI->activeSelf());
    // Regaining focus and losing it again would resume the level if the handler toggled the pause
    // instead of setting it.
    Application::NotifyFocus(true);
    Application::NotifyFocus(false);
    EXPECT_EQ(game->State, GameState::Pause) << "a second loss must not resume the level";
    EXPECT_EQ(Time::timeScale, 0);
}

TEST_F(FocusLossTest, UnpluggingThePlayingControllerPausesTheLevel) {
    game->StartGame();
    Input::QueueEvent(InputEvent::ControllerConnected(3));
    // The press makes this pad the one being played with, rather than one that is merely plugged
    // in. The same id, 3, must run through all the events.
    Input::QueueEvent(InputEvent::ControllerPressed(3, ControllerButton::A));
    Frame();
    Input::QueueEvent(InputEvent::ControllerReleased(3, ControllerButton::A));
    Frame();
    // Shows that connecting and pressing did not pause the level, so the pause below comes from
    // the unplugging.
    ASSERT_EQ(game->State, GameState::Playing);
    Input::QueueEvent(InputEvent::ControllerDisconnected(3));
    Frame();
    EXPECT_EQ(game->State, GameState::Pause);
    EXPECT_EQ(Time::timeScale, 0);
}

class TouchControlsTest : public AidsTest {
protected:
    void SetUp() override {
        AidsTest::SetUp();
        build = [this](Scene& scene) {
            GameObject* object = scene.CreateGameObject("Controls", nullptr, false);
            // The group sits on the same object as the controls, and its alpha and raycast
            // blocking show whether they are hidden.
            group = object->AddComponent<CanvasGroup>();
            controls = object->AddComponent<TouchControls>();
            object->SetActive(true);
        };
        Load();
    }
    // One event per frame, so a key release and a following touch are seen in order and not merged
    // into one step.
    void FrameWith(const InputEvent& event) {
        Input::QueueEvent(event);
        Frame();
    }
    CanvasGroup* group = nullptr;
    TouchControls* controls = nullptr;
};

TEST_F(TouchControlsTest, KeysAndPadsHideTheControlsAndATouchBringsThemBack) {
    EXPECT_TRUE(controls->Shown());
    FrameWith(InputEvent::KeyPressed(Key::D));
    EXPECT_FALSE(controls->Shown());
    EXPECT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->blocksRaycasts) << "hidden controls take no presses";
    // The key is let go before the finger comes down, so the touch is the one device active when
    // the controls return.
    FrameWith(InputEvent::KeyReleased(Key::D));
    FrameWith(InputEvent::FingerPressed(1, {100, 600}));
    EXPECT_TRUE(controls->Shown());
    EXPECT_EQ(group->alpha, 1);
    FrameWith(InputEvent::FingerReleased(1, {100, 600}));
    FrameWith(InputEvent::ControllerConnected(2));
    FrameWith(InputEvent::ControllerPressed(2, ControllerButton::A));
    EXPECT_FALSE(controls->Shown());
}

// The level scene as shipped: its canvas, its player with a real gun, its first-shot hint.
class PlayingSceneTest : public leveltest::LevelScene {
protected:
    void SetUp() override {
        LevelScene::SetUp();
        // Set before the scene is loaded, so that the level is already chosen when the scene is
        // built.
        GlobalValue::levelPlaying = 1;
        ASSERT_TRUE(engine.Scenes().SwitchNow("Playing"));
    }
};

// Separates waiting from firing: the hint must outlast half a second of play without a shot, then
// go after one.
TEST_F(PlayingSceneTest, TheFirstShotOfThePlayersGunPutsTheHintAway) {
    Seconds(1.1f); // the start banner, then the playing display
    Ref<GameObject> hint(Find("UI/ShootHint"));
    ASSERT_TRUE(hint);
    ASSERT_TRUE(hint->activeInHierarchy());
    MenuManager::Instance()->BeginGame();
    ASSERT_EQ(GameManager::Instance()->State, GameState::Playing);
    Seconds(0.5f);
    ASSERT_TRUE(hint->activeSelf()) << "nothing fired yet";
    VirtualInput::SetButtonDown("Shoot");
    Seconds(0.3f);
    VirtualInput::SetButtonUp("Shoot");
    Seconds(0.2f); // the hint looks every 0.1 s
    auto* player = GameManager::Instance()->Player.Get();
    ASSERT_NE(player, nullptr);
    // Proves that the gun fired, so the hint's going cannot be put down to the button press alone.
    EXPECT_GE(player->lastTimeShooting, 0) << "the player fired";
    EXPECT_FALSE(hint->activeSelf()) << "the gun fires rays, and its first shot must still count";
}

TEST_F(PlayingSceneTest, WithoutAShotTheHintFadesInNamingWhatToHold) {
    Seconds(1.1f);
    Ref<GameObject> hint(Find("UI/ShootHint"));
    ASSERT_TRUE(hint);
    auto* group = hint->GetComponent<CanvasGroup>();
    // While it waits, the hint is active but fully transparent, so the tests look at alpha for
    // what is visible and at activeSelf for whether it has been put away.
    EXPECT_EQ(group->alpha, 0);
    MenuManager::Instance()->BeginGame();
    Seconds(3.1f);
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_EQ(group->alpha, 1);
    // It names what to hold on the device in use: the FIRE button under a finger, else the bound key or
    // pad button (the Shift key and the pad's B shoot nothing).
    auto* text = Get<Text>("UI/ShootHint/Text");
    EXPECT_EQ(text->text, "Hold to shoot");
    Key(platform::Key::LeftShift);
    Seconds(0.2f);
    EXPECT_EQ(text->text, "Hold J / Space to shoot");
    Pad(ControllerButton::B);
    Seconds(0.2f);
    EXPECT_EQ(text->text, "Hold A / RT to shoot");
}

// The move-on hint never comes up in a fight: not while the level's first walkers come and are fought,
// however long the player stands; once they are gone and the player stands, it does, and walking on puts
// it away for good.
TEST_F(PlayingSceneTest, TheMoveOnHintWaitsForTheFightToEndAndGoesForGoodOnceTheyMoveOn) {
    Seconds(1.1f);
    Ref<GameObject> body(Find("UI/SwipeHint/Body"));
    ASSERT_TRUE(body);
    MenuManager::Instance()->BeginGame();
    auto* waves = LevelEnemyManager::Instance();
    ASSERT_NE(waves, nullptr);
    // Gathered over every frame, since a single look at the end would miss a hint that flashed up
    // briefly during the fight.
    bool shownInFight = false;
    for (int i = 0; i < 12 * 60; ++i) { // the first wave's three walkers come and stand at the player
        Frames(1);
        shownInFight = shownInFight || (body->activeInHierarchy() && waves->isEnemyAlive());
    }
    // Without living walkers at this point, the check below would pass without having tested a
    // fight.
    ASSERT_TRUE(waves->isEnemyAlive()) << "the walkers are here";
    EXPECT_FALSE(shownInFight);
    // Entries may be null, hence the test before use. Switching the walkers off ends the fight
    // without depending on the player's aim or damage.
    for (auto& enemy : waves->listEnemySpawned)
        if (enemy) enemy->SetActive(false); // fought off
    Seconds(7);
    EXPECT_TRUE(body->activeInHierarchy()) << "standing with the way open";
    VirtualInput::SetAxis("Horizontal", 1);
    Seconds(1);
    VirtualInput::SetAxis("Horizontal", 0);
    EXPECT_FALSE(body->activeInHierarchy());
    EXPECT_EQ(PlayerPrefs::GetInt(Helper_Swipe::dontShowAgainKey, 0), 1) << "learned: not told again";
}

// The first-shot hint waits under the mission panel, and a player who has fired once is not told again.
TEST_F(PlayingSceneTest, TheFirstShotHintWaitsForPlayAndIsNotToldTwice) {
    Seconds(5); // the mission panel is read for longer than the hint's delay
    Ref<GameObject> hint(Find("UI/ShootHint"));
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->GetComponent<CanvasGroup>()->alpha, 0) << "not over the mission panel";
    MenuManager::Instance()->BeginGame();
    // One second of play is enough here because the hint's delay has already passed under the
    // mission panel.
    Seconds(1);
    EXPECT_EQ(hint->GetComponent<CanvasGroup>()->alpha, 1);
    VirtualInput::SetButtonDown("Shoot");
    Seconds(0.3f);
    VirtualInput::SetButtonUp("Shoot");
    Seconds(0.2f);
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(Tutorial::learnedKey, 0), 1);

    ASSERT_TRUE(engine.Scenes().SwitchNow("Playing")); // the next level
    Seconds(1.1f);
    MenuManager::Instance()->BeginGame();
    // Longer than the 3.1 s after which the hint is fully visible for a player who has not fired,
    // so its absence is not a matter of looking too early.
    Seconds(4);
    // Loading the scene again builds new objects, so the hint is looked up afresh instead of
    // through the earlier reference.
    Ref<GameObject> again(Find("UI/ShootHint"));
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->activeSelf());
}

// With the on-screen controls shown, the player walks no further right than the edge of the cluster at the
// bottom right: what comes in there is never behind the player's own thumb, and the gun held out in front
// never reaches over the buttons.
TEST_F(PlayingSceneTest, ThePlayerCannotStandUnderTheRightHandControls) {
    Seconds(1.1f);
    MenuManager::Instance()->BeginGame();
    Seconds(0.2f);
    // ViewReserve::right is a share of the view's width, compared below with viewport positions
    // that run from 0 at the left edge to 1 at the right.
    ASSERT_GT(ViewReserve::right, 0.15f) << "the cluster reaches into the screen";
    EXPECT_LE(ViewReserve::right, 0.25f) << "compact";
    auto* player = GameManager::Instance()->Player.Get();
    ASSERT_NE(player, nullptr);
    Ref<GameObject> shoot(Find("UI/Controls/Shoot"));
    VirtualInput::SetAxis("Horizontal", 1);
    // Both maxima start far below any viewport position, so the first frame replaces them.
    float mostRight = -1e9f;
    float muzzleMostRight = -1e9f;
    auto* muzzle = player->GetComponent<PlayerSpineHelper>();
    ASSERT_NE(muzzle, nullptr);
    const platform::Camera* camera = platform::Camera::main();
    auto* waves = LevelEnemyManager::Instance();
    ASSERT_NE(waves, nullptr);
    for (int i = 0; i < 20 * 60; ++i) {
        Frames(1);
        // Nobody in the way: the first waves hold the camera, and the player walks into their right end.
        for (auto& enemy : waves->listEnemySpawned)
            if (enemy) enemy->SetActive(false);
        const float shown = camera->WorldToViewportPoint(player->transform()->position()).x;
        // The level's helicopter waits far ahead (and is shown from the start): the way to it is no excuse.
        const auto* helicopter = HellicopterFinishPoint::Instance();
        ASSERT_TRUE(helicopter && helicopter->isShowing);
        // A position above 1 lies beyond the right edge of the screen. It is checked in each
        // frame, so the finish point cannot be what lets the player walk further right.
        ASSERT_GT(camera->WorldToViewportPoint(helicopter->transform()->position()).x, 1);
        mostRight = std::max(mostRight, shown);
        const Vector2 gunEnd = muzzle->GetFireWorldPoint();
        muzzleMostRight = std::max(muzzleMostRight, camera->WorldToViewportPoint({gunEnd.x, gunEnd.y, 0}).x);
    }
    VirtualInput::SetAxis("Horizontal", 0);
    // With a reserve of 0.2, for example, the player may reach 0.81 and the gun's end 0.80. The
    // small slack applies to the player's own position and not to the muzzle.
    EXPECT_LE(mostRight, 1 - ViewReserve::right + 0.01f);
    // The muzzle lies to the right of the player just when the player faces right, so this also
    // guards the limit below against passing with the gun turned away.
    EXPECT_GT(muzzleMostRight, mostRight) << "the player walked up to the cluster facing it";
    EXPECT_LE(muzzleMostRight, 1 - ViewReserve::right);
}

// With keys the cluster steps aside but the rocket and grenade buttons stay, over the street: walking
// behind one turns it see-through, walking on brings it back whole, and see-through it still takes a press.
TEST_F(PlayingSceneTest, AButtonOverTheStreetTurnsSeeThroughWhileThePlayerStandsBehindIt) {
    Seconds(1.1f);
    Key(platform::Key::Enter); // START, from the keyboard
    ASSERT_EQ(GameManager::Instance()->State, GameState::Playing);
    auto* rocket = Get<SeeThroughOverPlayer>("UI/Controls/Rocket");
    ASSERT_NE(rocket, nullptr);
    auto* rocketGroup = rocket->GetComponent<CanvasGroup>();
    auto* waves = LevelEnemyManager::Instance();
    ASSERT_NE(waves, nullptr);
    // Walks with `key` held until `done` (or for `limit` seconds), the waves kept out of the way.
    const auto walk = [&](platform::Key key, float limit, const std::function<bool()>& done) {
        // The condition is checked before each frame, so the walk stops as soon as it holds, or
        // after limit * 60 frames. Reaching the limit is not reported, so callers check the result
        // themselves. The extra frame at the end lets the release take effect before the next
        // step.
        Input::QueueEvent(InputEvent::KeyPressed(key));
        for (int i = 0; i < static_cast<int>(limit * 60) && !done(); ++i) {
            Frames(1);
            for (auto& enemy : waves->listEnemySpawned)
                if (enemy) enemy->SetActive(false);
        }
        Input::QueueEvent(InputEvent::KeyReleased(key));
        Frames(1);
    };
    walk(platform::Key::Right, 8, [&] { return rocket->OverPlayer(); });
    ASSERT_TRUE(rocket->OverPlayer()) << "the player walked behind the rocket button";
    EXPECT_EQ(ViewReserve::right, 0) << "nothing is reserved while keys play";
    // Time for the fade to finish, so that the alpha can be compared with its final value.
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(rocketGroup->alpha, rocket->seeThrough);
    EXPECT_EQ(Get<CanvasGroup>("UI/Controls/Grenade")->alpha, 1) << "only the button the player is behind";

    // The condition is never met, so this walks left for the full 90 frames, which covers both
    // leaving the button and its fade back.
    walk(platform::Key::Left, 1.5f, [] { return false; });
    EXPECT_FALSE(rocket->OverPlayer());
    EXPECT_EQ(rocketGroup->alpha, 1);

    walk(platform::Key::Right, 8, [&] { return rocket->OverPlayer(); });
    Seconds(0.3f);
    // Checked again after the wait, because the click below proves nothing unless the button is
    // still see-through.
    ASSERT_TRUE(rocket->OverPlayer());
    const int coins = GlobalValue::SavedCoins();
    ASSERT_TRUE(Click("UI/Controls/Rocket"));
    // The strike is paid for in coins, so a lower balance shows that the click reached the button
    // and was acted on. The exact price is left open.
    EXPECT_LT(GlobalValue::SavedCoins(), coins) << "the strike was bought through the see-through button";
}

} // namespace
