// What the shipped levels show before a danger or after a break: the ground cracks where a burrowing
// enemy is about to come up, and a barrel breaks with its burst.
#include "LevelScene.h"
#include "enemies/Barrel.h"
#include "enemies/Enemy.h"
#include "platform/render/components/SpriteRenderer.h"
#include "player/PlayerController.h"
#include "world/EnemyWave.h"
#include "world/WaveTrigger.h"

#include <vector>

using namespace hudtest;

namespace {

// The lookup walks every object of the running engine, so a copy is found wherever the level put
// it. An empty result means that no such effect is visible now, which is how the tests see both
// the start and the end of an effect.
class WarningsInLevelTest : public LevelScene {
protected:
    // The switched-on copies of the template named `name`.
    static std::vector<GameObject*> Shown(const std::string& name) {
        std::vector<GameObject*> found;
        for (GameObject* object : Engine::Current()->AllObjects())
            if (object && object->activeInHierarchy() && object->Name() == name &&
                !object->transform()->parent())
                found.push_back(object);
        return found;
    }
};

TEST_F(WarningsInLevelTest, ABurrowingEnemyComesUpWhereTheGroundCrackedASecondBefore) {
    OpenLevel(5);
    PlayerController* player = GameManager::Instance()->Player.Get();
    // Keeps the player alive through the wait of up to 40 s below, with a wave of enemies around.
    player->currentHealth = 1e9f;
    WaveTrigger* burrowing = nullptr;
    // With several matching entries the last trigger found is used, and without one the pointer
    // stays null for the assertion.
    for (auto* trigger : FindObjectsOfType<WaveTrigger>())
        for (const auto& entry : trigger->enemyWave.enemySpawns)
            if (entry.spawnPos == SpawnPos::Middle) burrowing = trigger;
    ASSERT_NE(burrowing, nullptr) << "level 5 has a burrowing wave";
    const Vector3 at = burrowing->transform()->position();
    player->transform()->SetPosition({at.x, player->transform()->position().y, 0}); // walks into the trigger

    ASSERT_TRUE(Until([] { return !Shown("GroundCrackFX").empty(); }, 40)) << "the ground cracks";
    // The position is copied while the crack still shows; the enemy is compared with it after the
    // crack may have gone.
    const Vector3 crack = Shown("GroundCrackFX").front()->transform()->position();
    // Compares x alone, to 0.01 units, so an enemy still on its way up at another height counts as
    // being there.
    auto burrowerThere = [&] {
        for (Enemy* enemy : FindObjectsOfType<Enemy>())
            if (enemy->gameObject()->Name().starts_with("Burrower") &&
                std::fabs(enemy->transform()->position().x - crack.x) < 0.01f)
                return true;
        return false;
    };
    EXPECT_FALSE(burrowerThere()) << "the warning comes first";
    EXPECT_TRUE(Until(burrowerThere, 1.2f)) << "the enemy comes up where the ground cracked";
    EXPECT_TRUE(Until([] { return Shown("GroundCrackFX").empty(); }, 2)) << "and the crack goes again";
}

TEST_F(WarningsInLevelTest, EachKindOfBarrelBreaksWithItsBurst) {
    OpenLevel(1);
    struct Case {
        BARREL_TYPE type;
        const char* burst;
    };
    for (const Case& c :
         {Case{BARREL_TYPE::Explosion, "BarrelBlastFX"}, Case{BARREL_TYPE::Rewarded, "BarrelBreakFX"}}) {
        SCOPED_TRACE(c.burst);
        // Reset for each kind, so a barrel of the first kind cannot stand in for a missing one of
        // the second.
        Barrel* barrel = nullptr;
        for (Barrel* candidate : FindObjectsOfType<Barrel>())
            if (candidate->barrelType == c.type) barrel = candidate;
        ASSERT_NE(barrel, nullptr);
        // In view, as a barrel has to be to be hit.
        GameManager::Instance()->Player->transform()->SetPosition(barrel->transform()->position() +
                                                                  Vector3{-2, 0, 0});
        Seconds(1);
        // No burst of this kind may be left over, or the count of one below would prove nothing.
        ASSERT_TRUE(Shown(c.burst).empty());
        barrel->TakeDamage(100, {}, {}, nullptr, BODYPART::NONE, nullptr, WEAPON_EFFECT::NONE);
        Frames(1);
        ASSERT_FALSE(barrel->gameObject()->activeSelf()) << "broken";
        const auto bursts = Shown(c.burst);
        ASSERT_EQ(bursts.size(), 1u);
        // Breaking switches the barrel off without destroying it at once, so its position can
        // still be read here.
        EXPECT_NEAR(bursts.front()->transform()->position().x, barrel->transform()->position().x, 0.01f);
        EXPECT_TRUE(Until([&] { return Shown(c.burst).empty(); }, 3)) << "the burst ends by itself";
    }
}

} // namespace
