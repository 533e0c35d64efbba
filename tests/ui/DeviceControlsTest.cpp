// Keys and controller buttons in the level scene as shipped: every action of a level has both, a key press
// leaves the pause button and the informative buttons on screen, and the pause screen lists the controls
// of the device in use.
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/LevelManager.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/app/Application.h"
#include "platform/app/EngineServices.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/resources/Resources.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "player/PlayerController.h"
#include "support/ShippedResources.h"
#include "support/TestRunMode.h"
#include "ui/BoostItemUI.h"
#include "ui/MenuManager.h"
#include "world/AffectZone.h"
#include "world/AffectZoneManager.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace platform;

namespace {

enum class Device { Keyboard, Controller };

class DeviceControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Close();
        PlayerPrefs::DeleteAll();
        Time::Reset();
        Input::Reset();
        Application::SetOptionsForTest({});
        GlobalValue::levelPlaying = 1;
        runMode.throughLogo = true;
        ASSERT_TRUE(UseShippedResources());
        LaunchOptions options;
        options.headless = true;
        services = std::make_unique<EngineServices>(engine, options);
        ASSERT_TRUE(engine.Scenes().SwitchNow("Playing"));
        Seconds(1.1f); // the start banner
        MenuManager::Instance()->BeginGame();
        ASSERT_EQ(GameManager::Instance()->State, GameState::Playing);
    }
    void TearDown() override {
        services.reset();
        Input::Reset();
        Time::Reset();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(1.0f / 60.0f);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }
    GameObject* Find(const std::string& path) {
        for (GameObject* root : engine.Scenes().GetActiveScene().GetRootGameObjects())
            if (root->Name() == "Canvas")
                if (Transform* found = root->transform()->Find(path)) return found->gameObject();
        return nullptr;
    }
    bool Shown(const std::string& path) {
        GameObject* object = Find(path);
        return object && object->activeInHierarchy();
    }
    void Key(platform::Key key) {
        Input::QueueEvent(InputEvent::KeyPressed(key));
        Frames(1);
        Input::QueueEvent(InputEvent::KeyReleased(key));
        Frames(1);
    }
    void Pad(ControllerButton button) {
        Input::QueueEvent(InputEvent::ControllerConnected(pad));
        Input::QueueEvent(InputEvent::ControllerPressed(pad, button));
        Frames(1);
        Input::QueueEvent(InputEvent::ControllerReleased(pad, button));
        Frames(1);
    }
    void Stick(ControllerAxis axis, float value) {
        Input::QueueEvent(InputEvent::ControllerConnected(pad));
        Input::QueueEvent(InputEvent::ControllerAxisMoved(pad, axis, value));
        Frames(1);
        Input::QueueEvent(InputEvent::ControllerAxisMoved(pad, axis, 0));
        Frames(1);
    }
    // The action's own press on the device: its first bound key or controller button.
    void Press(std::string_view action, Device device) {
        const ButtonBinding* binding = InputBindings::FindButton(action);
        ASSERT_NE(binding, nullptr) << action;
        if (device == Device::Keyboard) return Key(binding->keys[0]);
        const ControllerButton button = binding->pad[0];
        if (button == ControllerButton::LeftTrigger) return Stick(ControllerAxis::LeftTrigger, 1);
        if (button == ControllerButton::RightStickLeft) return Stick(ControllerAxis::RightX, -1);
        if (button == ControllerButton::RightStickRight) return Stick(ControllerAxis::RightX, 1);
        if (button == ControllerButton::RightStickUp) return Stick(ControllerAxis::RightY, 1);
        Pad(button);
    }
    void Click(const std::string& path) {
        UiSystem::Current()->Layout();
        const RectF r = RectTransform::Of(Find(path))->ScreenRect();
        const Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
        Input::QueueEvent(InputEvent::MouseMoved(at));
        Input::QueueEvent(InputEvent::MousePressed(MouseButton::Left, at));
        Frames(1);
        Input::QueueEvent(InputEvent::MouseReleased(MouseButton::Left, at));
        Frames(1);
    }

    static constexpr int pad = 5;
    TestRunMode runMode; // outlives the engine, whose scenes may still ask it
    Engine engine;
    std::unique_ptr<EngineServices> services;
};

class EveryActionTest : public DeviceControlsTest, public ::testing::WithParamInterface<Device> {};

TEST_P(EveryActionTest, BoostsSpeedAndZonesAnswerTheirKeyAndButton) {
    BoostItemUI* boosts = BoostItemUI::Instance();
    ASSERT_NE(boosts, nullptr);
    const int doubles = GlobalValue::ItemDoubleArrow();
    Press("BoostDouble", GetParam());
    EXPECT_EQ(boosts->currentNumberOfArrows, NumberArrow::Double);
    EXPECT_EQ(GlobalValue::ItemDoubleArrow(), doubles - 1);
    Press("BoostPoison", GetParam());
    EXPECT_EQ(boosts->currentEffect, WEAPON_EFFECT::POISON);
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
    float nearest = 1e9f;
    for (const auto& zone : zones->affectZoneList)
        nearest = std::min(nearest, (zone->transform()->position().XY() - player).Magnitude());
    Press("ZoneFrozen", GetParam());
    EXPECT_FALSE(zones->isChecking);
    EXPECT_TRUE(zones->isAffectZoneWorking);
    int working = 0;
    for (const auto& zone : zones->affectZoneList) {
        if (!zone->gameObject()->activeSelf()) continue;
        ++working;
        EXPECT_NEAR((zone->transform()->position().XY() - player).Magnitude(), nearest, 1.0f);
    }
    EXPECT_EQ(working, 1);
}

INSTANTIATE_TEST_SUITE_P(ByDevice, EveryActionTest, ::testing::Values(Device::Keyboard, Device::Controller),
                         [](const auto& info) { return info.param == Device::Keyboard ? "Keys" : "Pad"; });

TEST_F(DeviceControlsTest, AKeyHidesOnlyWhatKeysReplaceAndThePauseButtonStillWorks) {
    Key(platform::Key::D);
    for (const char* gone : {"JoystickArea", "Shoot", "Melee", "NextWeapon"})
        EXPECT_FALSE(Shown(std::string("UI/Controls/") + gone)) << gone;
    for (const char* kept : {"Pause", "Speed", "Grenade", "Rocket", "ZoneLighting", "Boost"})
        EXPECT_TRUE(Shown(std::string("UI/Controls/") + kept)) << kept;

    Click("UI/Controls/Pause");
    EXPECT_EQ(GameManager::Instance()->State, GameState::Pause) << "a click where the pause button is pauses";
    Click("PauseUI/Resume");
    EXPECT_EQ(GameManager::Instance()->State, GameState::Playing);
    EXPECT_TRUE(Shown("UI/Controls/Shoot")) << "a player back on touch has the touch controls back";
}

TEST_F(DeviceControlsTest, ThePauseScreenListsTheControlsOfTheDeviceInUse) {
    Key(platform::Key::Escape);
    ASSERT_TRUE(Shown("PauseUI"));
    ASSERT_TRUE(Shown("PauseUI/Controls/Keys"));
    const auto text = [&](const char* column) {
        return Find(std::string("PauseUI/Controls/") + column)->GetComponent<Text>()->text;
    };
    EXPECT_NE(text("Labels").find("Lightning zone"), std::string::npos);
    EXPECT_NE(text("Keys").find("J / Space"), std::string::npos);
    EXPECT_FALSE(Shown("PauseUI/Controls/Pad")) << "keys in use: the keys only";

    Pad(ControllerButton::DpadDown);
    EXPECT_NE(text("Keys").find("A / RT"), std::string::npos) << "a controller in use: its buttons";
    EXPECT_NE(text("Keys").find("R-stick ←"), std::string::npos);
    EXPECT_FALSE(Shown("PauseUI/Controls/Pad"));

    Click("PauseUI/Sound");
    Click("PauseUI/Sound");
    EXPECT_TRUE(Shown("PauseUI/Controls/Pad")) << "with the mouse or touch: keys and controller";
}

} // namespace
