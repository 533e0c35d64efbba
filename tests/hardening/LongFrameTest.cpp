// A frame of 2 s, as when the game comes back from the background: game time moves by the cap only,
// each wait wakes at most once, and in a real level no enemy passes through the player.
#include "HardeningSupport.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "game/GameSetup.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/app/EngineServices.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/resources/Resources.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/PlayerController.h"
#include "support/ShippedResources.h"
#include "world/LevelEnemyManager.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>

using namespace platform;

namespace {

// A power of two, so the value is exact in float and sums of it stay exact: 8 frames are 0.125 s
// and 32 are 0.5 s, with no rounding to blur which waits are due.
constexpr float frame = 1.0f / 64.0f;
constexpr float longFrame = 2.0f;

// Counts every way game code waits.
struct Wakes {
    // Kept apart from the component so that a test can copy the counters alone and compare them
    // after a frame.
    int fixedUpdates = 0, scaledWakes = 0, realWakes = 0, fixedWakes = 0, repeats = 0, onces = 0;
};

class Waiter : public Component, public Wakes {
public:
    // The periods are chosen around the 0.125 s warm-up: 0.05 s comes due within it, while 0.25 s,
    // 0.3 s and the real 0.5 s do not.
    void Start() override {
        StartCoroutine(Scaled());
        StartCoroutine(Real());
        StartCoroutine(Fixed());
        InvokeRepeating(&Waiter::Repeat, 0.05f, 0.05f);
        Invoke(&Waiter::Once, 0.3f);
    }
    void FixedUpdate() override { ++fixedUpdates; }

private:
    Routine Scaled() {
        for (;;) {
            co_await WaitSeconds(0.25f);
            ++scaledWakes;
        }
    }
    // Each wake begins a new wait, so a frame that spans several periods shows whether the engine
    // catches up or resumes the loop just once.
    Routine Real() {
        for (;;) {
            co_await WaitRealSeconds(0.5f);
            ++realWakes;
        }
    }
    Routine Fixed() {
        for (;;) {
            co_await FixedStep();
            ++fixedWakes;
        }
    }
    void Repeat() { ++repeats; }
    void Once() { ++onces; }
};

struct LongFrameCase {
    const char* name;
    float timeScale;
    // Stays 0.1 at time scale 3 as well, because the cap holds for the scaled step: 2 s * 3 = 6 s
    // is still cut to 0.1 s.
    float gameSeconds; // how far game time moves in the long frame
    int fixedSteps;
    // 0 even at normal speed: 0.125 s of warm-up plus the capped 0.1 s gives 0.225 s, short of the
    // 0.25 s wait.
    int scaledWakes;

    friend void PrintTo(const LongFrameCase& c, std::ostream* os) { *os << c.name; }
};

class LongEngineFrameTest : public ::testing::TestWithParam<LongFrameCase> {};

TEST_P(LongEngineFrameTest, MovesGameTimeByTheCapAndWakesEachWaitOnce) {
    const auto& c = GetParam();
    Engine engine;
    engine.Scenes().RegisterBuilder("Empty", [](Scene&) { return true; });
    ASSERT_TRUE(engine.Scenes().SwitchNow("Empty"));
    auto* waiter = GameObject::Create("Waiter")->AddComponent<Waiter>();
    for (int i = 0; i < 8; ++i) engine.Frame(frame); // 0.125 s: only the repeating call has come due
    ASSERT_EQ(waiter->scaledWakes + waiter->realWakes + waiter->onces, 0);

    // Set only after the warm-up, so all cases enter the long frame with the same waits pending.
    Time::timeScale = c.timeScale;
    // Slices the component down to its counters, giving a snapshot that later frames do not
    // change.
    const Wakes before = *waiter;
    const double time = Time::time, unscaled = Time::unscaledTime;
    engine.Frame(longFrame);

    EXPECT_FLOAT_EQ(Time::deltaTime, c.gameSeconds);
    EXPECT_NEAR(Time::time - time, c.gameSeconds, 1e-6);
    EXPECT_NEAR(Time::unscaledTime - unscaled, longFrame, 1e-6) << "real time is not capped";
    EXPECT_EQ(waiter->fixedUpdates - before.fixedUpdates, c.fixedSteps);
    EXPECT_EQ(waiter->fixedWakes - before.fixedWakes, c.fixedSteps);
    EXPECT_EQ(waiter->scaledWakes - before.scaledWakes, c.scaledWakes);
    EXPECT_EQ(waiter->realWakes - before.realWakes, 1) << "four periods passed, one wake";
    // Calls fall due about every 0.05 s, so 0.1 s of game time covers two of them, yet one at most
    // may run; when paused none does.
    EXPECT_LE(waiter->repeats - before.repeats, 1);
    EXPECT_EQ(waiter->onces, 0);

    // Afterwards the clock runs on as before; the delayed call comes once.
    Time::timeScale = 1;
    // Adds 0.5 s of game time, which takes even the paused case from 0.125 s past the 0.3 s delay.
    for (int i = 0; i < 32; ++i) engine.Frame(frame);
    EXPECT_EQ(waiter->onces, 1);
    EXPECT_EQ(Time::deltaTime, frame);
}

INSTANTIATE_TEST_SUITE_P(Cases, LongEngineFrameTest,
                         ::testing::Values(LongFrameCase{"NormalSpeed", 1, 0.1f, 5, 0},
                                           LongFrameCase{"FastForward", 3, 0.1f, 5, 0},
                                           LongFrameCase{"Paused", 0, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Level 1 sends walkers at a player who stands still; every few frames one frame takes 2 s.
class LongFrameLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        PlayerPrefs::Close();
        PlayerPrefs::DeleteAll();
        DataFolder::Set(data.Path());
        Input::Reset();
        // A fixed seed keeps random choices the same from run to run.
        Random::InitState(11);
        // A static local, so the shipped resources are loaded once per process however many tests
        // use the fixture.
        static const bool loaded = UseShippedResourcesAndSounds();
        (void)loaded;
        options.headless = true;
        options.game.Set("--level", "1");
        services = std::make_unique<EngineServices>(engine, options);
        auto entry = game::MakeGameEntry();
        entry.setup(engine, options);
        entry.start(engine, options);
    }
    // Scenes go first, while the services their objects may use still exist; the data folder
    // setting is reset before the temporary folder is deleted with the fixture.
    void TearDown() override {
        engine.Scenes().UnloadAll();
        services.reset();
        DataFolder::Reset();
    }

    // Declared first and so destroyed last, after the engine and services that run on it.
    hardening::TempFolder data;
    LaunchOptions options;
    Engine engine;
    std::unique_ptr<EngineServices> services;
};

TEST_F(LongFrameLevelTest, NoEnemyPassesThroughThePlayer) {
    // The manager appears only once the scene has started, so frames are run until it does, 30 at
    // most.
    for (int i = 0; i < 30 && !GameManager::Instance(); ++i) engine.Frame(frame);
    ASSERT_NE(GameManager::Instance(), nullptr);
    GameManager::Instance()->StartGame();
    auto* player = GameManager::Instance()->Player.Get();
    ASSERT_NE(player, nullptr);

    auto enemies = [] {
        // Keyed by object, so the same enemy can be found again after the long frame; inactive
        // ones are left out.
        std::map<GameObject*, float> x;
        if (auto* manager = LevelEnemyManager::Instance())
            for (auto& enemy : manager->listEnemySpawned)
                if (auto* e = enemy.Get(); e && e->activeInHierarchy()) x[e] = e->transform()->position().x;
        return x;
    };
    int closeCalls = 0;
    // Each round is 20 short frames, 0.3125 s, then a long one; the loop ends early if play stops.
    for (int round = 0; round < 60 && GameManager::Instance()->State == GameState::Playing; ++round) {
        for (int i = 0; i < 20; ++i) engine.Frame(frame);
        const float playerX = player->transform()->position().x;
        const auto before = enemies();
        engine.Frame(longFrame);
        for (const auto& [enemy, x] : enemies()) {
            // An enemy that first appears during the long frame has no earlier position to
            // compare.
            if (!before.contains(enemy)) continue;
            // Offsets from the player, each taken with the player's position at that moment, so a
            // change of sign means the two swapped sides.
            const float was = before.at(enemy) - playerX, now = x - player->transform()->position().x;
            EXPECT_LE(std::fabs(now - was), 1.0f) << "an enemy jumped in one frame, round " << round;
            if (std::fabs(was) < 3) ++closeCalls;
            // From 0.4 to -0.2 the product is -0.08, a crossing. An enemy within 0.05 already
            // stands on the player, where a tiny step may flip the sign.
            EXPECT_FALSE(was * now < 0 && std::fabs(was) > 0.05f)
                << "an enemy crossed the player in one frame: " << was << " -> " << now << ", round "
                << round;
        }
    }
    // Without this the test would pass even if no enemy ever got within 3 units of the player.
    EXPECT_GT(closeCalls, 0) << "no enemy came near the player";
}

} // namespace
