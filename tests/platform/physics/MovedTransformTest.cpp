/*
 * Checks that physics queries see the current placement of colliders when they or their parents
 * change, without a simulation step in between. A wall is hung two levels below a root, one
 * ancestor is changed, and a ray along x measures where the wall's near face has gone. Further
 * tests cover a kinematic body carried by its parent and rays that ignore one given collider.
 */
#include "PhysicsTestWorld.h"

#include <cmath>
#include <functional>

using namespace platform;

namespace {

using MovedTransformTest = PhysicsTestWorld;

// Returns the x of the first hit within 50 units to the right, or NAN for a miss. NAN never equals
// itself, so callers have to test for it with std::isnan.
float HitX(Vector2 origin) {
    RaycastHit2D hit = Physics2D::Raycast(origin, {1, 0}, 50);
    return hit ? hit.point.x : NAN;
}

// The physics world visits only transforms reported as moved; every way a placement can change, however
// far up the chain, must reach the collider before the next query.
TEST_F(MovedTransformTest, EveryChangeUpTheChainReachesTheCollider) {
    struct Case {
        const char* what;
        std::function<void(GameObject& root, GameObject& middle)> change;
        float expectedHitX; // the wall is 1 wide and starts at x = 4.5 before the change
    };
    // The wall's centre starts at x 5, so its near face is at 5 - 0.5 = 4.5. Scaling the root by 2
    // doubles both distance and width: centre 10, half width 1, face 9. Turning the root by 180
    // degrees about y puts the wall at x -5, behind the ray, which then misses.
    const Case cases[] = {
        {"root moved",
         [](GameObject& root, GameObject&) {
             root.transform()->SetLocalPosition({2, 0, 0});
         },
         6.5f},
        {"middle moved",
         [](GameObject&, GameObject& middle) {
             middle.transform()->Translate({-1, 0, 0});
         },
         3.5f},
        {"root scaled",
         [](GameObject& root, GameObject&) {
             root.transform()->SetLocalScale({2, 1, 1});
         },
         9},
        {"root mirrored",
         [](GameObject& root, GameObject&) {
             root.transform()->SetLocalEulerAngles({0, 180, 0});
         },
         NAN},
        {"middle reparented to a moved root",
         [](GameObject& root, GameObject& middle) {
             middle.transform()->SetParent(nullptr);
             root.transform()->SetPosition({3, 0});
             middle.transform()->SetParent(root.transform(), false);
         },
         7.5f},
        {"middle detached, keeping its local placement",
         [](GameObject& root, GameObject& middle) {
             middle.transform()->SetLocalPosition({1, 0, 0});
             root.transform()->SetPosition({10, 0});
             // Lets the world record the wall at 10 + 1 + 5 = 16 first, so the detach below has to
             // be noticed by itself. Afterwards the wall is at 1 + 5 = 6 and its face at 5.5.
             Physics2D::SyncTransforms();
             middle.transform()->SetParent(nullptr, false);
         },
         5.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* root = Place("root", {0, 0});
        auto* middle = Place("middle", {0, 0}, 0, root->transform());
        auto* wall = Place("wall", {0, 0}, 0, middle->transform());
        wall->transform()->SetLocalPosition({5, 0, 0});
        wall->AddComponent<BoxCollider2D>()->SetSize({1, 2});
        // A part with nothing watched below it moves too: it must not hide the changes above.
        Place("decoration", {0, 0}, 0, root->transform())->transform()->SetLocalPosition({0, 3, 0});
        // This query also brings the world up to date, so the change below can't be covered by the
        // initial placement.
        ASSERT_FLOAT_EQ(HitX({0, 0}), 4.5f);

        c.change(*root, *middle);
        float x = HitX({0, 0});
        if (std::isnan(c.expectedHitX))
            EXPECT_TRUE(std::isnan(x)) << x;
        else
            EXPECT_FLOAT_EQ(x, c.expectedHitX);

        // A second change after the world caught up is seen as well.
        wall->transform()->Translate({1, 0, 0});
        // A mirrored wall is still behind the ray after the shift, so there is no number to
        // compare.
        if (!std::isnan(c.expectedHitX)) {
            EXPECT_FLOAT_EQ(HitX({0, 0}), c.expectedHitX + 1);
        }

        // Destroying the root takes its children along, but a middle that was detached has to be
        // destroyed separately. Otherwise its wall would stay in the way of the next case's ray.
        Ref<GameObject> detached(middle->transform()->parent() ? nullptr : middle);
        Engine::Current()->DestroyImmediate(root);
        if (detached) Engine::Current()->DestroyImmediate(detached.Get());
        ASSERT_EQ(physics.ColliderCount(), 0u);
    }
}

TEST_F(MovedTransformTest, BodiesFollowTheirParentsAndWriteBackOnlyWhatTheyMoved) {
    auto* rig = Place("rig", {0, 0});
    auto* crate = Place("crate", {5, 0}, 0, rig->transform());
    crate->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    crate->AddComponent<Rigidbody2D>()->SetIsKinematic(true);
    EXPECT_FLOAT_EQ(HitX({0, 0}), 4.5f);
    rig->transform()->SetPosition({2, 0});
    EXPECT_FLOAT_EQ(HitX({0, 0}), 6.5f);
    Step(3);
    // The crate was carried from 5 to 7 by its parent. Had the body written its old position back
    // during the steps, this would read 5 again.
    EXPECT_FLOAT_EQ(crate->transform()->position().x, 7);
    EXPECT_FLOAT_EQ(HitX({0, 0}), 6.5f);
}

TEST_F(MovedTransformTest, RaycastCanPassOverItsCaster) {
    CircleCollider2D* self = Circle("self", {0, 0}, 0.5f);
    Circle("neighbour", {0.4f, 0}, 0.25f); // also holds the ray's start
    Box("wall", {3, 0}, {1, 1});

    RaycastHit2D plain = Physics2D::Raycast({0, 0}, {1, 0}, 10, Physics2D::AllLayers);
    EXPECT_EQ(NameOf(plain.collider.Get()), "self");
    EXPECT_EQ(plain.distance, 0);

    RaycastHit2D skipping = Physics2D::Raycast({0, 0}, {1, 0}, 10, Physics2D::AllLayers, self);
    EXPECT_EQ(NameOf(skipping.collider.Get()), "neighbour");
    // The neighbour's near side is at 0.4 - 0.25 = 0.15.
    EXPECT_FLOAT_EQ(skipping.point.x, 0.15f);

    // The start lies inside the ignored circle only, so even the check for shapes around the start
    // has to leave that circle out.
    RaycastHit2D fromInside = Physics2D::Raycast({-0.2f, 0}, {1, 0}, 0, Physics2D::AllLayers, self);
    EXPECT_FALSE(fromInside);
    // Starts just past the neighbour, which ends at 0.4 + 0.25 = 0.65.
    RaycastHit2D beyond = Physics2D::Raycast({0.7f, 0}, {1, 0}, 10, Physics2D::AllLayers, self);
    EXPECT_EQ(NameOf(beyond.collider.Get()), "wall");
    EXPECT_FLOAT_EQ(beyond.point.x, 2.5f);
}

} // namespace
