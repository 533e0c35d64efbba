// The rescue helicopter's tail rotor spins while the level runs and freezes with the rest of the game
// when the player pauses.
#include "LevelScene.h"
#include "platform/render/components/SpriteRenderer.h"
#include "presentation/RotateAround.h"
#include "world/HellicopterFinishPoint.h"

using namespace hudtest;

namespace {

class HelicopterRotorInLevelTest : public LevelScene {};

// The turn between two readings of an angle, in (-180, 180].
float Turned(float from, float to) {
    // fmod keeps the sign of its first argument and stays within 360 either way, so one correction
    // is enough. From 350 to 10 the difference is -340, which becomes 20; from 10 to 350 it is
    // 340, which becomes -20.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

TEST_F(HelicopterRotorInLevelTest, TheTailRotorSpinsInPlayAndHoldsStillWhilePaused) {
    OpenLevel(1);
    HellicopterFinishPoint* helicopter = HellicopterFinishPoint::Instance();
    ASSERT_NE(helicopter, nullptr);
    Transform* rotor = helicopter->transform()->Find("Image/TailRotor");
    ASSERT_NE(rotor, nullptr) << "the helicopter has a tail rotor";
    auto* spinner = rotor->gameObject()->GetComponent<RotateAround>();
    ASSERT_NE(spinner, nullptr);
    auto* look = rotor->gameObject()->GetComponent<SpriteRenderer>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->sprite, "helicopter_tail_rotor");
    auto* body = helicopter->transform()->Find("Image")->gameObject()->GetComponent<SpriteRenderer>();
    ASSERT_NE(body, nullptr);
    EXPECT_GT(look->sortingOrder, body->sortingOrder) << "drawn over the body";

    float before = rotor->localEulerAngles().z;
    Frames(1);
    // The speed is compared as degrees per frame, and the sign is negative because clockwise
    // turning lowers the z angle. Turned keeps this right when the angle wraps past zero.
    EXPECT_NEAR(Turned(before, rotor->localEulerAngles().z), -spinner->speed, 1e-3f)
        << "clockwise, per frame";

    ASSERT_TRUE(Press("/Canvas/UI/Controls/Pause"));
    ASSERT_EQ(GameManager::Instance()->State, GameState::Pause);
    // Read again after the pause has taken hold, because Press itself runs two frames in which the
    // rotor may still turn.
    before = rotor->localEulerAngles().z;
    Frames(10);
    EXPECT_NEAR(Turned(before, rotor->localEulerAngles().z), 0, 1e-3f) << "frozen while paused";

    ASSERT_TRUE(Press("/Canvas/PauseUI/Resume"));
    ASSERT_EQ(GameManager::Instance()->State, GameState::Playing);
    // A new starting angle for the same reason: the frames inside Press must not count towards the
    // single frame measured here.
    before = rotor->localEulerAngles().z;
    Frames(1);
    EXPECT_NEAR(Turned(before, rotor->localEulerAngles().z), -spinner->speed, 1e-3f) << "spins again";
}

} // namespace
