/*
 * Steps the player's grenade through frames of a small level and checks its flight, landing, burst
 * height and blast. The first three tests throw from a point hung on the player and step frames
 * until the grenade object is switched off, which is how a burst shows here. The last one skips
 * the throw and takes a copy straight from the pool, so that the blast has a known centre. Burst
 * grenades go back to the pool switched off, so a search for active ones finds just those in
 * flight.
 */
#include "player/Grenade.h"

#include "PlayerLevel.h"
#include "enemies/Enemy.h"
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

namespace playertest {
namespace {

class GrenadeTest : public PlayerLevel {
protected:
    // Grenades waiting in the pool are not in the result, so with one throw in the air its element
    // 0 is that throw.
    std::vector<Grenade*> Flying() { return FindObjectsOfType<Grenade>(); }
    // The point is a child of the player, so it moves and turns with the player. The player stands
    // at y = -2: a local height of 1.3 launches from -0.7, and 4 launches from 2.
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
        // Half a turn about y mirrors the throw point too: local x 0.4 becomes -0.4 in the level.
        player->transform()->SetEulerAngles({0, right ? 0.0f : 180.0f, 0});
        // The first grenade is still flying when the second is thrown, so the new one is found as
        // the one missing from this list, whatever order the search returns.
        const auto before = FindObjectsOfType<Grenade>();
        ASSERT_TRUE(player->ThrowGrenade());
        for (auto* grenade : FindObjectsOfType<Grenade>())
            if (std::find(before.begin(), before.end(), grenade) == before.end()) thrown[side] = grenade;
        ASSERT_TRUE(thrown[side]);
        // Read before a frame runs, so this is the launch velocity itself, not yet changed by
        // gravity.
        const Vector2 launch = thrown[side]->rig->velocity();
        EXPECT_GT(launch.x * (right ? 1 : -1), 0) << "thrown the way the player faces";
        if (!right) {
            EXPECT_NEAR(launch.x, -thrown[0]->rig->velocity().x, 1e-5f);
            EXPECT_NEAR(launch.y, thrown[0]->rig->velocity().y, 1e-5f);
        }
        const Vector2 start = thrown[side]->transform()->position().XY();
        EXPECT_NEAR(start.x, right ? 0.4f : -0.4f, 1e-5f);
        EXPECT_NEAR(start.y, -0.7f, 1e-5f);
    }
    EXPECT_EQ(SoundsOf("grenadeThrow"), 0) << "this player has no throw sound";
    // The player is at x = 0, so mirrored flights have opposite x and equal y after every frame.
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

// The throw lands among the nearest enemy ahead (not behind, not past it), wherever it stands within reach,
// and its arc stays under the HUD along the top of the view; with nobody ahead it lands a middling way off.
TEST_F(GrenadeTest, AThrowLandsOnTheNearestEnemyAheadUnderTheHud) {
    ThrowPoint({0.4f, 1.3f, 0});
    const float top = camera->ViewportToWorldPoint({0, 1, 0}).y;
    struct Case {
        const char* what;
        std::vector<float> enemiesAt; // x of each enemy, the player at 0 facing right
        float landsNear;
    };
    // In the second case the enemy behind, at -2, is closer than the one at 2.5, so a choice by
    // distance alone would fail.
    const Case cases[] = {
        {"next to the player", {1.5f}, 1.5f},
        {"the nearest of three, one behind", {6, 2.5f, -2}, 2.5f},
        {"far ahead", {8.5f}, 8.5f},
        {"nobody ahead", {-3}, 5.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<GameObject*> enemies;
        for (float x : c.enemiesAt) {
            auto* enemy = GameObject::Create("Walker");
            enemy->transform()->SetPosition({x, -2, 0});
            enemy->AddComponent<Enemy>()->currentHealth = 50;
            enemies.push_back(enemy);
        }
        ASSERT_TRUE(player->ThrowGrenade());
        Grenade* grenade = Flying()[0];
        float highest = grenade->transform()->position().y;
        Vector2 last = grenade->transform()->position().XY();
        for (int i = 0; i < 300 && grenade->gameObject()->activeSelf(); ++i) {
            // Taken before the frame runs, so after the loop it holds the last place seen in
            // flight, one frame before the burst.
            last = grenade->transform()->position().XY();
            highest = std::max(highest, last.y);
            Frames(1);
        }
        ASSERT_FALSE(grenade->gameObject()->activeSelf()) << "it blew up";
        EXPECT_NEAR(last.x, c.landsNear, 0.5f) << "within a small share of the blast's radius";
        EXPECT_LT(highest, top - 1.5f) << "under the HUD";
        for (GameObject* enemy : enemies) GameObject::Destroy(enemy);
        // Lets the destroyed enemies leave the scene, so that the next case's throw cannot aim at
        // them.
        Frames(1);
    }
}

TEST_F(GrenadeTest, ItBlowsUpOnceBelowItsLaunchHeightPlusTheOffset) {
    ThrowPoint({0.4f, 4, 0}); // thrown from y = 2
    // A floor in its way is no reason to blow up, nor to stop.
    auto* floor = GameObject::Create("Floor");
    // The floor spans y 1.4 to 1.6, between the launch at 2 and the burst height of 1. A grenade
    // that burst or came to rest on it would fail the checks below.
    floor->transform()->SetPosition({2, 1.5f});
    floor->AddComponent<BoxCollider2D>()->SetSize({4, 0.2f});
    ASSERT_TRUE(player->ThrowGrenade());
    Grenade* grenade = Flying()[0];
    EXPECT_FLOAT_EQ(grenade->beginY, 2);
    float lastY = 2;
    bool descended = false;
    for (int i = 0; i < 200 && grenade->gameObject()->activeSelf(); ++i) {
        // Height before the step; when the loop ends, lastY and the final position lie on either
        // side of the burst height.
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
    for (auto* object : engine.AllObjects())
        if (object->activeInHierarchy() && object->Name() == "Blow") blow = object;
    ASSERT_TRUE(blow);
    EXPECT_EQ(blow->transform()->position().y, blownAt);
}

TEST_F(GrenadeTest, TheBlastHurtsEveryDamageableObjectOnItsLayersInItsRadius) {
    const Vector2 at{10, -2};
    // Centres 2.8 and 3.5 away bracket the blast's radius: the first must be hit, the second must
    // not.
    Target* near = AddTarget(at + Vector2{1, 0}, {0.2f, 0.2f});
    Target* edge = AddTarget(at + Vector2{0, -2.8f}, {0.2f, 0.2f});
    Target* far = AddTarget(at + Vector2{-3.5f, 0}, {0.2f, 0.2f});
    Target* barrel = AddTarget(at + Vector2{0, 1}, {0.2f, 0.2f}, "Barrel");
    Target* twoBoxes = AddTarget(at + Vector2{-1, 0}, {0.2f, 0.2f});
    // A second collider on the same object, also within the blast. The damage counts per object,
    // so this target must still record one hit, not two.
    twoBoxes->gameObject()->AddComponent<BoxCollider2D>()->SetOffset({0, 0.5f});
    auto* rock = GameObject::Create("Rock"); // on the layer but nothing to hurt
    rock->SetLayer(Layer("Enemy"));
    rock->transform()->SetPosition(at + Vector2{0.5f, 0.5f});
    rock->AddComponent<BoxCollider2D>()->SetSize({0.2f, 0.2f});

    // Fetched switched off, so the offset and position are in place before the grenade goes live.
    // Launched at y = -2 with an offset of 1, it bursts below -1, which it already is on the first
    // frame.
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
        // The same 100 at a distance of 1 and of 2.8: damage does not fall off towards the edge.
        EXPECT_EQ(hit.damage, 100);
        EXPECT_EQ(hit.force, (Vector2{0, 0}));
        // The grenade is named as the source of the hit, not the player.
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
