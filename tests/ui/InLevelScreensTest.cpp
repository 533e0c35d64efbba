/*
 * Checks how the menu and the game manager work together when a level is paused, won or loaded
 * again. SetUp registers a builder that makes the level scene in code, wires the menu to bare
 * panels and keeps pointers to the main components. The tests call the menu and game methods
 * directly, run frames, and then read the panels, the time scale and the stored stars. Nothing is
 * pressed, so input plays no part beyond being reset.
 */
#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/MenuManager.h"
#include "ui/Menu_Victory.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

namespace {

// A level scene with only the game manager, the menu and its panels.
class InLevelScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Close();
        PlayerPrefs::DeleteAll();
        Time::Reset();
        Input::Reset();
        Application::SetOptionsForTest({});
        // The victory test reads its stars back from this level's slot, so the 2 there must match.
        GlobalValue::levelPlaying = 2;
        engine.Scenes().SetBuildScenes({"Logo", "Game", "Playing"});
        // Runs on each load of the scene, so the counter tells how often it was loaded and the
        // pointers move to the new objects. Pointers copied before a reload must not be used after
        // it.
        engine.Scenes().RegisterBuilder("Playing", [this](Scene& scene) {
            ++playingBuilds;
            scene.CreateGameObject("Sound")->AddComponent<SoundManager>();
            game = scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
            // Created inactive so that MenuManager does not wake before its panels, slider and
            // text are set; it is switched on as the last step.
            GameObject* menuObject = scene.CreateGameObject("Menu", nullptr, false);
            menu = menuObject->AddComponent<MenuManager>();
            for (auto* panel : {&menu->StartUI, &menu->UI, &menu->FailUI, &menu->PauseUI, &menu->LoadingUI,
                                &menu->MissionInfor, &menu->handDirection})
                panel->Reset(scene.CreateGameObject("Panel"));
            // Stays inactive until the menu shows it, since activating it is what starts the
            // victory screen.
            GameObject* victory = scene.CreateGameObject("Victory", nullptr, false);
            menu->VictotyUI.Reset(victory);
            victoryScreen = victory->AddComponent<Menu_Victory>();
            for (auto* button : {&victoryScreen->Menu, &victoryScreen->Restart, &victoryScreen->Next})
                button->Reset(scene.CreateGameObject("Button", victory->transform()));
            GameObject* bar = scene.CreateGameObject("Bar");
            menu->slider.Reset(bar->AddComponent<Slider>());
            menu->progressText.Reset(scene.CreateGameObject("Percent")->AddComponent<Text>());
            menuObject->SetActive(true);
            return true;
        });
        ASSERT_TRUE(engine.Scenes().SwitchNow("Playing"));
        Frame();
    }
    void TearDown() override {
        Input::Reset();
        Time::Reset();
        GlobalValue::levelPlaying = 1;
    }
    void Frame() {
        // No EngineServices runs here, so the fixture opens the input frame itself before the
        // engine's.
        Input::BeginFrame();
        engine.Frame(1.0f / 60.0f);
    }
    void RunSeconds(float seconds) {
        // The extra frame makes sure the whole time has passed: 0.5 s runs 31 frames, not 30.
        for (int i = 0; i < static_cast<int>(seconds * 60) + 1; ++i) Frame();
    }
    // Looks at the object's own flag and not its parents', and counts an unset reference as not
    // shown.
    static bool Shown(const Ref<GameObject>& panel) { return panel && panel->activeSelf(); }

    // Declared before the engine, so it is still there when the engine and its scenes are
    // destroyed.
    AudioSystem audio{AudioSystem::Mode::Silent};
    Engine engine;
    int playingBuilds = 0;
    GameManager* game = nullptr;
    MenuManager* menu = nullptr;
    Menu_Victory* victoryScreen = nullptr;
};

TEST_F(InLevelScreensTest, PauseKeepsTheRaisedGameSpeedForTheResume) {
    game->StartGame();
    // A speed other than 1 is needed here: with 1, a resume that simply set the normal speed would
    // pass as well.
    Time::timeScale = 2;
    menu->Pause();
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_EQ(game->State, GameState::Pause);
    EXPECT_TRUE(Shown(menu->PauseUI));
    EXPECT_FALSE(Shown(menu->UI));
    RunSeconds(0.5f);
    // Pause is a toggle, so this second call resumes and must bring back the 2 that the pause
    // replaced with 0.
    menu->Pause();
    EXPECT_EQ(Time::timeScale, 2);
    EXPECT_EQ(game->State, GameState::Playing);
    EXPECT_FALSE(Shown(menu->PauseUI));
    EXPECT_TRUE(Shown(menu->UI));
}

TEST_F(InLevelScreensTest, PauseBeforeTheStartResumesIntoPlayWithoutTheStartBroadcast) {
    ASSERT_EQ(game->State, GameState::Menu);
    // StartGame has not been called, so the resume cannot simply return to the earlier state: it
    // goes from Menu by way of Pause to Playing.
    menu->Pause();
    EXPECT_EQ(game->State, GameState::Pause);
    menu->Pause();
    EXPECT_EQ(game->State, GameState::Playing);
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_TRUE(game->listeners.empty()) << "the start collects the listeners; resuming must not";
}

TEST_F(InLevelScreensTest, VictoryScreenStoresTheStarsWhenTheyBeatTheBest) {
    RunSeconds(1.1f); // past the start banner, which brings the playing display
    ASSERT_TRUE(Shown(menu->UI));
    game->StartGame();
    game->Victory(); // no player and nothing to defend: nothing was lost, three stars
    // The two waits stand on either side of the 1.5 s: about 1.4 s here, then about 1.6 s in total
    // after the next one.
    RunSeconds(1.4f);
    EXPECT_FALSE(Shown(menu->VictotyUI)) << "the screen waits 1.5 s";
    EXPECT_FALSE(Shown(menu->UI));
    RunSeconds(0.2f);
    ASSERT_TRUE(Shown(menu->VictotyUI));
    EXPECT_EQ(game->levelStarGot, 3);
    EXPECT_EQ(GlobalValue::LevelStar(2), 3);
    // The buttons come later than the screen itself, so Restart is checked once before and once
    // after the further wait.
    EXPECT_FALSE(Shown(victoryScreen->Restart));
    RunSeconds(0.6f);
    EXPECT_TRUE(Shown(victoryScreen->Menu));
    EXPECT_TRUE(Shown(victoryScreen->Restart));
    EXPECT_FALSE(Shown(victoryScreen->Next)) << "no level object to go on from";

    // Hiding and showing the screen opens it again with one star, which must not replace the three
    // already stored.
    menu->VictotyUI->SetActive(false);
    game->levelStarGot = 1;
    menu->VictotyUI->SetActive(true);
    EXPECT_EQ(GlobalValue::LevelStar(2), 3) << "a weaker win keeps the best";
}

TEST_F(InLevelScreensTest, LoadingTextReadsZeroUntilTheLoadIsFullThenHundred) {
    menu->Pause(); // the load runs from the pause screen too
    menu->RestarLevel();
    EXPECT_TRUE(Shown(menu->LoadingUI));
    // Keeps a handle on the load so the test can set its progress by hand. Activation is held back
    // before the first frame runs, or the scene could change before the bar is read.
    auto load = menu->LoadOperation();
    ASSERT_TRUE(load);
    load->allowSceneActivation = false; // hold the load where only the activation is left
    EXPECT_EQ(menu->progressText->text, "0%");
    EXPECT_EQ(menu->slider->value, 0);
    Frame();
    // The bar shows progress divided by 0.9, the point where only activation is left: 0.45 gives
    // 0.5, and 0.9 gives 1.
    load->progress = 0.45f; // as a slow device would report half the data read
    Frame();
    EXPECT_EQ(menu->progressText->text, "0%");
    EXPECT_FLOAT_EQ(menu->slider->value, 0.5f) << "the bar moves while the text waits";
    load->progress = 0.9f;
    Frame();
    EXPECT_EQ(menu->progressText->text, "100%") << "0.9 is a full bar";
    EXPECT_EQ(menu->slider->value, 1);
    load->allowSceneActivation = true;
    Frame();
    // SetUp made the first build and the restart the second. From here on, game and menu point at
    // the new scene's objects.
    EXPECT_EQ(playingBuilds, 2) << "the level scene is loaded again";
    EXPECT_EQ(Time::timeScale, 1) << "leaving the level from the pause screen unfreezes the game";
}

} // namespace
