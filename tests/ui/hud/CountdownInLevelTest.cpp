// The countdown of the timed levels is on screen from START until the helicopter it counts down to
// comes; the other levels show none.
#include "LevelScene.h"
#include "core/LevelWave.h"
#include "platform/render/components/Camera.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"

#include <sstream>

using namespace hudtest;

namespace {

class CountdownInLevelTest : public LevelScene {};

// A stream prints a whole float without decimals: 58.0f gives "58", where std::to_string would
// give "58.000000".
std::string Whole(float seconds) {
    std::ostringstream out;
    out << seconds;
    return out.str();
}

TEST_F(CountdownInLevelTest, EveryTimedLevelShowsItsSecondsLeft) {
    const std::string timer = "/Canvas/UI/Timer";
    int timed = 0;
    // Runs until the first level number without a resource, so the levels have to be numbered from
    // 1 without a gap to be covered.
    for (int level = 1; Resources::Exists("Levels/Level " + std::to_string(level)); ++level) {
        SCOPED_TRACE("Level " + std::to_string(level));
        OpenLevel(level);
        const Mission& mission = LevelWave::Instance()->mission;
        if (mission.showHelicopter != SHOW_HELICOPTER::Timer) {
            EXPECT_FALSE(Shown(timer));
            continue;
        }
        ++timed;
        ASSERT_TRUE(Shown(timer)) << "the countdown of a timed level is on screen";
        const RectF r = ScreenRect(timer);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.y + r.height, static_cast<float>(Camera::ScreenSize().height));
        // Just over two seconds, so the second tick has passed and the third is still far off: a
        // timer of 60 must read "58".
        Seconds(2.05f);
        EXPECT_EQ(Get<Text>(timer)->text, Whole(mission.timer - 2));
    }
    EXPECT_GT(timed, 0) << "the campaign has timed levels";
}

TEST_F(CountdownInLevelTest, TheCountdownGoesWhenTheHelicopterComes) {
    OpenLevel(2);
    Mission& mission = LevelWave::Instance()->mission;
    ASSERT_EQ(mission.showHelicopter, SHOW_HELICOPTER::Timer) << "level 2 is a timed level";
    ASSERT_TRUE(Shown("/Canvas/UI/Timer"));
    auto* player = GameManager::Instance()->Player.Get();
    ASSERT_NE(player, nullptr);
    player->currentHealth = 1e9f; // standing idle, the soldier has to outlast the countdown
    // The limit is the level's own countdown plus two seconds of slack, so it follows the
    // mission's data.
    ASSERT_TRUE(Until([&] { return !Shown("/Canvas/UI/Timer"); }, mission.timer + 2));
    // The label is hidden by now, but its object still exists, so the last text written to it can
    // be read.
    EXPECT_EQ(Get<Text>("/Canvas/UI/Timer")->text, "0");
}

} // namespace
