/*
 * Puts members of two kinds on a roster, components owned by a scene and plain local objects, and
 * checks who is counted and visited as they are created, copied and destroyed. The fixture
 * switches to an empty scene first, so each object a test creates belongs to that scene. Frame
 * runs one whole engine frame, which is what carries out a requested destroy. The last test
 * applies the same steps to the engine's own object list and its indexes.
 */
#include "platform/core/Roster.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace platform;

namespace {

// A rostered component that also derives from a second base first, so the member sits at an offset.
class Marker {
public:
    virtual ~Marker() = default;
    int mark = 7;
};

class Listed : public Component, public Marker, public Roster<Listed> {
public:
    std::string label;
};

// Plain data may be copied: each copy is a member of its own.
class Tally : public Roster<Tally> {
public:
    int count = 0;
};

// Collecting into a set makes the checks independent of visiting order, but it would also hide a
// member visited twice; Count is the check that sees duplicates.
std::set<std::string> Labels() {
    std::set<std::string> labels;
    Roster<Listed>::ForEach([&](Listed& member) { labels.insert(member.label); });
    return labels;
}

class RosterTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.Scenes().RegisterBuilder("Empty", [](Scene&) { return true; });
        engine.Scenes().SwitchNow("Empty");
    }
    void Frame() { engine.Frame(1.0f / 60.0f); }
    Listed* Make(const std::string& name) {
        auto* listed = GameObject::Create(name)->AddComponent<Listed>();
        listed->label = name;
        return listed;
    }
    Engine engine;
};

TEST_F(RosterTest, HoldsEveryLiveMemberUntilItsDestroyPassEnds) {
    Make("a");
    Listed* b = Make("b");
    Listed* c = Make("c");
    c->gameObject()->SetActive(false); // inactive members stay listed; readers filter
    EXPECT_EQ(Labels(), (std::set<std::string>{"a", "b", "c"}));

    GameObject::Destroy(b->gameObject());
    EXPECT_EQ(Roster<Listed>::Count(), 3u) << "destroying waits for the end of the frame";
    Frame();
    EXPECT_EQ(Labels(), (std::set<std::string>{"a", "c"}));

    // This destroys the component and not its game object, which is also inactive by now, so
    // leaving the roster must not depend on either.
    GameObject::Destroy(static_cast<Component*>(c));
    Frame();
    EXPECT_EQ(Labels(), (std::set<std::string>{"a"}));

    Roster<Listed>::ForEach(
        [](Listed& member) { EXPECT_EQ(member.mark, 7) << "the whole member is reached"; });
}

TEST_F(RosterTest, ACopyIsAMemberOfItsOwnAndTheSceneEndTakesEveryone) {
    {
        Tally original;
        Tally copy = original;
        EXPECT_EQ(Roster<Tally>::Count(), 2u);
        copy = original; // assigning keeps both memberships
        EXPECT_EQ(Roster<Tally>::Count(), 2u);
        // Comparing addresses proves that the two members are the two locals themselves, not one
        // of them counted twice.
        std::set<const Tally*> members;
        Roster<Tally>::ForEach([&](Tally& member) { members.insert(&member); });
        EXPECT_EQ(members, (std::set<const Tally*>{&original, &copy}));
    }
    EXPECT_EQ(Roster<Tally>::Count(), 0u);

    Make("x");
    Make("y");
    // No frame runs after the switch, so the old scene's members must be gone by the time
    // SwitchNow returns.
    engine.Scenes().SwitchNow("Empty");
    EXPECT_EQ(Roster<Listed>::Count(), 0u);
}

TEST_F(RosterTest, ListIndexFollowsCreationOrderThroughCompaction) {
    auto* first = GameObject::Create("first");
    auto* second = GameObject::Create("second");
    auto* third = GameObject::Create("third");
    EXPECT_LT(first->listIndex(), second->listIndex());
    EXPECT_LT(second->listIndex(), third->listIndex());

    // Removing the middle object makes the list close up, so the index stored in third has to be
    // rewritten to match its new place while its order after first is kept.
    GameObject::Destroy(second);
    Frame();
    const auto& objects = engine.AllObjects();
    ASSERT_LT(third->listIndex(), objects.size());
    EXPECT_EQ(objects[third->listIndex()], third);
    EXPECT_EQ(objects[first->listIndex()], first);
    EXPECT_LT(first->listIndex(), third->listIndex());
}

} // namespace
