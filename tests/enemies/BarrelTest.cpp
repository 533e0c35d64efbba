/*
 * Hits barrels and checks what breaking them does: the health bar and sounds on the way, the blast
 * that reaches other objects, and the items that are scattered. MakeBarrel and MakeTarget place
 * the objects, and a Step must follow before the first hit so that the components have started.
 * Targets record each hit they take, which lets a test tell which barrel a blast came from. The
 * remaining tests cover the distance from the camera at which a barrel can be hit and the loading
 * of the real templates.
 */
#include "enemies/Barrel.h"

#include "EnemiesTestWorld.h"
#include "core/ICanTakeDamage.h"
#include "enemies/HealthBarEnemyNew.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics2D.h"
#include "platform/resources/Instantiate.h"

#include <cmath>

using namespace platform;

namespace {

// Something that can be hurt; it writes down every hit.
class Target : public Component, public ICanTakeDamage {
public:
    // Leaves out the body part and the weapon effect type, which no test here looks at.
    struct Hit {
        float damage;
        Vector2 force;
        Vector2 point;
        GameObject* instigator;
    };
    std::vector<Hit> hits;
    void TakeDamage(float damage, Vector2 force, Vector2 hitPoint, GameObject* instigator, BODYPART,
                    const WeaponEffect* weaponEffect, WEAPON_EFFECT) override {
        // A blast carries no weapon effect; checking it here covers every target in every test.
        EXPECT_EQ(weaponEffect, nullptr);
        hits.push_back({damage, force, hitPoint, instigator});
    }
};

class BarrelTest : public EnemiesTestWorld {
protected:
    Barrel* MakeBarrel(BARREL_TYPE type, Vector2 at) {
        auto* object = Place("Barrel", at, "Barrel");
        AddBox(object, {0.5f, 0.8f});
        auto* barrel = object->AddComponent<Barrel>();
        barrel->barrelType = type;
        barrel->hitSound = Clip("barrelHit");
        barrel->blowSound = Clip("barrelBlow");
        // "Barrel" is included so that one blast can set off the next barrel, and "Player" is left
        // out so that a test can show it is spared.
        barrel->targetLayer = LayerMask::GetMask({"Enemy", "Barrel"});
        return barrel;
    }
    // The layer decides whether a blast looks at the target at all.
    Target* MakeTarget(const std::string& name, Vector2 at, const char* layer) {
        auto* object = Place(name, at, layer);
        AddBox(object);
        return object->AddComponent<Target>();
    }
    // Only the damage matters to these tests, so the other arguments are fixed.
    static void Hit(Barrel* barrel, float damage) {
        barrel->TakeDamage(damage, {5, 5}, {0, 0}, barrel->gameObject(), BODYPART::HEAD, nullptr,
                           WEAPON_EFFECT::NONE);
    }
};

// Each hit of 4.9 counts as 4, so the health goes 10, 6, 2, -2. The bar shows health / 10 as its x
// scale, 0.6 and then 0.2, and stops at 0 instead of going negative. The breaking hit plays the
// blow sound in place of the hit sound, which is why the count of hit sounds stays at 2.
TEST_F(BarrelTest, TenHealthTakesTwoHitsOfFourAndBreaksOnTheThird) {
    Barrel* barrel = MakeBarrel(BARREL_TYPE::Rewarded, {1, 0});
    Step();
    ASSERT_TRUE(barrel->healthBar);
    ASSERT_EQ(barrel->currentHealth, 10);

    struct Expect {
        int health;
        float fill;
        int hitSounds;
        bool standing;
    };
    const Expect after[] = {{6, 0.6f, 1, true}, {2, 0.2f, 2, true}, {-2, 0, 2, false}};
    for (const Expect& e : after) {
        SCOPED_TRACE(e.health);
        Hit(barrel, 4.9f); // truncated to 4
        EXPECT_EQ(barrel->currentHealth, e.health);
        EXPECT_FLOAT_EQ(barrel->healthBar->healthBar->transform()->localScale().x, e.fill);
        EXPECT_EQ(OneShots("barrelHit"), e.hitSounds);
        EXPECT_EQ(OneShots("barrelBlow"), e.standing ? 0 : 1);
        EXPECT_EQ(barrel->gameObject()->activeSelf(), e.standing);
    }
    // The bar has to be hidden as well, or it would be left hanging where the barrel stood.
    EXPECT_FALSE(barrel->healthBar->gameObject()->activeSelf());
}

TEST_F(BarrelTest, BlastHurtsWhatIsOnItsLayersWithinTheRadiusAndSetsOffOtherBarrels) {
    Barrel* first = MakeBarrel(BARREL_TYPE::Explosion, {0, 0});
    Barrel* second = MakeBarrel(BARREL_TYPE::Explosion, {2, 0});         // within the first blast
    Target* near = MakeTarget("near", {1, 0}, "Enemy");                  // within both blasts
    Target* player = MakeTarget("player", {-1, 0}, "Player");            // not on the target layers
    Target* far = MakeTarget("far", {4.5f, 0}, "Enemy");                 // reached by the second blast only
    Target* out = MakeTarget("out", {-4, 0}, "Enemy");                   // outside every blast
    Place("wall", {0.5f, 0.5f}, "Enemy")->AddComponent<BoxCollider2D>(); // on the layer, cannot be hurt
    Step();

    // Equal to the full health, so a single hit breaks the barrel.
    Hit(first, 10);

    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_FALSE(second->gameObject()->activeSelf());
    EXPECT_EQ(OneShots("barrelBlow"), 2); // each barrel breaks once, however the blasts cross
    ASSERT_EQ(near->hits.size(), 2u);
    for (const auto& hit : near->hits) {
        EXPECT_EQ(hit.damage, 20);
        // The blast does damage without pushing.
        EXPECT_EQ(hit.force, (Vector2{0, 0}));
    }
    // The second barrel is met first in the first blast, so its own blast lands first.
    EXPECT_NE(near->hits[0].instigator, near->hits[1].instigator);
    for (const auto& hit : near->hits)
        EXPECT_TRUE(hit.instigator == first->gameObject() || hit.instigator == second->gameObject());
    ASSERT_EQ(far->hits.size(), 1u);
    // The instigator is the barrel that blew up, not the one that started the chain.
    EXPECT_EQ(far->hits[0].instigator, second->gameObject());
    EXPECT_TRUE(player->hits.empty());
    EXPECT_TRUE(out->hits.empty());
}

// The number of items is the barrel's amount, but without anything in spawnItem nothing appears,
// whatever the amount.
TEST_F(BarrelTest, RewardedBarrelScattersItsItemsWithinOneUnit) {
    TemplateRef item = MakeTemplate("Test/Reward", R"({ "name": "Reward" })");
    struct Case {
        int amount;
        bool withItems;
        size_t scattered;
    };
    for (Case c : {Case{2, true, 2}, Case{5, true, 5}, Case{0, true, 0}, Case{2, false, 0}}) {
        SCOPED_TRACE(c.amount);
        // Rewards of the previous row would be counted again. The Step that follows lets their
        // removal take effect before the new barrel is made.
        for (auto* old : ObjectsNamed("Reward")) GameObject::Destroy(old);
        Step();
        Barrel* barrel = MakeBarrel(BARREL_TYPE::Rewarded, {3, -2});
        barrel->amount = c.amount;
        if (c.withItems) barrel->spawnItem = {item};
        Step();
        Hit(barrel, 100);
        auto items = ObjectsNamed("Reward");
        ASSERT_EQ(items.size(), c.scattered);
        for (auto* reward : items) {
            Vector3 p = reward->transform()->position();
            // The barrel stands at (3, -2), so items may lie from 2 to 4 in x and from -3 to -1 in
            // y.
            EXPECT_LE(std::fabs(p.x - 3), 1);
            EXPECT_LE(std::fabs(p.y + 2), 1);
            EXPECT_EQ(p.z, 0);
        }
    }
}

TEST_F(BarrelTest, BarrelMoreThanHalfAViewWidthFromTheCameraCannotBeHit) {
    // Half the width of the view plus a margin of 0.5. The rows place the barrel 0.1 inside or
    // outside this distance, and the last one moves the camera to 20 to show that the distance is
    // measured from the camera and not from the origin.
    const float reach = camera->aspect() * camera->orthographicSize + 0.5f;
    struct Case {
        float cameraX;
        float barrelX;
        bool hittable;
    };
    for (Case c : {Case{0, reach - 0.1f, true}, Case{0, reach + 0.1f, false}, Case{0, -reach - 0.1f, false},
                   Case{20, 20 - reach + 0.1f, true}}) {
        SCOPED_TRACE(c.barrelX);
        camera->transform()->SetPosition({c.cameraX, 0, -10});
        Barrel* barrel = MakeBarrel(BARREL_TYPE::Explosion, {c.barrelX, 0});
        Step();
        EXPECT_FLOAT_EQ(barrel->activeDistance, reach);
        // Being out of reach means that a physics query at the barrel's own centre finds no
        // collider.
        Collider2D* found = Physics2D::OverlapPoint({c.barrelX, 0}, LayerMask::GetMask({"Barrel"}));
        EXPECT_EQ(found != nullptr, c.hittable);
        // The first two barrels are only 0.2 apart, less than half the width of their boxes, so a
        // barrel left behind would be found in the next row. The next Step comes before the next
        // query.
        GameObject::Destroy(barrel->gameObject());
    }
}

} // namespace

namespace {

// Any message logged while a template loads is a failure, even one that is not an error. The type
// given for "HealthBar" is a filler: that template is expected to have no Barrel, so its copy is
// checked for the HealthBarEnemyNew component instead.
TEST_F(BarrelTest, LevelTemplatesLoadCleanly) {
    struct Case {
        const char* path;
        BARREL_TYPE type;
    };
    for (Case c : {Case{"Prefabs/BarrelExplosion", BARREL_TYPE::Explosion},
                   Case{"Prefabs/BarrelRewarded", BARREL_TYPE::Rewarded}, Case{"HealthBar", BARREL_TYPE{}}}) {
        SCOPED_TRACE(c.path);
        LogCapture capture;
        auto loaded = Resources::Load(c.path);
        ASSERT_NE(loaded, nullptr);
        for (const auto& e : capture.Entries()) ADD_FAILURE() << e.message;
        GameObject* copy = Instantiate(*loaded);
        if (auto* barrel = copy->GetComponent<Barrel>())
            EXPECT_EQ(barrel->barrelType, c.type);
        else
            EXPECT_NE(copy->GetComponent<HealthBarEnemyNew>(), nullptr);
    }
}

} // namespace
