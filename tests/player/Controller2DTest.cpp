#include "player/Controller2D.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PolygonCollider2D.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr int levelLayer = 0;
constexpr int heroLayer = 8; // outside the mask: the rays start inside the hero's own box
constexpr float skin = RaycastController::skinWidth;
const float tan30 = std::tan(30 * 0.017453292f);

// A 1 x 1 hero and whatever level pieces a test places, on an engine with physics.
class Controller2DTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.Scenes().RegisterBuilder("Empty", [](Scene&) { return true; });
        engine.Scenes().SwitchNow("Empty");
    }

    Controller2D* Hero(Vector2 position) {
        auto* hero = GameObject::Create("hero");
        hero->SetActive(false);
        hero->SetLayer(heroLayer);
        hero->transform()->SetPosition(position);
        hero->AddComponent<BoxCollider2D>();
        controller = hero->AddComponent<Controller2D>();
        controller->collisionMask = LayerMask::Layer(levelLayer);
        hero->SetActive(true);
        engine.Frame(0); // Start
        return controller;
    }
    static GameObject* Block(const char* name, Vector2 center, Vector2 size, const char* tag = "Untagged") {
        auto* block = GameObject::Create(name);
        block->SetLayer(levelLayer);
        block->SetTag(tag);
        block->transform()->SetPosition(center);
        block->AddComponent<BoxCollider2D>()->SetSize(size);
        return block;
    }
    // A 30 degree slope rising to the right from its foot at the origin, on top of flat ground.
    static void SlopeLevel() {
        Block("ground", {0, -1}, {40, 2});
        GameObject::Create("slope")->AddComponent<PolygonCollider2D>()->SetPoints(
            {{0, 0}, {10, 0}, {10, 10 * tan30}});
    }
    Vector2 Position() const { return controller->transform()->position(); }
    // Moves and returns the displacement made.
    Vector2 Move(Vector2 velocity, Vector2 input = {}) {
        Vector2 before = Position();
        controller->Move(velocity, input);
        return Position() - before;
    }

    Engine engine;
    PhysicsSystem physics{engine};
    Controller2D* controller = nullptr;
};

TEST_F(Controller2DTest, WallsStopSidewaysMovesAndAreFeltStandingStill) {
    struct Case {
        const char* label;
        float heroX;
        float moveX;
        float expectedX;
        bool right, left, wall;
    };
    // The wall's face is at x = 2.5; the hero is 1 wide.
    const Case cases[] = {
        {"runs into it", 0, 3, 2, true, false, true},
        {"stands 5 cm off it", 1.95f, 0, 2, true, false, true},
        {"stands 10 cm off it", 1.9f, 0, 1.9f, false, false, false},
        {"walks away", 1.95f, -1, 0.95f, false, false, false},
    };
    Block("wall", {3, 5}, {1, 4});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Hero({c.heroX, 5});
        Move({c.moveX, 0});
        EXPECT_NEAR(Position().x, c.expectedX, 1e-4f);
        EXPECT_EQ(controller->collisions.right, c.right);
        EXPECT_EQ(controller->collisions.left, c.left);
        EXPECT_EQ(controller->isWall, c.wall);
        if (c.right) {
            EXPECT_EQ(controller->collisions.ClosestHit.collider->gameObject()->Name(), "wall");
        }
        GameObject::Destroy(controller->gameObject());
        engine.Frame(0);
    }
}

TEST_F(Controller2DTest, RaysStartingInsideAColliderDoNotStopTheBody) {
    Block("pillar", {0.3f, 5}, {0.4f, 4}); // holds the hero's right ray origins
    Hero({0, 5});
    EXPECT_NEAR(Move({1, 0}).x, 1, 1e-5f);
    EXPECT_FALSE(controller->collisions.right);

    controller->HandlePhysic = false; // and without physics walls do not count at all
    Block("wall", {3, 5}, {1, 4});
    EXPECT_NEAR(Move({3, 0}).x, 3, 1e-5f);
}

TEST_F(Controller2DTest, FloorsAndCeilingsStopVerticalMovesAndRememberWhatWasHit) {
    Block("ground", {0, -1}, {20, 2});
    Block("ceiling", {0, 4}, {20, 2}); // underside at y = 3
    Hero({0, 1});

    Move({0.2f, -1});
    EXPECT_NEAR(Position().y, 0.5f, 1e-4f);
    EXPECT_NEAR(Position().x, 0.2f, 1e-5f);
    EXPECT_TRUE(controller->collisions.below);
    EXPECT_EQ(controller->collisions.hitBelowObj->Name(), "ground");

    Move({0.3f, 0}); // no vertical ray stops this move: the objects hit stay
    EXPECT_FALSE(controller->collisions.below);
    EXPECT_EQ(controller->collisions.hitBelowObj->Name(), "ground");

    Move({0, 5});
    EXPECT_NEAR(Position().y, 2.5f, 1e-4f);
    EXPECT_TRUE(controller->collisions.above);
    EXPECT_FALSE(controller->collisions.below);
    EXPECT_EQ(controller->collisions.hitAboveObj->Name(), "ceiling");
    EXPECT_FALSE(controller->collisions.hitBelowObj);

    controller->Move({0, 0, 0}, true, true, false); // standing on a moving platform
    EXPECT_TRUE(controller->collisions.below);
    EXPECT_FALSE(controller->ignoreCheckGroundAhead);
}

TEST_F(Controller2DTest, ClimbsFromTheFootOfASlopeAndAlongIt) {
    SlopeLevel();
    Hero({-0.6f, 0.5f}); // right side 10 cm before the slope's foot

    // The first ray meets the slope this far from its origin; that part is walked flat.
    float flat = (skin / tan30 + 0.1f + skin) - skin;
    Vector2 moved = Move({0.5f, 0});
    EXPECT_TRUE(controller->collisions.climbingSlope);
    EXPECT_TRUE(controller->collisions.below);
    EXPECT_NEAR(controller->collisions.slopeAngle, 30, 1e-3f);
    EXPECT_NEAR(moved.x, flat + std::cos(30 * 0.017453292f) * (0.5f - flat), 1e-4f);
    EXPECT_NEAR(moved.y, 0.5f * (0.5f - flat), 1e-4f);

    moved = Move({0.5f, 0}); // on the slope: the whole move follows it
    EXPECT_NEAR(moved.x, 0.5f * std::cos(30 * 0.017453292f), 1e-4f);
    EXPECT_NEAR(moved.y, 0.25f, 1e-4f);
    EXPECT_NEAR(controller->collisions.slopeAngleOld, 30, 1e-3f);
}

TEST_F(Controller2DTest, JumpIsNotFlattenedBySlope) {
    SlopeLevel();
    Hero({-0.6f, 0.5f});
    Move({0.5f, 0});
    Vector2 moved = Move({0.2f, 1});
    EXPECT_FALSE(controller->collisions.climbingSlope);
    EXPECT_NEAR(moved.y, 1, 1e-5f);
}

TEST_F(Controller2DTest, DescendsASlopeWithoutLeavingIt) {
    SlopeLevel();
    Hero({-0.6f, 0.5f});
    for (int i = 0; i < 6; ++i) Move({0.5f, 0}); // well up the slope
    Vector2 moved = Move({-0.5f, -0.01f});
    EXPECT_TRUE(controller->collisions.descendingSlope);
    EXPECT_TRUE(controller->collisions.below);
    EXPECT_NEAR(controller->collisions.slopeAngle, 30, 1e-3f);
    EXPECT_NEAR(moved.x, -0.5f * std::cos(30 * 0.017453292f), 1e-4f);
    EXPECT_NEAR(moved.y, -0.01f - 0.25f, 0.02f);
    // Still standing on it: a short probe down from the rear corner touches the slope.
    controller->UpdateRaycastOrigins();
    Vector2 rear = controller->raycastOrigins.bottomRight;
    EXPECT_TRUE(Physics2D::Raycast(rear, {0, -1}, 0.05f));
}

TEST_F(Controller2DTest, OneWayPlatformsLetThroughFromBelowAndDropThroughOnRequest) {
    Block("ground", {0, -1}, {20, 2});
    Block("platform", {0, 1.75f}, {4, 0.5f}, "Through"); // top at y = 2
    Hero({0, 0.9f});

    EXPECT_NEAR(Move({0, 0.5f}).y, 0.5f, 1e-5f); // up into it
    EXPECT_FALSE(controller->collisions.above);
    Move({0, 0.8f});                               // feet inside it now
    EXPECT_NEAR(Move({0, -0.2f}).y, -0.2f, 1e-5f); // rays from inside it find nothing to stand on
    Move({0, 1});
    Move({0, -1});
    EXPECT_NEAR(Position().y, 2.5f, 1e-4f); // landed on top
    EXPECT_TRUE(controller->collisions.below);
    EXPECT_EQ(controller->collisions.hitBelowObj->Name(), "platform");

    EXPECT_NEAR(Move({0, -0.1f}, {0, -0.5f}).y, 0, 1e-4f); // only exactly -1 asks to drop
    EXPECT_NEAR(Move({0, -0.1f}, {0, -1}).y, -0.1f, 1e-5f);
    EXPECT_TRUE(controller->collisions.fallingThroughPlatform);
    EXPECT_NEAR(Move({0, -0.1f}).y, -0.1f, 1e-5f); // still dropping, no input needed

    for (int i = 0; i < 11; ++i) engine.Frame(0.02f);
    EXPECT_FALSE(controller->collisions.fallingThroughPlatform);
}

TEST_F(Controller2DTest, InverseGravityMirrorsPlatformsAndGroundFlags) {
    Block("roof", {0, 6}, {20, 2}); // underside at y = 5
    Block("platform", {0, 1.75f}, {4, 0.5f}, "Through");
    Hero({0, 3});
    controller->inverseGravity = true;

    EXPECT_NEAR(Move({0, -1}).y, -1, 1e-5f); // falls into the platform from above: passes
    Move({0, -1.5f});
    Move({0, 1}); // "falls" up from below the platform: stands on it
    EXPECT_NEAR(Position().y, 1, 1e-4f);
    EXPECT_TRUE(controller->collisions.below);
    EXPECT_FALSE(controller->collisions.above);

    Move({0, -0.2f});
    Move({0, 10});
    EXPECT_NEAR(Position().y, 1, 1e-4f); // the platform holds it up, the roof is not reached
    controller->transform()->SetPosition({0, 3});
    Move({0, 10});
    EXPECT_NEAR(Position().y, 4.5f, 1e-4f);
    EXPECT_TRUE(controller->collisions.below);
    EXPECT_EQ(controller->collisions.hitAboveObj->Name(), "roof");
}

TEST_F(Controller2DTest, GroundAheadProbeAndRayCounts) {
    Block("ground", {-8, -1}, {20, 2}); // ends at x = 2
    Hero({1.8f, 0.5f});
    controller->Move({0, 0, 0}, false, true, true); // facing right over the edge
    EXPECT_FALSE(controller->collisions.isGrounedAhead);
    controller->Move({0, 0, 0}, false, false, true);
    EXPECT_TRUE(controller->collisions.isGrounedAhead);
    controller->Move({0.01f, 0, 0}, false, false, true); // moving: the direction of the move counts
    EXPECT_FALSE(controller->collisions.isGrounedAhead);

    controller->horizontalRayCount = 1;
    controller->verticalRayCount = 0;
    controller->CalculateRaySpacing();
    EXPECT_EQ(controller->horizontalRayCount, 2);
    EXPECT_EQ(controller->verticalRayCount, 2);
    EXPECT_NEAR(controller->horizontalRaySpacing, 1 - 2 * skin, 1e-5f);
    EXPECT_NEAR(controller->verticalRaySpacing, 1 - 2 * skin, 1e-5f);
}

TEST_F(Controller2DTest, BoxCanBeSwitchedOffAtCreationAndStillGuidesTheRays) {
    Block("ground", {0, -1}, {20, 2});
    auto* hero = GameObject::Create("hero");
    hero->SetActive(false);
    hero->SetLayer(levelLayer); // would hit itself if the box stayed on
    hero->transform()->SetPosition({0, 1});
    auto* box = hero->AddComponent<BoxCollider2D>();
    controller = hero->AddComponent<Controller2D>();
    controller->collisionMask = LayerMask::Layer(levelLayer);
    controller->disableBoxColliderOnStart = true;
    hero->SetActive(true);
    EXPECT_FALSE(box->enabled());
    EXPECT_EQ(controller->boxcollider.Get(), box);
    Move({0, -1});
    EXPECT_NEAR(Position().y, 0.5f, 1e-4f);
}

} // namespace
