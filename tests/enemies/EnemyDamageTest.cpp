/*
 * Checks what a hit does to a ground enemy, from the health it loses to the way it dies. Each test
 * makes an enemy through the fixture, runs a frame so that it has started, strikes it and compares
 * health, state, floating texts, active effect copies and recorded sounds. Effects and texts come
 * from a pool shared by the whole test, so the tests compare counts before and after, switch old
 * copies off or wait until they have gone.
 */
#include "EnemyLevel.h"

#include <algorithm>
#include <cmath>

namespace enemytest {
namespace {

class EnemyDamageTest : public EnemyLevel {};

TEST_F(EnemyDamageTest, DamageIsTruncatedShownAndAnsweredWithEffectsSoundAndPush) {
    struct Case {
        float damage;
        int health;
        const char* shown;
    };
    // 12.9 counts as 12 and leaves 100 - 12 = 88, where rounding would leave 87. 0.6 counts as 0:
    // no health is lost, but the number, effects, sound and push still come.
    for (const Case& c : {Case{12.9f, 88, "12"}, Case{0.6f, 100, "0"}}) {
        SCOPED_TRACE(c.damage);
        SmartEnemyGrounded* enemy = MakeEnemy({0, 0});
        Step();
        audio.ClearCalls();
        // Copies from the case before may still be active, so only the increase is compared.
        const size_t hitFxBefore = ActiveNamed("TestHit").size();
        const size_t bloodBefore = ActiveNamed("TestBlood").size();

        Hit(*enemy, c.damage, player->gameObject(), {3, 1});

        EXPECT_EQ(enemy->currentHealth, c.health);
        const auto texts = ShownTexts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.shown), texts.end());
        EXPECT_EQ(ActiveNamed("TestHit").size(), hitFxBefore + 1);
        EXPECT_EQ(ActiveNamed("TestBlood").size(), bloodBefore + 1);
        EXPECT_EQ(OneShots("hit"), 1);
        EXPECT_EQ(enemy->finalSpeed, (Vector2{-3, 1})); // the player stands to the right
        EXPECT_EQ(enemy->enemyState, ENEMYSTATE::WALK);
        // The old enemy must be out of the way before the next one is made on the same spot.
        enemy->gameObject()->SetActive(false);
        Step(60); // the texts go back to the pool
    }
}

TEST_F(EnemyDamageTest, EffectsLandWithinTheirScatterAroundTheHitAndTheEnemy) {
    // The blood is measured from the enemy's starting place, so a walking enemy would carry it out
    // of range.
    MovePlayer({-2, -1}); // on the enemy: it stands still
    SmartEnemyGrounded* enemy = MakeEnemy({-2, -1});
    Step();
    // The scatter is drawn at random, so several hits are sampled.
    for (int i = 0; i < 8; ++i) {
        enemy->TakeDamage(1, {0, 0}, {-1.5f, 0.5f}, player->gameObject(), BODYPART::NONE, nullptr,
                          WEAPON_EFFECT::NONE);
        Step();
    }
    for (GameObject* fx : ActiveNamed("TestHit")) {
        const Vector3 at = fx->transform()->position();
        // The hit effect is centred on the hit point (-1.5, 0.5), the blood on the enemy's own
        // position (-2, -1). The small addition allows for float rounding.
        EXPECT_LE(std::fabs(at.x + 1.5f), 0.2f + 1e-5f);
        EXPECT_LE(std::fabs(at.y - 0.5f), 0.2f + 1e-5f);
    }
    for (GameObject* fx : ActiveNamed("TestBlood")) {
        const Vector3 at = fx->transform()->position();
        EXPECT_LE(std::fabs(at.x + 2), 0.5f + 1e-5f);
        EXPECT_LE(std::fabs(at.y + 1), 0.25f + 1e-5f);
    }
}

TEST_F(EnemyDamageTest, KnockBackPointsAwayFromTheInstigator) {
    struct Case {
        float instigatorX;
        Vector2 knockBack;
    };
    SmartEnemyGrounded* enemy =
        MakeEnemy({0, 0}, [](GameObject&, SmartEnemyGrounded& e) { e.health = 1000; });
    Step();
    GameObject* instigator = GameObject::Create("Instigator");
    // Only the size of the force's x is used; its sign comes from where the instigator stands. At
    // 2 to the right the push is -3, at 2 to the left it is 3, and straight above counts as right.
    // The upward part is left as given.
    for (const Case& c : {Case{2, {-3, 1}}, Case{-2, {3, 1}}, Case{0, {-3, 1}}}) {
        SCOPED_TRACE(c.instigatorX);
        // The place is taken from the enemy's present position, because it may have moved, and the
        // height of 5 shows that only x decides.
        instigator->transform()->SetPosition({enemy->transform()->position().x + c.instigatorX, 5});
        Hit(*enemy, 1, instigator, {3, 1});
        EXPECT_EQ(enemy->knockBackForce, c.knockBack);
        // A force given with the wrong sign is turned round all the same.
        Hit(*enemy, 1, instigator, {-3, 1});
        EXPECT_EQ(enemy->knockBackForce, c.knockBack);
    }
}

TEST_F(EnemyDamageTest, ADeadEnemyIgnoresHits) {
    SmartEnemyGrounded* enemy = MakeEnemy({0, 0}, [](GameObject&, SmartEnemyGrounded& e) { e.health = 10; });
    Step();
    // Damage equal to the health left is already lethal.
    Hit(*enemy, 10, player->gameObject());
    ASSERT_EQ(enemy->enemyState, ENEMYSTATE::DEATH);
    // Without this wait the killing blow's own number would still show and spoil the check for no
    // texts.
    Step(60); // the first number is gone
    audio.ClearCalls();
    const size_t effectsBefore = ActiveNamed("TestHit").size();

    Hit(*enemy, 50, player->gameObject(), {4, 0});

    EXPECT_EQ(enemy->currentHealth, 0);
    EXPECT_TRUE(ShownTexts().empty());
    EXPECT_EQ(ActiveNamed("TestHit").size(), effectsBefore);
    EXPECT_TRUE(audio.Calls().empty());
}

TEST_F(EnemyDamageTest, ALethalHitBlowsABlowUpEnemyApartWithoutADeathCry) {
    // Many enemies, since the numbers of pieces are drawn.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // The tuning function runs before the object is switched on, so the enemy starts with
        // these values.
        SmartEnemyGrounded* enemy = MakeEnemy({0, 0}, [this](GameObject&, SmartEnemyGrounded& e) {
            e.health = 20;
            e.dieBehavior = DIEBEHAVIOR::BLOWUP;
            e.explosionFX = {Effect("TestBlast"), Effect("TestGibs")};
            e.disableFX = Effect("TestVanish");
        });
        Step();
        // Every round draws on the same pool, so copies left by the round before would be counted
        // again.
        for (const char* name : effectNames)
            for (GameObject* fx : ActiveNamed(name)) fx->SetActive(false);
        audio.ClearCalls();

        Hit(*enemy, 25, player->gameObject());

        EXPECT_EQ(enemy->enemyEffect, ENEMYEFFECT::EXPLOSION);
        EXPECT_EQ(enemy->enemyState, ENEMYSTATE::DEATH);
        // One blood copy for the hit itself, then two to four for the blast.
        const size_t blood = ActiveNamed("TestBlood").size();
        EXPECT_GE(blood, 3u);
        EXPECT_LE(blood, 5u);
        const size_t blasts = ActiveNamed("TestBlast").size() + ActiveNamed("TestGibs").size();
        // Two blast effects are listed, but the draw may show just one copy, so the sum over both
        // names is checked.
        EXPECT_GE(blasts, 1u);
        EXPECT_LE(blasts, 2u);
        for (GameObject* fx : ActiveNamed("TestBlood")) {
            const Vector3 at = fx->transform()->position();
            EXPECT_LE(std::fabs(at.x), 1.0f + 1e-5f); // twice the scatter of a hit
            EXPECT_LE(std::fabs(at.y), 0.5f + 1e-5f);
        }
        EXPECT_EQ(OneShots("die"), 0);
        EXPECT_FALSE(enemy->gameObject()->activeSelf()); // gone at once, no disappearing effect
        EXPECT_TRUE(ActiveNamed("TestVanish").empty());
    }
}

TEST_F(EnemyDamageTest, APlainDeathCriesOnceAndLeavesAfterTheDeathClip) {
    SmartEnemyGrounded* enemy = MakeEnemy({1, 0}, [this](GameObject&, SmartEnemyGrounded& e) {
        e.health = 10;
        e.disableFX = Effect("TestVanish");
    });
    Step();
    audio.ClearCalls();
    Hit(*enemy, 30, player->gameObject());
    EXPECT_EQ(OneShots("die"), 1);
    EXPECT_TRUE(enemy->isDead());
    // No animation: the clip "Die" lasts nothing, so the enemy goes with the next frames.
    Step(2);
    EXPECT_FALSE(enemy->gameObject()->activeSelf());
    const auto vanish = ActiveNamed("TestVanish");
    ASSERT_EQ(vanish.size(), 1u);
    // It had turned to walk right, at the player: the dust rises behind it.
    ASSERT_TRUE(enemy->isFacingRight());
    // The dust appears half a unit up and half a unit against the facing, hence -0.5 in x for an
    // enemy that faces right.
    EXPECT_EQ(vanish[0]->transform()->position(), (enemy->transform()->position() + Vector3{-0.5f, 0.5f, 0}));
}

} // namespace
} // namespace enemytest
