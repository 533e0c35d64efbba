// The soldier is drawn by its height in the band like everything else standing there: in front of a
// barrel further up, behind one further down.
#include "LevelScene.h"
#include "enemies/Barrel.h"
#include "platform/render/components/RigRenderer.h"
#include "platform/render/components/SpriteRenderer.h"
#include "player/PlayerController.h"

using namespace hudtest;

namespace {

class DepthSortInLevelTest : public LevelScene {};

TEST_F(DepthSortInLevelTest, TheSoldierAndABarrelDrawInTheOrderOfTheirHeights) {
    OpenLevel(1);
    PlayerController* player = GameManager::Instance()->Player.Get();
    ASSERT_NE(player, nullptr);
    auto* rig = player->GetComponent<RigRenderer>();
    ASSERT_NE(rig, nullptr);
    Barrel* barrel = FindObjectOfType<Barrel>();
    ASSERT_NE(barrel, nullptr) << "level 1 has barrels";
    auto* barrelLook = barrel->GetComponent<SpriteRenderer>();
    ASSERT_NE(barrelLook, nullptr);
    const Vector3 at = barrel->transform()->position();

    struct Case {
        float dy; // of the soldier against the barrel
        bool inFront;
    };
    for (const Case& c : {Case{-0.6f, true}, Case{0.6f, false}}) {
        SCOPED_TRACE(c.inFront ? "below the barrel" : "above the barrel");
        player->transform()->SetPosition({at.x + 1.5f, at.y + c.dy, 0});
        Seconds(0.3f);
        const float playerY = player->transform()->position().y;
        ASSERT_EQ(playerY < at.y, c.inFront) << "the soldier stands where the case puts it";
        const int soldier = rig->rootRenderer()->sortingOrder;
        EXPECT_EQ(rig->rootRenderer()->sortingLayer(), barrelLook->sortingLayer());
        if (c.inFront)
            EXPECT_GT(soldier, barrelLook->sortingOrder);
        else
            EXPECT_LT(soldier, barrelLook->sortingOrder);
    }
}

} // namespace
