#pragma once

// A shipped level in the level scene as the game loads it (resources/Scenes/Playing.json), headless, with
// every engine service; saves in memory. Controls are pressed as a player does: a mouse click or a finger
// on the on-screen button, or a key.

#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/LevelManager.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/app/Application.h"
#include "platform/app/EngineServices.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/components/Camera.h"
#include "platform/resources/Resources.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "player/GrenadeBtn.h"
#include "player/PlayerController.h"
#include "player/RocketBtn.h"
#include "support/HeadlessHarness.h"
#include "support/ShippedResources.h"
#include "support/TestRunMode.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace playtest {

using namespace platform;

// The prices the game mode answers when the level is entered through the menus.
constexpr int grenadePrice = 50;
constexpr int rocketPrice = 100;

class PlayingLevel : public ::testing::Test {
protected:
    void SetUp() override {
        Random::InitState(3);
        runMode.throughLogo = true;
        runMode.grenadePrice = grenadePrice;
        runMode.rocketPrice = rocketPrice;
        ASSERT_TRUE(UseShippedResources());
        static const bool soundsLoaded = [] { // the clips the templates name, heard through the call log
            SoundLibrary::Instance().LoadAll(LASTEVAC_SOURCE_RESOURCES);
            return true;
        }();
        (void)soundsLoaded;
        game.StartServices();
    }
    void TearDown() override {
        afterFrame = nullptr;
        engine.Scenes().UnloadAll();
        services.reset();
        GlobalValue::levelPlaying = 1;
    }

    // Loads the level and waits out the start banner: the mission panel is up, the level not yet started.
    void Open(int level) {
        GlobalValue::levelPlaying = level;
        ASSERT_TRUE(engine.Scenes().SwitchNow("Playing"));
        Seconds(1.1f);
        ASSERT_EQ(Game()->State, GameState::Menu);
    }
    // START on the mission panel, by mouse.
    void PressStart() {
        Press("MissionInfor/Start");
        ASSERT_EQ(Game()->State, GameState::Playing);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Frame(1.0f / 60.0f);
            if (afterFrame) afterFrame();
        }
    }
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }
    bool Until(const std::function<bool()>& done, float limit) {
        for (int i = 0; i < static_cast<int>(limit * 60) && !done(); ++i) Frames(1);
        return done();
    }

    static GameManager* Game() { return GameManager::Instance(); }
    static PlayerController* Player() { return Game() ? Game()->Player.Get() : nullptr; }

    GameObject* FindInCanvas(const std::string& path) {
        for (GameObject* root : engine.Scenes().GetActiveScene().GetRootGameObjects())
            if (root->Name() == "Canvas")
                if (Transform* found = root->transform()->Find(path)) return found->gameObject();
        return nullptr;
    }
    // The centre of a control of the canvas, in input coordinates.
    Vector2 CentreOf(const std::string& path) {
        GameObject* control = FindInCanvas(path);
        EXPECT_NE(control, nullptr) << path;
        if (!control) return {};
        UiSystem::Current()->Layout();
        const RectF r = RectTransform::Of(control)->ScreenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // A mouse click on a control of the canvas; it returns at the end of the frame after the release.
    void Press(const std::string& path) {
        const Vector2 at = CentreOf(path);
        Input::QueueEvent(InputEvent::MouseMoved(at));
        Input::QueueEvent(InputEvent::MousePressed(MouseButton::Left, at));
        Frames(1);
        Input::QueueEvent(InputEvent::MouseReleased(MouseButton::Left, at));
        Frames(1);
    }
    // A finger put down on a control and held there until Lift.
    void Hold(const std::string& path, std::int64_t finger = 5) {
        Input::QueueEvent(InputEvent::FingerPressed(finger, CentreOf(path)));
    }
    void Lift(const std::string& path, std::int64_t finger = 5) {
        Input::QueueEvent(InputEvent::FingerReleased(finger, CentreOf(path)));
    }
    void Tap(Key key) {
        Input::QueueEvent(InputEvent::KeyPressed(key));
        Frames(1);
        Input::QueueEvent(InputEvent::KeyReleased(key));
        Frames(1);
    }

    int OneShots(const std::string& clip) const {
        int count = 0;
        for (const auto& call : services->Audio().Calls())
            if (call.kind == AudioCallKind::OneShot && call.clip == clip) ++count;
        return count;
    }

    TestRunMode runMode;  // outlives the engine, whose scenes may still ask it
    HeadlessHarness game; // the engine and its headless services, every static reset around them
    Engine& engine = game.engine;
    std::unique_ptr<EngineServices>& services = game.services;
    std::function<void()> afterFrame; // a test's look at the game after every frame
};

} // namespace playtest
