/*
 * Follows the lasting effects that a hit or a direct call can put on an enemy: freezing,
 * lightning, poison, burning and shock, and the stop when the level is lost. The tests apply an
 * effect, step a counted number of frames and look just before and just after the moment it should
 * change. This works because a frame is exactly 1/64 s, so whole and half seconds end on a known
 * frame. Changing the frame length or a duration in the record means recounting the steps.
 */
#include "EnemyLevel.h"

#include <algorithm>

namespace enemytest {
namespace {

class EnemyEffectsTest : public EnemyLevel {
protected:
    // The large health keeps the enemy alive through these tests, so that an effect ends by its
    // own timer and not by death.
    SmartEnemyGrounded* Tough(bool canBeFreeze = true) {
        return MakeEnemy({0, 0}, [canBeFreeze](GameObject&, SmartEnemyGrounded& e) {
            e.health = 1000;
            e.canBeFreeze = canBeFreeze;
        });
    }
    // One record carries the settings for freeze and poison together; effectType selects which
    // applies. A chance of 1 is meant as certain and 0 as never.
    static WeaponEffect Elemental(WEAPON_EFFECT type, float chance = 1) {
        WeaponEffect effect;
        effect.effectType = type;
        effect.freezeChance = chance;
        effect.poisonChance = chance;
        effect.freezeTime = 2;
        effect.poisonTime = 3;
        effect.poisonDamagePerSec = 80;
        return effect;
    }
};

// A freeze hit deals its damage and never sounds or pushes, whether the freeze takes or not.
TEST_F(EnemyEffectsTest, FreezeTakesOnlyWithPermissionAndLuckAndWearsOff) {
    struct Case {
        bool canBeFreeze;
        float chance;
        bool frozen;
    };
    // The freeze takes in the first case; the second lacks permission and the third lacks luck.
    // All three still lose 10 health.
    for (const Case& c : {Case{true, 1, true}, Case{false, 1, false}, Case{true, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.canBeFreeze << " " << c.chance);
        SmartEnemyGrounded* enemy = Tough(c.canBeFreeze);
        Step();
        audio.ClearCalls();
        // The hit carries a force of 5, so an unchanged speed shows that the push was dropped.
        const Vector2 speed = enemy->finalSpeed;
        const WeaponEffect freeze = Elemental(WEAPON_EFFECT::FREEZE, c.chance);

        Hit(*enemy, 10, player->gameObject(), {5, 0}, &freeze);

        EXPECT_EQ(enemy->currentHealth, 990);
        EXPECT_EQ(enemy->enemyEffect, c.frozen ? ENEMYEFFECT::FREEZE : ENEMYEFFECT::NONE);
        EXPECT_EQ(OneShots("hit"), 0);
        EXPECT_EQ(enemy->finalSpeed, speed);
        if (c.frozen) {
            const Vector3 at = enemy->transform()->position();
            // The freeze lasts 2 s, or 128 frames: still held after 127, free after one more.
            Step(127);
            EXPECT_EQ(enemy->enemyEffect, ENEMYEFFECT::FREEZE);
            EXPECT_EQ(enemy->transform()->position(), at); // held where it stood
            Step();
            EXPECT_EQ(enemy->enemyEffect, ENEMYEFFECT::NONE);
        }
        enemy->gameObject()->SetActive(false);
    }
}

TEST_F(EnemyEffectsTest, LightningHoldsHalfASecondAndStillPushes) {
    // Unlike a freeze hit, lightning holds even an enemy that may not be frozen, and it shows as
    // the same FREEZE effect.
    for (bool canBeFreeze : {true, false}) {
        SCOPED_TRACE(canBeFreeze);
        SmartEnemyGrounded* enemy = Tough(canBeFreeze);
        Step();
        audio.ClearCalls();
        const WeaponEffect spark = Elemental(WEAPON_EFFECT::NONE);

        // The forced effect wins over the record's.
        Hit(*enemy, 10, player->gameObject(), {4, 1}, &spark, WEAPON_EFFECT::LIGHTING);

        EXPECT_EQ(enemy->enemyEffect, ENEMYEFFECT::FREEZE);
        EXPECT_EQ(OneShots("hit"), 1);
        EXPECT_EQ(enemy->finalSpeed, (Vector2{-4, 1}));
        // Half a second is 32 frames. The second strike comes at frame 16; 15 more make 31, still
        // held, and frame 32 frees it. Had the strike restarted the time, the hold would run to
        // frame 48.
        Step(16);
        Hit(*enemy, 10, player->gameObject(), {4, 1}, &spark, WEAPON_EFFECT::LIGHTING); // adds no time
        Step(15);
        EXPECT_EQ(enemy->enemyEffect, ENEMYEFFECT::FREEZE);
        Step();
        EXPECT_EQ(enemy->enemyEffect, ENEMYEFFECT::NONE);
        enemy->gameObject()->SetActive(false);
    }
}

TEST_F(EnemyEffectsTest, PoisonTicksThreeTimesASecondApartAndDoesNotStack) {
    SmartEnemyGrounded* enemy = Tough();
    Step();
    const WeaponEffect poison = Elemental(WEAPON_EFFECT::POISON);
    // The hit itself deals 0, so any health lost later is the poison's alone.
    Hit(*enemy, 0, player->gameObject(), {}, &poison);
    ASSERT_EQ(enemy->enemyEffect, ENEMYEFFECT::POISON);
    Step(32);
    Hit(*enemy, 0, player->gameObject(), {}, &poison); // already poisoned: nothing more

    int health = enemy->currentHealth;
    ASSERT_EQ(health, 1000);
    // Ticks are due 64 frames after the first hit and 32 of those have passed. A second poison
    // running alongside would tick at frame 96, between two of the expected ticks, and fail the
    // check before the next one.
    int framesToTick = 32; // the first tick comes a second after the first hit
    for (int tick = 1; tick <= 3; ++tick) {
        SCOPED_TRACE(tick);
        Step(framesToTick - 1);
        EXPECT_EQ(enemy->currentHealth, health); // not before the second is up
        Step();
        framesToTick = 64;
        const int dealt = health - enemy->currentHealth;
        // A tick takes between 0.8 and 0.9 of the 80 damage per second, which gives 64 to 72.
        EXPECT_GE(dealt, 64);
        EXPECT_LE(dealt, 72);
        const auto texts = ShownTexts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), std::to_string(dealt)), texts.end());
        health = enemy->currentHealth;
    }
    EXPECT_EQ(enemy->enemyEffect, ENEMYEFFECT::NONE);
    // The three ticks use up the poison time of 3 s, so two more seconds must cost nothing.
    Seconds(2);
    EXPECT_EQ(enemy->currentHealth, health);
}

TEST_F(EnemyEffectsTest, ABurningEnemyThatDiesStaysUntilTheFireIsOutThenVanishesWithoutDust) {
    SmartEnemyGrounded* enemy = MakeEnemy({0, 0}, [this](GameObject&, SmartEnemyGrounded& e) {
        e.health = 30;
        e.disableFX = Effect("TestVanish");
    });
    Step();
    enemy->Burning(2.5f, player->gameObject()); // 2 a frame: the fractions do not count
    // 30 health at 2 a frame lasts 15 frames. The enemy is then dead but keeps burning.
    Step(15);
    EXPECT_EQ(enemy->currentHealth, 0);
    EXPECT_TRUE(enemy->isDead());
    EXPECT_EQ(enemy->enemyEffect, ENEMYEFFECT::BURNING);
    // 15 + 48 = 63 frames since the fire began, so the object is still there; the 64th completes
    // the second, and it goes without the dust although disableFX is set.
    Step(48);
    EXPECT_TRUE(enemy->gameObject()->activeSelf());
    Step();
    EXPECT_FALSE(enemy->gameObject()->activeSelf());
    EXPECT_EQ(enemy->enemyEffect, ENEMYEFFECT::NONE);
    EXPECT_TRUE(ActiveNamed("TestVanish").empty());
}

TEST_F(EnemyEffectsTest, FreezeClearsAShockEvenWhenItCannotFreeze) {
    for (bool canBeFreeze : {false, true}) {
        SCOPED_TRACE(canBeFreeze);
        SmartEnemyGrounded* enemy = Tough(canBeFreeze);
        Step();
        // No damage is dealt here, so only the effect is under test.
        enemy->Shoking(0, player->gameObject());
        ASSERT_EQ(enemy->enemyEffect, ENEMYEFFECT::SHOKING);
        enemy->Freeze(1, player->gameObject());
        // The shock ends in both cases; permission decides whether a freeze takes its place.
        EXPECT_EQ(enemy->enemyEffect, canBeFreeze ? ENEMYEFFECT::FREEZE : ENEMYEFFECT::NONE);
        enemy->gameObject()->SetActive(false);
    }
}

TEST_F(EnemyEffectsTest, LosingTheLevelStopsAPlayingEnemyOnce) {
    SmartEnemyGrounded* enemy = Tough();
    Step();
    ASSERT_EQ(enemy->enemyState, ENEMYSTATE::WALK);
    level->GameOver();
    EXPECT_FALSE(enemy->isPlaying());
    EXPECT_EQ(enemy->enemyState, ENEMYSTATE::IDLE);
    // Walking is set by hand so that a second notice, if it were acted on, would show as a return
    // to IDLE.
    enemy->SetEnemyState(ENEMYSTATE::WALK);
    enemy->IGameOver(); // no longer playing: nothing changes
    EXPECT_EQ(enemy->enemyState, ENEMYSTATE::WALK);
}

} // namespace
} // namespace enemytest
