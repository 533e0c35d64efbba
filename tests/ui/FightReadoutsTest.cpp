// What the playing display tells during a fight, in the shipped level scene and at a wide and a phone
// shape: the player's health at a glance, and a boss's name and health across the top while it fights,
// with no "GO" pointer meanwhile and its numbers clear of the HUD's top row.
#include "LevelSceneFixture.h"
#include "core/RunMode.h"
#include "enemies/HealthBarEnemyNew.h"
#include "enemies/SmartEnemyGrounded.h"
#include "enemies/boss/BossPhases.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "presentation/FloatingText.h"
#include "ui/BossHealthBar.h"
#include "ui/PlayerHealthHud.h"

#include <vector>

using namespace leveltest;

namespace {

struct Shape {
    int width, height;
};
const Shape shapes[] = {{1280, 720}, {1280, 590}};

std::string Name(const Shape& shape) {
    return std::to_string(shape.width) + "x" + std::to_string(shape.height);
}

class FightReadoutsTest : public LevelScene {
protected:
    PlayerController* Player() { return GameManager::Instance()->Player.Get(); }
    void Hurt(float damage) {
        Player()->TakeDamage(damage, {}, {}, nullptr, BODYPART::NONE, nullptr, WEAPON_EFFECT::NONE);
        Frames(1);
    }
    // The lowest edge of the HUD's top row: the boost buttons and the pause button.
    static float TopRowBottom() {
        float bottom = 0;
        for (const char* path :
             {"UI/Controls/Pause", "UI/Controls/Boost/Toggle", "UI/Controls/Boost/DoubleArrow",
              "UI/Controls/Boost/PoisonArrow", "UI/Controls/Boost/FreezeArrow"}) {
            if (!Shown(path)) continue;
            const RectF r = ScreenRectOf(path);
            bottom = std::max(bottom, r.y + r.height);
        }
        return bottom;
    }
};

TEST_F(FightReadoutsTest, ThePlayersHealthIsAlwaysShownAtTheTopAndFollowsEveryHit) {
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(Name(shape));
        ResizeScreen(shape.width, shape.height);
        PlayLevel(1);
        Frames(1);
        ASSERT_TRUE(Shown("UI/Hud/Health")) << "shown at full health too";
        auto* fill = Get<UiImage>("UI/Hud/Health/Bar/Fill");
        auto* value = Get<Text>("UI/Hud/Health/Bar/Value");
        EXPECT_EQ(value->text, "100");
        EXPECT_FLOAT_EQ(fill->fillAmount, 1);
        const RectF display = ScreenRectOf("UI/Hud/Health");
        EXPECT_TRUE(Inside(display, Screen()));
        EXPECT_LT(display.y + display.height, Screen().height * 0.15f) << "near the top";
        for (const char* other : {"UI/Hud/Coins", "UI/Hud/Bullets", "UI/LevelText"})
            EXPECT_FALSE(Overlap(display, ScreenRectOf(other))) << other;
        Snapshot("health_" + Name(shape));

        struct Step {
            float damage;
            const char* shows;
            float share;
            platform::Color color;
        };
        auto* hud = Get<PlayerHealthHud>("UI/Hud/Health");
        const Step steps[] = {
            {40, "60", 0.6f, hud->healthy}, {25, "35", 0.35f, hud->hurt}, {20, "15", 0.15f, hud->danger}};
        for (const Step& step : steps) {
            Hurt(step.damage);
            EXPECT_EQ(value->text, step.shows);
            EXPECT_NEAR(fill->fillAmount, step.share, 1e-4f);
            EXPECT_EQ(fill->color, step.color);
        }
    }
}

TEST_F(FightReadoutsTest, ABossFightsUnderItsNameAndBarWithNoGoPointerAndItsNumbersClearOfTheHud) {
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(Name(shape));
        ResizeScreen(shape.width, shape.height);
        PlayLevel(10);
        EXPECT_FALSE(Shown("UI/BossBar/Frame")) << "no boss yet";
        // Past the farmyard gate the brute comes with the herd.
        Player()->transform()->SetPosition({40.5f, -2, 0});
        BossPhases* boss = nullptr;
        ASSERT_TRUE(Until(
            [&] {
                Player()->currentHealth = static_cast<float>(Player()->health); // the test only watches
                boss = BossPhases::Fighting();
                return boss != nullptr;
            },
            40));
        Frames(1);
        SmartEnemyGrounded* body = boss->Boss();
        ASSERT_TRUE(Shown("UI/BossBar/Frame")) << "from the moment it walks in";
        EXPECT_EQ(Get<Text>("UI/BossBar/Frame/Name")->text, "THE BRUTE");
        auto* fill = Get<UiImage>("UI/BossBar/Frame/Bar/Fill");
        EXPECT_FLOAT_EQ(fill->fillAmount, 1);
        const RectF bar = ScreenRectOf("UI/BossBar/Frame/Bar");
        EXPECT_TRUE(Inside(ScreenRectOf("UI/BossBar/Frame"), Screen()));
        EXPECT_GT(bar.width, Screen().width * 0.4f) << "across the screen";
        EXPECT_GE(ScreenRectOf("UI/BossBar/Frame/Name").y, TopRowBottom()) << "under the HUD's top row";

        // A wave cleared while the boss walks in does not send the player on.
        RunMode::Current().ShowHandDirection(2);
        Frames(1);
        EXPECT_FALSE(Shown("HandDirection"));

        // Hits: the wide bar follows, the small one over its head stays away, and the numbers stand
        // below the HUD's top row even over a boss at the top of the band.
        body->transform()->SetPosition({body->transform()->position().x, -1.0f, 0});
        body->TakeDamage(static_cast<float>(body->health) / 2, {}, {}, Player()->gameObject(), BODYPART::NONE,
                         nullptr, WEAPON_EFFECT::NONE);
        Frames(2);
        EXPECT_NEAR(fill->fillAmount, 0.5f, 0.01f);
        ASSERT_TRUE(body->healthBar);
        EXPECT_FALSE(body->healthBar->gameObject()->activeInHierarchy());
        int numbers = 0;
        for (FloatingText* number : FindObjectsOfType<FloatingText>()) {
            ++numbers;
            const RectF r = RectTransform::Of(number->gameObject())->ScreenRect();
            EXPECT_GE(r.y + r.height / 2, TopRowBottom());
            EXPECT_FALSE(Overlap(r, bar)) << "not over the boss's bar";
        }
        EXPECT_GT(numbers, 0);
        Snapshot("boss_" + Name(shape));

        body->TakeDamage(static_cast<float>(body->health), {}, {}, Player()->gameObject(), BODYPART::NONE,
                         nullptr, WEAPON_EFFECT::NONE);
        Frames(1);
        EXPECT_FALSE(Shown("UI/BossBar/Frame")) << "the bar goes with the boss";
    }
}

} // namespace
