#include "enemies/EnemyAttackCaller.h"
#include "enemies/EnemyLevel.h"
#include "enemies/SpawnObjectOnDie.h"
#include "enemies/boss/BossPhases.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/resources/Instantiate.h"

#include <algorithm>

namespace enemytest {
namespace {

constexpr const char* bosses[] = {"BossBrute", "BossMortar", "BossTitan"};

class BossTemplatesTest : public EnemyLevel {
protected:
    std::vector<const char*> PooledTemplates() const override {
        return {"Prefabs/FloatingText",
                "Prefabs/Coin",
                "Prefabs/HitFX",
                "Prefabs/BloodFX",
                "Prefabs/Tracer",
                "Prefabs/Enemies/VanishFX",
                "Prefabs/Enemies/FrozenShatterFX",
                "Prefabs/Enemies/BlastFX",
                "Prefabs/Enemies/BossMortarShell"};
    }
    Vector2 PlayerStart() const override { return {0, -2}; }

    static GameObject* Place(const char* name, Vector2 at) {
        return Instantiate(TemplateRef(std::string("Prefabs/Enemies/") + name), Vector3{at.x, at.y, 0},
                           Quaternion::Identity());
    }
    static void ExpectQuiet(const LogCapture& capture) {
        for (const auto& entry : capture.Entries())
            if (entry.level != LogLevel::Info) ADD_FAILURE() << entry.message;
    }
};

// Each boss loads without a complaint, is tougher page by page within what starting and middling guns
// can wear down, always leaves a purse, has its phases, and every event of its clips finds its hook.
// Every state is played through, which also binds every keyed part of its rig.
TEST_F(BossTemplatesTest, EveryBossIsCompleteAndTougherPageByPage) {
    const int walkerHealth = 100;
    int previous = 0;
    for (const char* name : bosses) {
        SCOPED_TRACE(name);
        LogCapture capture;
        GameObject* object = Place(name, {0, 0});
        ASSERT_TRUE(object);
        EXPECT_EQ(object->layer(), Layer("Enemy"));
        auto* enemy = object->GetComponent<SmartEnemyGrounded>();
        ASSERT_TRUE(enemy);
        EXPECT_GE(enemy->health, 15 * walkerHealth);
        EXPECT_LE(enemy->health, 40 * walkerHealth);
        EXPECT_GT(enemy->health, previous);
        previous = enemy->health;
        EXPECT_FALSE(enemy->soundHit.empty());
        EXPECT_FALSE(enemy->soundDie.empty());

        auto* drop = object->GetComponent<SpawnObjectOnDie>();
        ASSERT_TRUE(drop);
        EXPECT_FLOAT_EQ(drop->chanceSpawnMoney, 1);
        ASSERT_TRUE(drop->forceItem);
        const auto& loot = drop->forceItem->Root().EffectiveComponents();
        EXPECT_TRUE(
            std::any_of(loot.begin(), loot.end(), [](const auto& c) { return c.type == "CoinBurst"; }));
        auto* phases = object->GetComponent<BossPhases>();
        ASSERT_TRUE(phases);
        EXPECT_FALSE(phases->phases.empty());

        ExpectClipsHookedAndStatesPlayable(*object);
        ExpectQuiet(capture);
        GameObject::Destroy(object);
        Step();
    }
}

// Each boss let loose on the player hurts it within a few seconds (the brute by fists or rush, the
// bombardier by its shells' blasts, the titan by its cannon), and when worn down dies once, scatters its
// purse and ends switched off, with nothing to complain about on the way.
TEST_F(BossTemplatesTest, EveryBossHurtsThePlayerAndDiesLeavingItsPurse) {
    struct Fight {
        const char* name;
        float distance;
        bool blasts; // hurts only through its shells' blasts
    };
    const Fight fights[] = {{"BossBrute", 6, false}, {"BossMortar", 5, true}, {"BossTitan", 6, false}};
    for (const Fight& fight : fights) {
        SCOPED_TRACE(fight.name);
        LogCapture capture;
        player->hits.clear();
        GameObject* object = Place(fight.name, {-fight.distance, -2});
        ASSERT_TRUE(object);
        auto* enemy = object->GetComponent<SmartEnemyGrounded>();
        enemy->walkSpeed = 0; // holds its ground, so the distance is the one it fights at
        for (int i = 0; i < 10 * 64 && player->hits.empty(); ++i) Step();
        ASSERT_FALSE(player->hits.empty());
        // A blast is its own instigator; the others strike in person.
        EXPECT_EQ(player->hits.front().instigator == object, !fight.blasts);

        int coinsBefore = static_cast<int>(ActiveNamed("Coin").size());
        for (int i = 0; i < 200 && !enemy->isDead(); ++i) {
            Hit(*enemy, 100, player->gameObject());
            Step(4);
        }
        ASSERT_TRUE(enemy->isDead());
        Step();
        EXPECT_GT(static_cast<int>(ActiveNamed("Coin").size()), coinsBefore);
        Seconds(3);
        EXPECT_FALSE(object->activeSelf());
        ExpectQuiet(capture);
        for (auto* coin : ActiveNamed("Coin")) coin->SetActive(false);
        for (auto* other : FindObjectsOfType<SmartEnemyGrounded>())
            other->gameObject()->SetActive(false); // minions
        GameObject::Destroy(object);
        Step();
    }
}

} // namespace
} // namespace enemytest
