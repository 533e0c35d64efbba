#pragma once

// The level scene as the game loads it (resources/Scenes/Playing.json with a shipped level), on a
// headless engine with every engine service and the game's sounds, progress in memory. Controls are
// pressed as a player does: a mouse click in the middle of the on-screen button.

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
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/resources/Resources.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/HeadlessHarness.h"
#include "support/ShippedResources.h"
#include "support/TestRunMode.h"
#include "ui/MenuManager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace hudtest {

using namespace platform;

class LevelScene : public ::testing::Test {
protected:
    void SetUp() override {
        runMode.throughLogo = true;
        static const bool loaded = UseShippedResourcesAndSounds();
        (void)loaded;
        game.StartServices();
    }
    void TearDown() override {
        engine.Scenes().UnloadAll();
        services.reset();
        GlobalValue::levelPlaying = 1;
    }

    // Opens level `level` and, with `start`, waits out the start banner and presses START.
    void OpenLevel(int level, bool start = true) {
        GlobalValue::levelPlaying = level;
        ASSERT_TRUE(engine.Scenes().SwitchNow("Playing"));
        Seconds(1.1f);
        if (!start) return;
        ASSERT_TRUE(Press("/Canvas/MissionInfor/Start"));
        ASSERT_EQ(GameManager::Instance()->State, GameState::Playing);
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
        auto slash = path.find('/', 1);
        for (GameObject* root : SceneManager::Current()->GetActiveScene().GetRootGameObjects()) {
            if (root->Name() != path.substr(1, slash - 1)) continue;
            if (slash == std::string::npos) return root;
            if (Transform* found = root->transform()->Find(path.substr(slash + 1)))
                return found->gameObject();
        }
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
    static RectF ScreenRect(const std::string& path) {
        UiSystem::Current()->Layout();
        return RectTransform::Of(Find(path))->ScreenRect();
    }

    // A mouse click in the middle of the widget at `path`; false when it is not there.
    bool Press(const std::string& path) {
        if (!Find(path)) {
            ADD_FAILURE() << "nothing at " << path;
            return false;
        }
        const RectF r = ScreenRect(path);
        const Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
        Input::QueueEvent(InputEvent::MouseMoved(at));
        Input::QueueEvent(InputEvent::MousePressed(MouseButton::Left, at));
        Frames(1);
        Input::QueueEvent(InputEvent::MouseReleased(MouseButton::Left, at));
        Frames(1);
        return true;
    }

    int OneShots(const std::string& clip) {
        const auto& calls = services->Audio().Calls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const AudioCall& call) {
            return call.kind == AudioCallKind::OneShot && call.clip == clip;
        }));
    }

    TestRunMode runMode;  // outlives the engine, whose scenes may still ask it
    HeadlessHarness game; // the engine and its headless services, every static reset around them
    Engine& engine = game.engine;
    std::unique_ptr<EngineServices>& services = game.services;
};

} // namespace hudtest
