/*
 * Checks how positions, rotations and scales combine through parent and child transforms, using
 * small cases that can be worked out by hand. Most comparisons allow a small error, but the last
 * test demands identical bits from two ways of building the same rotation. The fixture enters an
 * empty scene so that objects can be created in it.
 */
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// The tolerance is absolute, which suits the small coordinates used here.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.Scenes().RegisterBuilder("Empty", [](Scene&) { return true; });
        engine.Scenes().SwitchNow("Empty");
    }
    Engine engine;
};

TEST_F(TransformTest, HalfTurnAboutVerticalAxisMirrorsChildren) {
    auto* body = GameObject::Create("body");
    auto* muzzle = GameObject::Create("muzzle", body->transform());
    // The body is placed in world space and the muzzle relative to it, so the muzzle's world
    // position is the sum: 2 + 0.5 and 1 + 0.25.
    body->transform()->SetPosition({2, 1, 0});
    muzzle->transform()->SetLocalPosition({0.5f, 0.25f, 0});

    ExpectNear(muzzle->transform()->position(), {2.5f, 1.25f, 0});
    ExpectNear(body->transform()->right(), {1, 0, 0});

    body->transform()->SetLocalEulerAngles({0, 180, 0});
    // The half turn negates the child's x offset and leaves y alone: 2 - 0.5 = 1.5.
    ExpectNear(muzzle->transform()->position(), {1.5f, 1.25f, 0});
    ExpectNear(body->transform()->right(), {-1, 0, 0});
    ExpectNear(body->transform()->up(), {0, 1, 0});
    EXPECT_FLOAT_EQ(body->transform()->localEulerAngles().y, 180);
}

TEST_F(TransformTest, DepthRotationAndScaleCompose) {
    auto* arm = GameObject::Create("arm");
    auto* hand = GameObject::Create("hand", arm->transform());
    arm->transform()->SetLocalEulerAngles({0, 0, 90});
    arm->transform()->SetLocalScale({2, 2, 1});
    hand->transform()->SetLocalPosition({1, 0, 0});
    // Scale applies before rotation: (1, 0, 0) becomes (2, 0, 0), and the quarter turn about z
    // carries it to (0, 2, 0).
    ExpectNear(hand->transform()->position(), {0, 2, 0});
    ExpectNear(hand->transform()->InverseTransformPoint({0, 2, 0}), {0, 0, 0});
    // The way back undoes the turn and then the scale, which gives the hand's local position
    // again.
    ExpectNear(arm->transform()->InverseTransformPoint({0, 2, 0}), {1, 0, 0});
    EXPECT_NEAR(hand->transform()->eulerAngles().z, 90, 1e-3f);
}

TEST_F(TransformTest, ReparentingKeepsWorldPosition) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    a->transform()->SetPosition({3, 0, 0});
    b->transform()->SetPosition({1, 1, 0});
    b->transform()->SetParent(a->transform());
    ExpectNear(b->transform()->position(), {1, 1, 0});
    // The world position stays, so the local one is recomputed against the new parent: 1 - 3 = -2
    // in x.
    ExpectNear(b->transform()->localPosition(), {-2, 1, 0});
    EXPECT_EQ(a->transform()->Find("b"), b->transform());
    // A parent cannot become a child of its own child.
    a->transform()->SetParent(b->transform());
    EXPECT_EQ(a->transform()->parent(), nullptr);
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    for (Vector3 e : {Vector3{0, 0, 45}, Vector3{0, 180, 30}, Vector3{10, 20, 30}, Vector3{0, 90, 0}}) {
        Vector3 back = Quaternion::Euler(e).EulerAngles();
        Quaternion q1 = Quaternion::Euler(e), q2 = Quaternion::Euler(back);
        // Different angles can describe the same rotation, so the angles themselves are not
        // compared. Both rotations turn one vector with three different components, and the
        // results must agree.
        ExpectNear(q1 * Vector3{1, 2, 3}, q2 * Vector3{1, 2, 3});
    }
}

TEST_F(TransformTest, EulerMatchesTheAxisTurnsComposedBitForBit) {
    // Recorded runs replay only if every rotation comes out the same to the last bit, signed zeros too.
    auto same = [](Quaternion a, Quaternion b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    // Both zeros, quarter and half turns, a full turn, a tiny angle and one close to two turns,
    // used on each axis in every combination: 12 × 12 × 12 = 1728 rotations.
    const float angles[] = {0.0f, -0.0f, 90, -90, 180, -180, 270, 360, 45.5f, -12.25f, 1e-6f, 719.9f};
    for (float x : angles) {
        for (float y : angles) {
            for (float z : angles) {
                // The rightmost factor acts first, so the order is z, then x, then y. Another
                // order would give a different rotation for most mixed angles.
                Quaternion composed = Quaternion::AngleAxis(y, {0, 1, 0}) *
                                      Quaternion::AngleAxis(x, {1, 0, 0}) *
                                      Quaternion::AngleAxis(z, {0, 0, 1});
                // Comparing bytes tells 0.0 from -0.0, which the == of floats treats as equal.
                ASSERT_TRUE(same(Quaternion::Euler(x, y, z), composed)) << x << " " << y << " " << z;
            }
        }
    }
}

} // namespace
