// The level scene's panels played with the keyboard and the game controller, as the home screen's are:
// the mission panel starts on Enter, the pause panel's buttons are reached with the arrows, and the
// won and lost panels take no press in their first moments, when the same keys were still shooting.
#include "LevelSceneFixture.h"
#include "ui/MenuNavigation.h"

using namespace leveltest;

namespace {

class LevelMenusByKeysTest : public LevelScene {
protected:
    static std::string FocusedName() {
        auto* navigation = FindObjectOfType<MenuNavigation>();
        Button* focused = navigation ? navigation->Focused() : nullptr;
        return focused ? focused->gameObject()->Name() : "";
    }
    void Win() {
        PlayerController* player = GameManager::Instance()->Player.Get();
        HellicopterFinishPoint* helicopter = HellicopterFinishPoint::Instance();
        ASSERT_TRUE(player && helicopter);
        player->transform()->SetPosition(helicopter->transform()->position());
        ASSERT_TRUE(Until([] { return Shown("VictotyUI/Buttons/Next"); }, 10));
    }
};

TEST_F(LevelMenusByKeysTest, EnterStartsTheMissionAndThePausePanelIsPlayedWithTheArrows) {
    OpenLevel(1);
    Key(Key::Enter);
    ASSERT_EQ(GameManager::Instance()->State, GameState::Playing);
    EXPECT_FALSE(Shown("MissionInfor"));

    Key(Key::Escape);
    ASSERT_TRUE(Shown("PauseUI"));
    EXPECT_EQ(FocusedName(), "Resume") << "the panel opens on RESUME, and Escape did not close it again";
    Key(Key::Down);
    EXPECT_EQ(FocusedName(), "Restart");
    Key(Key::Up);
    Key(Key::Enter);
    EXPECT_FALSE(Shown("PauseUI"));
    EXPECT_EQ(GameManager::Instance()->State, GameState::Playing);
    EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(LevelMenusByKeysTest, ThePadStartsTheMissionAndPressesNextOnlyOnceTheVictoryPanelHasSettled) {
    OpenLevel(1);
    Pad(ControllerButton::A);
    ASSERT_EQ(GameManager::Instance()->State, GameState::Playing);

    Win();
    Frames(1);
    EXPECT_EQ(FocusedName(), "Next");
    Pad(ControllerButton::A); // the shooting button, still pressed as the buttons come up
    EXPECT_TRUE(Shown("VictotyUI/Buttons/Next")) << "the victory panel stays";
    EXPECT_EQ(GlobalValue::levelPlaying, 1);

    Seconds(0.5f);
    Pad(ControllerButton::A);
    ASSERT_TRUE(Until(
        [&] { return ActiveScene() == "Playing" && MenuManager::Instance() && !Shown("VictotyUI"); }, 3));
    EXPECT_EQ(GlobalValue::levelPlaying, 2);
}

TEST_F(LevelMenusByKeysTest, TheLostLevelsPanelRestartsOnEnter) {
    OpenLevel(1);
    Key(Key::Enter);
    GameManager::Instance()->Player->currentHealth = 0;
    GameManager::Instance()->GameOver();
    ASSERT_TRUE(Until([] { return Shown("FailUI/Restart"); }, 5));
    Frames(1);
    EXPECT_EQ(FocusedName(), "Restart");
    Key(Key::Enter);
    EXPECT_TRUE(Shown("FailUI")) << "too soon: the player was still shooting";
    Seconds(0.5f);
    Key(Key::Enter);
    ASSERT_TRUE(Until([&] { return ActiveScene() == "Playing" && Shown("MissionInfor/Start"); }, 5))
        << "level 1 again, from its mission panel";
    EXPECT_EQ(GlobalValue::levelPlaying, 1);
}

} // namespace
