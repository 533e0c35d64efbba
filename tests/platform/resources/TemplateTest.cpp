/*
 * Tests how JSON templates become live objects and are written back as JSON. Two registered
 * components describe their fields to a visitor, and the tests read those fields once a template
 * has been loaded or parsed and then instantiated. The larger component also notes in its hooks
 * what it saw, which tells whether fields and references were set before the hooks ran. Copies
 * land in the active scene, so the fixture sets the resource root and switches to an empty scene
 * before a test body runs. Expected numbers come from the fixture files or the defaults below.
 */
#include "platform/resources/Template.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/resources/Instantiate.h"
#include "platform/resources/Resources.h"
#include "platform/resources/TemplateWriter.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

namespace {

enum class ATTACKTYPE { MELEE, RANGE, THROW };
// Templates give the enum by these names, and the error for an unknown value lists them in this
// order, so a new enumerator belongs in both lines.
ENUM_NAMES(ATTACKTYPE, MELEE, RANGE, THROW)

struct WaveEntry {
    TemplateRef enemy;
    int count = 1;
    float delay = 0.5f;
    ATTACKTYPE attack = ATTACKTYPE::MELEE;
    void Describe(FieldVisitor& v) {
        v.Field("enemy", enemy);
        v.Field("count", count);
        v.Field("delay", delay);
        v.Field("attack", attack);
    }
};

class TestMarker : public Component {
public:
    // Declared without a body here; REGISTER_COMPONENT below has to supply it, since a class in an
    // unnamed namespace can't be completed from another source file.
    std::string_view TypeName() const override;
    void Describe(FieldVisitor& v) override { v.Field("id", id); }
    int id = 0;
};
REGISTER_COMPONENT(TestMarker);

// Stands in for an enemy: one field of every kind, and what its hooks saw.
class TestWalker : public Component {
public:
    std::string_view TypeName() const override;
    // These strings are the keys a template uses and the names that appear in error messages such
    // as 'TestWalker.health', so renaming one breaks the fixtures even when the member keeps its
    // name.
    void Describe(FieldVisitor& v) override {
        v.Field("health", health);
        v.Field("speed", speed);
        v.Field("canJump", canJump);
        v.Field("weight", weight);
        v.Field("label", label);
        v.Field("offset", offset);
        v.Field("tint", tint);
        v.Field("attackType", attackType);
        v.Field("targetLayer", targetLayer);
        v.Field("hitFX", hitFX);
        v.Asset("sprite", sprite, AssetKind::Sprite);
        v.Field("damageSteps", damageSteps);
        v.Field("waves", waves);
        v.Field("checkPoint", checkPoint);
        v.Field("weapon", weapon);
        v.Field("points", points);
    }
    // Takes a snapshot rather than checking anything, because a test can look only after
    // Instantiate has returned. An unset weapon is noted as -1 and isn't dereferenced.
    void Awake() override {
        healthInAwake = health;
        checkPointInAwake = checkPoint.Get();
        weaponIdInAwake = weapon ? weapon->id : -1;
    }
    void OnEnable() override { ++enableCount; }

    int health = 100;
    float speed = 1.5f;
    bool canJump = false;
    double weight = 2;
    std::string label = "walker";
    Vector2 offset{0, 0.5f};
    Color tint = Color::White();
    ATTACKTYPE attackType = ATTACKTYPE::RANGE;
    LayerMask targetLayer;
    TemplateRef hitFX;
    std::string sprite = "walker";
    std::vector<int> damageSteps{10, 20};
    std::vector<WaveEntry> waves;
    Ref<GameObject> checkPoint;
    Ref<TestMarker> weapon;
    std::vector<Ref<GameObject>> points;

    // Left out of Describe, so templates don't reach them. A healthInAwake of -1 means Awake
    // hasn't run; had it run, the value would be the health at that moment.
    int healthInAwake = -1;
    GameObject* checkPointInAwake = nullptr;
    int weaponIdInAwake = -1;
    int enableCount = 0;
};
REGISTER_COMPONENT(TestWalker);

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Resources::SetRoot(LASTEVAC_TEST_FIXTURES "/resources");
        engine.Scenes().RegisterBuilder("Empty", [](Scene&) { return true; });
        engine.Scenes().SwitchNow("Empty");
    }
    void TearDown() override { Log::SetQuiet(false); }

    // Looks up a descendant by a slash-separated path relative to the object, such as 'Body/Arm',
    // and gives nullptr when nothing is there. Inactive children are found too, which the pack
    // test depends on.
    static GameObject* Child(GameObject* object, const std::string& path) {
        auto* t = object->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }

    Engine engine;
};

TEST_F(TemplateTest, FieldsNamedInTheFileChangeAndTheRestKeepTheirDefaults) {
    auto walker = Resources::Load("Prefabs/Walker");
    ASSERT_TRUE(walker);
    // The streamed front() is evaluated only if the expectation fails, and then the list has at
    // least one entry.
    EXPECT_TRUE(walker->Errors().empty()) << walker->Errors().front();

    GameObject* go = Instantiate(*walker);
    auto* w = go->GetComponent<TestWalker>();
    ASSERT_TRUE(w);
    EXPECT_EQ(go->Name(), "Walker");
    EXPECT_EQ(go->layer(), LayerMask::NameToLayer("Enemy"));
    EXPECT_EQ(go->tag(), "Player");

    EXPECT_EQ(w->health, 120);
    EXPECT_EQ(w->attackType, ATTACKTYPE::MELEE);
    EXPECT_EQ(w->offset, (Vector2{0.8f, 1.6f}));
    EXPECT_EQ(w->tint, Color(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(w->targetLayer, LayerMask::GetMask({"Player", "Fence"}));
    EXPECT_EQ(w->sprite, "walker_red");
    EXPECT_EQ(w->hitFX.path(), "Prefabs/HitFX");
    ASSERT_TRUE(w->hitFX);
    EXPECT_EQ(w->hitFX->Name(), "HitFX");
    // Untouched fields.
    EXPECT_FLOAT_EQ(w->speed, 1.5f);
    EXPECT_FALSE(w->canJump);
    EXPECT_EQ(w->weight, 2);
    EXPECT_EQ(w->label, "walker");

    // A list replaces the default list; records in a list start from their own defaults.
    EXPECT_EQ(w->damageSteps, (std::vector<int>{5, 6, 7}));
    ASSERT_EQ(w->waves.size(), 2u);
    EXPECT_EQ(w->waves[0].enemy.path(), "Prefabs/HitFX");
    EXPECT_EQ(w->waves[0].count, 3);
    // Entry 0 shows the default delay of 0.5 and entry 1 the default count of 1, so neither takes
    // a value from the other.
    EXPECT_FLOAT_EQ(w->waves[0].delay, 0.5f);
    EXPECT_EQ(w->waves[1].count, 1);
    EXPECT_FLOAT_EQ(w->waves[1].delay, 2);
    EXPECT_EQ(w->waves[1].attack, ATTACKTYPE::THROW);

    // Children with their transforms.
    GameObject* arm = Child(go, "Body/Arm");
    ASSERT_TRUE(arm);
    EXPECT_EQ(Child(go, "checkPoint")->transform()->localPosition(), (Vector3{0.6f, 0.8f, 0}));
    EXPECT_EQ(Child(go, "Body")->transform()->localScale(), (Vector3{-1, 1, 1}));
    EXPECT_EQ(arm->transform()->localEulerAngles(), (Vector3{0, 0, 45}));
    EXPECT_EQ(arm->GetComponent<TestMarker>()->id, 7);
}

TEST_F(TemplateTest, HooksRunAfterFieldsAndReferencesAreSet) {
    GameObject* go = Instantiate(*Resources::Load("Prefabs/Walker"), Vector3{3, -2, 0}, Vector3{0, 180, 0});
    auto* w = go->GetComponent<TestWalker>();
    GameObject* checkPoint = Child(go, "checkPoint");

    EXPECT_TRUE(go->activeSelf());
    // 120 is the file's value and 100 the default, so 120 here means the field was set before
    // Awake. Likewise, 7 is the id of the marker on Body/Arm, so that marker's own fields were
    // filled before this Awake too.
    EXPECT_EQ(w->healthInAwake, 120);
    EXPECT_EQ(w->checkPointInAwake, checkPoint);
    EXPECT_EQ(w->weaponIdInAwake, 7);
    // One activation must give one OnEnable call; a copy that was enabled while being built and
    // again at the end would show 2.
    EXPECT_EQ(w->enableCount, 1);
    EXPECT_EQ(w->points.size(), 2u);
    EXPECT_EQ(w->points[0].Get(), go);
    EXPECT_EQ(w->points[1].Get(), Child(go, "Body"));

    EXPECT_EQ(go->transform()->position(), (Vector3{3, -2, 0}));
    EXPECT_EQ(go->transform()->eulerAngles(), (Vector3{0, 180, 0}));
    EXPECT_EQ(&engine.Scenes().GetActiveScene(), go->scene());

    // A template whose root is inactive places a sleeping copy.
    std::string error;
    auto sleeping = Template::Parse(R"({ "active": false, "components": [ { "type": "TestWalker" } ] })",
                                    "Prefabs/Sleeping", &error);
    ASSERT_TRUE(sleeping) << error;
    GameObject* asleep = Instantiate(*sleeping);
    EXPECT_FALSE(asleep->activeSelf());
    // While the copy sleeps, Awake is held back and the recorded health stays at -1. The JSON sets
    // no health, so the first activation records the default of 100.
    EXPECT_EQ(asleep->GetComponent<TestWalker>()->healthInAwake, -1);
    asleep->SetActive(true);
    EXPECT_EQ(asleep->GetComponent<TestWalker>()->healthInAwake, 100);
}

TEST_F(TemplateTest, BadValuesAndUnknownFieldsNameFileLineAndField) {
    LogCapture capture;
    auto bad = Resources::Load("Bad/Walker");
    ASSERT_TRUE(bad);
    // Each message reads file:line:column, then the object or component and the field, then the
    // problem. List elements carry their index, counted from 0: damageSteps[1] is the second step,
    // and waves[0].cuont is a field inside the first record.
    std::vector<std::string> expected = {
        "Bad/Walker.json:5:17: TestWalker.health: expected an integer",
        "Bad/Walker.json:6:16: TestWalker.helth: unknown field",
        "Bad/Walker.json:7:21: TestWalker.attackType: unknown value 'MELE' (expected one of MELEE, RANGE, "
        "THROW)",
        "Bad/Walker.json:8:17: TestWalker.offset: expected [x, y]",
        "Bad/Walker.json:9:26: TestWalker.damageSteps[1]: expected an integer",
        "Bad/Walker.json:10:41: TestWalker.waves[0].cuont: unknown field",
        "Bad/Walker.json:11:21: TestWalker.checkPoint: no object at 'nowhere'",
        "Bad/Walker.json:12:17: TestWalker.weapon: 'checkPoint' has no TestMarker",
        "Bad/Walker.json:13:16: TestWalker.hitFX: no template 'Prefabs/Missing'",
        "Bad/Walker.json:14:33: TestWalker.speed: expected a number",
        "Bad/Walker.json:15:16: TestWalker.label: expected a string",
        "Bad/Walker.json:17:15: Bad.components: unknown component type 'NoSuchComponent'",
        "Bad/Walker.json:19:50: checkPoint.layer: unknown layer 'Nope'",
    };
    auto errors = bad->Errors();
    // Both lists are sorted because the order of the messages isn't what is tested; comparing them
    // whole also catches extra errors.
    std::sort(errors.begin(), errors.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(errors, expected);
    for (auto& message : expected) EXPECT_TRUE(capture.Contains(LogLevel::Error, message)) << message;

    // The template still places; each bad field keeps its default and good ones apply.
    capture.Clear();
    GameObject* go = Instantiate(*bad);
    auto* w = go->GetComponent<TestWalker>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->health, 100);
    EXPECT_FLOAT_EQ(w->speed, 1.5f);
    EXPECT_TRUE(w->canJump);
    EXPECT_EQ(w->attackType, ATTACKTYPE::RANGE);
    EXPECT_FALSE(w->checkPoint);
    EXPECT_EQ(Child(go, "checkPoint")->layer(), 0);
    EXPECT_TRUE(capture.Entries().empty()) << "a copy repeats problems already reported";
}

TEST_F(TemplateTest, MissingOrBrokenFilesGiveNoTemplateAndALogLine) {
    LogCapture capture;
    EXPECT_EQ(Resources::Load("Prefabs/Nope"), nullptr);
    EXPECT_EQ(Resources::Load("Prefabs/Nope"), nullptr);
    std::string missing =
        "Resources: no resource 'Prefabs/Nope' (" LASTEVAC_TEST_FIXTURES "/resources/Prefabs/Nope.json)";
    EXPECT_EQ(capture.Count(missing), 1) << "a missing template warns once";
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, missing));
    EXPECT_EQ(Instantiate(TemplateRef("Prefabs/Nope")), nullptr);
    EXPECT_EQ(Instantiate(TemplateRef()), nullptr);

    EXPECT_EQ(Resources::Load("Bad/Syntax"), nullptr);
    ASSERT_FALSE(capture.Entries().empty());
    EXPECT_EQ(capture.Entries().back().level, LogLevel::Error);
    // rfind with position 0 tests for a prefix. The file, line and column are pinned, and the rest
    // of the text is left open.
    EXPECT_EQ(capture.Entries().back().message.rfind("Bad/Syntax.json:3:45: ", 0), 0u)
        << capture.Entries().back().message;

    // Paths from data never leave the resources folder.
    EXPECT_EQ(Resources::Load("../resources/Prefabs/Coin"), nullptr);
    EXPECT_TRUE(capture.Contains(
        LogLevel::Error, "Resources: '../resources/Prefabs/Coin' is not a path inside the resources folder"));
}

TEST_F(TemplateTest, PlacedTemplatesTakeOverridesAndReferToTheirOwnFile) {
    auto pack = Resources::Load("Prefabs/Pack");
    ASSERT_TRUE(pack);
    EXPECT_TRUE(pack->Errors().empty()) << pack->Errors().front();
    GameObject* go = Instantiate(*pack);

    GameObject* coinA = Child(go, "Coin A");
    ASSERT_TRUE(coinA);
    EXPECT_EQ(coinA->layer(), LayerMask::NameToLayer("Item"));
    EXPECT_EQ(coinA->transform()->localPosition(), (Vector3{1, 0, 0}));
    EXPECT_EQ(coinA->GetComponent<TestMarker>()->id, 5);
    EXPECT_TRUE(coinA->activeInHierarchy());

    GameObject* coinB = Child(go, "Coin");
    ASSERT_TRUE(coinB);
    EXPECT_FALSE(coinB->activeSelf());
    EXPECT_EQ(coinB->GetComponent<TestMarker>()->id, 9);

    GameObject* guard = Child(go, "Guard");
    ASSERT_TRUE(guard);
    auto* w = guard->GetComponent<TestWalker>();
    EXPECT_EQ(w->health, 300);
    EXPECT_EQ(w->attackType, ATTACKTYPE::MELEE) << "the placed template's own values stay";
    // checkPoint leads out of the guard to a sibling, while weapon resolves inside it. Each path
    // is looked up from the root of the file it was written in.
    EXPECT_EQ(w->checkPoint.Get(), coinA) << "an override's path is read from the file that writes it";
    EXPECT_EQ(w->weapon.Get(), Child(guard, "Body/Arm")->GetComponent<TestMarker>());
    EXPECT_TRUE(Child(guard, "Hat"));
    EXPECT_EQ(w->healthInAwake, 300);

    LogCapture capture;
    auto loop = Resources::Load("Prefabs/Loop");
    ASSERT_TRUE(loop);
    EXPECT_TRUE(capture.Contains(
        LogLevel::Error, "Prefabs/Loop.json:1:47: GameObject.template: 'Prefabs/Loop' places itself"));
    // A template that places itself would expand forever, so the inner placement is dropped with
    // an error and the rest still loads, leaving the root with no children.
    EXPECT_EQ(Instantiate(*loop)->transform()->childCount(), 0);
}

TEST_F(TemplateTest, CopiesOfLiveObjectsPointIntoTheCopy) {
    GameObject* original = Instantiate(*Resources::Load("Prefabs/Walker"));
    auto* w = original->GetComponent<TestWalker>();
    w->health = 42; // changed at run time: the copy takes the live value
    w->waves[1].count = 8;
    GameObject* outside = GameObject::Create("Outside");
    w->points.push_back(outside);

    GameObject* copy = Instantiate(original, Vector3{10, 0, 0}, Quaternion::Identity());
    ASSERT_NE(copy, original);
    auto* c = copy->GetComponent<TestWalker>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->health, 42);
    EXPECT_EQ(c->healthInAwake, 42);
    EXPECT_EQ(c->waves[1].count, 8);
    EXPECT_EQ(c->waves[1].attack, ATTACKTYPE::THROW);
    EXPECT_EQ(c->tint, w->tint);
    EXPECT_EQ(c->hitFX.path(), "Prefabs/HitFX");
    // References to objects in the copied tree move to the matching object in the copy; had they
    // kept the old targets, the copy would act on the original's children.
    EXPECT_EQ(c->checkPoint.Get(), Child(copy, "checkPoint"));
    EXPECT_EQ(c->weapon.Get(), Child(copy, "Body/Arm")->GetComponent<TestMarker>());
    ASSERT_EQ(c->points.size(), 3u);
    EXPECT_EQ(c->points[0].Get(), copy);
    EXPECT_EQ(c->points[2].Get(), outside) << "references out of the tree keep their target";
    EXPECT_EQ(Child(copy, "Body/Arm")->transform()->localEulerAngles(), (Vector3{0, 0, 45}));
    EXPECT_EQ(copy->transform()->position(), (Vector3{10, 0, 0}));
    EXPECT_EQ(copy->layer(), original->layer());

    // A copy placed under its own original copies the original only.
    GameObject* nested = Instantiate(original, original->transform());
    // The two children are Body and checkPoint. A copy that went through the children after being
    // attached would meet itself and count 3.
    EXPECT_EQ(nested->transform()->childCount(), 2);
}

TEST_F(TemplateTest, WrittenTemplateReadsBackToTheSameValues) {
    auto walker = Resources::Load("Prefabs/Walker");
    nlohmann::json written = WriteTemplate(*walker);
    const auto& fields = written["components"][0];
    EXPECT_EQ(fields["health"], 120);
    EXPECT_EQ(fields["attackType"], "MELEE");
    EXPECT_EQ(fields["checkPoint"], "checkPoint");
    EXPECT_EQ(fields["weapon"], "Body/Arm");
    EXPECT_EQ(fields["targetLayer"], nlohmann::json::array({"Player", "Fence"}));
    EXPECT_FALSE(fields.contains("speed")) << "defaults are left out";
    EXPECT_EQ(written["layer"], "Enemy");

    std::string error;
    auto reread = Template::Parse(written.dump(2), "Prefabs/Rewritten", &error);
    ASSERT_TRUE(reread) << error;
    EXPECT_TRUE(reread->Errors().empty()) << reread->Errors().front();
    // Comparing the two outputs covers fields that aren't checked one by one above. It works
    // whatever name the second template was parsed under.
    EXPECT_EQ(WriteTemplate(*reread), written);
}

} // namespace
