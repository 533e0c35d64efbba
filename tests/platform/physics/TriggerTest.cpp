#include "PhysicsTestWorld.h"
#include "platform/physics/PhysicsWorld.h"

#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Shared by all recorders and not tied to their objects, so it still holds the exits of destroyed
// ones. SetUp clears it between tests.
std::vector<std::string> journal;

// Writes "<own object>:<Enter|Stay|Exit>:<other object>" for every trigger call it gets.
class Recorder : public Component {
public:
    void OnTriggerEnter2D(Collider2D* other) override { Write("Enter", other); }
    void OnTriggerStay2D(Collider2D* other) override { Write("Stay", other); }
    void OnTriggerExit2D(Collider2D* other) override { Write("Exit", other); }
    std::function<void(const char*, Collider2D*)> onCall;

private:
    void Write(const char* kind, Collider2D* other) {
        journal.push_back(gameObject()->Name() + ":" + kind + ":" + other->gameObject()->Name());
        // Runs after the line is written, so calls caused by the callback appear below the one
        // that set them off.
        if (onCall) onCall(kind, other);
    }
};

// Hears enters only: the base stay and exit hooks it leaves in place run for it.
class EnterOnly : public Component {
public:
    void OnTriggerEnter2D(Collider2D* other) override {
        journal.push_back(gameObject()->Name() + ":EnterOnly:" + other->gameObject()->Name());
    }
};

int Count(const std::string& entry) {
    return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
}
int Count(const std::vector<std::string>& lines, const std::string& part) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(part) != std::string::npos;
    }));
}

class TriggerTest : public PhysicsTestWorld {
protected:
    void SetUp() override {
        PhysicsTestWorld::SetUp();
        journal.clear();
    }
    // Attaches a Recorder to the collider's object and returns the collider with its own type, so
    // it can wrap a builder call. Use it once per object, or each call would be written twice.
    template <class T> static T* Recorded(T* collider) {
        collider->gameObject()->template AddComponent<Recorder>();
        return collider;
    }
    // Returns only what is written during these steps. Anything sent earlier, such as an exit
    // caused directly by SetActive, is dropped.
    std::vector<std::string> StepJournal(int steps = 1) {
        journal.clear();
        Step(steps);
        return journal;
    }
    using Lines = std::vector<std::string>;
};

TEST_F(TriggerTest, KinematicTriggerEntersStaysAndLeavesAStaticCollider) {
    auto* crate = Recorded(Box("crate", {0, 0}, {1, 1}));
    auto* zone = Recorded(Box("zone", {-3, 0}, {1, 1}, 0, true));
    zone->gameObject()->AddComponent<Rigidbody2D>()->SetIsKinematic(true);

    EXPECT_EQ(StepJournal(), Lines{});
    // The zone now covers x -1.3 to -0.3 and overlaps the crate, which starts at -0.5.
    zone->transform()->SetPosition({-0.8f, 0});
    EXPECT_EQ(StepJournal(), (Lines{"crate:Enter:zone", "zone:Enter:crate"})); // older collider's side first
    // Two steps give one Stay for each side per step, and no further Enter.
    EXPECT_EQ(StepJournal(2),
              (Lines{"crate:Stay:zone", "zone:Stay:crate", "crate:Stay:zone", "zone:Stay:crate"}));
    zone->transform()->SetPosition({-3, 0});
    EXPECT_EQ(StepJournal(), (Lines{"crate:Exit:zone", "zone:Exit:crate"}));
    EXPECT_EQ(StepJournal(), Lines{});
    (void)crate;
}

// The physics world stops calling a hook a component leaves empty; that must not silence its neighbours, a
// component added later, or the hooks the component does have.
TEST_F(TriggerTest, AComponentDeafToStaysLeavesEveryOtherCallInPlace) {
    auto* crate = Box("crate", {0, 0}, {1, 1});
    crate->gameObject()->AddComponent<EnterOnly>();
    crate->gameObject()->AddComponent<Recorder>();
    auto* zone = Box("zone", {-3, 0}, {1, 1}, 0, true);
    zone->gameObject()->AddComponent<Rigidbody2D>()->SetIsKinematic(true);

    zone->transform()->SetPosition({-0.8f, 0});
    EXPECT_EQ(StepJournal(), (Lines{"crate:EnterOnly:zone", "crate:Enter:zone"}));
    EXPECT_EQ(StepJournal(), (Lines{"crate:Stay:zone"}));
    zone->gameObject()->AddComponent<Recorder>();
    EXPECT_EQ(StepJournal(), (Lines{"crate:Stay:zone", "zone:Stay:crate"}));
    zone->transform()->SetPosition({-3, 0});
    EXPECT_EQ(StepJournal(), (Lines{"crate:Exit:zone", "zone:Exit:crate"}));
    zone->transform()->SetPosition({-0.8f, 0});
    EXPECT_EQ(StepJournal(), (Lines{"crate:EnterOnly:zone", "crate:Enter:zone", "zone:Enter:crate"}));
}

TEST_F(TriggerTest, StaticShapesMovedByTransformTriggerToo) {
    auto* zone = Recorded(Circle("zone", {0, 0}, 1, 0, true));
    auto* mover = Recorded(Box("mover", {5, 0}, {1, 1}));
    auto* otherZone = Recorded(Box("otherZone", {1, 0.5f}, {1, 1}, 0, true));
    // The mover spans x 0.7 to 1.7 and so overlaps both the circle, which ends at 1, and the other
    // zone, which spans 0.5 to 1.5. No object here has a Rigidbody2D.
    mover->transform()->SetPosition({1.2f, 0});
    // Two triggers meet once, not once from each side; every pair in creation order.
    EXPECT_EQ(StepJournal(),
              (Lines{"zone:Enter:mover", "mover:Enter:zone", "zone:Enter:otherZone", "otherZone:Enter:zone",
                     "mover:Enter:otherZone", "otherZone:Enter:mover"}));
    mover->transform()->SetPosition({1.6f, 0}); // 10 cm off the circle, still under the box
    EXPECT_EQ(StepJournal(), (Lines{"zone:Exit:mover", "mover:Exit:zone", "zone:Stay:otherZone",
                                    "otherZone:Stay:zone", "mover:Stay:otherZone", "otherZone:Stay:mover"}));
    (void)zone;
    (void)otherZone;
}

// Pairs found from either side (a trigger with an older plain collider, two triggers), over a level-wide
// floor and far out in the level, still come in creation order.
TEST_F(TriggerTest, PairsOfEveryKindComeInCreationOrder) {
    Recorded(Box("floor", {0, -2}, {400, 1}));
    Recorded(Box("crate", {0, 0}, {1, 1}));
    Recorded(Box("zoneA", {0.5f, 0}, {1, 1}, 0, true));
    Recorded(Box("zoneB", {1.2f, 0}, {1, 1}, 0, true));
    Recorded(Circle("far", {50000, 0}, 1, 0, true));
    Recorded(Box("farCrate", {50000.5f, 0}, {1, 1}));
    Recorded(Box("dropper", {0, -1.6f}, {1, 1}, 0, true));
    EXPECT_EQ(StepJournal(),
              (Lines{"floor:Enter:dropper", "dropper:Enter:floor", "crate:Enter:zoneA", "zoneA:Enter:crate",
                     "zoneA:Enter:zoneB", "zoneB:Enter:zoneA", "far:Enter:farCrate", "farCrate:Enter:far"}));
}

TEST_F(TriggerTest, ShapesOfOneObjectOrBodyNeverTriggerEachOther) {
    auto* body = Recorded(Box("body", {0, 0}, {1, 1}));
    body->gameObject()->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
    body->gameObject()->AddComponent<Rigidbody2D>()->SetIsKinematic(true);
    // The hitbox is a separate object, but it hangs below the body's Rigidbody2D and so belongs to
    // the same body. The box, the circle and the hitbox all overlap without a call.
    Recorded(Place("hitbox", {0.2f, 0}, 0, body->transform())->AddComponent<CircleCollider2D>())
        ->SetIsTrigger(true);
    EXPECT_EQ(StepJournal(3), Lines{});
}

// Whichever side leaves, each side hears one exit, and nothing more of the pair.
TEST_F(TriggerTest, LeavingByDeactivationOrDestructionSendsOneExitToEachSide) {
    struct Case {
        const char* label;
        bool zoneLeaves;
        std::function<void(Collider2D*)> leave;
    };
    const Case cases[] = {
        {"zone deactivated", true, [](Collider2D* c) { c->gameObject()->SetActive(false); }},
        {"crate deactivated", false, [](Collider2D* c) { c->gameObject()->SetActive(false); }},
        {"zone collider disabled", true, [](Collider2D* c) { c->SetEnabled(false); }},
        {"zone destroyed", true, [](Collider2D* c) { GameObject::Destroy(c->gameObject()); }},
        {"crate destroyed", false, [](Collider2D* c) { GameObject::Destroy(c->gameObject()); }},
        {"crate collider destroyed", false, [](Collider2D* c) { GameObject::Destroy(c); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto* zone = Recorded(Box("zone", {0, 0}, {1, 1}, 0, true));
        zone->gameObject()->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        auto* crate = Recorded(Box("crate", {0.5f, 0}, {1, 1}));
        Step();
        ASSERT_EQ(Count("zone:Enter:crate"), 1);

        // Cleared by hand before leaving: StepJournal would clear after it and lose exits that are
        // sent immediately.
        journal.clear();
        c.leave(c.zoneLeaves ? static_cast<Collider2D*>(zone) : crate);
        Step(); // destruction waits for the end of this frame
        std::string leaver = c.zoneLeaves ? "zone" : "crate", stayer = c.zoneLeaves ? "crate" : "zone";
        // Only exits are counted, so a Stay sent before the object is destroyed at the end of the
        // frame does no harm.
        EXPECT_EQ(Count(stayer + ":Exit:" + leaver), 1);
        EXPECT_EQ(Count(leaver + ":Exit:" + stayer), 1);
        EXPECT_EQ(StepJournal(2), Lines{});
        // The system must also have forgotten the pair, not merely stopped reporting it.
        EXPECT_EQ(physics.TriggerPairCount(), 0u);

        // Works on a copy of the object list, since destroying objects may change the original.
        // The step carries out the destruction, and the journal is cleared so that the next case
        // starts empty.
        for (auto* object : std::vector<GameObject*>(engine.AllObjects())) GameObject::Destroy(object);
        Step();
        journal.clear();
    }
}

TEST_F(TriggerTest, ReactivatedObjectEntersAgain) {
    auto* zone = Recorded(Box("zone", {0, 0}, {1, 1}, 0, true));
    Recorded(Box("crate", {0.5f, 0}, {1, 1}));
    Step();
    zone->gameObject()->SetActive(false);
    zone->gameObject()->SetActive(true);
    // The overlap was interrupted between two steps, so it has to start anew with Enter instead of
    // going on with Stay. The zone still comes first, although it was switched on last.
    EXPECT_EQ(StepJournal(), (Lines{"zone:Enter:crate", "crate:Enter:zone"}));
}

TEST_F(TriggerTest, CallsThatSwitchOrDestroyObjectsAreSafe) {
    auto* zone = Recorded(Box("zone", {0, 0}, {1, 1}, 0, true));
    auto* first = Recorded(Box("first", {0.5f, 0}, {1, 1}));
    auto* second = Recorded(Box("second", {-0.5f, 0}, {1, 1}));
    // The zone swallows whatever enters: the first one goes off at once, the second is destroyed.
    zone->GetComponent<Recorder>()->onCall = [&](const char* kind, Collider2D* other) {
        if (std::string(kind) != "Enter") return;
        if (other == first) other->gameObject()->SetActive(false);
        if (other == second) GameObject::Destroy(other->gameObject());
    };
    // Deactivating sends both exits from within the zone's Enter call, so "first" never hears its
    // own Enter. Destroying is put off, so "second" still hears Enter and the exits follow later.
    EXPECT_EQ(StepJournal(), (Lines{
                                 "zone:Enter:first",
                                 "zone:Exit:first", // sent while "first" goes off, before it heard its enter
                                 "first:Exit:zone",
                                 "zone:Enter:second",
                                 "second:Enter:zone",
                                 "zone:Exit:second", // destroyed at the end of the frame
                                 "second:Exit:zone",
                             }));
    EXPECT_EQ(StepJournal(2), Lines{});

    // Destroying the trigger itself from its own call.
    first->gameObject()->SetActive(true);
    // Reacts to every kind of call, so the zone's own exit asks for its destruction again while
    // that is already under way.
    zone->GetComponent<Recorder>()->onCall = [&](const char*, Collider2D*) {
        GameObject::Destroy(zone->gameObject());
    };
    // The lines of this step aren't compared; what counts is that nothing follows and no pair is
    // left.
    StepJournal();
    EXPECT_EQ(StepJournal(2), Lines{});
    EXPECT_EQ(physics.TriggerPairCount(), 0u);
}

// Pairs of colliders that stood still keep their last answer; every call must be the one a fresh test of
// every pair gives. Crowds of still and moving shapes of every kind, with colliders that grow, turn into
// triggers, go off and come back, hang on a falling body or a kinematic one, play the same with and without
// the kept answers.
TEST_F(TriggerTest, KeptAnswersOfStillPairsGiveTheCallsOfTestingEveryPairEachStep) {
    struct Scenario {
        const char* label;
        int shapes;
        float spread;   // shapes stand in a square this wide
        float moving;   // chance a shape moves in a step
        float changing; // chance a shape grows, shrinks, flips its trigger flag or goes off or on
        bool bodies;    // some shapes hang on dynamic or kinematic bodies
        bool nudges;    // moves of a hair, and back, on the edge of touching
    };
    const Scenario scenarios[] = {
        {"still crowd, few movers", 40, 6, 0.05f, 0, false, false},
        {"everything moves", 30, 5, 1, 0, false, false},
        {"shapes change", 40, 6, 0.2f, 0.05f, false, false},
        {"bodies", 30, 6, 0.2f, 0.02f, true, false},
        {"edge nudges", 30, 4, 0.3f, 0, false, true},
        {"everything", 60, 8, 0.3f, 0.05f, true, true},
    };
    auto play = [&](const Scenario& scenario, bool keep) {
        PhysicsWorld::Current()->Triggers().SetKeepStillPairs(keep);
        std::mt19937 random(11);
        std::uniform_real_distribution<float> unit(0, 1);
        std::vector<Collider2D*> shapes;
        for (int i = 0; i < scenario.shapes; ++i) {
            std::string name = "s" + std::to_string(i);
            Vector2 at{unit(random) * scenario.spread, unit(random) * scenario.spread};
            bool trigger = unit(random) < 0.6f;
            Collider2D* shape =
                unit(random) < 0.5f
                    ? static_cast<Collider2D*>(Box(name, at, {0.5f + unit(random), 0.8f}, 0, trigger))
                    : Circle(name, at, 0.2f + 0.5f * unit(random), 0, trigger);
            if (scenario.bodies && i % 5 == 0) {
                shape->SetIsTrigger(true);
                shape->gameObject()->AddComponent<Rigidbody2D>()->SetBodyType(
                    i % 10 == 0 ? RigidbodyType2D::Dynamic : RigidbodyType2D::Kinematic);
            }
            shapes.push_back(Recorded(shape));
        }
        journal.clear();
        for (int step = 0; step < 90; ++step) {
            for (size_t i = 0; i < shapes.size(); ++i) {
                Collider2D* shape = shapes[i];
                if (unit(random) < scenario.moving) {
                    Vector3 at = shape->transform()->position();
                    float reach = scenario.nudges && i % 2 == 0 ? 0.002f : 0.3f;
                    shape->transform()->SetPosition(
                        Vector2{at.x + reach * (unit(random) - 0.5f), at.y + reach * (unit(random) - 0.5f)});
                }
                if (unit(random) >= scenario.changing) continue;
                switch (static_cast<int>(unit(random) * 4)) {
                case 0:
                    if (auto* box = dynamic_cast<BoxCollider2D*>(shape))
                        box->SetSize({0.3f + unit(random), 0.3f + unit(random)});
                    else
                        static_cast<CircleCollider2D*>(shape)->SetRadius(0.1f + 0.6f * unit(random));
                    break;
                case 1: // bodies keep theirs: Box2D's own contacts would play apart from this
                    if (!shape->attachedRigidbody()) shape->SetIsTrigger(!shape->isTrigger());
                    break;
                case 2:
                    shape->gameObject()->SetActive(!shape->gameObject()->activeSelf());
                    break;
                default:
                    shape->SetEnabled(!shape->enabled());
                }
            }
            Step();
        }
        Lines played = journal;
        for (auto* object : std::vector<GameObject*>(engine.AllObjects())) GameObject::Destroy(object);
        Step();
        journal.clear();
        return played;
    };
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.label);
        Lines kept = play(scenario, true), tested = play(scenario, false);
        ASSERT_GT(Count(tested, ":Stay:"), 0);
        ASSERT_GT(Count(tested, ":Exit:"), 0);
        EXPECT_EQ(kept, tested);
    }
    PhysicsWorld::Current()->Triggers().SetKeepStillPairs(true);
}

} // namespace
