#include "EnemyLevel.h"
#include "enemies/EnemyAttackCaller.h"
#include "enemies/EnemyCallMinion.h"
#include "enemies/EnemyMeleeAttack.h"
#include "enemies/EnemyRangeAttack.h"
#include "enemies/EnemyThrowAttack.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/resources/Instantiate.h"
#include "player/Projectile.h"

#include <cmath>

namespace enemytest {
namespace {

// The game's shooter, thrower and caller with their rigs and clips: the clips' events make the attacks.
class AttackCallerTest : public EnemyLevel {
protected:
    std::vector<const char*> PooledTemplates() const override {
        return {"Prefabs/FloatingText",
                "Prefabs/Coin",
                "Prefabs/HitFX",
                "Prefabs/BloodFX",
                "Prefabs/Tracer",
                "Prefabs/Shell",
                "Prefabs/MuzzleFlash",
                "Prefabs/Enemies/VanishFX",
                "Prefabs/Enemies/FrozenShatterFX",
                "Prefabs/Projectiles/Rock"};
    }
    Vector2 PlayerStart() const override { return {4, 0}; }

    // Placed facing left, away from the player, and made to stand: only the caller turns it.
    SmartEnemyGrounded* Standing(const char* path) {
        GameObject* object = Instantiate(TemplateRef(path), Vector3{0, 0, 0}, Quaternion::Identity());
        // Gives nullptr when the template cannot be instantiated or has no such component, which
        // is why each test asserts the result before using it.
        auto* enemy = object ? object->GetComponent<SmartEnemyGrounded>() : nullptr;
        // Without walking the enemy stays at the origin, and the distances and heights the tests
        // expect hold.
        if (enemy) enemy->walkSpeed = 0;
        return enemy;
    }
};

// Six seconds have to bring at least two shots, so that there is a gap to measure. The hits must
// be more than 2.2 seconds apart, and each may do between 90 and 100 percent of 12 damage, that is
// 10.8 to 12.
TEST_F(AttackCallerTest, TheShooterTurnsToThePlayerAndShootsAtItsRate) {
    SmartEnemyGrounded* shooter = Standing("Prefabs/Enemies/Shooter");
    ASSERT_TRUE(shooter);
    ASSERT_FALSE(shooter->isFacingRight());
    Seconds(6);
    ASSERT_GE(player->hits.size(), 2u);
    EXPECT_TRUE(shooter->isFacingRight());
    for (size_t i = 0; i < player->hits.size(); ++i) {
        const auto& hit = player->hits[i];
        EXPECT_EQ(hit.instigator, shooter->gameObject());
        EXPECT_GE(hit.damage, 0.9f * 12);
        EXPECT_LE(hit.damage, 12);
        EXPECT_NEAR(hit.point.x, 4 - 0.35f, 1e-3f); // on the near side of the player's box
        EXPECT_NEAR(hit.point.y, 1.16f, 1e-3f);     // at the muzzle's height
        // The first hit has none before it to measure from.
        if (i > 0) {
            EXPECT_GT(hit.time - player->hits[i - 1].time, 2.2);
        }
    }
    auto* gun = shooter->GetComponent<EnemyRangeAttack>();
    EXPECT_FALSE(gun->isAttacking());
    // Between shots it walks again (or would, at a speed of its own): the attack hands the enemy back.
    auto* caller = shooter->GetComponent<EnemyAttackCaller>();
    // Waits for the pending attack to clear, but for 120 steps at most, so that a caller that
    // never finishes fails the check below instead of hanging the test.
    for (int i = 0; i < 120 && caller->pending() != EnemyAttackCaller::Kind::None; ++i) Step();
    EXPECT_EQ(caller->pending(), EnemyAttackCaller::Kind::None);
    EXPECT_EQ(shooter->enemyState, ENEMYSTATE::WALK);
}

TEST_F(AttackCallerTest, TheThrowerLobsARockUpAndForwardsThatHitsThePlayer) {
    MovePlayer({-3.2f, 0}); // where a rock thrown with a force of 235 comes down
    SmartEnemyGrounded* thrower = Standing("Prefabs/Enemies/Thrower");
    ASSERT_TRUE(thrower);
    auto* arm = thrower->GetComponent<EnemyThrowAttack>();
    // With equal bounds the force is no longer random, so the rock lands where the player was
    // placed.
    arm->throwForceMin = arm->throwForceMax = 235;

    GameObject* rock = nullptr;
    // Steps one at a time to catch the rock soon after it leaves the hand, before it has flown far
    // or hit anything. After 200 steps without one the test gives up.
    for (int i = 0; i < 200 && !rock; ++i) {
        Step();
        auto thrown = FindObjectsOfType<Projectile>();
        if (!thrown.empty()) rock = thrown.front()->gameObject();
    }
    ASSERT_TRUE(rock);
    EXPECT_FALSE(thrower->isFacingRight());
    ASSERT_TRUE(rock->GetComponent<Projectile>());
    EXPECT_FLOAT_EQ(rock->GetComponent<Projectile>()->NewDamage, 15);
    EXPECT_FLOAT_EQ(rock->transform()->eulerAngles().z, 135);
    Step(2);
    // Thrown to the left at 135 degrees: up and towards the player, as fast up as sideways.
    const Vector2 velocity = rock->GetComponent<Rigidbody2D>()->velocity();
    EXPECT_LT(velocity.x, -1);
    EXPECT_GT(velocity.y, 1);
    // At 135 degrees both parts of the velocity have the same size; the tolerance leaves room for
    // what gravity takes off the upward part in the first steps.
    EXPECT_NEAR(-velocity.x, velocity.y, 0.5f);

    Seconds(1.5f);
    // Exactly one: a rock does not hurt the player again after its first hit.
    ASSERT_EQ(player->hits.size(), 1u);
    EXPECT_FLOAT_EQ(player->hits[0].damage, 15);
}

TEST_F(AttackCallerTest, TheCallerRaisesMinionsBesideItUpToItsLimit) {
    MovePlayer({5, 0});
    SmartEnemyGrounded* caller = Standing("Prefabs/Enemies/Caller");
    ASSERT_TRUE(caller);
    auto* call = caller->GetComponent<EnemyCallMinion>();
    // A fixed delay of half a second leaves time for many calls in the six seconds below, so it is
    // the limit that stops the caller at two minions.
    call->delayCallMin = call->delayCallMax = 0.5f;
    call->numberMinionMax = 2;

    Seconds(6);
    auto minions = ActiveNamed("Minion");
    ASSERT_EQ(minions.size(), 2u);
    EXPECT_EQ(call->numberEnemyLive(), 2);
    EXPECT_FALSE(call->CanCallMinion());
    EXPECT_TRUE(caller->isFacingRight()); // turned to the player, on its right

    // A minion that is switched off no longer counts as live, which makes room for one more.
    minions[0]->SetActive(false);
    Seconds(3);
    // The list keeps the lost minion, so it grows to three while the live count returns to two.
    // Its size must not be taken for the number of minions alive.
    EXPECT_EQ(call->listEnemy.size(), 3u);
    EXPECT_EQ(call->numberEnemyLive(), 2);
    EXPECT_TRUE(caller->allowCheckAttack);
}

// Calls CallMinion directly, five times for each side, because the distance may differ from one
// minion to the next.
TEST_F(AttackCallerTest, MinionsComeOutOfTheGroundOnTheFacingSide) {
    SmartEnemyGrounded* caller = Standing("Prefabs/Enemies/Caller");
    ASSERT_TRUE(caller);
    Step();
    auto* call = caller->GetComponent<EnemyCallMinion>();
    for (bool right : {true, false}) {
        for (int i = 0; i < 5; ++i) {
            call->CallMinion(right);
            // The newest minion is at the end of the list.
            GameObject* minion = call->listEnemy.back().Get();
            ASSERT_TRUE(minion);
            const Vector3 at = minion->transform()->position();
            // Mirrors the left side, so that one range, 1 to 2.5 units from the caller, serves for
            // both.
            const float side = right ? at.x : -at.x;
            EXPECT_GE(side, 1 - 1e-4f);
            EXPECT_LE(side, 2.5f + 1e-4f);
            EXPECT_NEAR(at.y, 0.1f, 1e-4f); // on the plate at the caller's feet
            // With ground in reach the minion is placed within the call itself, so no retry is
            // left running.
            EXPECT_FALSE(call->isSpawning);
        }
    }
}

TEST_F(AttackCallerTest, WithoutGroundACallKeepsTryingUntilItFindsSome) {
    auto* object = GameObject::Create("Caller");
    auto* call = object->AddComponent<EnemyCallMinion>();
    call->minion = Effect("TestHit");
    call->layerAsGround = LayerMask::GetMask({"Ground"});
    Step();
    call->CallMinion(true);
    // After 30 steps the call is still open and has placed nothing: it neither gives up nor drops
    // a minion in the air.
    Step(30);
    EXPECT_TRUE(call->isSpawning);
    EXPECT_TRUE(call->listEnemy.empty());

    auto* ground = GameObject::Create("Ground");
    ground->SetLayer(Layer("Ground"));
    // A box one unit high centred at -0.5 has its top at 0, and with a width of 4 it runs from 0
    // to 4, covering the places to the right of the caller. The minion is then expected 0.1 above
    // that top.
    ground->transform()->SetPosition({2, -0.5f});
    ground->AddComponent<BoxCollider2D>()->SetSize({4, 1});
    Seconds(0.2f);
    EXPECT_FALSE(call->isSpawning);
    ASSERT_EQ(call->listEnemy.size(), 1u);
    EXPECT_NEAR(call->listEnemy[0]->transform()->position().y, 0.1f, 1e-4f);
}

// A ranged enemy of code without any animation: the caller fires at once, and the melee check never
// makes it swing.
TEST_F(AttackCallerTest, WithoutAnAnimationTheShotGoesAtOnce) {
    MovePlayer({2, 0});
    SmartEnemyGrounded* enemy = MakeEnemy({0, 0}, [](GameObject& object, SmartEnemyGrounded& e) {
        e.attackType = ATTACKTYPE::RANGE;
        e.walkSpeed = 0;
        auto* weapon = GameObject::Create("Claw", object.transform());
        auto* melee = object.AddComponent<EnemyMeleeAttack>();
        melee->MeleeObj = weapon;
        melee->targetLayer = LayerMask::GetMask({"Player"});
        // The player stands 2 units away, well inside this radius, so it is not distance that
        // keeps the enemy from swinging.
        melee->radiusCheck = 5;
        auto* gun = object.AddComponent<EnemyRangeAttack>();
        gun->enemyLayer = LayerMask::GetMask({"Player"});
        gun->damage = 10;
        gun->dualShot = true;
        gun->fireSecondGunDelay = 0.25f;
        // Ten seconds between attacks is longer than the rest of the test, so the two hits counted
        // below belong to one double shot.
        gun->shootingRate = 10;
        // Far enough in the past that the rate does not hold back the first shot: at time 0, 100
        // seconds have gone by and 10 are needed.
        gun->lastShoot = -100;
        auto* muzzle = GameObject::Create("Muzzle", object.transform());
        muzzle->transform()->SetLocalPosition({-0.5f, 1, 0});
        gun->firePoint = muzzle;
        object.AddComponent<EnemyAttackCaller>();
    });
    Step();
    EXPECT_FALSE(enemy->GetComponent<EnemyMeleeAttack>()->MeleeObj->activeSelf());
    auto* gun = enemy->GetComponent<EnemyRangeAttack>();
    for (int i = 0; i < 20 && player->hits.empty(); ++i) Step();
    ASSERT_EQ(player->hits.size(), 1u);
    EXPECT_TRUE(gun->isAttacking());
    const double first = player->hits[0].time;
    Seconds(0.25f);
    ASSERT_EQ(player->hits.size(), 2u);
    // The second shot comes one fireSecondGunDelay after the first.
    EXPECT_NEAR(player->hits[1].time - first, 0.25, 1e-6);
    EXPECT_TRUE(gun->isAttacking());
    Seconds(0.25f);
    EXPECT_FALSE(gun->isAttacking()); // the delay after the second shot too
    Seconds(1);
    EXPECT_EQ(enemy->enemyState, ENEMYSTATE::WALK);
    // Still the value from before any swing.
    EXPECT_EQ(enemy->GetComponent<EnemyMeleeAttack>()->lastShoot, -999); // never swung
}

} // namespace
} // namespace enemytest
