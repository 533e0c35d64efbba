/*
 * Gives menu tests a home scene they can open, run frame by frame and operate through queued input
 * events. SetUp puts shared state back and builds the engine services, but a test calls OpenHome
 * itself, so it can prepare saved progress first. Widgets are then looked up by a path with a
 * leading slash, such as "/Menu", and pressed with PressButton. Time moves only when a helper runs
 * frames, each a sixtieth of a second long.
 */
#pragma once

// The real home scene (resources/Scenes/Game.json) on a headless engine with every engine service,
// progress in memory and save files in a fresh folder. Widgets are pressed the way a player does: a
// mouse click, a finger tap, or keyboard focus moved with Tab and pressed with Enter.

#include "audio/SoundManager.h"
#include "core/GlobalValue.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/app/Application.h"
#include "platform/app/EngineServices.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/resources/Resources.h"
#include "platform/services/AdMediation.h"
#include "platform/services/AnalyticsService.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "services/FirebaseManager.h"
#include "support/ShippedResources.h"
#include "support/TempFolder.h"
#include "ui/MainMenuHomeScene.h"
#include "ui/MenuNavigation.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace menutest {

using namespace platform;

// Mouse and Touch aim at the button's place on the screen, while Keyboard reaches it through the
// focus order, so a test run with all three covers both routes.
enum class Press { Mouse, Touch, Keyboard };

inline const char* PressName(Press how) {
    switch (how) {
    case Press::Mouse:
        return "Mouse";
    case Press::Touch:
        return "Touch";
    case Press::Keyboard:
        return "Keyboard";
    }
    return "";
}

class HomeScene : public ::testing::Test {
protected:
    void SetUp() override {
        // Settings, input, time scale and the GlobalValue fields are shared by the whole process,
        // so what one test leaves in them would reach the next unless they are put back here.
        PlayerPrefs::Close();
        PlayerPrefs::DeleteAll();
        DataFolder::Set(data.Path());
        Input::Reset();
        Time::timeScale = 1;
        GlobalValue::levelPlaying = 1;
        GlobalValue::isSound = GlobalValue::isMusic = GlobalValue::isFirstOpenMainMenu = true;
        Application::SetOptionsForTest(LaunchOptions{});
        // A function's static is initialised once per process, so the resources and sounds are
        // loaded for the first test and reused by the later ones.
        static const bool loaded = UseShippedResourcesAndSounds();
        (void)loaded;
        // These resets come before EngineServices is built, so the services do not start on what
        // an earlier test left.
        AdMediation::Instance().Reset();
        AnalyticsService::Reset();
        Tavin::FirebaseManager::initialized = false;
        LaunchOptions headless;
        headless.headless = true;
        services = std::make_unique<EngineServices>(engine, headless);
    }
    void TearDown() override {
        // The scenes go first, while the services their objects may use still exist. The data
        // folder is put back last, after the services are gone.
        engine.Scenes().UnloadAll();
        services.reset();
        AdMediation::Instance().Reset();
        AnalyticsService::Reset();
        Tavin::FirebaseManager::initialized = false;
        Input::Reset();
        DataFolder::Reset();
    }

    void OpenHome() {
        ASSERT_TRUE(engine.Scenes().SwitchNow("Game"));
        Frames(2);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(1.0f / 60.0f);
    }
    // Adding 0.5 rounds to the nearest frame: 0.51 s is 30.6 frames and runs 31, where plain
    // truncation would run 30.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
    // Frames until `done` holds, at most `limit` seconds; false when it never did.
    bool Until(const std::function<bool()>& done, float limit) {
        // The condition is tested before each frame, so one that already holds costs no time, and
        // once more after the last. A limit of 2 allows 120 frames.
        for (int i = 0; i < static_cast<int>(limit * 60) && !done(); ++i) Frames(1);
        return done();
    }

    static GameObject* Find(const std::string& path) {
        // The search starts at 1 to pass over the leading slash. For "/Menu/Shop" it finds 5, so
        // the root is "Menu" and the rest is "Shop"; "/Menu" has no second slash and names the
        // root itself.
        auto slash = path.find('/', 1);
        for (auto* root : SceneManager::Current()->GetActiveScene().GetRootGameObjects()) {
            if (root->Name() != path.substr(1, slash - 1)) continue;
            if (slash == std::string::npos) return root;
            if (auto* found = root->transform()->Find(path.substr(slash + 1))) return found->gameObject();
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

    // One press of the button at `path`, by mouse, finger or keyboard; false when it could not be reached.
    // It returns at the end of the frame the button clicked in.
    bool PressButton(const std::string& path, Press how) {
        auto* button = Get<Button>(path);
        if (!button) {
            ADD_FAILURE() << "no button at " << path;
            return false;
        }
        // Lays the widgets out now, so the rectangle read below reflects changes made since the
        // last frame.
        UiSystem::Current()->Layout();
        if (how == Press::Keyboard) return FocusAndEnter(button, path);
        const RectF r = RectTransform::Of(button->gameObject())->ScreenRect();
        const Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
        if (how == Press::Mouse) {
            Input::QueueEvent(InputEvent::MouseMoved(at));
            Input::QueueEvent(InputEvent::MousePressed(MouseButton::Left, at));
            // Press and release are handled in separate frames, so the button is seen held down
            // before it is let go.
            Frames(1);
            Input::QueueEvent(InputEvent::MouseReleased(MouseButton::Left, at));
        } else {
            // Both finger events carry the same id, which ties the release to this press.
            Input::QueueEvent(InputEvent::FingerPressed(7, at));
            Frames(1);
            Input::QueueEvent(InputEvent::FingerReleased(7, at));
        }
        Frames(1);
        return true;
    }
    void Tap(platform::Key key) {
        Input::QueueEvent(InputEvent::KeyPressed(key));
        Frames(1);
        Input::QueueEvent(InputEvent::KeyReleased(key));
        Frames(1);
    }
    MenuNavigation* Navigation() { return Get<MenuNavigation>("/Menu"); }

    // Members are destroyed in reverse order, so the services, which are built on the engine, go
    // before it, and the temporary folder goes last.
    TempFolder data;
    Engine engine;
    std::unique_ptr<EngineServices> services;

private:
    bool FocusAndEnter(Button* button, const std::string& path) {
        auto* navigation = Navigation();
        if (!navigation) return false;
        // Tab goes on until the button has the focus and the focus is visible, and gives up after
        // 48 presses so an unreachable button cannot hang the test.
        for (int i = 0; i < 48 && (navigation->Focused() != button || !navigation->FocusShown()); ++i)
            Tap(platform::Key::Tab);
        if (navigation->Focused() != button) {
            ADD_FAILURE() << "Tab never reached " << path;
            return false;
        }
        // Not done with Tap, which would run a second frame: returning after this one keeps
        // PressButton's promise to stop in the frame of the click. The queued release is handled
        // in the next frame.
        Input::QueueEvent(InputEvent::KeyPressed(platform::Key::Enter));
        Frames(1);
        Input::QueueEvent(InputEvent::KeyReleased(platform::Key::Enter));
        return true;
    }
};

} // namespace menutest
