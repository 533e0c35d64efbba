/*
 * Checks how scenes replace each other. Each registered builder makes a root object with a Marker,
 * so the destroyed count tells how many scenes have been torn down. SwitchNow changes the scene at
 * once, while LoadScene and LoadSceneAsync only take effect as frames are run, so tests call Frame
 * before they look at the result.
 */
#include "platform/core/Scene.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

int destroyed = 0;

class Marker : public Component {
public:
    void OnDestroy() override { ++destroyed; }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        destroyed = 0;
        // The position in this list is the build index, so LoadScene(1) means Game.
        engine.Scenes().SetBuildScenes({"Logo", "Game", "Playing"});
        engine.Scenes().AddAlias("Menu", "Game");
        for (const char* name : {"Logo", "Game", "Playing"}) {
            // The name is captured by value because the builder runs long after this loop has
            // ended.
            engine.Scenes().RegisterBuilder(name, [name](Scene& scene) {
                scene.CreateGameObject(std::string(name) + " root")->AddComponent<Marker>();
                return true;
            });
        }
        engine.Scenes().SwitchNow("Logo");
    }
    void Frame() { engine.Frame(1.0f / 60.0f); }
    Engine engine;
};

TEST_F(SceneTest, LoadReplacesActiveSceneAtEndOfFrameAndKeepsPersistentObjects) {
    auto* keeper = GameObject::Create("keeper");
    GameObject::DontDestroyOnLoad(keeper);
    Ref<GameObject> keep(keeper);

    engine.Scenes().LoadScene(1);
    EXPECT_EQ(engine.Scenes().GetActiveScene().name(), "Logo");
    Frame();
    EXPECT_EQ(engine.Scenes().GetActiveScene().name(), "Game");
    EXPECT_EQ(engine.Scenes().GetActiveScene().buildIndex(), 1);
    // This is Logo's root; the keeper carries no Marker and would not be counted.
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(keep);

    engine.Scenes().LoadScene("Menu"); // the home scene under its second name
    Frame();
    EXPECT_EQ(engine.Scenes().GetActiveScene().name(), "Game");
    // Loading the scene that is already active still tears it down and builds it again.
    EXPECT_EQ(destroyed, 2);
    EXPECT_TRUE(keep);
}

TEST_F(SceneTest, BackgroundLoadRisesToNinetyPercentThenActivates) {
    auto op = engine.Scenes().LoadSceneAsync("Playing");
    // The scene must be held back before the first frame runs, or it could activate as soon as it
    // is ready.
    op->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(op->progress, 0);
    Frame();
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    Frame();
    Frame();
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(engine.Scenes().GetActiveScene().name(), "Logo");
    op->allowSceneActivation = true;
    Frame();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1);
    EXPECT_EQ(engine.Scenes().GetActiveScene().name(), "Playing");
}

TEST_F(SceneTest, UnknownSceneIsAnErrorAndKeepsTheCurrentScene) {
    LogCapture capture;
    engine.Scenes().LoadScene("Nowhere");
    Frame();
    EXPECT_EQ(engine.Scenes().GetActiveScene().name(), "Logo");
    EXPECT_EQ(capture.Count(
                  "Scene 'Nowhere' couldn't be loaded because it has not been added to the build settings"),
              1);
}

} // namespace

namespace {
class Starter : public Component {
public:
    void Start() override { ++starts; }
    // Shared by all instances and not reset by the fixture, so the test zeroes it first.
    static inline int starts = 0;
};
} // namespace

TEST_F(SceneTest, ComponentCreatedJustBeforeASceneSwitchIsNeverStarted) {
    Starter::starts = 0;
    GameObject::Create("late")->AddComponent<Starter>();
    engine.Scenes().SwitchNow("Game"); // the new component ends before its first frame
    // If the component were still queued for Start after its scene had gone, this frame would call
    // it.
    Frame();
    EXPECT_EQ(Starter::starts, 0);
}
