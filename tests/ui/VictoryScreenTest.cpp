// The end of a won level in the shipped level scene: the helicopter's departure, the stars and the tally
// of the victory screen, the stored best stars, and what follows the last level.
#include "LevelSceneFixture.h"
#include "enemies/Enemy.h"
#include "platform/core/Engine.h"
#include "platform/render/components/Camera.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "ui/Level.h"
#include "ui/MainMenuHomeScene.h"
#include "ui/Menu_Victory.h"
#include "world/CoinItem.h"

#include <vector>

using namespace leveltest;

namespace {

class VictoryScreenTest : public LevelScene {
protected:
    std::vector<std::string> StarSprites() {
        std::vector<std::string> sprites;
        for (const char* star : {"Left", "Middle", "Right"})
            sprites.push_back(Get<UiImage>(std::string("VictotyUI/Stars/") + star)->sprite);
        return sprites;
    }
    static std::vector<std::string> Lit(int count) {
        std::vector<std::string> sprites;
        for (int i = 0; i < 3; ++i) sprites.push_back(i < count ? "reward_star_on" : "reward_star_off");
        return sprites;
    }
    std::string Tally(const char* row) {
        return Get<Text>(std::string("VictotyUI/Tally/") + row + "/Value")->text;
    }
    // From the boarding to the screen with its buttons.
    void WaitForTheVictoryScreen() {
        ASSERT_TRUE(Until([] { return Shown("VictotyUI/Buttons/Restart"); }, 8));
    }
    // The first wave's first enemy, once it has come.
    Enemy* FirstEnemy() {
        Enemy* found = nullptr;
        Until(
            [&] {
                auto enemies = FindObjectsOfType<Enemy>();
                found = enemies.empty() ? nullptr : enemies.front();
                return found != nullptr;
            },
            10);
        return found;
    }
};

TEST_F(VictoryScreenTest, AWinEarnsStarsByTheHealthLeftAndTheMapKeepsTheBest) {
    struct Case {
        float healthLeft;
        int earned;
        int best;
    };
    // A third and two thirds of full health are the lines; the stored best never falls.
    const Case cases[] = {{0.5f, 2, 2}, {0.2f, 1, 2}, {1.0f, 3, 3}, {0.7f, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("health left " + std::to_string(c.healthLeft));
        PlayLevel(1);
        Board(c.healthLeft);
        EXPECT_EQ(GameManager::Instance()->levelStarGot, c.earned);
        WaitForTheVictoryScreen();
        EXPECT_EQ(StarSprites(), Lit(c.earned));
        EXPECT_EQ(GlobalValue::LevelStar(1), c.best);
    }
}

TEST_F(VictoryScreenTest, TheScreenShowsTheCoinsKillsAndTimeOfTheLevel) {
    GlobalValue::SavedCoins(500);
    PlayLevel(1);
    Enemy* enemy = FirstEnemy();
    ASSERT_NE(enemy, nullptr);
    PlayerController* player = GameManager::Instance()->Player.Get();
    enemy->TakeDamage(100000, {}, {}, player->gameObject(), BODYPART::NONE, nullptr, WEAPON_EFFECT::NONE);
    auto coins = FindObjectsOfType<CoinItem>();
    ASSERT_FALSE(coins.empty()) << "level 1 lays coins along the way";
    const int reward = coins.front()->rewarded;
    player->transform()->SetPosition(coins.front()->transform()->position());
    Frames(2);
    GlobalValue::SavedCoins(GlobalValue::SavedCoins() - 50); // a grenade bought meanwhile is not a takings
    const float played = GameManager::Instance()->PlayedSeconds();
    Seconds(65 - played); // a minute and five seconds of play in all
    Board(1);
    Seconds(3);
    WaitForTheVictoryScreen();
    EXPECT_EQ(Tally("Coins"), "+" + std::to_string(reward));
    EXPECT_EQ(Tally("Kills"), "1");
    EXPECT_EQ(Tally("Time"), "1:05") << "the clock stops when the player boards";
    EXPECT_TRUE(Shown("VictotyUI/Title"));
    EXPECT_FALSE(Shown("VictotyUI/CampaignComplete"));
    EXPECT_TRUE(Shown("VictotyUI/Buttons/Next"));
}

TEST_F(VictoryScreenTest, TheHelicopterIsSeenLeavingAndNothingPointsAtItAnyMore) {
    PlayLevel(1);
    HellicopterFinishPoint* helicopter = HellicopterFinishPoint::Instance();
    Ref<GameObject> sign(helicopter->transform()->Find("Sign")->gameObject());
    Ref<GameObject> picture(helicopter->transform()->Find("Image")->gameObject());
    Board(1);
    // The flight: a second after boarding it lifts off above where it stood, in view all the while.
    const float ground = picture->transform()->position().y;
    float highest = ground;
    for (int i = 0; i < 170; ++i) {
        Frames(1);
        const Vector3 seen = Camera::main()->WorldToViewportPoint(picture->transform()->position());
        EXPECT_TRUE(seen.x > 0 && seen.x < 1 && seen.y > 0 && seen.y < 1.1f) << "frame " << i;
        highest = std::max(highest, picture->transform()->position().y);
        EXPECT_FALSE(sign->activeInHierarchy()) << "frame " << i;
        EXPECT_FALSE(Shown("UI/HelicopterLeft") || Shown("UI/HelicopterRight"));
        EXPECT_FALSE(Shown("HandDirection"));
    }
    EXPECT_GT(highest - ground, 2.5f) << "it flies off, not only hovers";
    WaitForTheVictoryScreen();
    EXPECT_FALSE(sign->activeInHierarchy()) << "the marker over the helicopter does not come back";
}

TEST_F(VictoryScreenTest, AfterTheLastLevelTheCampaignIsCompleteAndNoLevelFollows) {
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1280, 590}}) {
        const std::string shape = std::to_string(width) + "x" + std::to_string(height);
        SCOPED_TRACE(shape);
        ResizeScreen(width, height);
        PlayLevel(30);
        Board(1);
        WaitForTheVictoryScreen();
        Seconds(1); // every star lit
        EXPECT_TRUE(Shown("VictotyUI/CampaignComplete"));
        EXPECT_FALSE(Shown("VictotyUI/Title"));
        EXPECT_FALSE(Shown("VictotyUI/Buttons/Next"));
        EXPECT_TRUE(Shown("VictotyUI/Buttons/Menu"));
        for (const char* part : {"VictotyUI/Trophy", "VictotyUI/Buttons/Menu", "VictotyUI/Buttons/Restart"})
            EXPECT_TRUE(Inside(ScreenRectOf(part), Screen())) << part;
        const RectF home = ScreenRectOf("VictotyUI/Buttons/Menu");
        const RectF again = ScreenRectOf("VictotyUI/Buttons/Restart");
        const RectF panel = ScreenRectOf("VictotyUI");
        EXPECT_NEAR((home.x + again.x + again.width) / 2, panel.x + panel.width / 2, 2)
            << "the two buttons centred";
        Snapshot("campaign_complete_" + shape);
    }
    // A press that reaches the next-level action all the same goes home, not into an empty level.
    MenuManager::Instance()->LoadNextLevel();
    ASSERT_TRUE(Until([&] { return ActiveScene() == "Game"; }, 3));
    EXPECT_EQ(GlobalValue::levelPlaying, 30);
}

TEST_F(VictoryScreenTest, BeforeTheLastLevelNextLevelPlaysTheFollowingOne) {
    PlayLevel(29);
    Board(1);
    WaitForTheVictoryScreen();
    EXPECT_FALSE(Shown("VictotyUI/CampaignComplete"));
    ASSERT_TRUE(Click("VictotyUI/Buttons/Next"));
    ASSERT_TRUE(Until(
        [&] { return ActiveScene() == "Playing" && MenuManager::Instance() && !Shown("VictotyUI"); }, 3));
    EXPECT_EQ(GlobalValue::levelPlaying, 30);
    EXPECT_NE(HellicopterFinishPoint::Instance(), nullptr) << "level 30 is placed";
}

} // namespace

namespace {

// From the victory screen home, as a player goes: the home screen without its "tap to start" greeting,
// and the map with the stars each level was won with.
class BackHomeTest : public VictoryScreenTest {};

TEST_F(BackHomeTest, TheMapShowsTheBestStarsOfEachPassedLevelAndHomeSkipsTheGreeting) {
    GlobalValue::isFirstOpenMainMenu = false; // the run came through the home screen to the level
    GlobalValue::LevelStar(2, 1);
    GlobalValue::LevelPass(2);
    PlayLevel(1);
    Board(0.5f);
    WaitForTheVictoryScreen();
    ASSERT_TRUE(Click("VictotyUI/Buttons/Menu"));
    ASSERT_TRUE(Until([&] { return ActiveScene() == "Game" && MainMenuHomeScene::Instance(); }, 3));
    Frames(2);
    EXPECT_FALSE(Shown("StartUI")) << "no second TAP TO START";
    ASSERT_TRUE(Shown("Home/Play"));
    ASSERT_TRUE(Click("Home/Play"));
    Frames(3);
    ASSERT_TRUE(Shown("MapUI"));

    auto starsOf = [&](int level) {
        std::vector<std::string> sprites;
        for (const auto& star :
             Get<Level>("MapUI/Strip/World 1/Level " + std::to_string(level))->StarImages())
            if (star && star->gameObject()->activeInHierarchy()) sprites.push_back(star->sprite);
        return sprites;
    };
    EXPECT_EQ(starsOf(1), Lit(2)) << "won with half the health left";
    EXPECT_EQ(starsOf(2), Lit(1)) << "an earlier win keeps its stars";
    EXPECT_TRUE(starsOf(3).empty()) << "the next level to play has none yet";
    EXPECT_TRUE(starsOf(4).empty());
    // The stars sit on the tile's top edge, inside the map's page.
    UiSystem::Current()->Layout();
    const RectF tile = RectTransform::Of(Find("MapUI/Strip/World 1/Level 1"))->ScreenRect();
    for (const auto& star : Get<Level>("MapUI/Strip/World 1/Level 1")->StarImages()) {
        const RectF r = RectTransform::Of(star->gameObject())->ScreenRect();
        EXPECT_NEAR(r.y + r.height / 2, tile.y, r.height / 2);
        EXPECT_GE(r.x, tile.x - 1);
        EXPECT_LE(r.x + r.width, tile.x + tile.width + 1);
    }
}

} // namespace

namespace {

// The objective line over the fight reads as English for every kind of mission.
class MissionLineTest : public LevelScene {};

TEST_F(MissionLineTest, EachKindOfMissionStatesItsObjective) {
    const struct {
        int level;
        const char* line;
    } cases[] = {{1, "Reach the helicopter!"},
                 {2, "Hold out until the helicopter comes!"},
                 {3, "Defend the fence!"},
                 {4, "Get the survivor to the helicopter!"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        PlayLevel(c.level);
        EXPECT_EQ(Get<Text>("UI/Mission")->text, c.line);
    }
}

} // namespace
