// Keys and controller buttons in the level scene as shipped: every action of a level has both, a key press
// leaves the pause button and the informative buttons on screen, and the pause screen lists the controls
// of the device in use.
#include "LevelSceneFixture.h"
#include "platform/input/InputBindings.h"
#include "platform/ui/Text.h"
#include "ui/BoostItemUI.h"
#include "world/AffectZone.h"
#include "world/AffectZoneManager.h"

#include <algorithm>
#include <string>
#include <string_view>

using namespace platform;

namespace {

enum class Device { Keyboard, Controller };

class DeviceControlsTest : public leveltest::LevelScene {
protected:
    // A fatal ASSERT inside a helper leaves only that helper, so each step is followed by a look
    // at HasFatalFailure. The tests below rely on play having begun, since pausing and resuming
    // are judged against Playing.
    void SetUp() override {
        LevelScene::SetUp();
        if (HasFatalFailure()) return;
        OpenLevel(1);
        if (HasFatalFailure()) return;
        MenuManager::Instance()->BeginGame();
        ASSERT_EQ(GameManager::Instance()->State, GameState::Playing);
    }

    // The action's own press on the device: its first bound key or controller button.
    void Press(std::string_view action, Device device) {
        // The name must be one InputBindings knows. The ASSERT leaves only Press, so a test goes
        // on after an unknown action and its later checks fail as well.
        const ButtonBinding* binding = InputBindings::FindButton(action);
        ASSERT_NE(binding, nullptr) << action;
        if (device == Device::Keyboard) return Key(binding->keys[0]);
        const ControllerButton button = binding->pad[0];
        // These four are positions of an axis rather than buttons, so they are sent as a full
        // push: RightStickLeft becomes RightX at -1 and RightStickUp becomes RightY at 1. Whatever
        // is not listed goes to Pad as a plain button.
        if (button == ControllerButton::LeftTrigger) return Stick(ControllerAxis::LeftTrigger, 1);
        if (button == ControllerButton::RightStickLeft) return Stick(ControllerAxis::RightX, -1);
        if (button == ControllerButton::RightStickRight) return Stick(ControllerAxis::RightX, 1);
        if (button == ControllerButton::RightStickUp) return Stick(ControllerAxis::RightY, 1);
        Pad(button);
    }
};

// The parameter is the device handed to Press, so one test body covers both ways of playing.
class EveryActionTest : public DeviceControlsTest, public ::testing::WithParamInterface<Device> {};

TEST_P(EveryActionTest, BoostsSpeedAndZonesAnswerTheirKeyAndButton) {
    BoostItemUI* boosts = BoostItemUI::Instance();
    ASSERT_NE(boosts, nullptr);
    // Taken before the press, so the check is on the one item spent and not on a fixed starting
    // stock.
    const int doubles = GlobalValue::ItemDoubleArrow();
    Press("BoostDouble", GetParam());
    EXPECT_EQ(boosts->currentNumberOfArrows, NumberArrow::Double);
    EXPECT_EQ(GlobalValue::ItemDoubleArrow(), doubles - 1);
    Press("BoostPoison", GetParam());
    EXPECT_EQ(boosts->currentEffect, WEAPON_EFFECT::POISON);
    // The refused freeze must cost nothing: the effect stays POISON and the stock stays as counted
    // here. This has to follow the poison press closely, while that effect still runs.
    const int freezes = GlobalValue::ItemFreeze();
    Press("BoostFreeze", GetParam());
    EXPECT_EQ(boosts->currentEffect, WEAPON_EFFECT::POISON) << "freeze waits while poison runs";
    EXPECT_EQ(GlobalValue::ItemFreeze(), freezes);

    Press("GameSpeed", GetParam());
    EXPECT_EQ(Time::timeScale, 2);
    Press("GameSpeed", GetParam());
    EXPECT_EQ(Time::timeScale, 1);

    // A zone's press offers the zones; a second press strikes the one nearest the player.
    AffectZoneManager* zones = AffectZoneManager::Instance();
    ASSERT_NE(zones, nullptr);
    Seconds(2.1f); // the zone buttons' start delay
    Press("ZoneFrozen", GetParam());
    ASSERT_TRUE(zones->isChecking);
    EXPECT_EQ(zones->affectType, AffectZoneType::Frozen);
    const Vector2 player = GameManager::Instance()->Player->transform()->position().XY();
    // Starts above any real distance so the first zone replaces it. With an empty list it would
    // stay 1e9, and the count of working zones at the end would be 0 and fail the test.
    float nearest = 1e9f;
    for (const auto& zone : zones->affectZoneList)
        nearest = std::min(nearest, (zone->transform()->position().XY() - player).Magnitude());
    Press("ZoneFrozen", GetParam());
    EXPECT_FALSE(zones->isChecking);
    EXPECT_TRUE(zones->isAffectZoneWorking);
    int working = 0;
    for (const auto& zone : zones->affectZoneList) {
        // Zones that were not struck are inactive and are skipped. The one left may lie up to 1
        // unit nearer or farther than the smallest distance measured before the strike.
        if (!zone->gameObject()->activeSelf()) continue;
        ++working;
        EXPECT_NEAR((zone->transform()->position().XY() - player).Magnitude(), nearest, 1.0f);
    }
    EXPECT_EQ(working, 1);
}

// The lambda gives the two runs readable names, ending in /Keys and /Pad instead of /0 and /1.
INSTANTIATE_TEST_SUITE_P(ByDevice, EveryActionTest, ::testing::Values(Device::Keyboard, Device::Controller),
                         [](const auto& info) { return info.param == Device::Keyboard ? "Keys" : "Pad"; });

TEST_F(DeviceControlsTest, AKeyHidesOnlyWhatKeysReplaceAndThePauseButtonStillWorks) {
    // One key press is enough to make the keyboard the device in use; what D does in play is not
    // checked.
    Key(platform::Key::D);
    for (const char* gone : {"JoystickArea", "Shoot", "Melee", "NextWeapon"})
        EXPECT_FALSE(Shown(std::string("UI/Controls/") + gone)) << gone;
    for (const char* kept : {"Pause", "Speed", "Grenade", "Rocket", "ZoneLighting", "Boost"})
        EXPECT_TRUE(Shown(std::string("UI/Controls/") + kept)) << kept;

    // The click also puts the pointer back in use, which is why Shoot is expected again at the
    // end. The checks for hidden controls therefore have to come before it.
    Click("UI/Controls/Pause");
    EXPECT_EQ(GameManager::Instance()->State, GameState::Pause) << "a click where the pause button is pauses";
    Click("PauseUI/Resume");
    EXPECT_EQ(GameManager::Instance()->State, GameState::Playing);
    EXPECT_TRUE(Shown("UI/Controls/Shoot")) << "a player back on touch has the touch controls back";
}

TEST_F(DeviceControlsTest, ThePauseScreenListsTheControlsOfTheDeviceInUse) {
    // Escape does two jobs here: it opens the pause screen and makes the keyboard the device in
    // use, which decides what the columns hold.
    Key(platform::Key::Escape);
    ASSERT_TRUE(Shown("PauseUI"));
    ASSERT_TRUE(Shown("PauseUI/Controls/Keys"));
    // Reads the text afresh on each call, because the same column is filled again when the device
    // changes. The column must exist and carry a Text.
    const auto text = [&](const char* column) {
        return Find(std::string("PauseUI/Controls/") + column)->GetComponent<Text>()->text;
    };
    EXPECT_NE(text("Labels").find("Lightning zone"), std::string::npos);
    EXPECT_NE(text("Keys").find("J / Space"), std::string::npos);
    EXPECT_FALSE(Shown("PauseUI/Controls/Pad")) << "keys in use: the keys only";

    // With a single device in use its controls go in the Keys column, whichever device it is.
    // After this press that column holds controller buttons, and the Pad column stays hidden.
    Pad(ControllerButton::DpadDown);
    EXPECT_NE(text("Keys").find("A / RT"), std::string::npos) << "a controller in use: its buttons";
    EXPECT_NE(text("Keys").find("R-stick ←"), std::string::npos);
    EXPECT_FALSE(Shown("PauseUI/Controls/Pad"));

    // The clicks put the pointer in use. Neither keys nor controller is then preferred, so the Pad
    // column, hidden in both cases above, appears.
    Click("PauseUI/Sound");
    Click("PauseUI/Sound");
    EXPECT_TRUE(Shown("PauseUI/Controls/Pad")) << "with the mouse or touch: keys and controller";
}

} // namespace
