/*
 * Checks the shipped enemy templates in two ways: first piece by piece, then in a live fight. The
 * first fixture instantiates one kind at a time, looks at its components and plays its clips, and
 * also resolves the effect templates by path. The second places all the kinds around one player,
 * runs the level, and reads the hits recorded by the player before killing every enemy. A
 * LogCapture spans the work in each test, and an entry above or below Info level counts as a
 * failure.
 */
#include "EnemyLevel.h"
#include "enemies/EnemyAttackCaller.h"
#include "enemies/EnemyCallMinion.h"
#include "enemies/EnemyMeleeAttack.h"
#include "enemies/EnemyRangeAttack.h"
#include "enemies/EnemyThrowAttack.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/render/components/RigRenderer.h"
#include "platform/resources/Instantiate.h"

namespace enemytest {
namespace {

class EnemyTemplatesTest : public EnemyLevel {};

// Every kind loads without a complaint, has what its attack needs, and every event of its clips finds
// the hook it calls. Each state is played through, which also binds every keyed part of the rig.
TEST_F(EnemyTemplatesTest, EveryKindIsCompleteAndItsClipsFindTheirPartsAndHooks) {
    // One row of expectations: the template's name under Prefabs/Enemies/, the attack type it must
    // carry, and whether it must have an EnemyCallMinion.
    struct Kind {
        const char* path;
        ATTACKTYPE attack;
        bool calls;
    };
    const Kind kinds[] = {
        {"Walker", ATTACKTYPE::MELEE, false},  {"Runner", ATTACKTYPE::MELEE, false},
        {"Heavy", ATTACKTYPE::MELEE, false},   {"Burrower", ATTACKTYPE::MELEE, false},
        {"Shooter", ATTACKTYPE::RANGE, false}, {"Thrower", ATTACKTYPE::THROW, false},
        {"Caller", ATTACKTYPE::NONE, true},    {"Minion", ATTACKTYPE::MELEE, false},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.path);
        // The capture opens before Instantiate so that complaints made while loading are caught,
        // and it is new for each kind, so a failure is reported under the right name.
        LogCapture capture;
        GameObject* object = Instantiate(TemplateRef(std::string("Prefabs/Enemies/") + kind.path),
                                         Vector3{0, 0, 0}, Quaternion::Identity());
        ASSERT_TRUE(object);
        EXPECT_EQ(object->layer(), Layer("Enemy"));
        auto* enemy = object->GetComponent<SmartEnemyGrounded>();
        ASSERT_TRUE(enemy);
        EXPECT_EQ(enemy->attackType, kind.attack);
        EXPECT_TRUE(object->GetComponent<CheckTargetHelper>());
        EXPECT_TRUE(object->GetComponent<BoxCollider2D>());
        EXPECT_TRUE(object->GetComponent<RigRenderer>());
        // The attack type decides which component is looked up. ASSERT guards the pointer before
        // its fields are read, and a failed one ends the whole test, leaving the later kinds
        // unchecked.
        if (kind.attack == ATTACKTYPE::MELEE) {
            auto* melee = object->GetComponent<EnemyMeleeAttack>();
            ASSERT_TRUE(melee);
            EXPECT_TRUE(melee->checkPoint);
        }
        if (kind.attack == ATTACKTYPE::RANGE) {
            auto* gun = object->GetComponent<EnemyRangeAttack>();
            ASSERT_TRUE(gun);
            EXPECT_TRUE(gun->firePoint);
        }
        if (kind.attack == ATTACKTYPE::THROW) {
            auto* arm = object->GetComponent<EnemyThrowAttack>();
            ASSERT_TRUE(arm);
            EXPECT_TRUE(arm->_Grenade);
            EXPECT_TRUE(arm->throwPosition);
        }
        EXPECT_EQ(object->GetComponent<EnemyCallMinion>() != nullptr, kind.calls);
        // Ranged, throwing and minion-calling kinds must have an EnemyAttackCaller, and the rest
        // must not: Shooter, Thrower and Caller expect one, while Walker expects none.
        const bool needsCaller =
            kind.attack == ATTACKTYPE::RANGE || kind.attack == ATTACKTYPE::THROW || kind.calls;
        EXPECT_EQ(object->GetComponent<EnemyAttackCaller>() != nullptr, needsCaller);

        // The clips are played before the log is read, so complaints raised during playback count
        // as well.
        ExpectClipsHookedAndStatesPlayable(*object);
        for (const auto& entry : capture.Entries())
            if (entry.level != LogLevel::Info) ADD_FAILURE() << entry.message;
        // The frame after Destroy lets the removal go through before the next kind is created at
        // the same spot.
        GameObject::Destroy(object);
        Step();
    }
}

// Each template's pooled effects are the ones a level must preload; a missing file would read as unset
// and silently leave the effect out.
TEST_F(EnemyTemplatesTest, TheEffectsTheKindsNameExist) {
    for (const char* path :
         {"Prefabs/HitFX", "Prefabs/BloodFX", "Prefabs/Enemies/VanishFX", "Prefabs/Enemies/FrozenShatterFX",
          "Prefabs/Enemies/BlastFX", "Prefabs/Enemies/GibsFX", "Prefabs/Projectiles/Rock", "Prefabs/Tracer",
          "Prefabs/MuzzleFlash", "Prefabs/Shell"}) {
        SCOPED_TRACE(path);
        // Opened before the TemplateRef is made, so anything logged while resolving the path is
        // seen.
        LogCapture capture;
        EXPECT_TRUE(TemplateRef(path));
        for (const auto& entry : capture.Entries())
            if (entry.level != LogLevel::Info) ADD_FAILURE() << entry.message;
    }
}

} // namespace
} // namespace enemytest

namespace enemytest {
namespace {

// Every kind let loose on the player: they notice it, come on and attack, and when shot down each goes
// its own way (animation, blow-up) and ends switched off, with nothing to complain about on the way.
class EnemyKindsFightTest : public EnemyLevel {
protected:
    // This list replaces the base one instead of adding to it, so the floating text and the coin
    // are named again. EnemyLevel::SetUp reads it while filling the pool, so an effect needed in
    // the fight has to be listed here.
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
                "Prefabs/Enemies/BlastFX",
                "Prefabs/Enemies/GibsFX",
                "Prefabs/Projectiles/Rock"};
    }
    // Puts the player in the middle, between the enemies on the left and those on the right.
    Vector2 PlayerStart() const override { return {0, -2}; }
};

TEST_F(EnemyKindsFightTest, EveryKindAttacksThePlayerAndDiesCleanly) {
    LogCapture capture;
    const char* kinds[] = {"Walker", "Runner", "Heavy", "Burrower", "Shooter", "Thrower", "Caller", "Minion"};
    std::vector<GameObject*> placed;
    for (size_t i = 0; i < std::size(kinds); ++i) {
        // Even indexes go left and odd ones right, each a little further out and higher than the
        // last: Walker (0) stands at -5, -2.5, Runner (1) at 5.3, -2.3 and Minion (7) at 7.1,
        // -1.1.
        const float side = i % 2 ? 1.0f : -1.0f;
        placed.push_back(Instantiate(
            TemplateRef(std::string("Prefabs/Enemies/") + kinds[i]),
            Vector3{side * (5 + 0.3f * static_cast<float>(i)), -2.5f + 0.2f * static_cast<float>(i), 0},
            Quaternion::Identity()));
        ASSERT_TRUE(placed.back());
    }
    level->StartGame();
    // Fifteen seconds are 960 frames, the time within which each attacker has to land at least one
    // hit.
    Seconds(15);

    for (size_t i = 0; i < std::size(kinds); ++i) {
        SCOPED_TRACE(kinds[i]);
        // Matching by instigator ties a hit to one placed enemy, so one kind cannot pass on
        // another's blows.
        const bool struck = std::any_of(player->hits.begin(), player->hits.end(),
                                        [&](const Target::Hit& hit) { return hit.instigator == placed[i]; });
        if (std::string_view(kinds[i]) == "Caller") continue; // it sends its minions
        if (std::string_view(kinds[i]) == "Thrower")
            EXPECT_TRUE(std::any_of(player->hits.begin(), player->hits.end(), [](const Target::Hit& hit) {
                // A thrown rock is itself the instigator of its hit, so the thrower is recognised
                // by the rock's name and not by its own object.
                return hit.instigator && hit.instigator->Name() == "Rock";
            }));
        else
            EXPECT_TRUE(struck);
    }
    EXPECT_GE(ActiveNamed("Minion").size(), 2u); // the placed one and at least one called

    // The search also finds minions called during the fight, so they are killed along with the
    // eight that were placed. The huge damage is meant to finish each in a single hit.
    for (auto* enemy : FindObjectsOfType<SmartEnemyGrounded>())
        enemy->TakeDamage(10000, {2, 1}, Vector2(enemy->transform()->position()), player->gameObject(),
                          BODYPART::HEAD, nullptr, WEAPON_EFFECT::NONE);
    Seconds(3);
    // Three seconds leave room for the death animations; after that no enemy may turn up in the
    // search.
    EXPECT_TRUE(FindObjectsOfType<SmartEnemyGrounded>().empty());
    EXPECT_TRUE(level->listeners.empty() ||
                std::none_of(level->listeners.begin(), level->listeners.end(), [](const Ref<IListener>& l) {
                    // The cast gives null for listeners that are not enemies, so those are
                    // ignored; an enemy may remain in the list only if it is no longer playing.
                    auto* enemy = dynamic_cast<Enemy*>(l.Get());
                    return enemy && enemy->isPlaying();
                }));
    for (const auto& entry : capture.Entries())
        if (entry.level != LogLevel::Info) ADD_FAILURE() << entry.message;
}

} // namespace
} // namespace enemytest
