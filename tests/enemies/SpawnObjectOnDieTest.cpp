/*
 * Checks the coin and the forced item left behind at a death, by calling Spawn directly instead of
 * killing an enemy. SetUp creates the pool and fills it with three coins before any test asks for
 * one, since coins come from there. Active coins are found by type and the whole stock by name,
 * which also counts those waiting inactive.
 */
#include "enemies/SpawnObjectOnDie.h"

#include "EnemiesTestWorld.h"
#include "platform/core/Log.h"
#include "world/CoinItem.h"
#include "world/SpawnSystemHelper.h"

#include <cmath>

using namespace platform;

namespace {

class SpawnObjectOnDieTest : public EnemiesTestWorld {
protected:
    void SetUp() override {
        EnemiesTestWorld::SetUp();
        coin = MakeTemplate("Test/Coin", R"({ "name": "Coin", "components": [ { "type": "CoinItem" } ] })");
        // PreloadObject is called on the class, not on an object, so the component is put into the
        // scene first.
        GameObject::Create("Pool")->AddComponent<SpawnSystemHelper>();
        SpawnSystemHelper::PreloadObject(coin, 3);
        Step();
    }
    SpawnObjectOnDie* MakeEnemy(Vector2 at, float chance) {
        auto* drop = Place("Enemy", at, "Enemy")->AddComponent<SpawnObjectOnDie>();
        drop->coinObj = coin;
        drop->chanceSpawnMoney = chance;
        return drop;
    }
    static std::vector<CoinItem*> ActiveCoins() { return FindObjectsOfType<CoinItem>(); }

    TemplateRef coin;
};

TEST_F(SpawnObjectOnDieTest, EveryDeathDropsAPooledCoinWorthFiveToNineWhenTheChanceIsOne) {
    // Ten slots let a reward of 5 to 9 serve as the index; the ASSERTs on its range come before
    // the write.
    std::vector<int> seen(10, 0);
    for (int death = 0; death < 60; ++death) {
        for (auto* old : ActiveCoins()) old->gameObject()->SetActive(false); // picked up
        // The place changes from death to death, so a reused coin that kept its old position would
        // be noticed.
        SpawnObjectOnDie* enemy = MakeEnemy({float(death % 7), -1}, 1);
        enemy->Spawn();
        auto coins = ActiveCoins();
        ASSERT_EQ(coins.size(), 1u);
        EXPECT_EQ(coins[0]->transform()->position(), enemy->transform()->position());
        ASSERT_GE(coins[0]->rewarded, 5);
        ASSERT_LE(coins[0]->rewarded, 9);
        ++seen[static_cast<size_t>(coins[0]->rewarded)];
    }
    // If the five values are equally likely, 60 deaths miss a given one about 1.5 times in a
    // million.
    for (int value = 5; value <= 9; ++value) EXPECT_GT(seen[static_cast<size_t>(value)], 0) << value;
    EXPECT_EQ(ObjectsNamed("Coin").size(), 3u); // all from the pool's ring
}

TEST_F(SpawnObjectOnDieTest, NoChanceNoCoinButTheForcedItemAlwaysComes) {
    SpawnObjectOnDie* enemy = MakeEnemy({2, 1}, 0);
    enemy->forceItem = MakeTemplate("Test/Key", R"({ "name": "Key" })");
    // The key was never preloaded and still appears 20 times, so the forced item depends on
    // neither the chance nor the pool.
    for (int i = 0; i < 20; ++i) enemy->Spawn();
    EXPECT_TRUE(ActiveCoins().empty());
    auto keys = ObjectsNamed("Key");
    ASSERT_EQ(keys.size(), 20u);
    for (auto* key : keys) {
        Vector3 p = key->transform()->position();
        // Scattered around (2, 1): x from 1.5 to 2.5, y from 0.9 to 1.1.
        EXPECT_LE(std::fabs(p.x - 2), 0.5f);
        EXPECT_LE(std::fabs(p.y - 1), 0.1f);
    }
}

TEST_F(SpawnObjectOnDieTest, CoinMissingFromThePoolIsReportedAndNothingDrops) {
    SpawnObjectOnDie* enemy = MakeEnemy({0, 0}, 1);
    // Replaces the preloaded coin with a template that the pool has not been given.
    enemy->coinObj = MakeTemplate("Test/OtherCoin", R"({ "name": "OtherCoin" })");
    LogCapture capture;
    enemy->Spawn();
    // The key is worked out at run time, so the message is put together here instead of being
    // written out.
    const std::string expected =
        "[CFX_SpawnSystem.GetNextPoolObject()] Object hasn't been preloaded: OtherCoin (ID:" +
        std::to_string(SpawnSystemHelper::KeyOf(enemy->coinObj)) + ")";
    EXPECT_TRUE(capture.Contains(LogLevel::Error, expected));
    EXPECT_TRUE(ActiveCoins().empty());
}

} // namespace
