/*
 * Checks where the player may stand and when it may move: the limits taken from the camera's view,
 * the vertical band, fences in the way, game states other than Playing, placement by a showpoint,
 * and health down to game over. Most tests put the player somewhere, hold keys for a counted
 * number of frames and compare the position, often exactly. At 10 units a second one frame is a
 * step of 10/64 = 0.15625, the number behind many of the distances here.
 */
#include "PlayerLevel.h"
#include "player/PlayerShowpoint.h"

#include <cmath>

namespace playertest {
namespace {

using PlayerMotionTest = PlayerLevel;

// The camera sees x in [-8.89, 8.89] (size 5 at 16:9), so the player keeps to [-8.39, 8.39].
constexpr float rightLimit = 5 * 16.0f / 9.0f - 0.5f;

// Pushing outwards beyond a limit must change neither place nor facing, while a step inwards is
// always allowed. The starts at 8.5 and -8.5 lie just outside the limits; one step inwards from
// 8.5 gives 8.344, already inside.
TEST_F(PlayerMotionTest, ViewEdgesStopTheWalkWithoutTurning) {
    struct Case {
        const char* what;
        float startX;
        bool facingRight;
        Key key;
        bool moves;
        bool endsFacingRight;
    };
    const Case cases[] = {
        {"right edge, facing left, pressing right: stays, keeps facing left", 8.5f, false, Key::D, false,
         false},
        {"right edge, facing right, pressing right: stays", 8.5f, true, Key::D, false, true},
        {"right edge, facing right, pressing left: turns and walks", 8.5f, true, Key::A, true, false},
        {"left edge, facing right, pressing left: stays, keeps facing right", -8.5f, true, Key::A, false,
         true},
        {"inside the view, facing right, pressing left: turns and walks", 0, true, Key::A, true, false},
        {"inside the view, facing left, pressing right: turns and walks", 0, false, Key::D, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        player->transform()->SetPosition({c.startX, -2, 0});
        // Facing is the turn about y: 0 looks right, 180 looks left.
        player->transform()->SetEulerAngles({0, c.facingRight ? 0.0f : 180.0f, 0});
        Press(c.key);
        Frames(1);
        Release(c.key);
        // This frame takes the release, so no key is still down when the next case begins.
        Frames(1);
        EXPECT_FLOAT_EQ(player->limitRight, rightLimit);
        EXPECT_FLOAT_EQ(player->limitLeft, -rightLimit);
        EXPECT_EQ(Position().x != c.startX, c.moves) << Position().x;
        EXPECT_FLOAT_EQ(Position().y, -2);
        EXPECT_EQ(player->isFacingRight(), c.endsFacingRight);
    }
}

TEST_F(PlayerMotionTest, LimitsFollowTheCamera) {
    camera->transform()->SetPosition({20, 0, -10});
    Frames(1);
    EXPECT_FLOAT_EQ(player->limitLeft, 20 - rightLimit);
    EXPECT_FLOAT_EQ(player->limitRight, 20 + rightLimit);
}

TEST_F(PlayerMotionTest, WalksAtMoveSpeedAndStopsExactlyAtTheBandEdges) {
    Press(Key::D);
    Press(Key::W);
    Frames(1);
    // Both axes advance by a full step, so a diagonal walk is not slowed down.
    EXPECT_FLOAT_EQ(Position().x, 10 * frame);
    EXPECT_FLOAT_EQ(Position().y, -2 + 10 * frame);
    Frames(20); // well past the top
    // Exact equality, because the clamp writes the edge itself instead of stopping a step short of
    // it.
    EXPECT_EQ(Position().y, player->limitAbovePos);
    Release(Key::W);
    Release(Key::D);
    Press(Key::S);
    // 30 steps are about 4.7 units down, more than the height of the band.
    Frames(30);
    EXPECT_EQ(Position().y, player->limitBelowPos);
    const float x = Position().x;
    Frames(5);
    EXPECT_EQ(Position().x, x) << "the clamp leaves x alone";
}

TEST_F(PlayerMotionTest, ABlockedWayCancelsTheWholeStepAndTheClamp) {
    // Above the band (as a spawn point may put it): only a free step is clamped back into it.
    player->transform()->SetPosition({0, -0.5f, 0});
    auto* fence = GameObject::Create("Fence");
    fence->SetLayer(Layer("Fence"));
    fence->transform()->SetPosition({0.15f, 0}); // within 0.2 along the diagonal
    // Its left face is at 0.15 - 0.1 = 0.05, so the diagonal from x = 0 meets it after 0.05 *
    // sqrt(2), about 0.07.
    fence->AddComponent<BoxCollider2D>()->SetSize({0.2f, 4});

    Press(Key::D);
    Press(Key::S);
    Frames(3);
    EXPECT_EQ(Position(), (Vector2{0, -0.5f})) << "blocked: neither axis moves, no clamp";

    // The keys are still held, so the next frame steps freely. The step alone gives y = -0.656;
    // the clamp then puts y on the top edge of the band.
    fence->SetActive(false);
    Frames(1);
    EXPECT_GT(Position().x, 0);
    EXPECT_EQ(Position().y, player->limitAbovePos);
}

// A way check that starts inside a collider must still tell the directions apart, or a player
// shaken into the fence would be stuck there.
TEST_F(PlayerMotionTest, APlayerAtTheFenceCanWalkAwayButNotInto) {
    // The fence's left side at x = 1; the ray of the way check starts at the player's feet.
    auto* fence = GameObject::Create("Fence");
    fence->SetLayer(Layer("Fence"));
    // 1.125 - 0.25 / 2 = 1, exact in binary, so the cases at x = 1 stand precisely on the side.
    fence->transform()->SetPosition({1.125f, -2});
    fence->AddComponent<BoxCollider2D>()->SetSize({0.25f, 4});
    struct Case {
        const char* what;
        float x;
        Key key;
        bool moves;
    };
    const Case cases[] = {
        {"short of it, walking on: stopped", 0.9f, Key::D, false},
        {"short of it, walking back", 0.9f, Key::A, true},
        {"on its side, walking on: stopped", 1, Key::D, false},
        {"on its side, walking back", 1, Key::A, true},
        {"shaken into it, walking on: stopped", 1.05f, Key::D, false},
        {"shaken into it, walking back", 1.05f, Key::A, true},
        {"shaken into it, walking along it", 1.05f, Key::S, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player->transform()->SetPosition({c.x, -2, 0});
        Press(c.key);
        Frames(1);
        Release(c.key);
        Frames(1);
        // The whole position is compared, since the walk along the fence changes only y.
        EXPECT_EQ(Position() != (Vector2{c.x, -2}), c.moves) << Position().x << ", " << Position().y;
    }
}

TEST_F(PlayerMotionTest, OutsidePlayingThePlayerNeitherMovesNorShoots) {
    // The player is not put back between the states: any movement or shot in one would also show
    // in those after it.
    for (GameState state : {GameState::Menu, GameState::Pause, GameState::GameOver, GameState::Success}) {
        level->State = state;
        Press(Key::D);
        Press(Key::J);
        Frames(3);
        Release(Key::D);
        Release(Key::J);
        Frames(1);
        EXPECT_EQ(Position(), (Vector2{0, -2}));
        EXPECT_EQ(gun->bullet(), 30);
    }
}

// Placement takes two frames, so code that runs in the showpoint's first frame still finds the
// player at its old place.
TEST_F(PlayerMotionTest, TheShowpointPlacesThePlayerAfterAFrame) {
    auto* point = GameObject::Create("Showpoint");
    point->transform()->SetPosition({3, -1.5f, 0});
    point->AddComponent<PlayerShowpoint>();
    Frames(1);
    EXPECT_EQ(Position(), (Vector2{0, -2})) << "still waiting";
    Frames(1);
    EXPECT_EQ(Position(), (Vector2{3, -1.5f}));
}

// The sums are 100 - 30 + 50, capped at 100, then 100 - 60 + 20 = 60, then 60 - 60 = 0. Reaching
// exactly zero already ends the game, and no frame has to run in between.
TEST_F(PlayerMotionTest, HealthDropsToGameOverAndHealingIsCapped) {
    ASSERT_TRUE(player->healthBar) << "made from the HealthBar template";
    EXPECT_EQ(player->currentHealth, 100);
    player->TakeDamage(30, {}, {}, player->gameObject(), BODYPART::NONE, nullptr, WEAPON_EFFECT::NONE);
    player->AddHearth(50);
    EXPECT_EQ(player->currentHealth, 100);
    player->TakeDamage(60, {}, {}, player->gameObject(), BODYPART::NONE, nullptr, WEAPON_EFFECT::NONE);
    player->AddHearth(20);
    EXPECT_EQ(player->currentHealth, 60);
    EXPECT_EQ(level->State, GameState::Playing);
    player->TakeDamage(60, {}, {}, player->gameObject(), BODYPART::NONE, nullptr, WEAPON_EFFECT::NONE);
    EXPECT_EQ(level->State, GameState::GameOver);
}

} // namespace
} // namespace playertest
