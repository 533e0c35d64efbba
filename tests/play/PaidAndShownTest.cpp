// What the player pays for is delivered, and what the player is watching stays: grenades, rocket strikes
// and damage numbers in a shipped level, however fast they come.
#include "PlayingLevel.h"
#include "enemies/Enemy.h"
#include "platform/ui/Text.h"
#include "player/Grenade.h"
#include "player/RocketController.h"
#include "presentation/FloatingText.h"

#include <deque>
#include <map>
#include <set>
#include <vector>

namespace playtest {
namespace {

class PaidAndShownTest : public PlayingLevel {
protected:
    void OpenAndStart(int coins) {
        GlobalValue::SavedCoins(coins);
        Open(1);
        PressStart();
        Seconds(0.5f);
    }
    // Every copy of a component in the scene, switched on or not.
    template <class T> std::vector<T*> Copies() {
        std::vector<T*> found;
        for (GameObject* object : engine.AllObjects())
            if (object && !object->destroyPending())
                if (T* component = object->GetComponent<T>()) found.push_back(component);
        return found;
    }
};

TEST_F(PaidAndShownTest, FiveGrenadesBoughtInASecondAllBurst) {
    OpenAndStart(1000);
    // A grenade bursts once it falls below its launch, so every one thrown is switched off exactly once.
    std::map<const Grenade*, bool> wasFlying;
    int bursts = 0;
    afterFrame = [&] {
        for (const Grenade* grenade : Copies<Grenade>()) {
            const bool flying = grenade->gameObject()->activeSelf();
            if (wasFlying[grenade] && !flying) ++bursts;
            wasFlying[grenade] = flying;
        }
    };
    for (int i = 0; i < 5; ++i) {
        Press("UI/Controls/Grenade");
        Seconds(0.2f);
    }
    EXPECT_EQ(FindObjectsOfType<Grenade>().size(), 5u) << "five in the air at once";
    EXPECT_EQ(GlobalValue::SavedCoins(), 1000 - 5 * grenadePrice);
    Seconds(3);
    EXPECT_EQ(bursts, 5);
    EXPECT_TRUE(FindObjectsOfType<Grenade>().empty());

    // Later throws reuse the copies that burst: the pool grew to what was needed at once, no further.
    const size_t copies = Copies<Grenade>().size();
    for (int i = 0; i < 3; ++i) {
        Press("UI/Controls/Grenade");
        Seconds(0.2f);
    }
    Seconds(3);
    EXPECT_EQ(bursts, 8);
    EXPECT_EQ(Copies<Grenade>().size(), copies);
}

// Seven: more than a ring of pooled rockets would hold.
TEST_F(PaidAndShownTest, SevenRocketsBoughtInASecondAllStrike) {
    OpenAndStart(1000);
    std::set<const RocketController*> called;
    afterFrame = [&] {
        for (const RocketController* rocket : FindObjectsOfType<RocketController>()) called.insert(rocket);
    };
    services->Audio().ClearCalls();
    for (int i = 0; i < 7; ++i) {
        Press("UI/Controls/Rocket");
        Seconds(0.05f);
    }
    EXPECT_EQ(GlobalValue::SavedCoins(), 1000 - 7 * rocketPrice);
    EXPECT_EQ(FindObjectsOfType<RocketController>().size(), 7u) << "seven falling at once";
    Seconds(2);
    EXPECT_EQ(called.size(), 7u);
    EXPECT_TRUE(FindObjectsOfType<RocketController>().empty()) << "each gone after its strike";
    EXPECT_GE(OneShots("explosion"), 7);
}

// A tough enemy under rifle fire with the double volley: more than a dozen numbers rise at once, and every
// number lives out its full rise and fade from full strength; none is taken over while it shows.
TEST_F(PaidAndShownTest, EveryDamageNumberShowsItsWholeLifeUnderRapidHits) {
    GlobalValue::ItemDoubleArrow(1);
    OpenAndStart(0);
    Enemy* target = nullptr;
    ASSERT_TRUE(Until(
        [&] {
            for (Enemy* enemy : FindObjectsOfType<Enemy>())
                if (enemy->startCalled() &&
                    enemy->transform()->position().x < Camera::main()->ViewportToWorldPoint({0.9f, 0, 0}).x)
                    target = enemy;
            return target != nullptr;
        },
        10))
        << "the first walker comes into view";
    target->health = target->currentHealth = 100000; // it must last the burst
    target->walkSpeed = target->moveSpeed = 0;
    PlayerController* player = Player();
    const Vector3 at = target->transform()->position();
    player->transform()->SetPosition({at.x - 4, at.y, 0}); // level with it, facing it
    Press("UI/Controls/Boost/Toggle");                     // the boost buttons show while their panel is open
    Seconds(0.5f);
    Press("UI/Controls/Boost/DoubleArrow");
    ASSERT_EQ(GlobalValue::ItemDoubleArrow(), 0) << "the double volley runs";

    struct Shown {
        bool on = false;
        std::string text;
        float bornAt = 0;
    };
    std::map<const FloatingText*, Shown> numbers;
    std::deque<float> hits; // times of the hits, from the enemy's hit sound
    int mostAtOnce = 0;
    int appearances = 0;
    afterFrame = [&] {
        const float now = static_cast<float>(Time::time);
        const int heard = OneShots("enemyHit");
        for (int i = 0; i < heard; ++i) hits.push_back(now);
        services->Audio().ClearCalls();
        int live = 0;
        for (const FloatingText* number : Copies<FloatingText>()) {
            Shown& was = numbers[number];
            const bool on = number->gameObject()->activeSelf();
            const std::string text = number->floatingText->text;
            if (on && !was.on) {
                ++appearances;
                was.bornAt = now;
                EXPECT_FLOAT_EQ(number->FadeAlpha(), 1) << "a new number comes at full strength";
            }
            if (on && was.on) {
                EXPECT_EQ(text, was.text) << "a number was taken over while it showed";
            }
            if (!on && was.on) {
                EXPECT_NEAR(now - was.bornAt, 0.9f, 2.0f / 60) << "a number went before its time";
            }
            was.on = on;
            was.text = text;
            live += on ? 1 : 0;
        }
        mostAtOnce = std::max(mostAtOnce, live);
        while (!hits.empty() && hits.front() <= now - 0.9f + 2.0f / 60) hits.pop_front();
        EXPECT_GE(live, static_cast<int>(hits.size())) << "every hit of the last 0.9 s shows its number";
    };
    services->Audio().ClearCalls();
    Input::QueueEvent(InputEvent::KeyPressed(Key::J));
    Seconds(1.5f);
    Input::QueueEvent(InputEvent::KeyReleased(Key::J));
    Seconds(1);
    EXPECT_GT(mostAtOnce, 12) << "more at once than the pool was made with";
    EXPECT_GT(appearances, 20);
    EXPECT_LT(target->currentHealth, 100000);
}

} // namespace
} // namespace playtest
