/*
 * Drives the enemy manager and wave triggers in a live level and checks when, where and how
 * enemies turn up. Time moves in fixed frames of 1/64 second while two records are kept: Step
 * notes when each object was first present, and WaveProbe notes when its object is switched on or
 * off. LifeOf joins the two, so a test can tell the making of a copy from its appearance after the
 * spawner's pause. Tests call StartGame where enemies are expected, since waves hold back until
 * the level is playing. Later tests cover camera limits, triggers, overlapping waves and level
 * data.
 */
#include "core/GameManager.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyMeleeAttack.h"
#include "enemies/EnemyRangeAttack.h"
#include "enemies/EnemyThrowAttack.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/components/Camera.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Instantiate.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/PlayerController.h"
#include "presentation/CameraFollow.h"
#include "support/TestRunMode.h"
#include "world/LevelEnemyManager.h"
#include "world/SpawnSystemHelper.h"
#include "world/WaveTrigger.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

using namespace platform;

namespace {

struct ProbeEvent {
    std::uint64_t object;
    double time;
    bool enabled;
    Vector3 position;
};
// Shared at namespace level because probes are created from templates and have no link to the
// fixture. SetUp empties it, so one test does not see another's notes.
std::vector<ProbeEvent> probeEvents;

} // namespace

// Writes down when its object is switched on and off, and where it stands then.
class WaveProbe : public Component {
public:
    void OnEnable() override { Note(true); }
    void OnDisable() override { Note(false); }
    std::string_view TypeName() const override;

private:
    void Note(bool on) {
        probeEvents.push_back({gameObject()->InstanceId(), Time::time, on, transform()->position()});
    }
};
REGISTER_COMPONENT(WaveProbe);

namespace {

// 1280x720 with this half height: the view spans 6.75 units to each side of the camera at x = 0.
constexpr float halfHeight = 3.796875f;
// Half height times aspect ratio: 3.796875 * 1280 / 720 = 6.75.
constexpr float viewEdge = 6.75f;
// A power of two, so adding up frame times brings in no binary rounding.
constexpr float frame = 1.0f / 64;
// A wait resumes on the first frame at or after its end, and never in the frame it began in.
constexpr float oneFrame = frame * 1.01f;

// What one spawned object went through, from the probe's notes.
struct Life {
    double created = -1;  // the fresh copy is made, switched off
    double appeared = -1; // switched on after the spawner's pause
    Vector3 appearedAt;
    int switchedOn = 0; // each switch-on sounds the enemy's show-up: once
};

// Builds an entry with little left to chance: there is a single template to pick from, and the
// rate limits are equal, so the gap between enemies is exactly the given rate.
EnemySpawn Entry(const std::string& templateName, SpawnPos at, int count, float rate, float wait = 0) {
    EnemySpawn entry;
    entry.enemy = {TemplateRef("Prefabs/" + templateName)};
    entry.spawnPos = at;
    entry.numberEnemy = count;
    entry.rateMin = entry.rateMax = rate;
    entry.wait = wait;
    return entry;
}

EnemyWave Wave(std::vector<EnemySpawn> entries, float wait = 0) {
    EnemyWave wave;
    wave.wait = wait;
    wave.enemySpawns = std::move(entries);
    return wave;
}

// A level scene with a game manager, a player, a fixed camera with the follow component, the pool holding
// the ground crack and the enemy manager; heights of edge spawns lie between -3 and -1.
class WaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Time::Reset();
        Random::InitState(11);
        PlayerPrefs::DeleteAll();
        probeEvents.clear();
        handShown.clear();
        // Records the game time and the delay of each pointer request, so tests can check both
        // that it came and that it did not.
        runMode.handDirection = [this](float delay) { handShown.push_back({Time::time, delay}); };
        ASSERT_TRUE(Resources::SetRoot(LASTEVAC_TEST_FIXTURES "/waves"));
        engine.Scenes().RegisterBuilder("Playing", [](Scene&) { return true; });
        ASSERT_TRUE(engine.Scenes().SwitchNow("Playing"));

        level = GameObject::Create("GameManager")->AddComponent<GameManager>();
        player = GameObject::Create("Player")->AddComponent<PlayerController>();
        auto* view = GameObject::Create("Main Camera");
        view->SetTag(Camera::MainCameraTag);
        view->transform()->SetPosition({0, 0, -10});
        view->AddComponent<Camera>()->orthographicSize = halfHeight;
        follow = view->AddComponent<CameraFollow>();
        follow->manualControl = true; // the view stays put so its edges are known

        auto* pool = GameObject::Create("Pool")->AddComponent<SpawnSystemHelper>();
        pool->objectsToPreload = {dunGround};
        pool->objectsToPreloadTimes = {3};

        manager = GameObject::Create("LevelEnemyManager")->AddComponent<LevelEnemyManager>();
        manager->spawnPositionA = Point(-1);
        manager->spawnPositionB = Point(-3);
        manager->dunGround = dunGround;
        Step();
        probeEvents.clear(); // the pool's own copies
    }
    void TearDown() override {
        Time::Reset();
        Log::SetQuiet(false);
    }

    static GameObject* Point(float height) {
        auto* point = GameObject::Create("SpawnPoint");
        point->transform()->SetPosition({0, height, 0});
        return point;
    }

    // Runs whole frames and stamps each object that is new since the last one with the time of
    // that frame. try_emplace leaves an existing stamp alone, so firstSeen keeps the earliest
    // time.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.Frame(frame);
            for (auto* object : Engine::Current()->AllObjects())
                if (object) firstSeen.try_emplace(object->InstanceId(), Time::time);
        }
    }
    // Rounds to whole frames: 0.3 would be 19.2 frames and becomes 19, 0.1 becomes 6. Rounding can
    // fall short of the requested time, so tests leave some slack or add oneFrame.
    void Run(float seconds) { Step(static_cast<int>(std::lround(seconds / frame))); }

    // Finds switched-off objects too, since a freshly made enemy waits in that state, but leaves
    // out those already due for destruction. Tests that index the result take it to be in order of
    // creation.
    static std::vector<GameObject*> Named(const std::string& name) {
        std::vector<GameObject*> found;
        for (auto* object : Engine::Current()->AllObjects())
            if (object && !object->destroyPending() && object->Name() == name) found.push_back(object);
        return found;
    }
    // Takes the creation time from firstSeen and the rest from the probe's notes. Only the first
    // switch-on sets the time and place, while later ones still raise the count, so a second
    // activation is noticed.
    Life LifeOf(const GameObject* object) const {
        Life life;
        if (auto seen = firstSeen.find(object->InstanceId()); seen != firstSeen.end())
            life.created = seen->second;
        for (const auto& event : probeEvents) {
            if (event.object != object->InstanceId() || !event.enabled) continue;
            if (++life.switchedOn == 1) {
                life.appeared = event.time;
                life.appearedAt = event.position;
            }
        }
        return life;
    }
    void KillAll() {
        for (auto& enemy : manager->listEnemySpawned)
            if (enemy) enemy->SetActive(false);
    }
    // The wave is set before any frame runs, so the trigger has it when it starts. No collider is
    // added here: a test calls SpawnEnemy itself, sets beginOnStart or adds its own zone.
    WaveTrigger* PlaceTrigger(float x, EnemyWave wave) {
        auto* object = GameObject::Create("WaveTrigger");
        object->transform()->SetPosition({x, 0, 0});
        auto* trigger = object->AddComponent<WaveTrigger>();
        trigger->enemyWave = std::move(wave);
        return trigger;
    }

    struct HandCall {
        double time;
        float delay;
    };
    std::vector<HandCall> handShown;
    std::map<std::uint64_t, double> firstSeen; // objects by the frame they were first there after

    TestRunMode runMode; // outlives the engine, whose scenes may still ask it
    Engine engine;
    PhysicsSystem physics{engine};
    TemplateRef dunGround{"Prefabs/DunGround"};
    GameManager* level = nullptr;
    PlayerController* player = nullptr;
    CameraFollow* follow = nullptr;
    LevelEnemyManager* manager = nullptr;
};

struct PlacementCase {
    const char* label;
    SpawnPos at;
    float pause; // from the fresh copy to its appearance
    float minX;  // where it may appear
    float maxX;
    // When set, minX and maxX are not read; the distance from the camera must equal viewEdge on
    // whichever side was drawn.
    bool eitherEdge;
    bool burrows;
};

class WavePlacementTest : public WaveTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(WavePlacementTest, EnemiesAppearAtTheirPlaceAfterTheirPauseAndTheEntryRate) {
    const PlacementCase& c = GetParam();
    level->StartGame();
    const double begun = Time::time;
    manager->BeginWave(Wave({Entry("WaveWalker", c.at, 3, 2, 0.3f)}, 0.5f));
    // The slowest case needs about 7.8 seconds: 0.8 of waits, three pauses of 1.0 and two gaps of
    // 2.
    Run(9);

    auto walkers = Named("Walker");
    ASSERT_EQ(walkers.size(), 3u);
    ASSERT_EQ(manager->listEnemySpawned.size(), 3u);
    auto crackTimes = std::vector<double>();
    // Named also returns pooled cracks that were never used; only a switch-on in the record counts
    // as a use.
    for (auto* crack : Named("DunGround"))
        for (const auto& event : probeEvents)
            if (event.object == crack->InstanceId() && event.enabled) crackTimes.push_back(event.time);

    double previousAppearance = -1;
    for (size_t i = 0; i < walkers.size(); ++i) {
        SCOPED_TRACE(i);
        const Life life = LifeOf(walkers[i]);
        ASSERT_GE(life.appeared, 0) << "never switched on after its pause";
        EXPECT_EQ(life.switchedOn, 1) << "made switched off, switched on once when it appears";
        if (i == 0) {
            // 0.5 for the wave plus 0.3 for the entry. Each wait may run over by up to a frame, so
            // the tolerance is two.
            EXPECT_NEAR(life.created, begun + 0.8, 2 * oneFrame); // the wave's and the entry's waits
        } else {
            // Measured from the previous appearance, not its creation, so the pause is not part of
            // the rate: with a pause of 1.0 the creations lie 3 seconds apart.
            EXPECT_NEAR(life.created - previousAppearance, 2, oneFrame); // the entry's rate
        }
        EXPECT_NEAR(life.appeared - life.created, c.pause, oneFrame);
        previousAppearance = life.appeared;

        const Vector3 at = life.appearedAt;
        if (c.eitherEdge) {
            EXPECT_NEAR(std::fabs(at.x), viewEdge, 1e-3f);
        } else {
            EXPECT_GE(at.x, c.minX - 1e-3f);
            EXPECT_LE(at.x, c.maxX + 1e-3f);
        }
        EXPECT_GE(at.y, -3.0f);
        EXPECT_LE(at.y, -1.0f);
        EXPECT_EQ(walkers[i]->transform()->localEulerAngles(), (Vector3{0, 0, 0}));

        auto* enemy = walkers[i]->GetComponent<Enemy>();
        EXPECT_EQ(enemy->startBehavior, c.burrows ? STARTBEHAVIOR::BURROWUP : STARTBEHAVIOR::WALK_LEFT);
    }
    // The crack shows where and when each burrower is created; edge spawns use none.
    ASSERT_EQ(crackTimes.size(), c.burrows ? 3u : 0u);
    // Pairs crack i with walker i, which holds because the ring gives out its three cracks in
    // turn. The tolerance is far below a frame, so both must happen in the same frame.
    for (size_t i = 0; i < crackTimes.size(); ++i)
        EXPECT_NEAR(crackTimes[i], LifeOf(walkers[i]).created, 1e-6);
}

// Middle draws between a tenth and nine tenths of the view's width: -6.75 + 1.35 = -5.4 up to
// -6.75 + 12.15 = 5.4. LeftAndRight passes zeros for the range, which eitherEdge makes irrelevant.
INSTANTIATE_TEST_SUITE_P(
    Waves, WavePlacementTest,
    ::testing::Values(PlacementCase{"Left", SpawnPos::Left, 0.1f, -viewEdge, -viewEdge, false, false},
                      PlacementCase{"Right", SpawnPos::Right, 0.1f, viewEdge, viewEdge, false, false},
                      PlacementCase{"LeftAndRight", SpawnPos::LeftAndRight, 0.1f, 0, 0, true, false},
                      PlacementCase{"Middle", SpawnPos::Middle, 1.0f, -viewEdge + 0.1f * 2 * viewEdge,
                                    -viewEdge + 0.9f * 2 * viewEdge, false, true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(WaveTest, BurrowerComesUpOutOfTheGroundWhereTheCrackWas) {
    level->StartGame();
    manager->BeginWave(Wave({Entry("WaveWalker", SpawnPos::Middle, 1, 1)}));
    Run(0.5f);
    EXPECT_TRUE(Named("Walker").at(0)->activeSelf() == false) << "still under ground";
    // Both runs come to 32 + 38 = 70 frames, six more than the one-second pause, which covers the
    // frames taken by the two zero waits before it.
    Run(0.6f);
    auto* enemy = Named("Walker").at(0)->GetComponent<Enemy>();
    EXPECT_EQ(enemy->enemyState, ENEMYSTATE::SPAWNING);
    Run(1.0f); // its spawn delay
    EXPECT_EQ(enemy->enemyState, ENEMYSTATE::WALK);
}

TEST_F(WaveTest, WaveWaitsForTheLevelToBePlaying) {
    // Begun before the level is playing. The two seconds that follow use up the wave's 0.2 wait,
    // so only the state check and the entry's wait remain after StartGame.
    manager->BeginWave(Wave({Entry("WaveWalker", SpawnPos::Left, 1, 1)}, 0.2f));
    Run(2);
    EXPECT_TRUE(Named("Walker").empty());
    level->StartGame();
    const double started = Time::time;
    Run(0.2f);
    auto walkers = Named("Walker");
    ASSERT_EQ(walkers.size(), 1u);
    // The next frame sees the state; the entry's zero wait still takes a frame.
    EXPECT_NEAR(LifeOf(walkers[0]).created, started + 2 * frame, 1e-6);
}

struct TuningCase {
    const char* label;
    const char* templateName;
    // The custom values are fractions added to the template's own: 0.5 turns 100 health into 150.
    // Zero leaves the value as it is.
    float customHealth;
    float customSpeed;
    bool randomSpeed;
    float customAttackDmg;
    int health;
    float minSpeed;
    float maxSpeed;
    float meleeDamage; // 0: the template has no attacks
    float rangeDamage;
    float throwDamage;
};

TEST_F(WaveTest, EntriesTuneHealthSpeedAndAttackBeforeTheEnemyStarts) {
    // 0.333 on 100 gives 133.3, and the fraction is dropped to 133. Speed 3 becomes 4.5, and with
    // randomSpeed it is drawn between 3 and 4.5; damages 20, 30 and 40 become 30, 45 and 60.
    const TuningCase cases[] = {
        {"plain", "WaveWalker", 0, 0, false, 0, 100, 3, 3, 0, 0, 0},
        {"half more health", "WaveWalker", 0.5f, 0, false, 0, 150, 3, 3, 0, 0, 0},
        {"a third more health", "WaveWalker", 0.333f, 0, false, 0, 133, 3, 3, 0, 0, 0},
        {"half more speed", "WaveWalker", 0, 0.5f, false, 0, 100, 4.5f, 4.5f, 0, 0, 0},
        {"up to half more speed", "WaveWalker", 0, 0.5f, true, 0, 100, 3, 4.5f, 0, 0, 0},
        {"attacks untuned", "WaveBrute", 0, 0, false, 0, 100, 3, 3, 20, 30, 40},
        {"half more damage", "WaveBrute", 0, 0, false, 0.5f, 100, 3, 3, 30, 45, 60},
    };
    level->StartGame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The list keeps growing over the cases, so each one looks only at entries from this index
        // on.
        const size_t before = manager->listEnemySpawned.size();
        EnemySpawn entry = Entry(c.templateName, SpawnPos::Right, 8, 0.05f);
        entry.customHealth = c.customHealth;
        entry.customSpeed = c.customSpeed;
        entry.randomSpeed = c.randomSpeed;
        entry.customAttackDmg = c.customAttackDmg;
        manager->BeginWave(Wave({entry}));
        Run(2);
        ASSERT_EQ(manager->listEnemySpawned.size(), before + 8);

        float lowest = 1e9f, highest = -1e9f;
        for (size_t i = before; i < manager->listEnemySpawned.size(); ++i) {
            auto* enemy = manager->listEnemySpawned[i]->GetComponent<Enemy>();
            ASSERT_NE(enemy, nullptr);
            EXPECT_EQ(enemy->health, c.health);
            // currentHealth and moveSpeed are expected to be taken from the tuned values when the
            // enemy starts, so a mismatch means the tuning came too late.
            EXPECT_EQ(enemy->currentHealth, c.health) << "tuned after its start";
            EXPECT_FLOAT_EQ(enemy->moveSpeed, enemy->walkSpeed) << "tuned after its start";
            lowest = std::min(lowest, enemy->walkSpeed);
            highest = std::max(highest, enemy->walkSpeed);
            if (c.meleeDamage > 0) {
                EXPECT_FLOAT_EQ(enemy->GetComponent<EnemyMeleeAttack>()->dealDamage, c.meleeDamage);
                EXPECT_FLOAT_EQ(enemy->GetComponent<EnemyRangeAttack>()->damage, c.rangeDamage);
                EXPECT_FLOAT_EQ(enemy->GetComponent<EnemyThrowAttack>()->damage, c.throwDamage);
            }
        }
        EXPECT_GE(lowest, c.minSpeed - 1e-4f);
        EXPECT_LE(highest, c.maxSpeed + 1e-4f);
        // Eight equal draws would meet the range check as well, so a spread is required too.
        if (c.minSpeed != c.maxSpeed) {
            EXPECT_LT(lowest, highest) << "every draw the same";
        }
        KillAll();
    }
}

TEST_F(WaveTest, TemplateWithoutEnemyIsMadeShownAndCountedUntuned) {
    level->StartGame();
    // The crate carries no Enemy, so the health setting has nothing to act on and must not prevent
    // the spawn.
    EnemySpawn entry = Entry("WaveCrate", SpawnPos::Left, 1, 0.1f);
    entry.customHealth = 0.5f;
    manager->BeginWave(Wave({entry}));
    Run(0.5f);
    ASSERT_EQ(manager->listEnemySpawned.size(), 1u);
    EXPECT_TRUE(manager->listEnemySpawned[0]->activeSelf());
    EXPECT_TRUE(manager->isEnemyAlive());
}

TEST_F(WaveTest, CameraIsHeldUntilHalfASecondAfterTheLastEnemyDisappears) {
    level->StartGame();
    WaveTrigger* trigger = PlaceTrigger(20, Wave({Entry("WaveWalker", SpawnPos::Left, 2, 0.2f)}));
    trigger->useLimitOption = true;
    trigger->SpawnEnemy();
    // The limits lie 8 to the left and 4 to the right of the trigger: 20 - 8 = 12 and 20 + 4 = 24.
    EXPECT_FLOAT_EQ(follow->_min.x, 12);
    EXPECT_FLOAT_EQ(follow->_max.x, 24);
    Run(1);
    ASSERT_EQ(manager->listEnemySpawned.size(), 2u);

    manager->listEnemySpawned[0]->SetActive(false);
    Run(2);
    EXPECT_FLOAT_EQ(follow->_min.x, 12) << "released with an enemy still about";
    EXPECT_TRUE(handShown.empty());

    manager->listEnemySpawned[1]->SetActive(false);
    // The loop below steps frame by frame to find the release and gives up after 3 seconds, so a
    // camera that stays held fails the checks instead of hanging the test.
    const double lastGone = Time::time;
    while (follow->_min.x == 12 && Time::time < lastGone + 3) Step();
    const double released = Time::time;
    EXPECT_GE(released - lastGone, 0.5 - 1e-6);
    EXPECT_LE(released - lastGone, 0.6 + oneFrame);
    // Release puts back the camera's own limits, and the pointer is asked for in the same frame,
    // with a delay of 2.
    EXPECT_FLOAT_EQ(follow->_min.x, follow->limitLeft);
    EXPECT_FLOAT_EQ(follow->_max.x, follow->limitRight);
    ASSERT_EQ(handShown.size(), 1u);
    EXPECT_NEAR(handShown[0].time, released, 1e-6);
    EXPECT_FLOAT_EQ(handShown[0].delay, 2);
}

TEST_F(WaveTest, VictoryStopsSpawningAndKeepsTheCameraAndPointer) {
    level->StartGame();
    WaveTrigger* trigger = PlaceTrigger(0, Wave({Entry("WaveWalker", SpawnPos::Left, 5, 1)}));
    trigger->useLimitOption = true;
    trigger->SpawnEnemy();
    // With a rate of 1 the first two of five enemies are out by 1.5 seconds and the third is not
    // yet due. The 8 seconds after the victory would be enough for the other three.
    Run(1.5f);
    ASSERT_EQ(Named("Walker").size(), 2u);

    level->Victory();
    Run(8);
    EXPECT_EQ(Named("Walker").size(), 2u);
    KillAll();
    Run(2);
    EXPECT_FLOAT_EQ(follow->_min.x, -8) << "released after the victory";
    EXPECT_TRUE(handShown.empty());
}

TEST_F(WaveTest, TriggerSendsItsWaveOnceWhenThePlayerWalksIn) {
    level->StartGame();
    player->gameObject()->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
    player->SetEnabled(false); // stands where the test puts it
    WaveTrigger* trigger = PlaceTrigger(5, Wave({Entry("WaveWalker", SpawnPos::Left, 1, 0.1f)}));
    trigger->useLimitOption = true;
    auto* zone = trigger->gameObject()->AddComponent<BoxCollider2D>();
    zone->SetSize({1, 4});
    zone->SetIsTrigger(true);
    // The trigger object is destroyed when it fires, so this Ref tells whether it has; the raw
    // trigger pointer must not be used after that.
    Ref<GameObject> triggerObject = trigger->gameObject();

    auto* stranger = GameObject::Create("Stranger");
    stranger->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
    stranger->transform()->SetPosition({5, 0, 0});
    Run(0.5f);
    EXPECT_TRUE(triggerObject) << "fired by something other than the player";

    player->transform()->SetPosition({5, 0, 0});
    Run(0.1f);
    EXPECT_FALSE(triggerObject);
    EXPECT_FLOAT_EQ(follow->_min.x, -3);
    EXPECT_FLOAT_EQ(follow->_max.x, 9);
    // Leaves the zone and comes back, to show that a second entry sends nothing.
    player->transform()->SetPosition({0, 0, 0});
    Run(0.2f);
    player->transform()->SetPosition({5, 0, 0});
    Run(1);
    EXPECT_EQ(Named("Walker").size(), 1u);
}

TEST_F(WaveTest, TriggerThatBeginsOnStartSendsItsWaveAtTheStartOnly) {
    player->gameObject()->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
    player->SetEnabled(false);
    WaveTrigger* trigger = PlaceTrigger(5, Wave({Entry("WaveWalker", SpawnPos::Left, 1, 0.1f)}));
    trigger->beginOnStart = true;
    auto* zone = trigger->gameObject()->AddComponent<BoxCollider2D>();
    zone->SetSize({1, 4});
    zone->SetIsTrigger(true);
    Ref<GameObject> triggerObject = trigger->gameObject();
    // The level is not playing yet, so beginOnStart alone sends nothing.
    Run(0.5f);
    EXPECT_TRUE(Named("Walker").empty());

    level->StartGame();
    Step();
    EXPECT_FALSE(triggerObject);
    player->transform()->SetPosition({5, 0, 0});
    Run(1);
    EXPECT_EQ(Named("Walker").size(), 1u);
}

TEST_F(WaveTest, WavesRunningAtOnceTakeTheirNextEntryFromTheLatestWave) {
    level->StartGame();
    // The first wave is busy with its first entry when the second arrives: that entry is finished as it
    // was, then the first wave's routine goes on with the second wave's second entry.
    manager->BeginWave(
        Wave({Entry("WaveWalker", SpawnPos::Left, 2, 1), Entry("WaveWalker", SpawnPos::Left, 1, 1)}));
    Run(0.5f);
    manager->BeginWave(
        Wave({Entry("WaveBrute", SpawnPos::Right, 1, 1), Entry("WaveBrute", SpawnPos::Right, 1, 1)}));
    Run(6);
    EXPECT_EQ(Named("Walker").size(), 2u);
    // Two come from the second wave's own routine and one from the first, whose walker entry at
    // the second place is never used.
    EXPECT_EQ(Named("Brute").size(), 3u);
}

TEST_F(WaveTest, EntryWithoutTemplatesIsSkippedWithAWarning) {
    LogCapture capture;
    level->StartGame();
    EnemySpawn empty = Entry("WaveWalker", SpawnPos::Left, 2, 0.1f);
    empty.enemy.clear();
    manager->BeginWave(Wave({empty, Entry("WaveWalker", SpawnPos::Left, 1, 0.1f)}));
    Run(1);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "LevelEnemyManager: a wave entry without enemy templates was skipped"));
    EXPECT_EQ(Named("Walker").size(), 1u);
}

TEST_F(WaveTest, LevelDataLoadsTheManagerAndItsTriggerWithTheirWave) {
    LogCapture capture;
    auto levelData = Resources::Load("Prefabs/WaveLevel");
    ASSERT_TRUE(levelData);
    // The streamed message is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(levelData->Errors().empty()) << levelData->Errors().front();
    // Brings a second manager into the scene beside the fixture's; the data's trigger must send
    // its wave to this one, which the empty list of the first confirms at the end.
    GameObject* placed = Instantiate(*levelData);
    ASSERT_NE(placed, nullptr);
    auto* placedManager = placed->GetComponent<LevelEnemyManager>();
    EXPECT_EQ(LevelEnemyManager::Instance(), placedManager) << "the last manager created wins";
    ASSERT_TRUE(placedManager->spawnPositionA);
    EXPECT_EQ(placedManager->spawnPositionA->Name(), "SpawnA");

    level->StartGame(); // the trigger begins on start
    Run(1.5f + oneFrame);
    auto cracks = std::vector<GameObject*>();
    for (auto* crack : Named("DunGround"))
        if (crack->activeSelf()) cracks.push_back(crack);
    ASSERT_EQ(cracks.size(), 1u);
    EXPECT_NEAR(cracks[0]->transform()->position().y, -2, 1e-4f);
    // These limits span 9 units, not the 12 seen with a trigger's defaults, so they come from the
    // data.
    EXPECT_FLOAT_EQ(follow->_min.x, 24);
    EXPECT_FLOAT_EQ(follow->_max.x, 33);

    Run(1 + oneFrame);
    ASSERT_EQ(placedManager->listEnemySpawned.size(), 1u);
    auto* brute = placedManager->listEnemySpawned[0]->GetComponent<Enemy>();
    // The same as 100, 3 and 20, the untuned WaveBrute values above, raised by a half, a quarter
    // and a tenth.
    EXPECT_EQ(brute->health, 150);
    EXPECT_FLOAT_EQ(brute->walkSpeed, 3.75f);
    EXPECT_FLOAT_EQ(brute->GetComponent<EnemyMeleeAttack>()->dealDamage, 22);
    EXPECT_EQ(brute->startBehavior, STARTBEHAVIOR::BURROWUP);
    EXPECT_EQ(brute->transform()->position(), cracks[0]->transform()->position());
    EXPECT_TRUE(manager->listEnemySpawned.empty());
    for (const auto& entry : capture.Entries()) EXPECT_NE(entry.level, LogLevel::Error) << entry.message;
}

TEST_F(WaveTest, SpawnPositionsFollowTheView) {
    Camera::main()->transform()->SetPosition({10, 0, -10});
    EXPECT_NEAR(manager->GetSpawnPosition(SpawnPos::Left).x, 10 - viewEdge, 1e-3f);
    EXPECT_NEAR(manager->GetSpawnPosition(SpawnPos::Right).x, 10 + viewEdge, 1e-3f);
    // A value outside the enum falls through to the origin instead of a view edge.
    EXPECT_EQ(manager->GetSpawnPosition(static_cast<SpawnPos>(7)), (Vector2{0, 0}));
}

} // namespace
