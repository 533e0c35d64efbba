/*
 * These tests check that the physics world keeps step with transforms and colliders, that bounds
 * are measured correctly, and that rigid bodies move as their settings demand. Most use the
 * PhysicsTestWorld fixture, whose helpers place shapes and advance fixed steps of 0.02 s. Collider
 * changes are checked by a query straight afterwards, with no step between, while motion is
 * checked after a counted number of steps. The expected numbers come from the shape's geometry or
 * from step-by-step integration.
 */
#include "PhysicsTestWorld.h"

#include <cmath>
#include <vector>

using namespace platform;

namespace {

using SyncTest = PhysicsTestWorld;
using BoundsTest = PhysicsTestWorld;
using RigidbodyTest = PhysicsTestWorld;

// Casts a ray to the right, up to 50 units, and returns where it hits. A miss gives NAN, which
// equals nothing, so a missing collider can never satisfy an expected coordinate.
float HitX(Vector2 origin) {
    RaycastHit2D hit = Physics2D::Raycast(origin, {1, 0}, 50);
    return hit ? hit.point.x : NAN;
}

TEST_F(SyncTest, QueriesSeeTransformAndShapeChangesAtOnce) {
    BoxCollider2D* wall = Box("wall", {5, 0}, {1, 2});
    EXPECT_FLOAT_EQ(HitX({0, 0}), 4.5f);

    wall->transform()->SetPosition({8, 0});
    EXPECT_FLOAT_EQ(HitX({0, 0}), 7.5f);
    // The left face is the centre minus half the width: 8 - 1.5 = 6.5. The offset of 1 set next
    // moves it to 7.5.
    wall->SetSize({3, 2});
    EXPECT_FLOAT_EQ(HitX({0, 0}), 6.5f);
    wall->SetOffset({1, 0});
    EXPECT_FLOAT_EQ(HitX({0, 0}), 7.5f);
    // Offset becomes 2 and half the width 3, so the left face is at 8 + 2 - 3 = 7. After the half
    // turn below the offset counts the other way: 8 - 2 - 3 = 3.
    wall->transform()->SetLocalScale({2, 1, 1}); // offset and size both scale
    EXPECT_FLOAT_EQ(HitX({0, 0}), 7);
    wall->transform()->SetEulerAngles({0, 180, 0}); // mirrored: the offset points left
    EXPECT_FLOAT_EQ(HitX({0, 0}), 3);

    // A parent's move carries the child's collider along.
    auto* rig = Place("rig", {0, 0});
    // Reparenting keeps the world position, so the rig's move by 1 shifts the face from 3 to 4.
    wall->transform()->SetParent(rig->transform());
    rig->transform()->SetPosition({1, 0});
    EXPECT_FLOAT_EQ(HitX({0, 0}), 4);
}

TEST_F(SyncTest, SwitchedOffOrDestroyedCollidersLeaveTheWorld) {
    BoxCollider2D* wall = Box("wall", {5, 0}, {1, 2});
    wall->SetEnabled(false);
    EXPECT_TRUE(std::isnan(HitX({0, 0})));
    wall->SetEnabled(true);
    EXPECT_FLOAT_EQ(HitX({0, 0}), 4.5f);

    wall->gameObject()->SetActive(false);
    EXPECT_TRUE(std::isnan(HitX({0, 0})));
    wall->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(HitX({0, 0}), 4.5f);

    GameObject::Destroy(wall->gameObject());
    // Destruction is checked after a step, unlike disabling and deactivating, which the queries
    // above see immediately.
    Step();
    EXPECT_TRUE(std::isnan(HitX({0, 0})));
    EXPECT_EQ(physics.ColliderCount(), 0u);
}

// Box2D asserts on degenerate shapes (and those asserts are compiled in): such shapes must stay out.
TEST_F(SyncTest, DegenerateShapesAreLeftOutAndManyCornersSplit) {
    // Each of the five has no usable shape for a different reason: zero size, corners on one line,
    // a single corner, a scale that flattens it, and a position that is not a number. All sit at
    // or near the origin, so the overlap query below would find any that got in.
    Box("flat", {0, 0}, {0, 0});
    Place("line", {0, 0})->AddComponent<PolygonCollider2D>()->SetPoints({{-1, 0}, {0, 0}, {1, 0}});
    Place("dot", {0, 0})->AddComponent<EdgeCollider2D>()->SetPoints({{0, 0}});
    Place("crushed", {0, 0})->AddComponent<BoxCollider2D>()->transform()->SetLocalScale({1, 0, 1});
    Place("lost", {NAN, 0})->AddComponent<CircleCollider2D>();
    std::vector<Vector2> round;
    // Twenty corners, 18 degrees apart, on a circle of radius 2 around (5, 0); the leftmost is at
    // x = 3. Box2D limits the corners of one polygon, by default to 8, so the outline has to be
    // split into pieces.
    for (int i = 0; i < 20; ++i)
        round.push_back({5 + 2 * std::cos(i * 0.31415927f), 2 * std::sin(i * 0.31415927f)});
    Place("round", {0, 0})->AddComponent<PolygonCollider2D>()->SetPoints(round);
    Step(2);
    EXPECT_NEAR(HitX({0, 0}), 3, 1e-5f);
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 0.5f).size(), 0u);
    // The ray may cross several pieces, but they must be reported as the single collider they
    // belong to.
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 10).size(), 1u); // twenty corners, one collider
}

TEST(PhysicsStartTest, CollidersMadeBeforeThePhysicsSystemArePickedUp) {
    Engine engine;
    engine.Scenes().RegisterBuilder("Empty", [](Scene&) { return true; });
    engine.Scenes().SwitchNow("Empty");
    GameObject::Create("wall")->AddComponent<BoxCollider2D>();
    GameObject::Create("off")->AddComponent<BoxCollider2D>()->SetEnabled(false);
    // The system is built after the colliders, so it must collect those already in the scene. The
    // disabled one is not counted.
    PhysicsSystem physics(engine);
    EXPECT_EQ(physics.ColliderCount(), 1u);
    EXPECT_NEAR(HitX({-5, 0}), -0.5f, 1e-5f);
}

TEST_F(BoundsTest, BoundsFollowTurnScaleMirrorAndOffset) {
    struct Case {
        const char* label;
        Collider2D* collider;
        Vector2 min, max;
    };
    auto* turned = Box("turned", {1, 1}, {2, 1});
    turned->transform()->SetEulerAngles({0, 0, 90});
    // A circle cannot become an ellipse: the larger scale factor, 3, applies to both axes and
    // gives a radius of 0.5 * 3 = 1.5.
    auto* stretched = Circle("stretched", {0, 0}, 0.5f);
    stretched->transform()->SetLocalScale({2, 3, 1});
    // The half turn carries the offset from 1 to -1, so the box spans x from -1.5 to -0.5. The
    // point checks at the end confirm that the shape itself moved and not just its bounds.
    auto* mirrored = Box("mirrored", {0, 0}, {1, 1});
    mirrored->SetOffset({1, 0});
    mirrored->transform()->SetEulerAngles({0, 180, 0});
    auto* flipped = Place("flipped", {0, 0})->AddComponent<PolygonCollider2D>();
    // A negative scale mirrors the triangle and reverses the order of its corners; its x range 0
    // to 2 becomes -2 to 0.
    flipped->SetPoints({{0, 0}, {2, 0}, {0, 1}});
    flipped->transform()->SetLocalScale({-1, 1, 1});
    auto* disabled = Box("disabled", {3, 3}, {1, 1});
    disabled->SetEnabled(false); // still measured

    const Case cases[] = {
        {"turned", turned, {0.5f, 0}, {1.5f, 2}},
        {"stretched circle", stretched, {-1.5f, -1.5f}, {1.5f, 1.5f}},
        {"mirrored offset", mirrored, {-1.5f, -0.5f}, {-0.5f, 0.5f}},
        {"negative scale", flipped, {-2, 0}, {0, 1}},
        {"disabled", disabled, {2.5f, 2.5f}, {3.5f, 3.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Bounds b = c.collider->bounds();
        EXPECT_NEAR(b.min().x, c.min.x, 1e-5f);
        EXPECT_NEAR(b.min().y, c.min.y, 1e-5f);
        EXPECT_NEAR(b.max().x, c.max.x, 1e-5f);
        EXPECT_NEAR(b.max().y, c.max.y, 1e-5f);
    }
    EXPECT_TRUE(mirrored->OverlapPoint({-1, 0}));
    EXPECT_FALSE(mirrored->OverlapPoint({1, 0}));
}

TEST_F(RigidbodyTest, DynamicBodyFallsUnderGravityAndLandsOnGround) {
    Box("ground", {0, -1}, {20, 2});
    auto* crate = Box("crate", {0, 5}, {1, 1});
    auto* rb = crate->gameObject()->AddComponent<Rigidbody2D>();
    Step(25); // half a second of free fall
    EXPECT_NEAR(rb->velocity().y, -9.81f * 0.5f, 1e-3f);
    // Each step updates velocity before position, so step k falls k * 9.81 * 0.02 * 0.02. Over 25
    // steps the factors add up to 25 * 26 / 2 = 325, a drop of about 1.275, where the continuous
    // formula would give 1.226.
    EXPECT_NEAR(crate->transform()->position().y, 5 - 9.81f * 0.02f * 0.02f * (25 * 26 / 2), 1e-3f);
    Step(100);
    // The ground's top is at -1 + 1 = 0, so the centre of the resting crate is half its height
    // above that.
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.03f); // Box2D keeps a skin of about 1 cm
    EXPECT_NEAR(rb->velocity().y, 0, 1e-2f);
    // The body's collider is hit where the body is now.
    EXPECT_NEAR(Physics2D::Raycast({0, 5}, {0, -1}, 10).point.y, crate->transform()->position().y + 0.5f,
                1e-4f);

    // Without gravity the upward speed of 1 stays constant, and 50 steps of 0.02 s lift the crate
    // by 1.
    rb->SetGravityScale(0);
    rb->SetVelocity({0, 1});
    Step(50);
    EXPECT_NEAR(crate->transform()->position().y, 1.5f, 0.05f);
}

TEST_F(RigidbodyTest, ForcesTorqueAndMassDriveTheBody) {
    Physics2D::gravity = {0, 0};
    auto* rb = Place("probe", {0, 0})->AddComponent<Rigidbody2D>();
    rb->SetMass(2);
    rb->AddForce({10, 0}); // one step of 10 N on 2 kg
    Step();
    EXPECT_NEAR(rb->velocity().x, 10.0f / 2 * 0.02f, 1e-5f);
    // An impulse changes velocity by impulse / mass at once, 1 / 2 = 0.5, whatever the step
    // length. The force above is multiplied by the step time and gives only 0.1.
    rb->AddForce({0, 1}, ForceMode2D::Impulse);
    Step();
    EXPECT_NEAR(rb->velocity().y, 0.5f, 1e-5f);

    rb->SetVelocity({});
    rb->transform()->SetEulerAngles({0, 0, 90});
    rb->AddRelativeForce({1, 0}, ForceMode2D::Impulse); // body's x axis points up now
    Step();
    EXPECT_NEAR(rb->velocity().x, 0, 1e-5f);
    EXPECT_NEAR(rb->velocity().y, 0.5f, 1e-5f);

    rb->SetVelocity({});
    rb->AddTorque(1, ForceMode2D::Impulse);
    // Read before stepping, because the body was already turned to 90 degrees above; only the
    // increase comes from the torque.
    float before = rb->transform()->eulerAngles().z;
    Step(10);
    EXPECT_GT(rb->angularVelocity(), 0);
    EXPECT_GT(rb->transform()->eulerAngles().z, before + 1);
    EXPECT_NEAR(rb->rotation(), rb->transform()->eulerAngles().z, 1e-2f);
}

TEST_F(RigidbodyTest, KinematicMovesByVelocityAndMovePosition) {
    auto* rb = Place("lift", {0, 0})->AddComponent<Rigidbody2D>();
    rb->SetIsKinematic(true);
    rb->SetVelocity({1, 0});
    Step(50);
    EXPECT_NEAR(rb->transform()->position().x, 1, 1e-4f);
    EXPECT_NEAR(rb->transform()->position().y, 0, 1e-6f); // no gravity on kinematic bodies

    rb->SetVelocity({});
    // The body covers the whole distance in one step and keeps no speed from it. The second step
    // proves that it does not travel on.
    rb->MovePosition({3, 2});
    Step();
    EXPECT_NEAR(rb->transform()->position().x, 3, 1e-5f);
    EXPECT_NEAR(rb->transform()->position().y, 2, 1e-5f);
    EXPECT_EQ(rb->velocity(), Vector2{});
    Step();
    EXPECT_NEAR(rb->transform()->position().x, 3, 1e-5f);
}

TEST_F(RigidbodyTest, StopHaltsTheBodyForGood) {
    auto* rb = Circle("arrow", {0, 10}, 0.1f)->gameObject()->AddComponent<Rigidbody2D>();
    rb->SetVelocity({5, 5});
    Step(5);
    // Stop also makes the body kinematic. Zeroing the velocity alone would let gravity pull it
    // down again in the next step.
    rb->Stop();
    Vector3 at = rb->transform()->position();
    Step(20);
    EXPECT_EQ(rb->velocity(), Vector2{});
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_EQ(rb->transform()->position(), at);
    // Its transform still moves it (an arrow stuck to a moving enemy).
    rb->transform()->SetPosition({1, 1});
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({1, 1})), "arrow");
}

TEST_F(RigidbodyTest, TeleportsUnsimulatedBodiesAndChildColliders) {
    auto* crate = Box("crate", {0, 5}, {1, 1});
    auto* rb = crate->gameObject()->AddComponent<Rigidbody2D>();
    // The handle spans x from 0.6 to 1.0, clear of the crate's edge at 0.5, so a hit at x = 0.8
    // can only be the handle. It has no body of its own and belongs to the crate's.
    auto* handle = Place("handle", {0.8f, 5.5f}, 0, crate->transform())->AddComponent<CircleCollider2D>();
    handle->SetRadius(0.2f);
    EXPECT_EQ(handle->attachedRigidbody(), rb);
    Step(10);
    float fallen = crate->transform()->position().y;
    EXPECT_LT(fallen, 5);
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0.8f, fallen + 0.5f})), "handle");

    crate->transform()->SetPosition({10, 5}); // moved by code: the body follows, speed kept
    Vector2 speed = rb->velocity();
    Step();
    EXPECT_NEAR(crate->transform()->position().x, 10, 1e-5f);
    // Had the teleport reset the speed, one step of gravity would leave a smaller fall speed than
    // before; a still lower value shows it was kept.
    EXPECT_LT(rb->velocity().y, speed.y);

    // An unsimulated body stops moving and its colliders vanish from queries, until it is switched
    // back on where it stands.
    rb->SetSimulated(false);
    float y = crate->transform()->position().y;
    Step(10);
    EXPECT_EQ(crate->transform()->position().y, y);
    EXPECT_EQ(Physics2D::OverlapPoint({10, y}), nullptr);
    rb->SetSimulated(true);
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({10, y})), "crate");

    // Without the body the colliders stay where they are, as static shapes.
    GameObject::Destroy(rb);
    Step();
    // The height is read after the step that follows Destroy, so the comparison covers only steps
    // without the body.
    y = crate->transform()->position().y;
    Step(10);
    EXPECT_EQ(crate->transform()->position().y, y);
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({10, y})), "crate");
    EXPECT_EQ(handle->attachedRigidbody(), nullptr);
}

} // namespace
