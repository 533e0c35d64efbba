/*
 * Checks a static holder that gives access to the one service of a scene, above all what it
 * returns while that service is being destroyed. The service claims the holder in Awake, and both
 * test components write what they see in OnDestroy to static fields, which can still be read once
 * the components are gone. Destroying takes effect at the end of a frame, so tests request it, run
 * a frame and then look.
 */
#include "platform/core/SceneInstance.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

namespace {

// A per-scene service shaped as the game's are.
class Service : public Component {
public:
    static Service* Instance() { return instance.Get(); }
    void Awake() override { instance.Claim(*this); }
    // The two answers differ on purpose: Instance already reads null here, while HeldBy still
    // tells the holder apart from a service that had been replaced.
    void OnDestroy() override {
        seenInOwnDestroy = Instance();
        heldInOwnDestroy = instance.HeldBy(*this);
    }
    static inline SceneInstance<Service> instance;
    static inline Service* seenInOwnDestroy = nullptr;
    static inline bool heldInOwnDestroy = false;
};

// A neighbour that asks for the service while the same destroy pass takes both away.
class Client : public Component {
public:
    void OnDestroy() override { seen.push_back(Service::Instance()); }
    static inline std::vector<Service*> seen;
};

class SceneInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Static fields outlive each test's engine, so results left by an earlier test in the same
        // process are cleared here.
        Service::seenInOwnDestroy = nullptr;
        Service::heldInOwnDestroy = false;
        Client::seen.clear();
        engine.Scenes().RegisterBuilder("Empty", [](Scene&) { return true; });
        engine.Scenes().SwitchNow("Empty");
    }
    void Frame() { engine.Frame(1.0f / 60.0f); }
    Engine engine;
};

TEST_F(SceneInstanceTest, ReadsEmptyFromTheHoldersOnDestroyOn) {
    auto* root = GameObject::Create("Managers");
    auto* service = root->AddComponent<Service>();
    auto* child = GameObject::Create("Panel");
    // Being a child of the root puts the client into the same destroy pass as the service.
    child->transform()->SetParent(root->transform());
    child->AddComponent<Client>();
    ASSERT_EQ(Service::Instance(), service);

    GameObject::Destroy(root);
    EXPECT_EQ(Service::Instance(), service) << "destruction waits for the end of the frame";
    Frame();
    EXPECT_EQ(Service::seenInOwnDestroy, nullptr);
    EXPECT_TRUE(Service::heldInOwnDestroy) << "the holder can still tell it was the one";
    // The expected vector has one null entry, so this also proves that the client's OnDestroy ran
    // exactly once.
    EXPECT_EQ(Client::seen, std::vector<Service*>{nullptr}) << "a neighbour in the same pass never meets it";
    EXPECT_EQ(Service::Instance(), nullptr);
}

TEST_F(SceneInstanceTest, TheLatestClaimWinsAndOutlivesTheOlderOne) {
    auto* first = GameObject::Create("First")->AddComponent<Service>();
    auto* second = GameObject::Create("Second")->AddComponent<Service>();
    EXPECT_EQ(Service::Instance(), second);
    EXPECT_FALSE(Service::instance.HeldBy(*first));
    // The older service goes away without holding the claim, so its destruction must not empty the
    // holder for the second one.
    GameObject::Destroy(first->gameObject());
    Frame();
    EXPECT_EQ(Service::Instance(), second);
    EXPECT_FALSE(Service::heldInOwnDestroy);
}

TEST_F(SceneInstanceTest, ASceneChangeLeavesNothingBehind) {
    GameObject::Create("Managers")->AddComponent<Service>();
    ASSERT_NE(Service::Instance(), nullptr);
    engine.Scenes().SwitchNow("Empty");
    EXPECT_EQ(Service::Instance(), nullptr);
}

} // namespace
