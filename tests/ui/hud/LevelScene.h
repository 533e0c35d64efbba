#pragma once

// The level scene as the game loads it (resources/Scenes/Playing.json with a shipped level), on a
// headless engine with every engine service and the game's sounds, progress in memory. Controls are
// pressed as a player does: a mouse click in the middle of the on-screen button.

#include "platform/audio/AudioSystem.h"
#include "support/ShippedResources.h"
#include "ui/LevelSceneFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace hudtest {

using namespace platform;

// Paths here are whole, from the scene's root object ("/Canvas/UI/Hud"); the frames, the engine and its
// services are the level fixture's.
class LevelScene : public leveltest::LevelScene {
protected:
    void SetUp() override {
        static const bool soundsLoaded = UseShippedResourcesAndSounds();
        (void)soundsLoaded;
        leveltest::LevelScene::SetUp();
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
};

} // namespace hudtest
