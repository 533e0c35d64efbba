/*
 * Drives a real Engine frame by frame and checks which component hooks run, and in what order.
 * Recorder components append each hook to one shared journal, which a test clears after its setup
 * and then compares with a full expected list, so an extra hook fails it as surely as a missing
 * one. Other tests check object lookup, references to destroyed objects and how scaled time
 * decides delayed destruction and fixed steps.
 */
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

namespace {

std::vector<std::string> journal;
// The fixture's SetUp clears the journal but not this counter, so a test sets it to zero just
// before the frames it counts.
int fixedSteps = 0; // kept apart: how many fall in a frame depends on the frame length

// Writes every hook it receives into the journal, prefixed with its label.
class Recorder : public Component {
public:
    explicit Recorder(std::string label) : label(std::move(label)) {}
    void Awake() override { journal.push_back(label + ".Awake"); }
    void OnEnable() override { journal.push_back(label + ".OnEnable"); }
    void Start() override { journal.push_back(label + ".Start"); }
    void Update() override { journal.push_back(label + ".Update"); }
    void LateUpdate() override { journal.push_back(label + ".LateUpdate"); }
    void FixedUpdate() override { ++fixedSteps; }
    void OnDisable() override { journal.push_back(label + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
    std::string label;
};

// A plain interface outside the Component hierarchy, there to show that lookups and Ref work
// through a type the engine does not know.
class Damageable {
public:
    virtual ~Damageable() = default;
    virtual void Hit() = 0;
};

// With two polymorphic bases, its Component part and its Damageable part lie at different
// addresses, so a lookup by interface has to convert the pointer properly for the comparisons
// below to hold.
class Crate : public Component, public Damageable {
public:
    void Hit() override { ++hits; }
    int hits = 0;
};

// Gives each test a fresh engine with an empty scene.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        // The builder creates nothing and reports success, so the objects in the scene are those
        // the test makes itself.
        engine.Scenes().RegisterBuilder("Empty", [](Scene&) { return true; });
        engine.Scenes().SwitchNow("Empty");
    }
    void Frame() { engine.Frame(1.0f / 60.0f); }
    Engine engine;
};

// On an active object Awake and OnEnable run inside AddComponent, while Start waits for the next
// frame and comes just before the first Update.
TEST_F(LifecycleTest, HooksRunInEngineOrderAcrossActivation) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Recorder>("a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    journal.clear();

    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
    journal.clear();

    go->SetActive(false);
    go->SetActive(true);
    Frame();
    // Awake and Start run once; enable and disable hooks on every change.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate"}));
}

// An object below an inactive parent keeps its own active flag but gets no hooks, not even Awake,
// however many frames pass. Activating the parent runs Awake and OnEnable at once, without waiting
// for a frame.
TEST_F(LifecycleTest, InactiveParentHoldsBackChildUntilActivated) {
    auto* parent = GameObject::Create("parent");
    parent->SetActive(false);
    auto* child = GameObject::Create("child", parent->transform());
    child->AddComponent<Recorder>("child");
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    Frame();
    EXPECT_TRUE(journal.empty());

    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwakenedButNotEnabled) {
    auto* go = GameObject::Create("a");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>("a");
    // Disabled before its object first becomes active, so Awake and OnEnable come apart: Awake
    // follows the object's activation, OnEnable and Start follow the component's own switch.
    r->SetEnabled(false);
    go->SetActive(true);
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake"}));
    journal.clear();
    r->SetEnabled(true);
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredAndRefsReadEmptyAfterwards) {
    auto* go = GameObject::Create("a");
    auto* child = GameObject::Create("child", go->transform());
    // Added before the parent's recorder, which is why the child's step hooks come first in the
    // expected list. Teardown goes the other way, from parent to child, with both disable hooks
    // ahead of both destroy hooks.
    child->AddComponent<Recorder>("child");
    auto* r = go->AddComponent<Recorder>("a");
    Ref<Recorder> ref(r);
    Ref<GameObject> childRef(child);
    // Lets both Start hooks run now, so they do not appear among the entries checked later.
    Frame();
    journal.clear();

    GameObject::Destroy(go);
    EXPECT_TRUE(ref); // still there until the end of the frame
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(ref.Get(), nullptr);
    // This frame's hooks still ran; then disable and destroy hooks for both objects.
    std::vector<std::string> expected{"child.Update", "a.Update",       "child.LateUpdate",
                                      "a.LateUpdate", "a.OnDisable",    "child.OnDisable",
                                      "a.OnDestroy",  "child.OnDestroy"};
    EXPECT_EQ(journal, expected);
}

// Half a second is 30 frames of 1/60 s. After 25 frames, about 0.42 s, the object must still
// exist, and after 35, about 0.58 s, it must be gone; the margins keep rounding of the summed time
// out of the result.
TEST_F(LifecycleTest, DelayedDestroyWaitsScaledSeconds) {
    auto* go = GameObject::Create("a");
    Ref<GameObject> ref(go);
    GameObject::Destroy(go, 0.5f);
    for (int i = 0; i < 25; ++i) Frame();
    EXPECT_TRUE(ref);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ComponentLookupsByTypeAndInterface) {
    auto* root = GameObject::Create("root");
    auto* crate = root->AddComponent<Crate>();
    auto* child = GameObject::Create("child", root->transform());
    auto* childCrate = child->AddComponent<Crate>();
    auto* hidden = GameObject::Create("hidden", root->transform());
    hidden->AddComponent<Crate>();
    hidden->SetActive(false);

    EXPECT_EQ(root->GetComponent<Damageable>(), crate);
    // The search begins at the object itself, so the child's own crate wins over the one on its
    // parent.
    EXPECT_EQ(child->GetComponentInParent<Crate>(), childCrate);
    // Counts the root's own crate and the active child's; the hidden one joins only when the next
    // call passes true.
    EXPECT_EQ(root->GetComponentsInChildren<Crate>().size(), 2u);
    EXPECT_EQ(root->GetComponentsInChildren<Crate>(true).size(), 3u);
    EXPECT_EQ(root->GetComponent<Recorder>(), nullptr);

    auto all = FindObjectsOfType<Damageable>();
    ASSERT_EQ(all.size(), 2u); // active objects only, in creation order
    EXPECT_EQ(all[0], crate);
    EXPECT_EQ(all[1], childCrate);
    Ref<Damageable> byInterface(crate);
    EXPECT_TRUE(byInterface);
    byInterface->Hit();
    EXPECT_EQ(crate->hits, 1);
}

// Sixty frames make one second of scaled time and about 50 fixed steps, or 0.02 s each. At scale 0
// there are none, and at scale 2 the same frames cover two seconds and give about 100. The
// tolerance of one allows for a step that falls just before or after the counted frames.
TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Recorder>("a");
    Frame();
    auto fixedCount = [] { return fixedSteps; };
    fixedSteps = 0;
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_NEAR(fixedCount(), 50, 1);

    fixedSteps = 0;
    Time::timeScale = 0;
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(fixedCount(), 0);
    EXPECT_EQ(Time::deltaTime, 0);

    fixedSteps = 0;
    Time::timeScale = 2;
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_NEAR(fixedCount(), 100, 1);
}

// Only a late step of its own: the engine stops offering it the other steps, never this one.
class LateOnly : public Component {
public:
    void LateUpdate() override { journal.push_back("late.LateUpdate"); }
};

TEST_F(LifecycleTest, StepHooksLeftToTheBaseAreSkippedWithoutLosingOthers) {
    GameObject::Create("late")->AddComponent<LateOnly>();
    auto* doomed = GameObject::Create("doomed");
    // A bare Component overrides no hook; it is here only to fill a slot between the others and
    // then free it.
    doomed->AddComponent<Component>();
    GameObject::Create("a")->AddComponent<Recorder>("a");
    auto* b = GameObject::Create("b")->AddComponent<Recorder>("b");
    b->SetEnabled(false);
    Frame();
    Frame();
    // The slot freed here is taken by the recorder behind it: its hooks must move along with it.
    GameObject::Destroy(doomed);
    // The deferred destruction takes place in this frame, so the journal is cleared after it and
    // the next frame shows the settled order.
    Frame();
    journal.clear();

    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Update", "late.LateUpdate", "a.LateUpdate"}));
    journal.clear();

    // Enabled and added late: both join the steps, in the order their components were made.
    b->SetEnabled(true);
    GameObject::Create("c")->AddComponent<Recorder>("c");
    // Two frames are compared as one list: the Start hooks appear only in the first, and the order
    // of updates must be the same in both.
    Frame();
    Frame();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"b.OnEnable", "c.Awake", "c.OnEnable", "b.Start", "c.Start",
                                        "a.Update", "b.Update", "c.Update", "late.LateUpdate", "a.LateUpdate",
                                        "b.LateUpdate", "c.LateUpdate", "a.Update", "b.Update", "c.Update",
                                        "late.LateUpdate", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}));
}

// Switches two later components during its own Update: one off, one back on.
class Switcher : public Component {
public:
    void Update() override {
        // Both pointers are null until the test sets them, so the component does nothing during
        // the setup frames.
        if (off) off->SetEnabled(false);
        if (on) on->SetEnabled(true);
    }
    Component* off = nullptr;
    Component* on = nullptr;
};

// A change made inside an Update must take effect for components that come later in the same pass:
// x, switched off, gets no Update in this frame, and y, switched on, gets both its Update and
// LateUpdate.
TEST_F(LifecycleTest, AHookSwitchingLaterComponentsCountsInTheSamePass) {
    // Long runs of resting slots around and between them, as pooled objects make in a level.
    auto rest = [](int count) {
        for (int i = 0; i < count; ++i) GameObject::Create("pooled")->AddComponent<Component>();
    };
    // In creation order, counted from zero, the switcher is component 13, x is 23 and y is 41, so
    // a scan that skips resting components has to cross uneven gaps to reach them.
    rest(13);
    auto* switcher = GameObject::Create("switcher")->AddComponent<Switcher>();
    rest(9);
    auto* x = GameObject::Create("x")->AddComponent<Recorder>("x");
    rest(17);
    auto* y = GameObject::Create("y")->AddComponent<Recorder>("y");
    rest(3);
    Frame();
    Frame();
    // By now y has had its Start, so when it is switched on again the journal shows OnEnable and
    // Update with no second Start.
    y->SetEnabled(false);
    journal.clear();

    switcher->off = x;
    switcher->on = y;
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"x.OnDisable", "y.OnEnable", "y.Update", "y.LateUpdate"}));
}

// A two-second frame moves the scaled clock by only 0.1 s, so one long stall cannot cause a huge
// step, while the unscaled time still reports the full length.
TEST_F(LifecycleTest, LongFrameIsCapped) {
    engine.Frame(2.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.1f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 2.0f);
}

} // namespace
