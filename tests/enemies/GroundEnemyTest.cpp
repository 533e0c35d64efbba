/*
 * Steps ground enemies through a level in frames of 1/64 s and checks how they chase, take damage,
 * die, strike and rise from the ground. Tests of movement and damage mostly use the enemy from
 * MakeEnemy, whose callback sets its fields; those that depend on a rig and its clips use the
 * Walker template. The player is both the goal of the chase and the record of the blows that land,
 * so tests steer the enemy by moving the player. Health, push speed and sounds are read right
 * after a hit, while movement and animation need a further Step.
 */
#include "EnemyLevel.h"
#include "enemies/EnemyMeleeAttack.h"
#include "platform/anim/Animator.h"
#include "platform/resources/Instantiate.h"

#include <algorithm>
#include <cmath>

namespace enemytest {
namespace {

class GroundEnemyTest : public EnemyLevel {
protected:
    std::vector<const char*> PooledTemplates() const override {
        return {"Prefabs/FloatingText", "Prefabs/Coin", "Prefabs/HitFX", "Prefabs/BloodFX",
                "Prefabs/Enemies/VanishFX"};
    }
    // A walker of the game: its rig and clips, so the melee clip lands the blows.
    SmartEnemyGrounded* Walker(Vector2 at) {
        // Gives null when the template cannot be instantiated. A fatal ASSERT cannot be used in a
        // function that returns a value, so the callers assert on the result.
        GameObject* object =
            Instantiate(TemplateRef("Prefabs/Enemies/Walker"), Vector3(at), Quaternion::Identity());
        return object ? object->GetComponent<SmartEnemyGrounded>() : nullptr;
    }
};

TEST_F(GroundEnemyTest, ChasesStraightUpWhileItsSidewaysSpeedDiesAway) {
    MovePlayer({0, 5});
    SmartEnemyGrounded* enemy =
        MakeEnemy({0, 0}, [](GameObject&, SmartEnemyGrounded& e) { e.walkSpeed = 3; });
    Step(); // started and walking
    // The player is straight above, so the chase has no sideways part and whatever is left in
    // finalSpeed.x comes from this push.
    enemy->SetForce(2, 0);
    float sideways = 2;
    for (int i = 0; i < 20; ++i) {
        // The player keeps straight above it, wherever the slide takes it.
        const Vector3 at = enemy->transform()->position();
        // If the player stayed behind, the direction to it would tilt as the enemy slides, and
        // finalSpeed.y would no longer be exactly 3.
        MovePlayer({at.x, at.y + 5});
        Step();
        EXPECT_EQ(enemy->finalSpeed.y, 3);
        EXPECT_LT(enemy->finalSpeed.x, sideways);
        EXPECT_GE(enemy->finalSpeed.x, 0);
        sideways = enemy->finalSpeed.x;
        // The position must advance by exactly the speed reported for this frame: 3 / 64 =
        // 0.046875 upwards.
        EXPECT_NEAR(enemy->transform()->position().y - at.y, 3 * frame, 1e-5f);
        EXPECT_NEAR(enemy->transform()->position().x - at.x, sideways * frame, 1e-5f);
    }
    // Twenty frames are 0.3125 s, about three smoothing times of 0.1 s.
    EXPECT_LT(sideways, 0.1f);
}

TEST_F(GroundEnemyTest, StandsStillOnThePlayer) {
    SmartEnemyGrounded* enemy = MakeEnemy({6, 0});
    Step(10);
    // At zero distance there is no direction to walk in. The exact comparison also rules out a NaN
    // speed, since NaN equals nothing.
    EXPECT_EQ(enemy->finalSpeed, (Vector2{0, 0}));
    EXPECT_EQ(enemy->transform()->position(), (Vector3{6, 0, 0}));
}

TEST_F(GroundEnemyTest, APushIsSmoothedBackIntoTheChaseButNotWhileAttacking) {
    SmartEnemyGrounded* enemy = MakeEnemy({0, 0}, [](GameObject&, SmartEnemyGrounded& e) {
        e.walkSpeed = 3;
        e.health = 1000;
    });
    Seconds(1); // at full chase speed, the smoothing settled
    ASSERT_NEAR(enemy->finalSpeed.x, 3, 1e-3f);
    const float x = enemy->transform()->position().x;

    // The push is given as strength away from the instigator: with the player on the right, x = 4
    // turns into -4 while y = 2 keeps its sign.
    Hit(*enemy, 1, player->gameObject(), {4, 2}); // from the right
    EXPECT_EQ(enemy->finalSpeed, (Vector2{-4, 2}));
    Step();
    // One critically damped step of 1/64 s from -4 towards 3 (smoothing time 0.1 s): only the
    // horizontal push carries over, the vertical speed is the chase's again.
    const float w = 20, dt = frame, k = w * dt;
    const float e = 1 / (1 + k + 0.48f * k * k + 0.235f * k * k * k);
    const float expected = 3 + (-7 + w * -7 * dt) * e;
    EXPECT_NEAR(enemy->finalSpeed.x, expected, 1e-3f);
    EXPECT_FLOAT_EQ(enemy->finalSpeed.y, 0);
    EXPECT_NEAR(enemy->transform()->position().x, x + expected * dt, 1e-4f);
    EXPECT_FALSE(enemy->isFacingRight()); // sliding back turned it

    enemy->SetEnemyState(ENEMYSTATE::ATTACK);
    const Vector3 standing = enemy->transform()->position();
    Hit(*enemy, 1, player->gameObject(), {4, 2});
    Step();
    // Compared exactly, because a push during an attack must not shift the enemy at all.
    EXPECT_EQ(enemy->transform()->position(), standing);
}

TEST_F(GroundEnemyTest, AStunnedEnemyTakesTheDamageWithoutFlinching) {
    SmartEnemyGrounded* enemy = Walker({3, 0});
    ASSERT_TRUE(enemy);
    // A single known clip makes the count of hit sounds definite.
    enemy->soundHit = {Clip("hit")};
    enemy->health = 500;
    Step(2);
    auto* animator = enemy->GetComponent<Animator>();
    for (bool stunned : {true, false}) {
        SCOPED_TRACE(stunned);
        enemy->isStunning = stunned;
        // Both rounds use the same enemy, so the animator is put back to a known state before the
        // hit, and the sounds recorded so far are dropped.
        animator->Play("idle");
        Step();
        audio.ClearCalls();
        // Read after the step and just before the hit, since an unstunned enemy has its speed
        // overwritten within the call.
        const Vector2 speed = enemy->finalSpeed;
        const int health = enemy->currentHealth;

        Hit(*enemy, 20, player->gameObject(), {5, 0});
        EXPECT_EQ(enemy->currentHealth, health - 20);
        EXPECT_EQ(OneShots("hit"), stunned ? 0 : 1);
        EXPECT_EQ(enemy->finalSpeed, (stunned ? speed : Vector2{-5, 0}));
        Step();
        EXPECT_EQ(animator->IsInState("hurt"), !stunned);
    }
}

TEST_F(GroundEnemyTest, TwoLethalHitsInOneFrameKillOnce) {
    SmartEnemyGrounded* enemy = MakeEnemy({2, 0}, [this](GameObject&, SmartEnemyGrounded& e) {
        e.health = 10;
        e.disableFX = Effect("TestVanish");
    });
    Step();
    audio.ClearCalls();
    // No step between the two, so the second hit meets an enemy that is already dead but still
    // active. Health stays at 10 - 30 = -20; a second deduction would give -50.
    Hit(*enemy, 30, player->gameObject());
    Hit(*enemy, 30, player->gameObject());
    EXPECT_EQ(enemy->currentHealth, -20);
    EXPECT_EQ(OneShots("die"), 1);
    EXPECT_EQ(OneShots("hit"), 0);
    // The colliders are off at once, before a frame has passed.
    for (auto* box : enemy->GetComponents<BoxCollider2D>()) EXPECT_FALSE(box->enabled());
    Step(3);
    EXPECT_EQ(ActiveNamed("TestVanish").size(), 1u);
    EXPECT_FALSE(enemy->gameObject()->activeSelf());
    EXPECT_TRUE(std::none_of(level->listeners.begin(), level->listeners.end(),
                             [enemy](const Ref<IListener>& l) { return l.Get() == enemy; }));
}

TEST_F(GroundEnemyTest, MeleeBlowsLandMoreThanTheMeleeRateApart) {
    SmartEnemyGrounded* enemy = Walker({4, 0});
    ASSERT_TRUE(enemy);
    auto* melee = enemy->GetComponent<EnemyMeleeAttack>();
    melee->meleeRate = 1;
    Seconds(8);
    // Also keeps the loop below from passing with nothing to compare.
    ASSERT_GE(player->hits.size(), 4u);
    for (size_t i = 1; i < player->hits.size(); ++i)
        EXPECT_GT(player->hits[i].time - player->hits[i - 1].time, 1.0);
    for (const auto& hit : player->hits) {
        EXPECT_EQ(hit.instigator, enemy->gameObject());
        // The critical band is twice the plain one, so damage between the two, such as 15, fails.
        const bool plain = hit.damage >= 9 && hit.damage <= 11;
        const bool critical = hit.damage >= 18 && hit.damage <= 22;
        EXPECT_TRUE(plain || critical) << hit.damage;
    }
    EXPECT_EQ(enemy->enemyState, ENEMYSTATE::ATTACK);

    // The player steps out of reach: the next check sends the enemy walking again.
    MovePlayer({-6, 0});
    Seconds(1.5f);
    EXPECT_EQ(enemy->enemyState, ENEMYSTATE::WALK);
}

TEST_F(GroundEnemyTest, AFenceInTheWayIsClawedInsteadOfThePlayer) {
    MovePlayer({-4, 0});
    auto* fence = GameObject::Create("Fence");
    fence->SetLayer(Layer("Fence"));
    fence->transform()->SetPosition({1, 0});
    auto* box = fence->AddComponent<BoxCollider2D>();
    // The box covers x from 0.75 to 1.25 and y from 0 to 2, between the walker coming from x = 5
    // and the player at x = -4.
    box->SetSize({0.5f, 2});
    box->SetOffset({0, 1});
    Target* wood = fence->AddComponent<Target>();
    SmartEnemyGrounded* enemy = Walker({5, 0});
    ASSERT_TRUE(enemy);
    Seconds(8);
    EXPECT_GE(wood->hits.size(), 2u);
    EXPECT_TRUE(player->hits.empty());
    EXPECT_GT(enemy->transform()->position().x, 1.5f); // held up at the fence
}

TEST_F(GroundEnemyTest, AnEnemyBurrowingUpRisesAfterItsSpawnDelayAndHopsAsItClearsTheGround) {
    SmartEnemyGrounded* enemy = Walker({3, 0});
    ASSERT_TRUE(enemy);
    // Called before the first step, so the enemy is already spawning when its first frame runs.
    enemy->SpawnUp();
    Step();
    EXPECT_EQ(enemy->enemyState, ENEMYSTATE::SPAWNING);
    Transform* image = enemy->transform()->Find("Image");
    ASSERT_TRUE(image);
    float highest = 0;
    // With the step above this makes 63 frames, one short of a second; the two steps at the end
    // carry it past.
    for (int i = 0; i < 62; ++i) {
        Step();
        highest = std::max(highest, image->localPosition().y);
        EXPECT_EQ(enemy->enemyState, ENEMYSTATE::SPAWNING);
        EXPECT_EQ(enemy->transform()->position(), (Vector3{3, 0, 0})); // stands while it rises
    }
    // The picture hops up by 0.5 and back in 0.1 s a way; each way ends one step of 1/64 s short of
    // its end, so it comes to rest a little above where it started.
    EXPECT_FLOAT_EQ(highest, 0.5f);
    // Six steps are 0.09375 s, or 0.9375 of the way down, which leaves the picture at 0.03125.
    EXPECT_FLOAT_EQ(image->localPosition().y, 0.5f - 0.5f * (6 * frame) / 0.1f);
    Step(2); // a second after its start
    EXPECT_EQ(enemy->enemyState, ENEMYSTATE::WALK);
}

} // namespace
} // namespace enemytest
