#include "platform/anim/AnimatorOverride.h"

#include "AnimTestSupport.h"

namespace platform::animtest {
namespace {

class AnimatorOverrideTest : public AnimatorTest {
protected:
    void SetUp() override {
        AnimatorTest::SetUp();
        AnimationLibrary::SetRoot(LASTEVAC_TEST_FIXTURES "/anim");
    }
};

TEST_F(AnimatorOverrideTest, OverrideReplacesClipsByNameAndKeepsTheStateMachine) {
    auto hero = AnimationLibrary::LoadController("Hero");
    auto rifle = AnimationLibrary::LoadController("Guns/Rifle");
    ASSERT_TRUE(hero && rifle);
    EXPECT_EQ(AnimationLibrary::LoadController("Guns/Rifle"), rifle); // cached
    EXPECT_EQ(&rifle->Controller(), &hero->Controller());
    ASSERT_TRUE(std::dynamic_pointer_cast<const AnimatorOverride>(rifle));

    object = GameObject::Create("Player");
    animator = object->AddComponent<Animator>();
    auto* hooks = object->AddComponent<HookRecorder>(std::vector<std::string>{"ShootFx", "MagOut"});
    struct Case {
        const char* set;
        float shoot, reload, rifleReload, shootFxAt;
    };
    for (Case c : {Case{"Hero", 0.25f, 1, 0, 0.2f}, Case{"Guns/Rifle", 0.6f, 0, 1.5f, 0.5f}}) {
        SCOPED_TRACE(c.set);
        animator->SetController(c.set);
        EXPECT_FLOAT_EQ(animator->GetClipLength("shoot"), c.shoot);
        EXPECT_FLOAT_EQ(animator->GetClipLength("reload"), c.reload);
        EXPECT_FLOAT_EQ(animator->GetClipLength("rifle_reload"), c.rifleReload);
        EXPECT_FLOAT_EQ(animator->GetClipLength("idle"), 1); // not replaced
        // The shot's event comes at the clip's own time.
        hooks->calls.clear();
        animator->Play("shoot");
        animator->Evaluate(0.01f);
        animator->Evaluate(0.35f);
        ASSERT_EQ(hooks->Count("ShootFx"), 1);
        EXPECT_NEAR(hooks->calls[0].normalizedTime, c.shootFxAt, 1e-4f);
    }
}

TEST_F(AnimatorOverrideTest, SwappingSetsKeepsParametersAndStateWhenTheMachineIsTheSame) {
    object = GameObject::Create("Player");
    animator = object->AddComponent<Animator>();
    animator->SetController("Hero");
    Frames(1);
    animator->SetFloat("speed", 0.7f);
    animator->SetTrigger("reload");
    Frames(1);
    animator->Evaluate(0.49f); // half way through the 1 s reload
    ASSERT_TRUE(animator->IsInState("reload"));
    float before = animator->GetCurrentStateNormalizedTime();

    // A gun's set over the same controller: same state, same point in it, same parameters.
    animator->SetController("Guns/Rifle");
    EXPECT_TRUE(animator->IsInState("reload"));
    EXPECT_FLOAT_EQ(animator->GetCurrentStateNormalizedTime(), before);
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0.7f);
    animator->Evaluate(0.6f); // past the end of the base reload, not of the rifle's 1.5 s one
    EXPECT_TRUE(animator->IsInState("reload"));

    // Another state machine starts at its default state; a parameter of the same name and type survives,
    // one of another type does not.
    animator->SetTrigger("shoot");
    animator->SetController(Parse(R"({
      "parameters": [{"name": "speed", "type": "float"}, {"name": "shoot", "type": "bool"}],
      "states": [{"name": "crawl"}, {"name": "reload"}]
    })"));
    EXPECT_TRUE(animator->IsInState("crawl"));
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0.7f);
    EXPECT_FALSE(animator->GetBool("shoot"));

    animator->SetController(nullptr);
    EXPECT_FALSE(animator->HasController());
    EXPECT_EQ(animator->GetClipLength("shoot"), 0);
}

} // namespace
} // namespace platform::animtest
