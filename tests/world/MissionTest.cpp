/*
 * Plays the ends of a level in a strip built by hand: the countdown to the helicopter, its rocket
 * salvo, boarding, a person to bring along and a fence to defend. Moving the player onto the
 * helicopter starts the boarding; the victory is broadcast only after the person has boarded too,
 * and a probe notes each broadcast with its time. The level has to be started before the countdown
 * runs or broadcasts arrive, because the start signs the listeners up. Time moves only through
 * engine frames of 0.02 s. The last test places the shipped level templates instead and counts
 * their mission objects.
 */
#include "core/GameManager.h"
#include "core/IListener.h"
#include "core/LevelWave.h"
#include "core/MissionManager.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/components/SpriteRenderer.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Instantiate.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "player/RocketManager.h"
#include "presentation/FloatingText.h"
#include "presentation/FloatingTextManager.h"
#include "support/ShippedResources.h"
#include "world/BabeFollower.h"
#include "world/HellicopterFinishPoint.h"
#include "world/SpawnSystemHelper.h"
#include "world/TheFortrest.h"
#include "world/WaveTrigger.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

// Marks every rocket the strike area places, so a salvo can be counted.
class MissionRocketProbe : public Component {
public:
    std::string_view TypeName() const override;
};
// Registration lets the rocket template in SetUp, written as JSON, create this component by its
// name.
REGISTER_COMPONENT(MissionRocketProbe);

namespace {

// Writes down the level's broadcasts with the game time they arrived at.
class EventProbe : public Component, public IListener {
public:
    // Events are kept in the order they arrived, so a defeat followed by a victory can be told
    // from the reverse.
    struct Heard {
        std::string event;
        double time;
    };
    std::vector<Heard> heard;
    void ISuccess() override { heard.push_back({"ISuccess", Time::time}); }
    void IGameOver() override { heard.push_back({"IGameOver", Time::time}); }
};

constexpr float frame = 1.0f / 50;

// A level strip: the player at (0, -2), the helicopter 20 units to the right (not yet touched), a strike
// area whose rockets carry a probe, the floating texts with their pool, and a receiver of broadcasts.
class MissionTest : public ::testing::Test {
protected:
    // The fence test calls this again after each scene switch, so it has to build the whole strip
    // anew and replace all the pointers kept in the fixture.
    void SetUp() override {
        Log::SetQuiet(true);
        Time::Reset();
        ASSERT_TRUE(UseShippedResources());
        // The scene itself is empty; its objects are created after the switch, so the fixture can
        // keep pointers to them.
        engine.Scenes().RegisterBuilder("Playing", [](Scene&) { return true; });
        ASSERT_TRUE(engine.Scenes().SwitchNow("Playing"));

        std::string syntax;
        rocket = TemplateRef(
            Template::Parse(R"({ "name": "Rocket", "components": [ { "type": "MissionRocketProbe" } ] })",
                            "Prefabs/MissionTestRocket", &syntax));
        ASSERT_TRUE(rocket) << syntax;
        floatingText = TemplateRef(Template::Parse(
            R"({ "name": "FloatingText", "components": [ { "type": "FloatingText" } ],
                 "children": [ { "name": "Label", "components": [ { "type": "Text" } ] } ] })",
            "Prefabs/MissionTestText", &syntax));
        ASSERT_TRUE(floatingText) << syntax;
        auto* pool = GameObject::Create("Pool")->AddComponent<SpawnSystemHelper>();
        pool->objectsToPreload = {floatingText};
        pool->objectsToPreloadTimes = {8};
        GameObject::Create("Texts")->AddComponent<FloatingTextManager>()->FloatingText = floatingText;

        level = GameObject::Create("GameManager")->AddComponent<GameManager>();
        events = GameObject::Create("Events")->AddComponent<EventProbe>();
        // StartGame signs every listener of the scene up, this one included.

        auto* strike =
            SceneManager::Current()->GetActiveScene().CreateGameObject("StrikeArea", nullptr, false);
        // The object is still switched off here, so the area's box and rocket are in place before
        // its components wake up.
        strike->transform()->SetPosition({0, 5, 0});
        strike->AddComponent<BoxCollider2D>()->SetSize({10, 1});
        strike->AddComponent<RocketManager>()->rocket = rocket;
        strike->SetActive(true);

        auto* body = GameObject::Create("Player");
        body->transform()->SetPosition({0, -2, 0});
        body->AddComponent<BoxCollider2D>()->SetSize({0.7f, 1.6f});
        player = body->AddComponent<PlayerController>();

        auto* heli = GameObject::Create("Helicopter");
        heli->transform()->SetPosition({20, -2, 0});
        auto* area = heli->AddComponent<BoxCollider2D>();
        // The box reaches from x = 19 to 21, far from the player's edge at 0.35, so boarding
        // starts only when a test moves the player.
        area->SetSize({2, 2});
        area->SetIsTrigger(true);
        helicopter = heli->AddComponent<HellicopterFinishPoint>();
        sign = GameObject::Create("Sign", heli->transform());
        helicopter->sign = sign;
    }
    void TearDown() override { Log::SetQuiet(false); }

    // Rounded to whole frames: 0.1 s is 5 frames even if the division comes out slightly below.
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / frame)); i < n; ++i) engine.Frame(frame);
    }
    // The rockets carry nothing but the probe, so they stay where they were placed and the count
    // is of all fired so far.
    static int Rockets() { return static_cast<int>(FindObjectsOfType<MissionRocketProbe>().size()); }

    BabeFollower* PlacePerson(Vector3 at, float moveSpeed) {
        auto* person = GameObject::Create("Babe");
        person->transform()->SetPosition(at);
        person->AddComponent<BoxCollider2D>()->SetSize({0.6f, 1.5f});
        auto* babe = person->AddComponent<BabeFollower>();
        babe->moveSpeed = moveSpeed;
        return babe;
    }
    // The mission is filled in before the manager is switched on, because the manager reads it
    // when it starts. That is why the UI object is created switched off. A frame has to run
    // afterwards before the text shows the timer.
    MissionManager* PlaceTimedMission(float timer) {
        auto* root = GameObject::Create("Level");
        auto* wave = root->AddComponent<LevelWave>();
        wave->mission.showHelicopter = SHOW_HELICOPTER::Timer;
        wave->mission.timer = timer;
        auto* ui = SceneManager::Current()->GetActiveScene().CreateGameObject("MissionUI", nullptr, false);
        auto* missions = ui->AddComponent<MissionManager>();
        missions->timerTxt = GameObject::Create("Timer")->AddComponent<Text>();
        ui->SetActive(true);
        return missions;
    }
    // Only moves the player; the touch is noticed in the frames that follow.
    void Board() { player->transform()->SetPosition(helicopter->transform()->position()); }
    std::vector<std::string> Heard() const {
        std::vector<std::string> names;
        for (auto& h : events->heard) names.push_back(h.event);
        return names;
    }

    AudioSystem audio{AudioSystem::Mode::Silent};
    Engine engine;
    PhysicsSystem physics{engine};
    TemplateRef rocket;
    TemplateRef floatingText;
    GameManager* level = nullptr;
    EventProbe* events = nullptr;
    PlayerController* player = nullptr;
    HellicopterFinishPoint* helicopter = nullptr;
    GameObject* sign = nullptr;
};

TEST_F(MissionTest, CountdownShowsEverySecondFromAFractionalTimerAndEndsAtTheFirstValueBelowZero) {
    MissionManager* missions = PlaceTimedMission(2.5f);
    engine.Frame(frame);
    EXPECT_FALSE(helicopter->isShowing);
    Run(3); // before the start the countdown waits
    EXPECT_EQ(missions->timerTxt->text, "2.5");
    level->StartGame();
    // Begins with the text already shown, since the loop adds a text only when it differs from the
    // last one.
    std::vector<std::string> shown{missions->timerTxt->text};
    // Gives up after 250 frames, which is 5 s, so a countdown that never ends fails the test and
    // does not hang it.
    for (int i = 0; i < 250 && !helicopter->isShowing; ++i) {
        engine.Frame(frame);
        if (missions->timerTxt->text != shown.back()) shown.push_back(missions->timerTxt->text);
    }
    // One is taken off each second and the end comes below zero, not at it: 0.5 still counts down
    // once more, to -0.5.
    EXPECT_EQ(shown, (std::vector<std::string>{"2.5", "1.5", "0.5", "-0.5"}));
    EXPECT_TRUE(helicopter->isShowing);
    Run(1);
    EXPECT_EQ(Rockets(), 3);
}

TEST_F(MissionTest, CountdownStandsStillWhilePaused) {
    MissionManager* missions = PlaceTimedMission(5);
    engine.Frame(frame);
    level->StartGame();
    // Stops in the middle of a second: one step is done and half of the next has passed.
    Run(1.5f);
    EXPECT_EQ(missions->timerTxt->text, "4");
    // The pause screen's way: the state and a stopped clock.
    level->Gamepause();
    Time::timeScale = 0;
    // Frames keep running but game time stands still, so these 5 s must not take anything off.
    Run(5);
    EXPECT_EQ(missions->timerTxt->text, "4");
    EXPECT_FALSE(helicopter->isShowing);
    level->UnPause();
    Time::timeScale = 1;
    // 1.5 s before the pause and 1 s after it make 2.5 s of game time, hence two steps in all,
    // from 5 to 3.
    Run(1);
    EXPECT_EQ(missions->timerTxt->text, "3");
}

TEST_F(MissionTest, TimerZeroHidesAndShowsTheHelicopterAtOnceWithItsSalvo) {
    MissionManager* missions = PlaceTimedMission(0);
    engine.Frame(frame); // still before the start: the routine does not wait for it
    EXPECT_EQ(missions->timerTxt->text, "0");
    EXPECT_TRUE(helicopter->isShowing);
    EXPECT_TRUE(helicopter->IsFireRocket());
    // The first rocket comes at once and the other two within the next second.
    EXPECT_EQ(Rockets(), 1);
    Run(1);
    EXPECT_EQ(Rockets(), 3);
}

TEST_F(MissionTest, ShowFiresOneSalvoInTheHelicoptersLife) {
    engine.Frame(frame);
    helicopter->Show(); // present from creation: nothing happens
    Run(1);
    EXPECT_EQ(Rockets(), 0);
    helicopter->Hide();
    helicopter->Show();
    // A second call while the helicopter is already showing must not start another salvo.
    helicopter->Show();
    Run(1);
    EXPECT_EQ(Rockets(), 3);
    // Hiding and showing again brings the helicopter back, but the count stays at 3 because the
    // salvo is spent.
    helicopter->Hide();
    helicopter->Show();
    Run(1);
    EXPECT_EQ(Rockets(), 3);
    EXPECT_TRUE(helicopter->isShowing);
}

TEST_F(MissionTest, BoardingWaitsForTheFarPersonThenWinsTwoSecondsLater) {
    // The person starts 30 units from the helicopter, so at 5 units a second the way takes about 6
    // s.
    BabeFollower* babe = PlacePerson({-10, -2, 0}, 5);
    engine.Frame(frame);
    level->StartGame();
    Board();
    Run(0.1f);
    EXPECT_EQ(level->State, GameState::Success);
    EXPECT_FALSE(player->gameObject()->activeSelf());
    EXPECT_FALSE(sign->activeSelf());
    EXPECT_TRUE(babe->moveToHelicopter);
    // Stays negative if the person does not board within 500 frames, or 10 s, and then fails the
    // assertion below.
    double boarded = -1;
    for (int i = 0; i < 500 && boarded < 0; ++i) {
        engine.Frame(frame);
        if (!babe->gameObject()->activeSelf()) boarded = Time::time;
    }
    ASSERT_GT(boarded, 4.0); // about 30 units at 5 units a second
    // The state already says success, but the listeners must hear nothing until the person is on
    // board.
    EXPECT_TRUE(Heard().empty());
    Run(2.5f);
    ASSERT_EQ(Heard(), (std::vector<std::string>{"ISuccess"}));
    // The victory follows 2 s after boarding, give or take two frames, or 0.04 s.
    EXPECT_NEAR(events->heard[0].time - boarded, 2.0, 2 * frame);
    EXPECT_EQ(Rockets(), 3);
}

TEST_F(MissionTest, PersonDyingOnTheWayLosesTheLevelAndStillBoardsForTheVictory) {
    BabeFollower* babe = PlacePerson({-10, -2, 0}, 5);
    engine.Frame(frame);
    level->StartGame();
    Board();
    Run(1);
    // The first 60 leaves the person alive and the state unchanged; the second, 120 in all, is
    // deadly.
    babe->TakeDamage(60, {}, {}, player->gameObject(), BODYPART::NONE, nullptr, WEAPON_EFFECT::NONE);
    EXPECT_EQ(level->State, GameState::Success);
    babe->TakeDamage(60, {}, {}, player->gameObject(), BODYPART::NONE, nullptr, WEAPON_EFFECT::NONE);
    EXPECT_EQ(level->State, GameState::GameOver);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"IGameOver"}));
    EXPECT_TRUE(babe->IsMoving());
    // Long enough for the rest of the way, about 5 s, and the 2 s before the victory.
    Run(10);
    EXPECT_FALSE(babe->gameObject()->activeSelf());
    EXPECT_EQ(Heard(), (std::vector<std::string>{"IGameOver", "ISuccess"}));
    // The later victory overwrites the defeat, so the level ends as a success although both were
    // broadcast.
    EXPECT_EQ(level->State, GameState::Success);
}

TEST_F(MissionTest, PersonStartsFollowingOnlyBeyondHalfAUnitPastItsStopDistanceAndStopsInsideIt) {
    struct Case {
        float distance;
        bool starts;
    };
    // The stop distance is 2, so following starts beyond 2.5 units: 2.3 stays put and 2.6 sets
    // off.
    for (Case c : {Case{2.3f, false}, Case{2.6f, true}}) {
        SCOPED_TRACE(c.distance);
        BabeFollower* babe = PlacePerson({-c.distance, -2, 0}, 1);
        Run(0.1f);
        EXPECT_EQ(babe->IsMoving(), c.starts);
        if (c.starts) {
            // From 2.6 to just under 2 is about 0.6 units, or 0.6 s at 1 unit a second, so a
            // second is enough to arrive and stop.
            Run(1);
            EXPECT_FALSE(babe->IsMoving());
            const float gap = std::abs(babe->transform()->position().x - player->transform()->position().x);
            EXPECT_LT(gap, 2.0f);
            EXPECT_GT(gap, 1.9f);
        }
        // Removed so that the next case has one person only.
        GameObject::Destroy(babe->gameObject());
        engine.Frame(frame);
    }
}

TEST_F(MissionTest, FenceShowsItsHealthAndWearsThroughItsPicturesUntilItFalls) {
    // What the fence must show right after the hit; damage adds up over the hits of a case.
    struct Hit {
        float damage;
        const char* text;
        const char* picture;
        bool shaking;
        GameState state;
    };
    struct Case {
        std::vector<std::string> pictures;
        std::vector<Hit> hits;
    };
    // The fence has 1000 health. Hits of 250, 100 and 400 leave 750, 650 and 250, shown as 75%,
    // 65% and 25%; the next 300 is more than is left and gives 0%, not a negative number. A hit on
    // the fallen fence still shows 0% and changes nothing else. With a single picture the fence
    // keeps it even when it falls.
    const Case cases[] = {
        {{"intact", "cracked", "broken", "down"},
         {{250, "75%", "intact", true, GameState::Playing},
          {100, "65%", "cracked", true, GameState::Playing},
          {400, "25%", "broken", true, GameState::Playing},
          {300, "0%", "down", false, GameState::GameOver},
          {10, "0%", "down", false, GameState::GameOver}}},
        {{"intact", "cracked", "broken", "down"}, {{1000, "0%", "down", false, GameState::GameOver}}},
        {{"only"},
         {{600, "40%", "only", true, GameState::Playing}, {500, "0%", "only", false, GameState::GameOver}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pictures.size());
        // The switch clears the former case's objects, and the strip is then built again, so each
        // fence meets a level that is not yet lost.
        ASSERT_TRUE(engine.Scenes().SwitchNow("Playing"));
        SetUp();
        auto* gate = SceneManager::Current()->GetActiveScene().CreateGameObject("Fence", nullptr, false);
        gate->transform()->SetPosition({3, -1, 0});
        auto* fence = gate->AddComponent<TheFortrest>();
        fence->fortrestSprite = gate->AddComponent<SpriteRenderer>();
        fence->stateFortrestSprites = c.pictures;
        fence->shakeX = true;
        gate->SetActive(true);
        engine.Frame(frame);
        level->StartGame();
        EXPECT_EQ(fence->fortrestSprite->sprite, c.pictures.front());
        for (const Hit& hit : c.hits) {
            SCOPED_TRACE(hit.damage);
            // Texts from earlier hits are switched off, so the one found afterwards must belong to
            // this hit.
            for (auto* text : FindObjectsOfType<FloatingText>()) text->gameObject()->SetActive(false);
            fence->TakeDamage(hit.damage, {}, {}, player->gameObject(), BODYPART::NONE, nullptr,
                              WEAPON_EFFECT::NONE);
            const auto texts = FindObjectsOfType<FloatingText>();
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0]->floatingText->text, hit.text);
            EXPECT_EQ(fence->fortrestSprite->sprite, hit.picture);
            EXPECT_EQ(fence->IsShaking(), hit.shaking);
            EXPECT_EQ(level->State, hit.state);
            Run(0.4f); // a shake lasts 0.3 s and puts the fence back where it stood
            EXPECT_FALSE(fence->IsShaking());
            // The comparison is exact, so a small drift after a shake would fail here before it
            // could add up over several hits.
            EXPECT_EQ(gate->transform()->position(), (Vector3{3, -1, 0}));
        }
    }
}

TEST_F(MissionTest, EveryLevelTemplatePlacesCleanlyWithItsMissionObjects) {
    struct Case {
        int level;
        MISSION_TYPE type;
        bool timed;
        bool fence;
        bool person;
    };
    const Case cases[] = {{1, MISSION_TYPE::Normal, false, false, false},
                          {2, MISSION_TYPE::Survior, true, false, false},
                          {3, MISSION_TYPE::DefenseFence, true, true, false},
                          {4, MISSION_TYPE::ProtectMan, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Each level gets an empty scene. The fixture's own helicopter goes with the first switch,
        // so the counts below are those of the template alone.
        ASSERT_TRUE(engine.Scenes().SwitchNow("Playing"));
        LogCapture capture;
        // This local name hides the fixture's level pointer, which belongs to the scene just left.
        auto level = Resources::Load("Levels/Level " + std::to_string(c.level));
        ASSERT_TRUE(level);
        ASSERT_NE(Instantiate(*level, Vector3{0, 0, 0}, Quaternion::Identity()), nullptr);
        // One frame lets the placed objects start, so messages from their start are captured too.
        engine.Frame(frame);
        for (auto& entry : capture.Entries()) EXPECT_EQ(entry.level, LogLevel::Info) << entry.message;
        ASSERT_NE(LevelWave::Instance(), nullptr);
        EXPECT_EQ(LevelWave::Instance()->mission.missionType, c.type);
        EXPECT_EQ(LevelWave::Instance()->mission.showHelicopter == SHOW_HELICOPTER::Timer, c.timed);
        EXPECT_EQ(FindObjectsOfType<HellicopterFinishPoint>().size(), 1u);
        EXPECT_EQ(FindObjectsOfType<TheFortrest>().size(), c.fence ? 1u : 0u);
        EXPECT_EQ(FindObjectsOfType<BabeFollower>().size(), c.person ? 1u : 0u);
        EXPECT_FALSE(FindObjectsOfType<WaveTrigger>().empty());
    }
}

} // namespace
