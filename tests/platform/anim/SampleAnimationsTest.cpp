#include "AnimTestSupport.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/RigBuilder.h"

namespace platform::animtest {
namespace {

// The game's own hooks as the characters' components will register them.
const std::vector<std::string> SoldierHooks = {"SetAvailabeAfterSwap", "ReloadGun"};
const std::vector<std::string> WalkerHooks = {"AnimMeleeAttackStart", "AnimMeleeAttackEnd", "ShowUp"};

class SampleAnimationsTest : public AnimatorTest {
public:
    void SetUp() override {
        AnimatorTest::SetUp();
        AnimationLibrary::SetRoot(LASTEVAC_SOURCE_RESOURCES "/Animations");
    }
    HookRecorder* MakeCharacter(const char* rig, const char* set, const std::vector<std::string>& hooks) {
        object = GameObject::Create(rig);
        auto definition = AnimationLibrary::LoadRig(std::string("Rigs/") + rig);
        EXPECT_TRUE(definition);
        if (definition) RigBuilder::Build(object, *definition);
        animator = object->AddComponent<Animator>();
        animator->SetController(set);
        EXPECT_TRUE(animator->HasController());
        return object->AddComponent<HookRecorder>(hooks);
    }
};

// Every sample loads cleanly, every curve finds its part, every event finds its hook, and each
// character has the clips the game asks for.
TEST_F(SampleAnimationsTest, SamplesLoadBindAndPlayEveryStateWithoutComplaint) {
    struct Sample {
        const char* rig;
        const char* set;
        std::vector<std::string> hooks;
        const char* deathClip;
    };
    const Sample samples[] = {
        {"Soldier", "Soldier", SoldierHooks, "death"},
        {"Soldier", "Guns/Launcher", SoldierHooks, "death"},
        {"Walker", "Walker", WalkerHooks, "Die"},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.set);
        LogCapture capture;
        MakeCharacter(s.rig, s.set, s.hooks);
        for (const char* clip : {"idle", "walk", "shoot", "reload", "melee", "hurt", "spawn", s.deathClip})
            EXPECT_GT(animator->GetClipLength(clip), 0) << clip;
        for (const auto& state : animator->controller()->Controller().states) {
            animator->Play(state.name);
            animator->Evaluate(0);
            animator->Evaluate(2.5f);
        }
        for (const auto& entry : capture.Entries()) ADD_FAILURE() << entry.message;
        GameObject::Destroy(object);
        Frames(1);
    }
}

TEST_F(SampleAnimationsTest, SoldierShootsSwapsAndDiesForGood) {
    auto* hooks = MakeCharacter("Soldier", "Soldier", SoldierHooks);
    Frames(1);
    animator->SetTrigger("swap-gun");
    Frames(30);
    EXPECT_EQ(hooks->Count("SetAvailabeAfterSwap"), 1);
    EXPECT_TRUE(animator->IsInState("idle"));

    Transform* flash = object->transform()->Find("Image/Torso/ArmFront/Gun/MuzzleFlash");
    ASSERT_TRUE(flash);
    animator->SetTrigger("shoot");
    Frames(1);
    EXPECT_TRUE(animator->IsInState("shoot"));
    EXPECT_TRUE(flash->gameObject()->activeSelf());
    Frames(20);
    EXPECT_TRUE(animator->IsInState("idle"));
    EXPECT_FALSE(flash->gameObject()->activeSelf());

    animator->SetFloat("speed", 1);
    Frames(2);
    EXPECT_TRUE(animator->IsInState("walk"));
    animator->SetTrigger("dead");
    Frames(2);
    animator->SetTrigger("hurt");
    animator->SetTrigger("shoot");
    Frames(120);
    EXPECT_TRUE(animator->IsInState("death"));
    EXPECT_FLOAT_EQ(object->transform()->Find("Image")->localEulerAngles().z, 90);
}

// ReloadGun starts the reload (trigger "reload", "reloading" on, done after the gun's reload time). The
// launcher's shot calls it; a clip of the reload itself must not, or the reload would never end.
TEST_F(SampleAnimationsTest, LauncherShotReloadsOnceThenSettles) {
    auto* hooks = MakeCharacter("Soldier", "Guns/Launcher", {});
    hooks->RegisterHook("ReloadGun", [this, hooks] {
        hooks->calls.push_back({"ReloadGun", animator->CurrentStateName(), 0});
        animator->SetTrigger("reload");
        animator->SetBool("reloading", true);
    });
    Frames(1);
    animator->SetTrigger("shoot");
    Frames(40); // the 0.5 s shot, then the reload
    EXPECT_EQ(hooks->Count("ReloadGun"), 1);
    EXPECT_TRUE(animator->IsInState("reload"));
    animator->SetBool("reloading", false); // the gun's reload time is over
    Frames(60);
    EXPECT_TRUE(animator->IsInState("idle"));
    Frames(120);
    EXPECT_TRUE(animator->IsInState("idle"));
    EXPECT_EQ(hooks->Count("ReloadGun"), 1);
}

TEST_F(SampleAnimationsTest, WalkerBurrowsUpStrikesAndDies) {
    auto* hooks = MakeCharacter("Walker", "Walker", WalkerHooks);
    // A spawner sets "showup" and the enemy's start sets "spawn" before the animator first steps.
    animator->SetTrigger("showup");
    animator->SetTrigger("spawn");
    Frames(1);
    EXPECT_TRUE(animator->IsInState("spawn"));
    EXPECT_LT(object->transform()->Find("Image/Body")->localPosition().y, -1.5f);
    Frames(60);
    EXPECT_EQ(hooks->Count("ShowUp"), 1);
    EXPECT_TRUE(animator->IsInState("idle"));
    Frames(120);
    EXPECT_TRUE(animator->IsInState("idle")); // both triggers were used up
    EXPECT_EQ(hooks->Count("ShowUp"), 1);

    animator->SetTrigger("melee");
    Frames(60);
    EXPECT_EQ(hooks->Hooks(),
              (std::vector<std::string>{"ShowUp", "AnimMeleeAttackStart", "AnimMeleeAttackEnd"}));
    EXPECT_TRUE(animator->IsInState("idle"));

    animator->SetFloat("speed", 1);
    animator->SetBool("isRunning", true);
    Frames(2);
    EXPECT_TRUE(animator->IsInState("run"));
    animator->SetTrigger("hit");
    animator->SetBool("isDead", true);
    Frames(90);
    EXPECT_TRUE(animator->IsInState("death"));
    EXPECT_FLOAT_EQ(animator->GetClipLength("Die"), 1.1f);
    EXPECT_FLOAT_EQ(object->transform()->Find("Image/Body")->localEulerAngles().z, -90);
}

} // namespace
} // namespace platform::animtest
