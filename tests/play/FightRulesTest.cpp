// Rules of a fight in a shipped level: an enemy can be hit from the moment it appears, the fallen player
// dies once, and the blade is not pulled out of the player's hands by what the gun had queued.
#include "PlayingLevel.h"
#include "enemies/Enemy.h"
#include "enemies/HealthBarEnemyNew.h"
#include "player/GunManager.h"
#include "player/GunTypeID.h"

#include <map>
#include <string_view>
#include <vector>

namespace playtest {
namespace {

// Lands one rifle hit on every enemy in the frame it is switched on, after the wave has switched it on and
// before its first frame, as a ray or a blade landing in that frame does.
class ArrivalShot : public Component {
public:
    std::map<Enemy*, int> struck; // the enemy and its health right after the hit
    void LateUpdate() override {
        for (Enemy* enemy : FindObjectsOfType<Enemy>()) {
            if (enemy->startCalled() || struck.contains(enemy)) continue;
            enemy->TakeDamage(30, {}, Vector2(enemy->transform()->position()), gameObject(), BODYPART::NONE,
                              nullptr, WEAPON_EFFECT::NONE);
            struck[enemy] = enemy->currentHealth;
        }
    }
    std::string_view TypeName() const override { return "ArrivalShot"; }
};

class FightRulesTest : public PlayingLevel {
protected:
    void OpenAndStart(int level) {
        Open(level);
        PressStart();
        Seconds(0.5f);
    }
    void Hold(Key key) { Input::QueueEvent(InputEvent::KeyPressed(key)); }
    void Let(Key key) { Input::QueueEvent(InputEvent::KeyReleased(key)); }
};

TEST_F(FightRulesTest, AnEnemyHitInTheFrameItAppearsLosesOnlyWhatTheHitDealt) {
    OpenAndStart(1);
    auto* shot = engine.Scenes().GetActiveScene().CreateGameObject("Shot")->AddComponent<ArrivalShot>();
    ASSERT_TRUE(Until([&] { return shot->struck.size() >= 3; }, 20)) << "the first wave's three walkers";
    Frames(2);
    for (auto [enemy, healthAfterHit] : shot->struck) {
        SCOPED_TRACE(enemy->gameObject()->Name());
        EXPECT_EQ(healthAfterHit, enemy->health - 30);
        EXPECT_EQ(enemy->currentHealth, enemy->health - 30) << "its start keeps the hit";
        EXPECT_NE(enemy->enemyState, ENEMYSTATE::DEATH);
        EXPECT_TRUE(enemy->gameObject()->activeSelf());
        ASSERT_TRUE(enemy->healthBar);
        EXPECT_TRUE(enemy->healthBar->gameObject()->activeSelf()) << "its bar shows the hit";
    }
}

TEST_F(FightRulesTest, TheFallenPlayerDiesOnceWhateverHitsItAfter) {
    OpenAndStart(1);
    PlayerController* player = Player();
    services->Audio().ClearCalls();
    // Three blows in one moment, each enough on its own: a swing, a rock and an arrow.
    for (int i = 0; i < 3; ++i)
        player->TakeDamage(150, {}, Vector2(player->transform()->position()), player->gameObject(),
                           BODYPART::NONE, nullptr, WEAPON_EFFECT::NONE);
    EXPECT_EQ(player->currentHealth, player->health - 150);
    Frames(1);
    player->TakeDamage(150, {}, {}, player->gameObject(), BODYPART::NONE, nullptr, WEAPON_EFFECT::NONE);
    Seconds(0.5f);
    EXPECT_EQ(player->currentHealth, player->health - 150);
    EXPECT_EQ(OneShots("playerDie"), 1);
    EXPECT_EQ(OneShots("hurtPlayer"), 0);
    EXPECT_EQ(Game()->State, GameState::GameOver);
}

TEST_F(FightRulesTest, TheBladeTakenAfterTheLastBulletStaysInHand) {
    OpenAndStart(1);
    PlayerController* player = Player();
    GunTypeID* gun = player->gunTypeID.Get();
    ASSERT_NE(gun, nullptr);
    gun->bullet(1);
    Hold(Key::J); // the last bullet
    Frames(1);
    Let(Key::J);
    Frames(1);
    ASSERT_EQ(gun->bullet(), 0);
    Hold(Key::K); // and straight to the blade
    Frames(1);
    Let(Key::K);
    Frames(1);
    ASSERT_EQ(player->weaponState, WEAPON_STATE::MELEE);
    Seconds(1);
    EXPECT_EQ(player->weaponState, WEAPON_STATE::MELEE)
        << "the empty gun's swap must not pull the blade away";

    // Back to the guns by the fire button: the empty one is then swapped for the next as usual.
    Hold(Key::J);
    Frames(1);
    Let(Key::J);
    Seconds(1);
    EXPECT_EQ(player->weaponState, WEAPON_STATE::GUN);
    EXPECT_NE(player->gunTypeID.Get(), gun);
}

TEST_F(FightRulesTest, ADualGunsSecondVolleyDoesNotFireWithTheBladeDrawn) {
    OpenAndStart(1);
    PlayerController* player = Player();
    for (int i = 0; i < 12 && !(player->gunTypeID && player->gunTypeID->dualShot); ++i) {
        Tap(Key::Q);
        Seconds(0.5f);
    }
    GunTypeID* dual = player->gunTypeID.Get();
    ASSERT_TRUE(dual && dual->dualShot) << "a level opened on its own carries every gun";
    const std::string fire = dual->soundFire->Name();
    services->Audio().ClearCalls();
    Hold(Key::J);
    Frames(1);
    Let(Key::J);
    Hold(Key::K); // the blade at once, within the volleys' delay
    Frames(1);
    Let(Key::K);
    Seconds(0.5f);
    EXPECT_EQ(player->weaponState, WEAPON_STATE::MELEE);
    EXPECT_EQ(OneShots(fire), 1) << "the first volley only";
}

} // namespace
} // namespace playtest
