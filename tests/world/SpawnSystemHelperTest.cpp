/*
 * Checks the object pool that keeps a ring of ready-made copies for each template and hands them
 * out on request. StartPool fills the preload list and runs one frame, which is when the copies
 * are made; the tests then use the static calls, which act on the latest live pool. GetNextObject
 * takes the next copy even if it is in use, while GetFreeObject passes over active copies and adds
 * one when none is free. The EnableCounter component and captured log entries reveal what the
 * returned pointer alone does not, such as a repeated activation or the reason for a null.
 */
#include "world/SpawnSystemHelper.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Template.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

// Counts the activations a pooled copy goes through.
class EnableCounter : public Component {
public:
    int enables = 0;
    void OnEnable() override { ++enables; }
    std::string_view TypeName() const override;
};
// Registered by name, so that the JSON written by MakeTemplate can list it as a component type.
REGISTER_COMPONENT(EnableCounter);

namespace {

// The path given to Parse is "Prefabs/Test" plus the name, so Spark becomes Prefabs/TestSpark;
// KeysFollowTheTemplatePathAcrossLoads relies on that form. A parse failure is reported with
// EXPECT, because ASSERT does not compile in a function that returns a value.
TemplateRef MakeTemplate(const std::string& name) {
    std::string syntax;
    auto parsed =
        Template::Parse(R"({ "name": ")" + name + R"(", "components": [ { "type": "EnableCounter" } ] })",
                        "Prefabs/Test" + name, &syntax);
    EXPECT_TRUE(parsed) << syntax;
    return TemplateRef(parsed);
}

// Builds the exact log line expected for a template the pool does not know, with the key taken
// from KeyOf so that no number is fixed here.
std::string NotPreloaded(const std::string& name, const TemplateRef& source) {
    return "[CFX_SpawnSystem.GetNextPoolObject()] Object hasn't been preloaded: " + name +
           " (ID:" + std::to_string(SpawnSystemHelper::KeyOf(source)) + ")";
}

class SpawnSystemHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Time::Reset();
        engine.Scenes().RegisterBuilder("Level", [](Scene&) { return true; });
        ASSERT_TRUE(engine.Scenes().SwitchNow("Level"));
    }
    void TearDown() override { Log::SetQuiet(false); }

    // A pool whose preload list is `entries` (template, copies), started by one frame.
    SpawnSystemHelper* StartPool(std::vector<std::pair<TemplateRef, int>> entries) {
        auto* pool = GameObject::Create("Pool")->AddComponent<SpawnSystemHelper>();
        for (auto& [source, copies] : entries) {
            pool->objectsToPreload.push_back(source);
            pool->objectsToPreloadTimes.push_back(copies);
        }
        // Checked on both sides of the frame: adding the component makes no copies, its first
        // frame does. A second pool created in the same scene starts from unloaded again.
        EXPECT_FALSE(SpawnSystemHelper::AllObjectsLoaded());
        engine.Frame(1.0f / 60);
        EXPECT_TRUE(SpawnSystemHelper::AllObjectsLoaded());
        return pool;
    }

    Engine engine;
    TemplateRef spark = MakeTemplate("Spark");
    TemplateRef smoke = MakeTemplate("Smoke");
};

TEST_F(SpawnSystemHelperTest, HandsOutCopiesInRingOrderAndReusesTheOldestEvenWhileActive) {
    StartPool({{spark, 3}, {smoke, 1}});
    std::vector<GameObject*> handed;
    // With three copies, three requests use up the ring exactly once, so the fourth below must
    // come back to copy 0.
    for (int i = 0; i < 3; ++i) handed.push_back(SpawnSystemHelper::GetNextObject(spark, true));
    for (auto* copy : handed) {
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->Name(), "Spark");
        EXPECT_TRUE(copy->activeSelf());
    }
    EXPECT_NE(handed[0], handed[1]);
    EXPECT_NE(handed[1], handed[2]);
    EXPECT_NE(handed[0], handed[2]);

    // The fourth request takes copy 0 while it is still on and moves it; it is not switched on again.
    GameObject* fourth = SpawnSystemHelper::GetNextObject(spark, Vector2{3, -2}, true);
    EXPECT_EQ(fourth, handed[0]);
    EXPECT_EQ(fourth->transform()->position(), (Vector3{3, -2, 0}));
    EXPECT_EQ(fourth->GetComponent<EnableCounter>()->enables,
              2); // once when made, once when first handed out

    // Rings are per template.
    GameObject* other = SpawnSystemHelper::GetNextObject(smoke, true);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->Name(), "Smoke");
}

// What a player paid for or is watching is taken free: never a copy in use, and a new one when all are.
TEST_F(SpawnSystemHelperTest, FreeCopiesSkipThoseInUseAndTheRingGrowsWhenAllAre) {
    auto* pool = StartPool({{spark, 3}});
    GameObject* first = SpawnSystemHelper::GetFreeObject(spark, true);
    GameObject* second = SpawnSystemHelper::GetFreeObject(spark, Vector2{2, 1}, true);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->transform()->position(), (Vector3{2, 1, 0}));
    // The cursor now points at the third copy, so the next request takes that one rather than the
    // copy just released; the request after it wraps round and finds the first.
    first->SetActive(false); // done: free again
    GameObject* third = SpawnSystemHelper::GetFreeObject(spark, true);
    EXPECT_NE(third, first) << "in ring order from the cursor";
    EXPECT_NE(third, second);
    EXPECT_EQ(SpawnSystemHelper::GetFreeObject(spark, true), first) << "the free one further round";

    // All three in use: a fourth copy is made for the request, and the ring keeps it.
    LogCapture capture;
    // Asked for without activation, so the copy made for this request has to come back switched
    // off.
    GameObject* fourth = SpawnSystemHelper::GetFreeObject(spark, false);
    ASSERT_NE(fourth, nullptr);
    EXPECT_FALSE(fourth->activeSelf());
    for (GameObject* used : {first, second, third}) EXPECT_NE(fourth, used);
    EXPECT_EQ(pool->PooledCount(spark), 4);
    // Growth may be noted at Info level, but it must not count as a warning or an error.
    for (const auto& entry : capture.Entries()) EXPECT_EQ(entry.level, LogLevel::Info) << entry.message;
    // The taking-turns request is unchanged: it still takes the next copy whatever its state.
    EXPECT_NE(SpawnSystemHelper::GetNextObject(spark, true), nullptr);
}

TEST_F(SpawnSystemHelperTest, CopiesWaitInactiveOutOfSightUntilHandedOut) {
    auto* pool = StartPool({{spark, 2}});
    EXPECT_EQ(pool->PooledCount(spark), 2);
    // Handed out without a position and without activation, the copy stays where the pool parks
    // it, at height 100.
    GameObject* first = SpawnSystemHelper::GetNextObject(spark, false);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->transform()->position(), (Vector3{0, 100, 0}));

    // Without activation the first form still places the copy.
    GameObject* second = SpawnSystemHelper::GetNextObject(spark, Vector2{1, 2}, false);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(second->transform()->position(), (Vector3{1, 2, 0}));
}

TEST_F(SpawnSystemHelperTest, TwoPreloadsOfOneTemplateMakeOneRingAndKeepTheCursor) {
    auto* pool = StartPool({{spark, 2}});
    GameObject* a = SpawnSystemHelper::GetNextObject(spark, true);
    // Copy 0 is already handed out and the cursor stands at 1; the new copies go in as 2 and 3
    // behind the existing ones.
    SpawnSystemHelper::PreloadObject(spark, 2);
    EXPECT_EQ(pool->PooledCount(spark), 4);

    std::vector<GameObject*> next;
    for (int i = 0; i < 4; ++i) next.push_back(SpawnSystemHelper::GetNextObject(spark, true));
    EXPECT_NE(next[0], a); // copy 1: the cursor stayed where it was
    EXPECT_EQ(next[3], a); // copies 1, 2, 3, then 0 again
    EXPECT_NE(next[1], next[2]);
}

TEST_F(SpawnSystemHelperTest, RequestsThatFindNoCopyLogAndYieldNothing) {
    // Smoke gets a ring with zero copies and spark gets none at all, two states the pool reports
    // with different messages.
    StartPool({{smoke, 0}});
    struct Case {
        const char* label;
        TemplateRef source;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"not in the preload list", spark, NotPreloaded("Spark", spark)},
        {"preloaded with no copies", smoke,
         "[CFX_SpawnSystem.GetNextPoolObject()] Object was preloaded without copies: Smoke (ID:" +
             std::to_string(SpawnSystemHelper::KeyOf(smoke)) + ")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        LogCapture capture;
        // The object count shows that a failed request does not fall back on making a fresh
        // object.
        const size_t objects = engine.Scenes().GetActiveScene().ObjectCount();
        EXPECT_EQ(SpawnSystemHelper::GetNextObject(c.source, true), nullptr);
        EXPECT_EQ(SpawnSystemHelper::GetNextObject(c.source, Vector2{1, 1}, true), nullptr);
        EXPECT_EQ(capture.Count(c.message), 2);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, c.message));
        EXPECT_EQ(engine.Scenes().GetActiveScene().ObjectCount(), objects);
    }
    // An unset optional template (an enemy without a hit effect) leaves the step out quietly.
    {
        LogCapture capture;
        EXPECT_EQ(SpawnSystemHelper::GetNextObject(TemplateRef(), true), nullptr);
        EXPECT_TRUE(capture.Entries().empty());
    }
    // A later preload gives the empty ring its copies.
    SpawnSystemHelper::PreloadObject(smoke, 1);
    EXPECT_NE(SpawnSystemHelper::GetNextObject(smoke, true), nullptr);
}

TEST_F(SpawnSystemHelperTest, UnloadDestroysTheCopiesAndForgetsTheTemplate) {
    auto* pool = StartPool({{spark, 2}});
    GameObject* copy = SpawnSystemHelper::GetNextObject(spark, true);
    // The Ref becomes false when the copy is destroyed; a frame is run after the unload so that
    // the destruction has taken effect before the check.
    Ref<GameObject> held(copy);
    SpawnSystemHelper::UnloadObjects(spark);
    engine.Frame(1.0f / 60);
    EXPECT_FALSE(held);
    EXPECT_EQ(pool->PooledCount(spark), 0);

    LogCapture capture;
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(spark, true), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, NotPreloaded("Spark", spark)));

    SpawnSystemHelper::UnloadObjects(spark);
    EXPECT_TRUE(capture.Contains(
        LogLevel::Warning, "[CFX_SpawnSystem.removeObjectsFromPool()] There aren't any preloaded object for: "
                           "Spark (ID:" +
                               std::to_string(SpawnSystemHelper::KeyOf(spark)) + ")"));
}

TEST_F(SpawnSystemHelperTest, TheLastPoolCreatedServesAndOnlyALivePoolIsWarnedAbout) {
    const std::string twice =
        "CFX_SpawnSystem: There should only be one instance of CFX_SpawnSystem per Scene!";
    LogCapture capture;
    StartPool({{spark, 1}});
    EXPECT_FALSE(capture.Contains(twice));
    auto* second = StartPool({{smoke, 1}});
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, twice));
    EXPECT_EQ(SpawnSystemHelper::Instance(), second);
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(spark, true), nullptr); // the first pool's ring is not asked

    // A new scene's pool replaces the ended one quietly.
    engine.Scenes().RegisterBuilder("Next", [](Scene&) { return true; });
    ASSERT_TRUE(engine.Scenes().SwitchNow("Next"));
    // Ending the scene clears the instance before a new pool exists, which is why the next one
    // finds no live rival.
    EXPECT_EQ(SpawnSystemHelper::Instance(), nullptr);
    // Earlier entries include the warning, so they are cleared before checking that the new scene
    // adds none.
    capture.Clear();
    StartPool({{spark, 1}});
    EXPECT_FALSE(capture.Contains(twice));
    EXPECT_NE(SpawnSystemHelper::GetNextObject(spark, true), nullptr);
}

TEST_F(SpawnSystemHelperTest, KeysFollowTheTemplatePathAcrossLoads) {
    std::string syntax;
    // Same path as spark but without its component: a key built from the content or the object's
    // address would differ.
    TemplateRef again(Template::Parse(R"({ "name": "Spark" })", "Prefabs/TestSpark", &syntax));
    EXPECT_EQ(SpawnSystemHelper::KeyOf(again), SpawnSystemHelper::KeyOf(spark));
    EXPECT_NE(SpawnSystemHelper::KeyOf(smoke), SpawnSystemHelper::KeyOf(spark));
    StartPool({{spark, 1}});
    EXPECT_NE(SpawnSystemHelper::GetNextObject(again, true), nullptr);
}

} // namespace
