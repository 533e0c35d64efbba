// Whole shipped levels run to their end with the bot in the player's seat, as `--bot` and `--idle` run
// them: the bot plays through its virtual controller, or, idle, presses START and touches nothing more.
#include "PlayingLevel.h"
#include "game/bot/BotPlayer.h"
#include "game/bot/BotRun.h"
#include "platform/resources/EnumNames.h"
#include "player/SimpleProjectile.h"

#include <algorithm>
#include <map>
#include <vector>

namespace playtest {
namespace {

class LevelLongTest : public PlayingLevel {
protected:
    void TearDown() override {
        game::BotRun::End();
        PlayingLevel::TearDown();
    }
    void Seat(int level, bool play) {
        game::BotRun::Settings settings;
        settings.play = play;
        game::BotRun::Begin(settings);
        game::BotRun::Current()->LevelStarted();
        GlobalValue::levelPlaying = level;
        ASSERT_TRUE(engine.Scenes().SwitchNow("Playing"));
        engine.Scenes().GetActiveScene().CreateGameObject("Bot")->AddComponent<game::BotPlayer>();
    }
    bool UntilTheEnd(float limit) {
        return Until(
            [] {
                return Game() &&
                       (Game()->State == GameState::Success || Game()->State == GameState::GameOver);
            },
            limit);
    }
    // Every copy of the thrower's rock in the scene, switched on or not.
    std::vector<SimpleProjectile*> Rocks() {
        std::vector<SimpleProjectile*> found;
        for (GameObject* object : engine.AllObjects())
            if (object && !object->destroyPending() && object->Name() == "Rock")
                if (auto* rock = object->GetComponent<SimpleProjectile>()) found.push_back(rock);
        return found;
    }
    static size_t RockListeners() {
        size_t count = 0;
        for (const auto& entry : Game()->listeners)
            if (auto* rock = dynamic_cast<SimpleProjectile*>(entry.Get());
                rock && rock->gameObject()->Name() == "Rock")
                ++count;
        return count;
    }
};

// Level 28 left undefended: wave after wave of throwers lob rocks at the fence until it falls. However many
// are thrown, the rocks are the pool's six copies, each known to the level once.
TEST_F(LevelLongTest, RocksThrownAllLevelLongReuseTheirCopies) {
    Seat(28, false);
    std::map<const SimpleProjectile*, bool> wasFlying;
    int throws = 0;
    size_t mostRocks = 0, mostRockListeners = 0;
    afterFrame = [&] {
        const auto rocks = Rocks();
        for (const SimpleProjectile* rock : rocks) {
            const bool flying = rock->gameObject()->activeSelf();
            if (flying && !wasFlying[rock]) ++throws;
            wasFlying[rock] = flying;
        }
        mostRocks = std::max(mostRocks, rocks.size());
        mostRockListeners = std::max(mostRockListeners, RockListeners());
    };
    ASSERT_TRUE(UntilTheEnd(240));
    EXPECT_EQ(Game()->State, GameState::GameOver) << "nobody defended the fence";
    EXPECT_GE(throws, 20) << "the throwers had their go";
    EXPECT_LE(mostRocks, 6u) << throws << " throws";
    EXPECT_LE(mostRockListeners, mostRocks);
}

// Level 10 played by the bot to its boss: the brute roars once as it shows up, not also when it is made.
TEST_F(LevelLongTest, TheBossRoarsOnceAsItShowsUp) {
    Seat(10, true);
    GameObject* boss = nullptr;
    double made = -1, appeared = -1;
    int roars = 0;
    afterFrame = [&] {
        if (!boss)
            for (GameObject* object : engine.AllObjects())
                if (object && object->Name() == "BossBrute") boss = object, made = Time::time;
        if (boss && appeared < 0 && boss->activeSelf()) appeared = Time::time;
        // From the frame it is made to a moment after it shows: too soon for any roar of its fight.
        if (made >= 0 && (appeared < 0 || Time::time < appeared + 0.3)) roars += OneShots("bossBruteRoar");
        services->Audio().ClearCalls();
    };
    ASSERT_TRUE(Until([&] { return appeared >= 0 && Time::time > appeared + 0.5; }, 200))
        << "the bot reaches the boss; the level stands at " << EnumToString(Game()->State);
    EXPECT_GT(appeared, made) << "made switched off, shown after the spawner's pause";
    EXPECT_EQ(roars, 1);
}

} // namespace
} // namespace playtest
