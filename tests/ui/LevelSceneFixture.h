#pragma once

// The level scene as the game loads it (resources/Scenes/Playing.json with a shipped level template) on a
// headless engine with every engine service and progress in memory. Buttons are clicked with the mouse
// where they stand on screen, as a player does.

#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/LevelManager.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/app/Application.h"
#include "platform/app/EngineServices.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/components/RenderSystem.h"
#include "platform/render/device/HeadlessRenderDevice.h"
#include "platform/resources/Resources.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "player/PlayerController.h"
#include "support/HeadlessHarness.h"
#include "support/ShippedResources.h"
#include "support/TestRunMode.h"
#include "ui/MenuManager.h"
#include "world/HellicopterFinishPoint.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace leveltest {

using namespace platform;

class LevelScene : public ::testing::Test {
protected:
    void SetUp() override {
        runMode.throughLogo = true;
        ASSERT_TRUE(UseShippedResources());
        game.StartServices();
    }
    void TearDown() override {
        engine.Scenes().UnloadAll();
        services.reset();
        GlobalValue::levelPlaying = 1;
    }

    // Loads `level` and waits out the start banner: the mission panel is up.
    void OpenLevel(int level) {
        GlobalValue::levelPlaying = level;
        ASSERT_TRUE(engine.Scenes().SwitchNow("Playing"));
        Seconds(1.1f);
        ASSERT_TRUE(Shown("MissionInfor/Start"));
    }
    // Loads `level` and starts it from the mission panel's START button.
    void PlayLevel(int level) {
        OpenLevel(level);
        ASSERT_TRUE(Click("MissionInfor/Start"));
        ASSERT_EQ(GameManager::Instance()->State, GameState::Playing);
    }
    // The player steps into the helicopter with `healthLeft` of full health.
    void Board(float healthLeft) {
        PlayerController* player = GameManager::Instance()->Player.Get();
        HellicopterFinishPoint* helicopter = HellicopterFinishPoint::Instance();
        ASSERT_TRUE(player && helicopter);
        player->currentHealth = healthLeft * static_cast<float>(player->health);
        player->transform()->SetPosition(helicopter->transform()->position());
        Frames(2);
        ASSERT_TRUE(helicopter->IsWorking()) << "the player is aboard";
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(1.0f / 60.0f);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }
    bool Until(const std::function<bool()>& done, float limit) {
        for (int i = 0; i < static_cast<int>(limit * 60) && !done(); ++i) Frames(1);
        return done();
    }

    static GameObject* Find(const std::string& path) {
        for (GameObject* root : SceneManager::Current()->GetActiveScene().GetRootGameObjects())
            if (root->Name() == "Canvas")
                if (Transform* found = root->transform()->Find(path)) return found->gameObject();
        return nullptr;
    }
    template <class T> static T* Get(const std::string& path) {
        GameObject* object = Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    static bool Shown(const std::string& path) {
        GameObject* object = Find(path);
        return object && object->activeInHierarchy();
    }
    // A mouse click on the middle of the button at `path` (under the canvas); false when it is not shown.
    bool Click(const std::string& path) {
        auto* button = Get<Button>(path);
        if (!button || !button->gameObject()->activeInHierarchy()) {
            ADD_FAILURE() << "no button shown at " << path;
            return false;
        }
        UiSystem::Current()->Layout();
        const RectF r = RectTransform::Of(button->gameObject())->ScreenRect();
        const Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
        Input::QueueEvent(InputEvent::MouseMoved(at));
        Input::QueueEvent(InputEvent::MousePressed(MouseButton::Left, at));
        Frames(1);
        Input::QueueEvent(InputEvent::MouseReleased(MouseButton::Left, at));
        Frames(1);
        return true;
    }
    // A key, a controller button, a stick pushed and let go, as a player presses them: down for a frame,
    // up for a frame.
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
    static constexpr int pad = 5; // the controller the presses come from
    std::string ActiveScene() { return engine.Scenes().GetActiveScene().name(); }

    // As if the window had been resized to a phone's shape.
    static void ResizeScreen(int width, int height) {
        auto* device = dynamic_cast<HeadlessRenderDevice*>(&RenderSystem::Current()->Device());
        ASSERT_NE(device, nullptr);
        device->Resize(width, height);
    }
    static RectF ScreenRectOf(const std::string& path) {
        UiSystem::Current()->Layout();
        GameObject* object = Find(path);
        return object ? RectTransform::Of(object)->ScreenRect() : RectF{};
    }
    static bool Inside(const RectF& inner, const RectF& outer) {
        return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
               inner.x + inner.width <= outer.x + outer.width + 0.5f &&
               inner.y + inner.height <= outer.y + outer.height + 0.5f;
    }
    static bool Overlap(const RectF& a, const RectF& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
    static RectF Screen() {
        const SizeInt size = RenderSystem::Current()->Device().DrawableSize();
        return {0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
    }
    // With LASTEVAC_SCREENSHOT_DIR set, the frame after this one is saved there as NAME.png, to look at.
    void Snapshot(const std::string& name) {
        const char* folder = std::getenv("LASTEVAC_SCREENSHOT_DIR");
        if (!folder || !*folder) return;
        services->SaveScreenshotAfterFrame(std::string(folder) + "/" + name + ".png");
        Frames(1);
    }

    TestRunMode runMode;  // outlives the engine, whose scenes may still ask it
    HeadlessHarness game; // the engine and its headless services, every static reset around them
    Engine& engine = game.engine;
    std::unique_ptr<EngineServices>& services = game.services;
};

} // namespace leveltest
