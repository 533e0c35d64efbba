/*
 * Throws grenades and steps the engine frame by frame to check their flight, the height at which
 * they blow up and whom the blast hurts. Two tests throw through the player, which launches from
 * its throw point; the third takes a pooled copy and switches it on among placed targets. A blown
 * grenade is switched off, not destroyed, so the tests can still read its position through the
 * pointer they hold.
 */
#include "player/Grenade.h"

#include "PlayerLevel.h"
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

namespace playertest {
namespace {

class GrenadeTest : public PlayerLevel {
protected:
    std::vector<Grenade*> Flying() { return FindObjectsOfType<Grenade>(); }
    // The point is a child of the player, so its offset turns with the player. With the player at
    // y = -2, a local height of 1.3 becomes -0.7 in the world.
    GameObject* ThrowPoint(Vector3 local) {
        auto* point = GameObject::Create("ThrowPoint", player->transform());
        point->transform()->SetLocalPosition(local);
        player->throwPoint = point;
        return point;
    }
};

TEST_F(GrenadeTest, AGrenadeFliesTheSameWayToEitherSide) {
    ThrowPoint({0.4f, 1.3f, 0});
    // One to each side in the same frame, so both fly through the same physics steps.
    Grenade* thrown[2] = {};
    for (int side = 0; side < 2; ++side) {
        const bool right = side == 0;
        // Half a turn about y mirrors the throw point: local x 0.4 ends up at 0.4 facing right and
        // at -0.4 facing left.
        player->transform()->SetEulerAngles({0, right ? 0.0f : 180.0f, 0});
        const auto before = FindObjectsOfType<Grenade>();
        ASSERT_TRUE(player->ThrowGrenade());
        // The new grenade is the one missing from the list taken before the throw; on the second
        // pass the first is still flying.
        for (auto* grenade : FindObjectsOfType<Grenade>())
            if (std::find(before.begin(), before.end(), grenade) == before.end()) thrown[side] = grenade;
        ASSERT_TRUE(thrown[side]);
        EXPECT_EQ(thrown[side]->rig->velocity(), (Vector2{right ? 5.0f : -5.0f, 10}));
        const Vector2 start = thrown[side]->transform()->position().XY();
        EXPECT_NEAR(start.x, right ? 0.4f : -0.4f, 1e-5f);
        EXPECT_NEAR(start.y, -0.7f, 1e-5f);
    }
    EXPECT_EQ(SoundsOf("grenadeThrow"), 0) << "this player has no throw sound";
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        const Vector2 right = thrown[0]->transform()->position().XY();
        const Vector2 left = thrown[1]->transform()->position().XY();
        EXPECT_NEAR(left.x, -right.x, 1e-4f) << "frame " << i;
        EXPECT_NEAR(left.y, right.y, 1e-4f) << "frame " << i;
    }
    EXPECT_GT(thrown[0]->transform()->position().x, 2) << "it flew to the right";
    Seconds(3);
    EXPECT_TRUE(FindObjectsOfType<Grenade>().empty()) << "both blew up and went back to the pool";
}

TEST_F(GrenadeTest, ItBlowsUpOnceBelowItsLaunchHeightPlusTheOffset) {
    ThrowPoint({0.4f, 4, 0}); // thrown from y = 2
    // A floor in its way is no reason to blow up, nor to stop.
    auto* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({2, 1.5f});
    floor->AddComponent<BoxCollider2D>()->SetSize({4, 0.2f});
    ASSERT_TRUE(player->ThrowGrenade());
    Grenade* grenade = Flying()[0];
    EXPECT_FLOAT_EQ(grenade->beginY, 2);
    float lastY = 2;
    bool descended = false;
    // The loop ends on the frame that switches the grenade off, so lastY keeps the height one
    // frame earlier. The cap of 200 frames ends the test even if the grenade stays active.
    for (int i = 0; i < 200 && grenade->gameObject()->activeSelf(); ++i) {
        lastY = grenade->transform()->position().y;
        Frames(1);
        descended = descended || grenade->transform()->position().y < lastY;
    }
    EXPECT_TRUE(descended);
    ASSERT_FALSE(grenade->gameObject()->activeSelf()) << "back in the pool";
    EXPECT_GE(lastY, 1) << "the frame before, it was still above 2 - 1";
    const float blownAt = grenade->transform()->position().y;
    EXPECT_LT(blownAt, 1);
    // The effect stands where it blew up.
    GameObject* blow = nullptr;
    // Objects that are switched off are passed over, so an idle copy is not taken for the effect
    // just shown.
    for (auto* object : engine.AllObjects())
        if (object->activeInHierarchy() && object->Name() == "Blow") blow = object;
    ASSERT_TRUE(blow);
    EXPECT_EQ(blow->transform()->position().y, blownAt);
}

TEST_F(GrenadeTest, TheBlastHurtsEveryDamageableObjectOnItsLayersInItsRadius) {
    const Vector2 at{10, -2};
    Target* near = AddTarget(at + Vector2{1, 0}, {0.2f, 0.2f});
    // This box begins 2.8 - 0.1 = 2.7 from the blast and is hurt, while the next begins at 3.5 -
    // 0.1 = 3.4 and is not, so the radius must lie between.
    Target* edge = AddTarget(at + Vector2{0, -2.8f}, {0.2f, 0.2f});
    Target* far = AddTarget(at + Vector2{-3.5f, 0}, {0.2f, 0.2f});
    Target* barrel = AddTarget(at + Vector2{0, 1}, {0.2f, 0.2f}, "Barrel");
    Target* twoBoxes = AddTarget(at + Vector2{-1, 0}, {0.2f, 0.2f});
    // A second box on the same object must not double the damage: one hit is expected below.
    twoBoxes->gameObject()->AddComponent<BoxCollider2D>()->SetOffset({0, 0.5f});
    auto* rock = GameObject::Create("Rock"); // on the layer but nothing to hurt
    rock->SetLayer(Layer("Enemy"));
    rock->transform()->SetPosition(at + Vector2{0.5f, 0.5f});
    rock->AddComponent<BoxCollider2D>()->SetSize({0.2f, 0.2f});

    // Taken while still switched off, so that its offset and position are set before it becomes
    // active.
    GameObject* copy = SpawnSystemHelper::GetNextObject(player->grenade, false);
    ASSERT_TRUE(copy);
    auto* grenade = copy->GetComponent<Grenade>();
    grenade->offsetBlowY = 1; // below "launch height + 1" at once
    copy->transform()->SetPosition(at);
    copy->SetActive(true);
    Frames(1);
    EXPECT_FALSE(copy->activeSelf());

    for (Target* hurt : {near, edge, twoBoxes}) {
        ASSERT_EQ(hurt->hits.size(), 1u);
        const auto& hit = hurt->hits[0];
        EXPECT_EQ(hit.damage, 100);
        EXPECT_EQ(hit.force, (Vector2{0, 0}));
        EXPECT_EQ(hit.instigator, copy);
        EXPECT_EQ(hit.bodyPart, BODYPART::NONE);
        EXPECT_FALSE(hit.effect);
        EXPECT_EQ(hit.forceEffect, WEAPON_EFFECT::NONE);
    }
    EXPECT_TRUE(far->hits.empty());
    EXPECT_TRUE(barrel->hits.empty()) << "not on the grenade's target layer";
}

} // namespace
} // namespace playertest
