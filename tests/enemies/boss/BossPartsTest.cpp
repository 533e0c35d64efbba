#include "enemies/EnemyLevel.h"
#include "enemies/EnemyMeleeAttack.h"
#include "enemies/HealthBarEnemyNew.h"
#include "enemies/boss/BossBlast.h"
#include "enemies/boss/BossCharge.h"
#include "enemies/boss/BossPhases.h"
#include "enemies/boss/BossStanceSwitch.h"
#include "platform/resources/Instantiate.h"
#include "world/CoinItem.h"

#include <cmath>

namespace enemytest {
namespace {

class BossPartsTest : public EnemyLevel {
protected:
    std::vector<const char*> PooledTemplates() const override {
        return {"Prefabs/FloatingText",
                "Prefabs/Coin",
                "Prefabs/HitFX",
                "Prefabs/BloodFX",
                "Prefabs/Enemies/FrozenShatterFX",
                "Prefabs/Enemies/VanishFX",
                "Prefabs/Enemies/BlastFX"};
    }
    Vector2 PlayerStart() const override { return {6, 0}; }

    // The game's brute, made to stand where it is placed: only its rush moves it.
    SmartEnemyGrounded* StandingBrute(Vector2 at) {
        GameObject* object = Instantiate(TemplateRef("Prefabs/Enemies/BossBrute"), Vector3{at.x, at.y, 0},
                                         Quaternion::Identity());
        auto* brute = object ? object->GetComponent<SmartEnemyGrounded>() : nullptr;
        if (brute) brute->walkSpeed = 0;
        return brute;
    }

    // A second thing that can be hurt, with two boxes on the player's layer.
    Target* TwoBoxTarget(Vector2 at) {
        auto* object = engine.Scenes().GetActiveScene().CreateGameObject("TwoBoxes", nullptr, false);
        object->SetLayer(Layer("Player"));
        object->transform()->SetPosition(at);
        for (float y : {0.3f, 1.0f}) {
            auto* box = object->AddComponent<BoxCollider2D>();
            box->SetSize({0.5f, 0.5f});
            box->SetOffset({0, y});
            box->SetIsTrigger(true);
        }
        auto* target = object->AddComponent<Target>();
        object->SetActive(true);
        return target;
    }
};

// The rush starts only with the player in the lane at a middling distance; then it winds up, runs, strikes
// the player once for its own damage, shoves the player on and stands winded before it walks again.
TEST_F(BossPartsTest, TheBruteRushesOnlyAtAPlayerInItsLaneAtMiddlingRange) {
    struct Case {
        Vector2 player;
        float maxDistance;
        bool rushes;
    };
    const Case cases[] = {{{6, 0}, 9, true}, {{2, 0}, 9, false}, {{6, 0}, 5, false}, {{6, 1.5f}, 9, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "player at " << c.player.x << ", " << c.player.y << ", reach " << c.maxDistance);
        MovePlayer(c.player);
        player->hits.clear();
        SmartEnemyGrounded* brute = StandingBrute({0, 0});
        ASSERT_TRUE(brute);
        auto* rush = brute->GetComponent<BossCharge>();
        ASSERT_TRUE(rush);
        rush->targetLayer = LayerMask::GetMask({"Player"});
        rush->damage = 17.5f; // no blow of its fists deals a fraction
        rush->maxDistance = c.maxDistance;

        bool woundUp = false;
        bool struck = false;
        float xAtStrike = 0;
        for (int i = 0; i < 5 * 64 && !struck; ++i) {
            Step();
            if (rush->phase() == BossCharge::Phase::WindUp) {
                woundUp = true;
                EXPECT_EQ(brute->enemyState, ENEMYSTATE::ATTACK); // stands while it rears up
            }
            for (const auto& hit : player->hits)
                if (hit.damage == rush->damage) {
                    struck = true;
                    xAtStrike = player->transform()->position().x;
                }
        }
        EXPECT_EQ(woundUp, c.rushes);
        EXPECT_EQ(struck, c.rushes);
        if (c.rushes) {
            EXPECT_TRUE(brute->isFacingRight());
            EXPECT_EQ(rush->phase(), BossCharge::Phase::Recover);
            Seconds(0.5f);
            EXPECT_GT(player->transform()->position().x, xAtStrike + 0.5f); // thrown aside, away from it
            EXPECT_EQ(std::count_if(player->hits.begin(), player->hits.end(),
                                    [&](const Target::Hit& h) { return h.damage == rush->damage; }),
                      1);
            Seconds(rush->recoverTime);
            EXPECT_EQ(rush->phase(), BossCharge::Phase::Ready);
            EXPECT_TRUE(brute->allowCheckAttack);
        }
        GameObject::Destroy(brute->gameObject());
        Step();
    }
}

// A rush that finds nothing in its way stops just past where the player stood, not off across the level.
TEST_F(BossPartsTest, ARushThatMissesStopsPastThePlayersPlace) {
    MovePlayer({6, 0});
    SmartEnemyGrounded* brute = StandingBrute({0, 0});
    ASSERT_TRUE(brute);
    auto* rush = brute->GetComponent<BossCharge>();
    for (int i = 0; i < 4 * 64 && rush->phase() != BossCharge::Phase::Rush; ++i) Step();
    ASSERT_EQ(rush->phase(), BossCharge::Phase::Rush);
    MovePlayer({6, 3}); // sidestepped out of the lane
    for (int i = 0; i < 2 * 64 && rush->phase() == BossCharge::Phase::Rush; ++i) Step();
    EXPECT_EQ(rush->phase(), BossCharge::Phase::Recover);
    EXPECT_NEAR(brute->transform()->position().x, 6 + rush->overshoot, 1e-3f);
    EXPECT_TRUE(player->hits.empty());
}

// Falling health walks the fight through its phases, each once: the changes hold from then on and the
// boss stands roaring for the phase's time before it fights on. A blow that passes two phases at once
// applies both and roars once.
TEST_F(BossPartsTest, PhasesApplyOnceAsHealthFallsAndTheBossRoars) {
    BossPhases* phases = nullptr;
    EnemyMeleeAttack* melee = nullptr;
    SmartEnemyGrounded* enemy = MakeEnemy({0, 0}, [&](GameObject& object, SmartEnemyGrounded& e) {
        e.health = 1000;
        e.walkSpeed = 2;
        melee = object.AddComponent<EnemyMeleeAttack>();
        auto* glow = GameObject::Create("Glow");
        glow->transform()->SetParent(object.transform(), false);
        glow->SetActive(false);
        phases = object.AddComponent<BossPhases>();
        BossPhase first;
        first.healthPercent = 60;
        first.speedFactor = 1.5f;
        first.meleeRate = 0.5f;
        first.roarTime = 1;
        BossPhase second;
        second.healthPercent = 30;
        second.damageFactor = 2;
        second.roarTime = 1.5f;
        second.showPart = "Glow";
        phases->phases = {first, second};
    });
    Step();
    const Vector3 barScale = enemy->healthBar->transform()->localScale();
    EXPECT_NEAR(std::fabs(barScale.x), phases->healthBarScale, 1e-4f);
    EXPECT_NEAR(barScale.y, phases->healthBarScale, 1e-4f);

    Hit(*enemy, 399, player->gameObject()); // 601 left: just above the first phase
    Step();
    EXPECT_EQ(phases->currentPhase(), 0);
    Hit(*enemy, 1, player->gameObject()); // 600: the first phase
    Step();
    EXPECT_EQ(phases->currentPhase(), 1);
    EXPECT_FLOAT_EQ(enemy->walkSpeed, 3);
    EXPECT_FLOAT_EQ(melee->meleeRate, 0.5f);
    EXPECT_TRUE(phases->isRoaring());
    EXPECT_EQ(enemy->enemyState, ENEMYSTATE::ATTACK);
    Seconds(1.1f);
    EXPECT_FALSE(phases->isRoaring());
    EXPECT_EQ(enemy->enemyState, ENEMYSTATE::WALK);
    EXPECT_TRUE(enemy->allowCheckAttack);

    Hit(*enemy, 10, player->gameObject()); // still in the first phase: nothing again
    Step();
    EXPECT_FLOAT_EQ(enemy->walkSpeed, 3);
    EXPECT_FALSE(phases->isRoaring());

    const float damage = melee->dealDamage;
    Hit(*enemy, 300, player->gameObject()); // 290: the second
    Step();
    EXPECT_EQ(phases->currentPhase(), 2);
    EXPECT_FLOAT_EQ(melee->dealDamage, 2 * damage);
    EXPECT_TRUE(enemy->transform()->Find("Glow")->gameObject()->activeSelf());
    EXPECT_TRUE(phases->isRoaring());
}

TEST_F(BossPartsTest, ABlowPastTwoPhasesAppliesBothAndRoarsOnce) {
    BossPhases* phases = nullptr;
    SmartEnemyGrounded* enemy = MakeEnemy({0, 0}, [&](GameObject& object, SmartEnemyGrounded& e) {
        e.health = 1000;
        e.walkSpeed = 2;
        phases = object.AddComponent<BossPhases>();
        BossPhase first;
        first.healthPercent = 60;
        first.speedFactor = 1.5f;
        first.roarTime = 1;
        BossPhase second = first;
        second.healthPercent = 30;
        second.roarTime = 1.5f;
        phases->phases = {first, second};
    });
    Step();
    Hit(*enemy, 750, player->gameObject());
    Step();
    EXPECT_EQ(phases->currentPhase(), 2);
    EXPECT_FLOAT_EQ(enemy->walkSpeed, 4.5f);
    Seconds(1.4f);
    EXPECT_TRUE(phases->isRoaring()); // the longer of the two roars
    Seconds(0.2f);
    EXPECT_FALSE(phases->isRoaring());
    EXPECT_EQ(enemy->enemyState, ENEMYSTATE::WALK);
}

// The stance follows the distance to the player, with a band in between where it stays as it was.
TEST_F(BossPartsTest, TheStanceFollowsThePlayersDistanceWithABandBetween) {
    SmartEnemyGrounded* enemy = MakeEnemy({0, 0}, [](GameObject& object, SmartEnemyGrounded& e) {
        e.walkSpeed = 0;
        e.attackType = ATTACKTYPE::RANGE;
        object.AddComponent<BossStanceSwitch>(); // fists within 2.5, gun beyond 3.25
    });
    struct Case {
        float distance;
        ATTACKTYPE expected;
    };
    const Case cases[] = {{5, ATTACKTYPE::RANGE},    {2, ATTACKTYPE::MELEE}, {3, ATTACKTYPE::MELEE},
                          {3.5f, ATTACKTYPE::RANGE}, {3, ATTACKTYPE::RANGE}, {2.5f, ATTACKTYPE::MELEE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        MovePlayer({c.distance, 0});
        Step();
        EXPECT_EQ(enemy->attackType, c.expected);
    }
    // Never in the middle of an attack.
    enemy->SetEnemyState(ENEMYSTATE::ATTACK);
    MovePlayer({6, 0});
    Step();
    EXPECT_EQ(enemy->attackType, ATTACKTYPE::MELEE);
}

// A blast hurts what is within its radius once, however many boxes it has there, and nothing beyond.
TEST_F(BossPartsTest, ABlastHurtsEachTargetInReachOnce) {
    Target* twoBoxes = TwoBoxTarget({7, 0});
    auto* far = TwoBoxTarget({10, 0});
    GameObject* blast = Instantiate(TemplateRef("Prefabs/Enemies/BossMortarBlast"), Vector3{6.5f, 0.5f, 0},
                                    Quaternion::Identity());
    ASSERT_TRUE(blast);
    const float damage = blast->GetComponent<BossBlast>()->damage;
    Step(2);
    ASSERT_EQ(player->hits.size(), 1u);
    EXPECT_FLOAT_EQ(player->hits[0].damage, damage);
    ASSERT_EQ(twoBoxes->hits.size(), 1u);
    EXPECT_TRUE(far->hits.empty());
    EXPECT_EQ(ActiveNamed("BlastFX").size(), 1u);
    EXPECT_TRUE(ActiveNamed("BossMortarBlast").empty());
}

// A boss's purse: its count of pooled coins, each worth a value in its range, scattered near it.
TEST_F(BossPartsTest, ALootBurstScattersItsCoins) {
    SpawnSystemHelper::PreloadObject(TemplateRef("Prefabs/Coin"), 10);
    GameObject* loot =
        Instantiate(TemplateRef("Prefabs/Enemies/BossTitanLoot"), Vector3{2, -2, 0}, Quaternion::Identity());
    ASSERT_TRUE(loot);
    Step();
    const auto coins = ActiveNamed("Coin");
    EXPECT_EQ(coins.size(), 10u);
    for (auto* coin : coins) {
        const int value = coin->GetComponent<CoinItem>()->rewarded;
        EXPECT_GE(value, 12);
        EXPECT_LT(value, 19);
        EXPECT_LE(std::fabs(coin->transform()->position().x - 2), 1.5f + 1e-4f);
        EXPECT_LE(std::fabs(coin->transform()->position().y + 2), 0.4f + 1e-4f);
    }
    EXPECT_FALSE(loot->activeSelf());
}

} // namespace
} // namespace enemytest
