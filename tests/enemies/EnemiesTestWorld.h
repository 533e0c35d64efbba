/*
 * Drives a real engine by hand, so a test decides how many frames pass and then checks objects and
 * recorded audio calls. SetUp builds and enters the level and runs one frame; after that a test
 * places objects, calls Step or StepSeconds and inspects the outcome. Place and ObjectsNamed are
 * static and work on the current engine, so they need the fixture to be alive.
 */
#pragma once

#include "audio/SoundManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/components/Camera.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"
#include "platform/resources/TemplateRef.h"
#include "support/HeadlessHarness.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// A level scene with the game's resources, a main camera at the origin, a sound manager, physics and a
// silent mixer whose calls the tests read.
class EnemiesTestWorld : public ::testing::Test {
protected:
    // A frame is 0.02 s, and Step hands exactly this to the engine, so simulated time does not
    // depend on the speed of the machine.
    static constexpr float frame = 1.0f / 50;

    // The fixed seed makes random choices repeat from run to run. The resource root and the scene
    // builder have to be in place before SwitchNow asks for the level.
    void SetUp() override {
        platform::Random::InitState(7);
        ASSERT_TRUE(platform::Resources::SetRoot(LASTEVAC_SOURCE_RESOURCES));
        // The builder captures this and fills in the camera member, which stays null until the
        // scene is built.
        engine.Scenes().RegisterBuilder("Level", [this](platform::Scene& scene) {
            scene.CreateGameObject("SoundManager")->AddComponent<SoundManager>();
            auto* cameraObject = scene.CreateGameObject("Main Camera");
            cameraObject->SetTag(platform::Camera::MainCameraTag);
            camera = cameraObject->AddComponent<platform::Camera>();
            return true;
        });
        ASSERT_TRUE(engine.Scenes().SwitchNow("Level"));
        // One frame runs before the recorded calls are dropped, so OneShots counts only sounds
        // from the test itself.
        Step();
        audio.ClearCalls();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Frame(frame);
    }
    // Adding 0.5 before the cast rounds to the nearest frame: 0.3 s gives 15 frames even if the
    // division lands just under 15.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / frame + 0.5f)); }

    static int Layer(const char* name) { return platform::LayerMask::NameToLayer(name); }

    static platform::GameObject* Place(const std::string& name, platform::Vector2 at,
                                       const char* layer = "Default") {
        auto* object = platform::GameObject::Create(name);
        object->SetLayer(Layer(layer));
        object->transform()->SetPosition(at);
        return object;
    }
    static platform::BoxCollider2D* AddBox(platform::GameObject* object,
                                           platform::Vector2 size = {0.5f, 0.5f}) {
        auto* box = object->AddComponent<platform::BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        return box;
    }

    // A template made here, named by a path of its own so the pool keeps it apart from game templates.
    static platform::TemplateRef MakeTemplate(const std::string& path, const std::string& json) {
        // A parse failure is reported with its message but does not stop the test, since this
        // helper returns a value.
        std::string error;
        auto made = platform::Template::Parse(json, path, &error);
        EXPECT_TRUE(made) << error;
        return platform::TemplateRef(made);
    }
    // Objects that are switched off are counted too; only null entries and those waiting to be
    // destroyed are left out.
    static std::vector<platform::GameObject*> ObjectsNamed(const std::string& name) {
        std::vector<platform::GameObject*> found;
        for (auto* object : platform::Engine::Current()->AllObjects())
            if (object && !object->destroyPending() && object->Name() == name) found.push_back(object);
        return found;
    }

    static platform::AudioClipPtr Clip(const std::string& name) {
        return std::make_shared<platform::AudioClip>(name, std::vector<float>(441, 0.5f));
    }
    int OneShots(const std::string& clip) const {
        int count = 0;
        for (const auto& call : audio.Calls())
            if (call.kind == platform::AudioCallKind::OneShot && call.clip == clip) ++count;
        return count;
    }

    // Members are built in this order and destroyed in reverse: the mixer outlives the engine, and
    // physics, which is built on the engine, goes before it.
    platform::AudioSystem audio{platform::AudioSystem::Mode::Silent};
    HeadlessHarness game; // the engine, and every static reset around it
    platform::Engine& engine = game.engine;
    platform::PhysicsSystem physics{engine};
    platform::Camera* camera = nullptr;
};
