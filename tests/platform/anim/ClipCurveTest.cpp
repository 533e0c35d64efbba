/*
 * Builds a small character from rig JSON, animates it with two clips and reads the result back
 * from its parts. Curves for position, rotation, scale and the active flag show up directly on the
 * parts, while the colour curve goes through AnimationChannels and is seen in RigPart's
 * AnimatedColor. Every test calls Build first, since Part searches below the object made there.
 * Evaluate adds to the time already played, so the expected values depend on the sum of the steps
 * since the clip began.
 */
#include "AnimTestSupport.h"
#include "platform/anim/AnimationChannels.h"
#include "platform/anim/RigBuilder.h"
#include "platform/anim/RigPart.h"

#include <optional>

namespace platform::animtest {
namespace {

// The arm's rotation of -10 and its scale of 1 differ from what "pose" leaves behind, which lets
// the tests tell the rig's rest pose from clip values.
const char* const Rig = R"({
  "parts": [
    {"name": "Body", "sprite": "body", "position": [0, 1], "sortingOffset": 2, "children": [
      {"name": "ArmR", "sprite": "arm", "position": [0.2, 0.5], "rotation": -10, "pivot": [0.5, 0.9],
       "sortingOffset": 4, "children": [
        {"name": "Hand", "sprite": "hand", "position": [0, -0.4], "color": "#ff000080"}]},
      {"name": "Flash", "sprite": "flash", "active": false}]}]
})";

// "pose" moves the hand, turns and stretches the arm, fades the body and flashes once; "rest" keys
// only the body's height.
const char* const Poses = R"({
  "clips": [
    {"name": "pose", "length": 1, "curves": [
      {"path": "Body/ArmR/Hand", "property": "localPosition", "keys": [[0, 0, -0.4], [1, 1, 0.6]]},
      {"path": "Body/ArmR", "property": "localEulerAngles.z", "keys": [[0, 0], [0.5, 90], [1, 0]]},
      {"path": "Body/ArmR", "property": "localScale.y", "interpolation": "step", "keys": [[0, 1], [0.5, 2]]},
      {"path": "Body", "property": "color.a", "keys": [[0, 1], [1, 0]]},
      {"path": "Body/Flash", "property": "active", "keys": [[0, 0], [0.25, 1], [0.5, 0]]},
      {"path": "Body/Missing", "property": "localPosition.x", "keys": [[0, 5]]}]},
    {"name": "rest", "length": 1, "loop": true, "curves": [
      {"path": "Body", "property": "localPosition.y", "keys": [[0, 1], [1, 1.5]]}]}
  ],
  "states": [{"name": "pose", "clip": "pose"}, {"name": "rest", "clip": "rest"}]
})";

class ClipCurveTest : public AnimatorTest {
protected:
    // ASSERT_TRUE can only be used in a function returning void, so the results are left in
    // members for the tests to read.
    void Build() {
        LogCapture capture;
        object = GameObject::Create("Soldier");
        // An unusual layer, so that a part found on it must have taken it from the root object.
        object->SetLayer(9);
        auto rig = AnimationLibrary::ParseRig(Rig, "rig.json");
        ASSERT_TRUE(rig);
        parts = RigBuilder::Build(object, *rig);
        animator = object->AddComponent<Animator>();
        animator->SetController(Parse(Poses));
        // "pose" names a path that this rig lacks, yet nothing is logged at this point: the
        // complaint comes only once the clip is played.
        EXPECT_TRUE(capture.Entries().empty());
    }
    // Paths start below the object, so its own name is left out, just as in the clips' curves.
    Transform* Part(const char* path) { return object->transform()->Find(path); }
    std::vector<GameObject*> parts;
};

TEST_F(ClipCurveTest, RigBuilderMakesPosedPartsWithTheirDrawingData) {
    Build();
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[0]->Name(), "Body"); // parents before children
    Transform* arm = Part("Body/ArmR");
    ASSERT_TRUE(arm);
    EXPECT_EQ(arm->localPosition(), Vector3(0.2f, 0.5f, 0));
    // The angle reads back as the rig gives it, -10 and not 350.
    EXPECT_FLOAT_EQ(arm->localEulerAngles().z, -10);
    EXPECT_EQ(arm->gameObject()->layer(), 9);
    auto* armPart = arm->gameObject()->GetComponent<RigPart>();
    ASSERT_TRUE(armPart);
    EXPECT_EQ(armPart->sprite, "arm");
    EXPECT_EQ(armPart->sortingOffset, 4);
    EXPECT_EQ(armPart->pivot, std::optional<Vector2>(Vector2(0.5f, 0.9f)));
    EXPECT_FALSE(Part("Body")->gameObject()->GetComponent<RigPart>()->pivot.has_value());
    auto* hand = Part("Body/ArmR/Hand")->gameObject()->GetComponent<RigPart>();
    EXPECT_FLOAT_EQ(hand->color.r, 1);
    // The last two digits of "#ff000080" are the alpha: hexadecimal 80 is 128 out of 255.
    EXPECT_NEAR(hand->color.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_FALSE(Part("Body/Flash")->gameObject()->activeSelf());
    EXPECT_TRUE(Part("Body/ArmR/Hand")->gameObject()->activeInHierarchy());
}

TEST_F(ClipCurveTest, CurvesKeyThePartsAtTheClipTime) {
    Build();
    LogCapture capture;
    struct Sample {
        float time;
        Vector3 hand;
        float armTurn, armScaleY, bodyAlpha;
        bool flash;
    };
    // At 0.25 s the hand is a quarter of the way, so y is -0.4 + 0.25 x 1 = -0.15, and the arm is
    // halfway to its 90 degree key. The stepped scale holds 1 until its key at 0.5 and then jumps
    // to 2. "active" does not blend either: it turns on exactly at 0.25 and off at 0.5.
    const Sample samples[] = {
        {0.0f, {0, -0.4f, 0}, 0, 1, 1, false},       {0.25f, {0.25f, -0.15f, 0}, 45, 1, 0.75f, true},
        {0.5f, {0.5f, 0.1f, 0}, 90, 2, 0.5f, false}, {0.75f, {0.75f, 0.35f, 0}, 45, 2, 0.25f, false},
        {1.0f, {1, 0.6f, 0}, 0, 2, 0, false},        {3.0f, {1, 0.6f, 0}, 0, 2, 0, false}, // held at the end
    };
    animator->Evaluate(0);
    float played = 0;
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.time);
        // Evaluate takes a step and not a position, so only the time since the previous sample is
        // passed.
        animator->Evaluate(s.time - played);
        played = s.time;
        Vector3 hand = Part("Body/ArmR/Hand")->localPosition();
        EXPECT_NEAR(hand.x, s.hand.x, 1e-5f);
        EXPECT_NEAR(hand.y, s.hand.y, 1e-5f);
        EXPECT_NEAR(Part("Body/ArmR")->localEulerAngles().z, s.armTurn, 1e-3f);
        EXPECT_FLOAT_EQ(Part("Body/ArmR")->localScale().y, s.armScaleY);
        EXPECT_FLOAT_EQ(Part("Body/ArmR")->localScale().x, 1); // the other axis is left alone
        EXPECT_NEAR(Part("Body")->gameObject()->GetComponent<RigPart>()->AnimatedColor().a, s.bodyAlpha,
                    1e-5f);
        EXPECT_EQ(Part("Body/Flash")->gameObject()->activeSelf(), s.flash);
    }
    // A path that the rig lacks is reported once and the other curves still play.
    EXPECT_EQ(capture.Count("clip 'pose' animates 'Body/Missing', which 'Soldier' does not have"), 1);
}

TEST_F(ClipCurveTest, AClipChangeReturnsUnkeyedPartsToRestAndClearsTheirChannels) {
    Build();
    auto* channels = AnimationChannels::Of(Part("Body")->gameObject());
    std::vector<std::optional<float>> heard;
    // Subscribing before the first Evaluate is what lets the opening value of 1 be heard.
    channels->Subscribe("color.a", [&](std::optional<float> v) { heard.push_back(v); });

    animator->Evaluate(0);
    animator->Evaluate(0.5f);
    ASSERT_NEAR(Part("Body/ArmR")->localEulerAngles().z, 90, 1e-3f);
    animator->Play("rest");
    animator->Evaluate(0.5f);
    // Back to the rig's pose, not to the clip's first key.
    EXPECT_FLOAT_EQ(Part("Body/ArmR")->localEulerAngles().z, -10);
    // The stepped curve had left this at 2.
    EXPECT_FLOAT_EQ(Part("Body/ArmR")->localScale().y, 1);
    EXPECT_EQ(Part("Body/ArmR/Hand")->localPosition(), Vector3(0, -0.4f, 0));
    EXPECT_FALSE(Part("Body/Flash")->gameObject()->activeSelf());
    // "rest" raises the body from 1 to 1.5 over a second, so half a second gives 1.25.
    EXPECT_NEAR(Part("Body")->localPosition().y, 1.25f, 1e-5f);
    EXPECT_FALSE(channels->Has("color.a"));
    EXPECT_FLOAT_EQ(Part("Body")->gameObject()->GetComponent<RigPart>()->AnimatedColor().a, 1);
    ASSERT_EQ(heard.size(), 3u); // 1 at the start, 0.5, then cleared
    EXPECT_EQ(heard[1], std::optional<float>(0.5f));
    // An empty value tells listeners that the clip no longer drives the channel, which differs
    // from being set to 1.
    EXPECT_EQ(heard[2], std::nullopt);

    // Between clip changes an unkeyed part belongs to game code.
    Part("Body/ArmR")->SetLocalEulerAngles({0, 0, 30});
    animator->Evaluate(0.1f);
    // The rest pose is put back when the clip changes, not on each step, or this would read -10.
    EXPECT_FLOAT_EQ(Part("Body/ArmR")->localEulerAngles().z, 30);

    // Binding again (after the rig changed) finds the curves afresh for the clip that keeps playing.
    animator->Rebind();
    animator->Evaluate(0.2f);
    // Rebind keeps the clip's clock: 0.5 + 0.1 + 0.2 = 0.8 s, and 1 + 0.8 x 0.5 = 1.4.
    EXPECT_NEAR(Part("Body")->localPosition().y, 1.4f, 1e-5f);
    // Binding puts unkeyed parts back to rest, and rest is still the rig's angle, not the 30 set
    // by hand.
    EXPECT_FLOAT_EQ(Part("Body/ArmR")->localEulerAngles().z, -10);
}

// Channels for a part are readied when the set is bound, but the part only gets them when a clip first
// writes one: until then other components must not find any.
TEST_F(ClipCurveTest, ChannelsAppearOnTheFirstWriteAfterTheBind) {
    Build();
    GameObject* body = Part("Body")->gameObject();
    animator->Play("rest");
    animator->Evaluate(0);
    // "rest" keys only a position, which needs no channel. The next check shows that RigPart gives
    // its colour without one.
    EXPECT_EQ(body->GetComponent<AnimationChannels>(), nullptr);
    EXPECT_FLOAT_EQ(body->GetComponent<RigPart>()->AnimatedColor().a, 1);

    animator->Play("pose");
    animator->Evaluate(0.5f);
    ASSERT_EQ(body->GetComponents<AnimationChannels>().size(), 1u);
    AnimationChannels* channels = body->GetComponent<AnimationChannels>();
    // The curve runs from 1 to 0, so -1 could not be mistaken for a value it wrote.
    EXPECT_FLOAT_EQ(channels->Get("color.a", -1), 0.5f);
    EXPECT_FLOAT_EQ(body->GetComponent<RigPart>()->AnimatedColor().a, 0.5f);

    // Gone and bound again: the next write brings fresh ones.
    GameObject::Destroy(channels);
    Frames(1);
    animator->Rebind();
    animator->Evaluate(0.1f);
    ASSERT_EQ(body->GetComponents<AnimationChannels>().size(), 1u);
    EXPECT_TRUE(body->GetComponent<AnimationChannels>()->Has("color.a"));
}

} // namespace
} // namespace platform::animtest
