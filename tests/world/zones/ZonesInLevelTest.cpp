// Effect zones in a shipped level: the level scene as the game loads it, level 1 with its zone sets, and
// the buttons pressed and the ground tapped as a player does, with the mouse.
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/LevelManager.h"
#include "enemies/Enemy.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/app/Application.h"
#include "platform/app/EngineServices.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/components/Camera.h"
#include "platform/render/components/SpriteRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "player/PlayerController.h"
#include "support/ShippedResources.h"
#include "support/TestRunMode.h"
#include "ui/LevelSceneFixture.h"
#include "ui/MenuManager.h"
#include "world/AffectZone.h"
#include "world/AffectZoneButton.h"
#include "world/AffectZoneManager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace platform;

namespace {

// The manager and button pointers are taken from the level loaded in SetUp, so they hold only
// while that scene stays loaded.
class ZonesInLevelTest : public leveltest::LevelScene {
protected:
    void SetUp() override {
        LevelScene::SetUp();
        PlayLevel(1);
        manager = AffectZoneManager::Instance();
        ASSERT_NE(manager, nullptr);
        // The order must match the values of AffectZoneType, because Button() uses the type as an
        // index into this list. Swapping two names would make a test press the wrong button
        // without a lookup failing.
        for (const char* name : {"ZoneLighting", "ZoneFrozen", "ZonePoison"}) {
            buttons.push_back(Get<AffectZoneButton>(std::string("UI/Controls/") + name));
            ASSERT_NE(buttons.back(), nullptr) << name;
        }
    }

    AffectZoneButton* Button(AffectZoneType type) { return buttons[static_cast<std::size_t>(type)]; }

    // A mouse click at a point of the window, in input coordinates (y down).
    void ClickAt(Vector2 at) {
        // The pointer is moved to the spot first, and press and release fall in separate frames,
        // so the game sees the button go down and then come up at the same point.
        Input::QueueEvent(InputEvent::MouseMoved(at));
        Input::QueueEvent(InputEvent::MousePressed(MouseButton::Left, at));
        Frames(1);
        Input::QueueEvent(InputEvent::MouseReleased(MouseButton::Left, at));
        Frames(1);
    }
    void Press(AffectZoneButton* button) {
        // Brings the rectangles up to date before one is read, as the click is aimed at the
        // centre: x 100 with width 60 gives 130.
        UiSystem::Current()->Layout();
        const RectF r = RectTransform::Of(button->gameObject())->ScreenRect();
        ClickAt({r.x + r.width / 2, r.y + r.height / 2});
    }
    static Vector2 InputPointOf(Vector2 world) {
        const Vector3 screen = Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
        // Screen points count y upwards and input points downwards, so y is flipped. In a window
        // 720 high, a screen y of 200 becomes an input y of 520.
        return {screen.x, static_cast<float>(Camera::ScreenSize().height) - screen.y};
    }
    void Tap(Vector2 world) { ClickAt(InputPointOf(world)); }

    static Bounds BoxOf(const AffectZone& zone) { return zone.GetComponent<Collider2D>()->bounds(); }
    std::vector<AffectZone*> Zones() const {
        std::vector<AffectZone*> zones;
        // Skips entries whose zone is gone and keeps the order of the list, on which the
        // side-by-side check relies.
        for (const auto& listed : manager->affectZoneList)
            if (listed) zones.push_back(listed.Get());
        return zones;
    }
    int ShownZones() const {
        int shown = 0;
        // Reads the zone's own active flag, not that of its parents.
        for (AffectZone* zone : Zones()) shown += zone->gameObject()->activeSelf() ? 1 : 0;
        return shown;
    }
    // A button or panel, as opposed to a see-through catch area.
    static bool UnderVisibleControl(Vector2 inputPoint) {
        // Both no widget and a widget with zero alpha give false, so a point under the joystick's
        // catch area still counts as free ground.
        const Graphic* widget = UiSystem::Current()->Raycast(inputPoint);
        return widget && widget->color.a > 0;
    }
    static bool InView(Vector2 world) {
        const Vector3 viewport = Camera::main()->WorldToViewportPoint({world.x, world.y, 0});
        // Keeps a margin of 5% at each edge: in a view 1000 pixels wide, x must lie between 50 and
        // 950.
        return viewport.x > 0.05f && viewport.x < 0.95f && viewport.y > 0.05f && viewport.y < 0.95f;
    }

    AffectZoneManager* manager = nullptr;
    std::vector<AffectZoneButton*> buttons;
};

TEST_F(ZonesInLevelTest, EveryZoneSetOfTheLevelFeedsTheOneManagerAndCoversTheBand) {
    const auto zones = Zones();
    EXPECT_EQ(zones.size(), 12u) << "four sets of three";
    EXPECT_EQ(ShownZones(), 0) << "hidden until a button asks";
    const PlayerController* player = GameManager::Instance()->Player.Get();
    ASSERT_NE(player, nullptr);
    for (std::size_t i = 0; i < zones.size(); ++i) {
        const Bounds box = BoxOf(*zones[i]);
        // The band is the range of heights between the player's two limits. A box must reach past
        // both ends, or the player could stand above or below the zone.
        EXPECT_LE(box.min().y, player->limitBelowPos) << i;
        EXPECT_GE(box.max().y, player->limitAbovePos) << i;
        // Side by side within a set, so the band has no gap between its zones.
        if (i % 3 != 0) {
            // Zones 1 and 2 are compared with 0 and 1, while zone 3 opens the next set and is
            // skipped, since separate sets need not touch. This expects each set to be listed from
            // left to right.
            EXPECT_NEAR(box.min().x, BoxOf(*zones[i - 1]).max().x, 1e-4f) << i;
        }
    }
}

TEST_F(ZonesInLevelTest, LightningOnATappedZoneHurtsTheEnemiesInItAndTheButtonCoolsDown) {
    AffectZoneButton* lightning = Button(AffectZoneType::Lighting);
    ASSERT_TRUE(Until([&] { return lightning->canUse; }, 3)) << "the start delay runs out";

    // Wait for the first wave to walk into a zone in view, at a spot the controls leave free.
    Enemy* target = nullptr;
    AffectZone* struck = nullptr;
    // The condition is tried again and again for up to 20 seconds, and the first enemy that fits
    // fills `target` and `struck` and ends the search.
    const bool found = Until(
        [&] {
            for (Enemy* enemy : FindObjectsOfType<Enemy>()) {
                if (enemy->currentHealth <= 0) continue;
                const Vector2 feet = enemy->transform()->position().XY();
                for (AffectZone* zone : Zones()) {
                    Bounds inner = BoxOf(*zone);
                    // Shrinking the box keeps the enemy clear of the zone's edge, so it is still
                    // inside after the frames spent pressing the buttons below.
                    inner.Expand(-1);
                    if (!inner.Contains(feet) || !InView(feet)) continue;
                    const Vector2 pixel = InputPointOf(feet);
                    // A visible control at this point would take the click meant for the ground.
                    if (UnderVisibleControl(pixel)) continue;
                    target = enemy, struck = zone;
                    return true;
                }
            }
            return false;
        },
        20);
    ASSERT_TRUE(found) << "no enemy came into a zone";

    Press(lightning);
    ASSERT_TRUE(manager->isChecking);
    EXPECT_EQ(ShownZones(), 12) << "every zone is offered";
    EXPECT_FALSE(lightning->canUse);
    // The other buttons are inert while the zones are shown.
    for (AffectZoneType other : {AffectZoneType::Frozen, AffectZoneType::Poison}) {
        AffectZoneButton* button = Button(other);
        EXPECT_FALSE(button->canUse);
        Press(button);
        // The type and the picked button must still be those of the lightning, or the tap on the
        // ground would set off another effect.
        EXPECT_EQ(manager->affectType, AffectZoneType::Lighting);
        EXPECT_EQ(manager->pickedBtn.Get(), lightning);
        EXPECT_TRUE(button->allowWork) << "its own cool-down is untouched";
    }

    const int healthBefore = target->currentHealth;
    // The position is read anew, because the enemy kept walking while the buttons were pressed.
    // Its health is noted just before, so the comparison covers the strike and not earlier damage.
    Tap(target->transform()->position().XY());
    EXPECT_FALSE(manager->isChecking);
    EXPECT_TRUE(manager->isAffectZoneWorking);
    ASSERT_EQ(ShownZones(), 1) << "only the picked zone stays";
    EXPECT_TRUE(struck->gameObject()->activeSelf());
    // The tolerance allows for the little time that runs off during the frames of the click
    // itself.
    EXPECT_NEAR(lightning->coolDownCounter, lightning->coolDown, 0.1f);

    Seconds(0.5f);
    EXPECT_LT(target->currentHealth, healthBefore) << "the first strike landed";
    EXPECT_FALSE(lightning->canUse) << "cooling down while the zone works";
    EXPECT_EQ(lightning->timerTxt->text, "2");

    ASSERT_TRUE(Until([&] { return !manager->isAffectZoneWorking; }, 4)) << "the strike ends";
    EXPECT_EQ(ShownZones(), 0);
    EXPECT_TRUE(Until([&] { return lightning->canUse; }, 1)) << "and the button comes back";
}

// The joystick's see-through catch area lies over the left of the band; the zones there must still be
// there for the taking. Each effect shows its own look on the picked zone for as long as the zone works.
TEST_F(ZonesInLevelTest, AZoneUnderTheJoystickAreaCanBePickedAndShowsItsEffect) {
    struct Case {
        AffectZoneType type;
        const char* look;
        // Zero means the effect ends at once in an empty zone, so there is no working time in
        // which to look at it.
        float works; // seconds, with nobody in the zone
    };
    const Case cases[] = {{AffectZoneType::Lighting, "LightningLook", 3},
                          {AffectZoneType::Poison, "PoisonLook", 3},
                          {AffectZoneType::Frozen, "FrostLook", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        AffectZoneButton* button = Button(c.type);
        // The pass before ended with its zone done, but the buttons may need a moment before they
        // can be used again.
        ASSERT_TRUE(Until([&] { return button->canUse; }, 4));
        Press(button);
        ASSERT_TRUE(manager->isChecking);

        // Shown for the choice, the patches breathe.
        const auto* patch =
            Zones()[0]->transform()->Find("Marker")->gameObject()->GetComponent<SpriteRenderer>();
        // Each starts at the opposite end of the range, so the first frame sampled replaces both.
        // Over 45 frames the alpha must dip below 0.6 and rise above 0.9; a patch of constant
        // alpha would fail one of the two.
        float dimmest = 1, brightest = 0;
        for (int i = 0; i < 45; ++i, Frames(1)) {
            dimmest = std::min(dimmest, patch->color.a);
            brightest = std::max(brightest, patch->color.a);
        }
        EXPECT_LT(dimmest, 0.6f);
        EXPECT_GT(brightest, 0.9f);

        std::optional<Vector2> spot;
        AffectZone* picked = nullptr;
        for (AffectZone* zone : Zones()) {
            const Bounds box = BoxOf(*zone);
            // Tries points half a unit apart along the middle of the box, starting just inside its
            // left edge. A box from 0 to 4 is tried at 0.3, 0.8 and so on up to 3.8, stopping at
            // the first that fits.
            for (float x = box.min().x + 0.3f; x < box.max().x && !spot; x += 0.5f) {
                const Vector2 at{x, box.center.y};
                const Graphic* widget = UiSystem::Current()->Raycast(InputPointOf(at));
                // A see-through widget is required here, not merely tolerated. Open ground would
                // let the tap land without showing that the catch area passes it on.
                if (InView(at) && widget && widget->color.a == 0) spot = at, picked = zone;
            }
            if (spot) break;
        }
        ASSERT_TRUE(spot) << "no zone under the joystick area";
        Tap(*spot);
        ASSERT_FALSE(manager->isChecking) << "the see-through area let the tap through";
        EXPECT_NEAR(button->coolDownCounter, button->coolDown, 0.1f);
        if (c.works > 0) {
            ASSERT_TRUE(picked->gameObject()->activeSelf());
            Frames(2);
            // Looks at all three children, so a look left on from the effect before fails as well
            // as a missing one. The std::string makes this a comparison of text and not of
            // pointers.
            for (const char* look : {"LightningLook", "PoisonLook", "FrostLook"})
                EXPECT_EQ(picked->transform()->Find(look)->gameObject()->activeSelf(),
                          look == std::string(c.look))
                    << look;
            const Color tint =
                picked->transform()->Find("Marker")->gameObject()->GetComponent<SpriteRenderer>()->color;
            // White is the untinted colour. Alpha is left out, since it says nothing about the
            // tint.
            EXPECT_FALSE(tint.r == 1 && tint.g == 1 && tint.b == 1) << "tinted with the effect";
        }
        // Half a second of grace on top of the working time: 3.5 seconds for lightning and poison,
        // 0.5 for frost. The zones must be hidden again before the next effect is tried.
        ASSERT_TRUE(Until([&] { return !manager->isAffectZoneWorking; }, c.works + 0.5f));
        EXPECT_EQ(ShownZones(), 0);
    }
}

} // namespace
