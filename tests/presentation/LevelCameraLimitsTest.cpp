#include "presentation/LevelCameraLimits.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "presentation/CameraFollow.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The level is placed before the camera is made, as in the level scene, or after it has started; in
// both cases the camera's resting limits become the level's, and a wave's narrowing is undone to them.
TEST(LevelCameraLimitsTest, CameraRestsOnTheLevelsBounds) {
    for (bool levelFirst : {true, false}) {
        SCOPED_TRACE(levelFirst ? "level placed first" : "level placed after the camera started");
        Engine engine;
        Scene* built = nullptr;
        auto addLevel = [](Scene& scene) {
            auto* limits = scene.CreateGameObject("Level", nullptr, false)->AddComponent<LevelCameraLimits>();
            limits->limitLeft = -12;
            limits->limitRight = 140;
            limits->gameObject()->SetActive(true);
        };
        engine.Scenes().RegisterBuilder("Playing", [&](Scene& scene) {
            built = &scene;
            if (levelFirst) addLevel(scene);
            scene.CreateGameObject("Main Camera")->AddComponent<CameraFollow>();
            return true;
        });
        ASSERT_TRUE(engine.Scenes().SwitchNow("Playing"));
        engine.Frame(1.0f / 60);
        if (!levelFirst) {
            addLevel(*built);
            engine.Frame(1.0f / 60);
        }
        auto* camera = CameraFollow::Instance();
        ASSERT_NE(camera, nullptr);
        EXPECT_FLOAT_EQ(camera->_min.x, -12);
        EXPECT_FLOAT_EQ(camera->_max.x, 140);
        camera->TempLimitCamera(30, 42);
        camera->SetDefaultLimit();
        EXPECT_FLOAT_EQ(camera->_min.x, -12);
        EXPECT_FLOAT_EQ(camera->_max.x, 140);
    }
}

} // namespace
