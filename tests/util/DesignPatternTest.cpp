/*
 * Checks three shared helpers against a small engine: the singleton lookup across scene changes,
 * the observer's topics and callbacks, and the pool of reusable components. The observer and the
 * pool's lists are reached through static calls, not through the fixture, so their content can
 * outlive a test; SetUp empties the lists and the observer test uses topic names of its own. A
 * component type has to be asked for once before the pool keeps what is returned, and the pool
 * tests follow that order.
 */
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "util/Observer.h"
#include "util/PoolingObject.h"
#include "util/SingletonBehaviour.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace Korvel::DesignPattern;

namespace {

class AdsHolder : public SingletonBehaviour<AdsHolder> {};
class Bullet : public Component {};

// A notification without data raises the count but leaves the last value as it was.
struct Listener {
    int calls = 0;
    int last = 0;
    void OnScore(const std::any& data) {
        ++calls;
        if (data.has_value()) last = std::any_cast<int>(data);
    }
};

class DesignPatternTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Scenes A and B each hold one singleton and None holds none, so a switch changes what a
        // lookup can find. The lambda copies only the pointer, which stays valid because it points
        // to a string literal.
        for (const char* name : {"A", "B", "None"}) {
            engine.Scenes().RegisterBuilder(name, [name](Scene& scene) {
                if (std::string(name) != "None")
                    scene.CreateGameObject(std::string("ads ") + name)->AddComponent<AdsHolder>();
                return true;
            });
        }
        engine.Scenes().SwitchNow("A");
        PoolingObject::Lists().clear();
    }
    Engine engine;
};

TEST_F(DesignPatternTest, SingletonBehaviourFindsAnewAfterSceneChange) {
    AdsHolder* first = AdsHolder::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->Name(), "ads A");
    engine.Scenes().SwitchNow("B");
    ASSERT_NE(AdsHolder::Instance(), nullptr);
    EXPECT_EQ(AdsHolder::Instance()->gameObject()->Name(), "ads B");

    // Capturing starts after the lookups that succeed, so the error found must come from the
    // switch to None or the lookup in it.
    LogCapture capture;
    engine.Scenes().SwitchNow("None");
    EXPECT_EQ(AdsHolder::Instance(), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "AdsHolder == null"));
}

TEST_F(DesignPatternTest, ObserverKeepsEachCallbackOnceAndCreatesTopicsOnTouch) {
    Listener listener;
    auto& observer = *Observer::Instance();
    auto cb = Observer::Bind(&listener, &Listener::OnScore, "OnScore");
    observer.AddObserver("score", cb);
    // The same callback is added again on purpose: one notification must then give one call, not
    // two.
    observer.AddObserver("score", cb);
    observer.Notify("score", 5);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(listener.last, 5);

    EXPECT_FALSE(observer.HasTopic("nobody"));
    observer.Notify("nobody");
    EXPECT_TRUE(observer.HasTopic("nobody"));

    observer.RemoveObserver("score", cb);
    // Had the removal failed, this would raise the count to 2.
    observer.Notify("score");
    EXPECT_EQ(listener.calls, 1);
}

TEST_F(DesignPatternTest, PoolHandsBackWhatWasReturnedOnce) {
    auto* bullet = GameObject::Create("bullet")->AddComponent<Bullet>();
    // A Ref turns false when its object is destroyed, while the raw pointer would be left dangling
    // and could not be tested.
    Ref<GameObject> bulletObject(bullet->gameObject());

    // Never asked for: returning it destroys it.
    PoolingObject::DestroyPooling(bullet);
    engine.Frame(1.0f / 60);
    EXPECT_FALSE(bulletObject);

    auto* second = GameObject::Create("bullet")->AddComponent<Bullet>();
    // Nothing is waiting yet, so the answer is null, but from now on a returned Bullet is switched
    // off and kept.
    EXPECT_EQ(PoolingObject::createPooling(second), nullptr); // prepares the pool
    PoolingObject::DestroyPooling(second);
    EXPECT_FALSE(second->gameObject()->activeSelf());
    EXPECT_EQ(PoolingObject::createPooling(second), second);
    EXPECT_TRUE(second->gameObject()->activeSelf());
    // The only pooled bullet was handed out just before, so the pool is empty again.
    EXPECT_EQ(PoolingObject::createPooling(second), nullptr);
}

TEST_F(DesignPatternTest, PoolTurnsAwayANullObjectWithALogLine) {
    auto* kept = GameObject::Create("bullet")->AddComponent<Bullet>();
    PoolingObject::createPooling(kept);
    PoolingObject::DestroyPooling(kept);
    // Taken with the Bullet list already made, so any growth must come from the null calls.
    const auto listsBefore = PoolingObject::Lists().size();

    LogCapture capture;
    EXPECT_EQ(PoolingObject::createPooling(static_cast<Bullet*>(nullptr)), nullptr);
    PoolingObject::DestroyPooling(static_cast<Bullet*>(nullptr));
    EXPECT_TRUE(
        capture.Contains(LogLevel::Error, "PoolingObject.createPooling: no object given; nothing to pool"));
    EXPECT_TRUE(capture.Contains(
        LogLevel::Error, "PoolingObject.DestroyPooling: no object given; nothing to pool or destroy"));
    EXPECT_EQ(PoolingObject::Lists().size(), listsBefore) << "no pool is made for no type";
    EXPECT_EQ(PoolingObject::createPooling(kept), kept) << "what was pooled is still there";
}

} // namespace
