/*
 * Plays the menus from the logo scene to a loaded level and back, once for each kind of input, and
 * separately checks what the dev launch option adds and what a data reset leaves behind. LogoScene
 * holds the helpers both suites share: counting played clips, naming the active scene and telling
 * whether a component sits in the persistent scene. LoadProbe hangs on a live menu object and
 * writes into a vector owned by the test, which reads it after the scene has changed. Each step
 * relies on the screen the previous one left, so the steps cannot be reordered.
 */
#include "HomeSceneFixture.h"
#include "core/LevelManager.h"
#include "core/RunMode.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/OverlayText.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/GrenadeBtn.h"
#include "player/GunManager.h"
#include "player/GunTypeID.h"
#include "player/RocketBtn.h"
#include "presentation/FixedCamera.h"
#include "services/AdsManagerControler.h"
#include "ui/GameMode.h"
#include "ui/SplashScence.h"

#include <algorithm>
#include <vector>

using namespace menutest;

namespace {

// What the loading panel shows at the end of each frame, up to the frame the home scene goes.
struct LoadSample {
    float bar;
    std::string percent;
};

class LoadProbe : public Component {
public:
    // Borrowed from the test, which must keep the vector alive as long as the probe runs. It stays
    // null until the line that adds the component sets it, hence the null check in LateUpdate.
    std::vector<LoadSample>* samples = nullptr;
    void LateUpdate() override {
        auto* home = MainMenuHomeScene::Instance();
        // Frames with the panel hidden leave no sample, so the first sample is the first frame of
        // loading. The home scene is checked before its panel is read, because it can already be
        // gone.
        if (!samples || !home || !home->Loading->activeSelf()) return;
        samples->push_back({home->slider->value, home->progressText->text});
    }
};

class LogoScene : public HomeScene {
protected:
    int OneShots(const std::string& clip) {
        auto& calls = services->Audio().Calls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const AudioCall& call) {
            return call.kind == AudioCallKind::OneShot && call.clip == clip;
        }));
    }
    std::string ActiveScene() { return engine.Scenes().GetActiveScene().name(); }
    bool InPersistentScene(const Component* component) {
        // Compares the scene's address, not its name. A null component gives false, so a failed
        // lookup fails the expectation instead of crashing.
        return component && component->gameObject()->scene() == &engine.Scenes().PersistentScene();
    }
};

class WholePathTest : public LogoScene, public ::testing::WithParamInterface<Press> {};

TEST_P(WholePathTest, FromTheLogoThroughTheMapAndTheWeaponChoiceIntoTheLevel) {
    const Press how = GetParam();
    // Must exist before the logo scene starts, so that a warning logged during start-up is caught.
    LogCapture capture;
    ASSERT_TRUE(engine.Scenes().SwitchNow("Logo"));
    Frames(1);

    // The run-long components, and the run mode through which the level scene asks for them.
    GameMode* mode = GameMode::Instance();
    ASSERT_NE(mode, nullptr);
    EXPECT_TRUE(InPersistentScene(mode));
    EXPECT_TRUE(InPersistentScene(FindObjectOfType<AdsManagerControler>()));
    const RunMode& run = RunMode::Current();
    EXPECT_TRUE(run.LaunchedThroughMenus());
    EXPECT_TRUE(run.LaunchedThroughLogo());
    // Compared with the component's own fields rather than fixed numbers, so a change of price or
    // resolution needs no change here.
    EXPECT_EQ(run.GrenadePrice(), mode->grenadePrice);
    EXPECT_EQ(run.RocketPrice(), mode->rocketPrice);
    EXPECT_EQ(run.Resolution(), mode->resolution);

    // The advert start-up ends on its own, well before the logo would give up on it.
    ASSERT_TRUE(Until([&] { return ActiveScene() == "Game"; }, 6));
    // The wait above does not tell how the start-up ended; the absent warning does. The text has
    // to follow the wording of the logged message.
    EXPECT_FALSE(capture.Contains(LogLevel::Warning,
                                  "Advert start-up gave no result in time; going on to the home screen"));
    Frames(1);
    EXPECT_EQ(OneShots("beginSoundInMainMenu"), 1);
    EXPECT_FALSE(Find("/Canvas/Home/TestOption")->activeSelf()) << "test options are for --dev runs";

    ASSERT_TRUE(PressButton("/Canvas/StartUI/TapToStart", how));
    Frames(1);
    EXPECT_FALSE(Shown("/Canvas/StartUI"));
    EXPECT_TRUE(Shown("/Canvas/Home/Play"));

    ASSERT_TRUE(PressButton("/Canvas/Home/Play", how));
    Frames(3);
    ASSERT_TRUE(Shown("/Canvas/MapUI"));

    ASSERT_TRUE(PressButton("/Canvas/MapUI/Strip/World 1/Level 1", how));
    Frames(2);
    EXPECT_EQ(GlobalValue::levelPlaying, 1);
    ASSERT_TRUE(Shown("/Canvas/ChooseWeapon"));
    // The test presses no weapon button, so both picks must already be in place when the choice
    // opens.
    EXPECT_TRUE(GlobalValue::isPicked(*Get<GunTypeID>("/Armoury/Rifle")));
    EXPECT_TRUE(GlobalValue::isPicked(*Get<GunTypeID>("/Armoury/Pistol")));

    std::vector<LoadSample> samples;
    // Added before Start is pressed, so that the first frame of the loading panel is recorded too.
    Find("/Menu")->AddComponent<LoadProbe>()->samples = &samples;
    ASSERT_TRUE(PressButton("/Canvas/ChooseWeapon/Window/Start", how));
    EXPECT_TRUE(Shown("/Canvas/Loading"));
    EXPECT_TRUE(engine.Scenes().IsLoading());
    ASSERT_TRUE(Until([&] { return ActiveScene() == "Playing"; }, 2));
    // Calling front() or back() on an empty vector is undefined, so the test stops here when
    // nothing was recorded.
    ASSERT_FALSE(samples.empty());
    EXPECT_EQ(samples.front().percent, "0%");
    EXPECT_FLOAT_EQ(samples.front().bar, 0);
    EXPECT_EQ(samples.back().percent, "100%");
    EXPECT_FLOAT_EQ(samples.back().bar, 1);
    // The text knows only two values: a sample with the bar at 0.9 must still read "0%", and
    // "100%" goes with a full bar alone.
    for (const LoadSample& s : samples) EXPECT_EQ(s.percent, s.bar < 1 ? "0%" : "100%");
    if (Resources::Exists("Scenes/Playing")) {
        EXPECT_GT(engine.Scenes().GetActiveScene().ObjectCount(), 0u) << "the level scene was built";
    }

    // Home again by the name the level uses; the greeting jingle belongs to the first visit only.
    services->Audio().ClearCalls();
    engine.Scenes().LoadScene("Menu");
    Frames(2);
    EXPECT_EQ(ActiveScene(), "Game");
    EXPECT_NE(MainMenuHomeScene::Instance(), nullptr);
    // Gives a late jingle time to sound before the count of zero is taken.
    Seconds(1);
    EXPECT_EQ(OneShots("beginSoundInMainMenu"), 0);
    EXPECT_EQ(FindObjectsOfType<GameMode>().size(), 1u);
}

// GoogleTest needs a distinct, identifier-like name for each parameter, which PressName has to
// supply.
INSTANTIATE_TEST_SUITE_P(ByEveryInput, WholePathTest,
                         ::testing::Values(Press::Mouse, Press::Touch, Press::Keyboard),
                         [](const ::testing::TestParamInfo<Press>& info) { return PressName(info.param); });

class GameModeTest : public LogoScene {};

TEST_F(GameModeTest, DevelopmentAidsComeOnlyWithDev) {
    for (bool dev : {false, true}) {
        SCOPED_TRACE(dev ? "--dev" : "plain run");
        // Scenes and stored values go before each pass, so coins granted in one cannot count in
        // the next. The options are set before the logo opens, so its start-up code already runs
        // under them.
        engine.Scenes().UnloadAll();
        PlayerPrefs::DeleteAll();
        LaunchOptions options;
        options.dev = dev;
        Application::SetOptionsForTest(options);
        ASSERT_TRUE(engine.Scenes().SwitchNow("Logo"));
        ASSERT_TRUE(Until([&] { return ActiveScene() == "Game"; }, 6));
        Frames(1);
        EXPECT_EQ(Find("/Canvas/Home/TestOption")->activeSelf(), dev);
        EXPECT_EQ(OverlayText::Pending().size(), dev ? 2u : 0u);
        if (dev) {
            // 2% of 720 is 14.4, which ends up as the whole size 14.
            EXPECT_EQ(OverlayText::Pending()[0].style.size, 14) << "2% of a 720-pixel screen";
        }

        // Left Control with G: coins at once, and the coin texts within the frame after.
        Input::QueueEvent(InputEvent::KeyPressed(Key::LeftControl));
        // Queued after Left Control, so the modifier is already down when G arrives. Both keys are
        // released below and do not stay held into the next pass.
        Input::QueueEvent(InputEvent::KeyPressed(Key::G));
        Frames(2);
        Input::QueueEvent(InputEvent::KeyReleased(Key::G));
        Input::QueueEvent(InputEvent::KeyReleased(Key::LeftControl));
        Frames(1);
        const int coins = GlobalValue::defaultCoins + (dev ? 999999 : 0);
        EXPECT_EQ(GlobalValue::SavedCoins(), coins);
        EXPECT_EQ(Get<Text>("/Canvas/Home/CoinBar/Amount")->text, std::to_string(coins));
    }

    // The reset clears the store and starts again at the logo, which keeps the first game mode.
    GameMode* first = GameMode::Instance();
    // A value other than zero, so that the zero read after the reset proves the store was cleared.
    GlobalValue::LevelPass(7);
    first->ResetDATA();
    Frames(2);
    EXPECT_EQ(ActiveScene(), "Logo");
    EXPECT_EQ(GlobalValue::LevelPass(), 0);
    EXPECT_EQ(GameMode::Instance(), first);
    EXPECT_EQ(FindObjectsOfType<GameMode>().size(), 1u);
    EXPECT_TRUE(Until([&] { return ActiveScene() == "Game"; }, 6))
        << "the second start-up goes on as the first";
}

} // namespace
