/*
 * Checks whether, where and what a SpawnItemHelper drops. The tests build a helper with two item
 * templates, set its chance, let a frame pass and call Spawn directly, then count the objects by
 * name or look at the one returned.
 */
#include "enemies/SpawnItemHelper.h"

#include "EnemiesTestWorld.h"

using namespace platform;

namespace {

class SpawnItemHelperTest : public EnemiesTestWorld {
protected:
    SpawnItemHelper* MakeDropper(Vector2 at) {
        auto* helper = Place("Enemy", at, "Enemy")->AddComponent<SpawnItemHelper>();
        helper->Items = {MakeTemplate("Test/Medkit", R"({ "name": "Medkit" })"),
                         MakeTemplate("Test/Ammo", R"({ "name": "Ammo" })")};
        return helper;
    }
};

TEST_F(SpawnItemHelperTest, ChanceDecidesEveryDrop) {
    struct Case {
        float chance;
        size_t dropped; // of 50 tries
    };
    // At the two ends of the range the outcome is certain, so exact counts can be expected from a
    // random draw.
    for (Case c : {Case{0, 0}, Case{1, 50}}) {
        SCOPED_TRACE(c.chance);
        // Drops are counted by name, so those of an earlier round have to be gone first.
        for (auto* old : ObjectsNamed("Medkit")) GameObject::Destroy(old);
        for (auto* old : ObjectsNamed("Ammo")) GameObject::Destroy(old);
        Step();
        SpawnItemHelper* helper = MakeDropper({4, -2});
        helper->chanceSpawn = c.chance;
        Step();
        for (int i = 0; i < 50; ++i) helper->Spawn();
        auto medkits = ObjectsNamed("Medkit");
        auto ammo = ObjectsNamed("Ammo");
        EXPECT_EQ(medkits.size() + ammo.size(), c.dropped);
        if (c.dropped == 0) continue;
        EXPECT_GT(medkits.size(), 0u); // both entries come up
        EXPECT_GT(ammo.size(), 0u);
        for (auto* item : medkits) EXPECT_EQ(item->transform()->position(), (Vector3{4, -2, 0}));
    }
}

TEST_F(SpawnItemHelperTest, DropsAtItsSpawnPointAndNothingWithoutItems) {
    SpawnItemHelper* helper = MakeDropper({0, 0});
    helper->chanceSpawn = 1;
    // Away from the helper at (0, 0), so the position can only have come from the spawn point.
    helper->spawnPoint.Reset(Place("Hand", {1, 2}));
    Step();
    GameObject* item = helper->Spawn();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->transform()->position(), (Vector3{1, 2, 0}));
    EXPECT_EQ(item->transform()->rotation(), Quaternion::Identity());

    helper->Items.clear();
    // The chance is still 1, so the null is due to the empty list.
    EXPECT_EQ(helper->Spawn(), nullptr);
}

} // namespace
