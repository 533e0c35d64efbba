/*
 * Checks how clip events and animator parameters tie the player's play to its animation. A table
 * test takes event names apart without a level. The other tests build the player from the game's
 * template, drive it with queued keys and direct calls, step the engine, and then read the
 * animator's state and parameters beside the gun state. The fixture keeps the level of PlayerLevel
 * but replaces its resource root, pool list and player, and it starts each test with the rifle's
 * set loaded.
 */
#include "PlayerLevel.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/resources/Instantiate.h"
#include "platform/resources/Template.h"
#include "player/AnimSetterHook.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace playertest {
namespace {

TEST(AnimSetterHookTest, EventNamesCarryTheSetterAndItsArguments) {
    using Kind = AnimSetterHook::Kind;
    // For a name that must be refused, the columns after valid are fillers that the loop does not
    // compare.
    struct Case {
        const char* name;
        bool valid;
        Kind kind;
        const char* parameter;
        float number;
        bool flag;
    };
    // Refused are a missing or empty argument, a bool other than true or false, text where a
    // number belongs, one argument too many, and a name that is no setter.
    const Case cases[] = {
        {"AnimSetTrigger:hurt", true, Kind::Trigger, "hurt", 0, false},
        {"AnimSetBool:reloading:true", true, Kind::Bool, "reloading", 0, true},
        {"AnimSetBool:isReloadPerShootNeeded:false", true, Kind::Bool, "isReloadPerShootNeeded", 0, false},
        {"AnimSetFloat:speed:0.5", true, Kind::Float, "speed", 0.5f, false},
        {"AnimSetSpeed:0", true, Kind::Speed, "", 0, false},
        {"AnimSetSpeed:1.25", true, Kind::Speed, "", 1.25f, false},
        {"AnimSetTrigger", false, Kind::Trigger, "", 0, false},
        {"AnimSetTrigger:", false, Kind::Trigger, "", 0, false},
        {"AnimSetBool:reloading:yes", false, Kind::Trigger, "", 0, false},
        {"AnimSetFloat:speed:fast", false, Kind::Trigger, "", 0, false},
        {"AnimSetSpeed:1:2", false, Kind::Trigger, "", 0, false},
        {"ReloadGun", false, Kind::Trigger, "", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hook = AnimSetterHook::Parse(c.name);
        // A mismatch ends the test here, so an empty hook further down can only belong to a name
        // that was rightly refused.
        ASSERT_EQ(hook.has_value(), c.valid);
        if (!hook) continue;
        EXPECT_EQ(hook->kind, c.kind);
        EXPECT_EQ(hook->parameter, c.parameter);
        // Exact comparison works because 0, 0.5 and 1.25 have exact binary forms.
        EXPECT_EQ(hook->number, c.number);
        EXPECT_EQ(hook->flag, c.flag);
    }
}

// The game's own player template, on the game's resources.
class PlayerAnimationTest : public PlayerLevel {
protected:
    const char* Root() const override { return LASTEVAC_SOURCE_RESOURCES; }
    // Paths are looked up under Root(), so this list has to change together with it.
    std::vector<const char*> PooledTemplates() const override { return {"Prefabs/Grenade"}; }
    // The base SetUp calls this in place of its hand-built player, so it must fill player, spine
    // and melee, which the inherited helpers and the tests read.
    void BuildPlayer() override {
        auto source = Resources::Load("Prefabs/Player");
        ASSERT_TRUE(source);
        // Copied out because the template is a local here, while a test checks the errors after
        // SetUp.
        loadErrors = source->Errors();
        GameObject* object = Instantiate(*source, Vector3{0, -2, 0}, Quaternion::Identity());
        ASSERT_TRUE(object);
        player = object->GetComponent<PlayerController>();
        spine = object->GetComponent<PlayerSpineHelper>();
        melee = object->GetComponent<PlayerMeleeWeapon>();
        animator = object->GetComponent<Animator>();
    }
    void SetUp() override {
        PlayerLevel::SetUp();
        // The gun and the player exist only after the base SetUp. The set is named before SetGun
        // takes the gun in hand again, and the half second (32 frames) lets that swap end in idle.
        gun->animationOverride = "Guns/Rifle";
        player->SetGun(gun);
        Seconds(0.5f);
    }

    std::vector<std::string> loadErrors;
    Animator* animator = nullptr;
};

TEST_F(PlayerAnimationTest, TheTemplatesLoadCleanlyAndThePlayerFindsItsParts) {
    EXPECT_TRUE(loadErrors.empty());
    for (const char* path : {"Prefabs/Grenade", "Prefabs/Rocket"}) {
        auto source = Resources::Load(path);
        ASSERT_TRUE(source) << path;
        // The streamed message is evaluated only when the expectation fails, so front() is not
        // reached with an empty list.
        EXPECT_TRUE(source->Errors().empty()) << path << ": " << source->Errors().front();
    }
    ASSERT_TRUE(animator);
    // The pointers come from GetComponent on the instantiated object, so the references must lead
    // to this copy's own components.
    EXPECT_EQ(player->anim.Get(), animator);
    EXPECT_EQ(player->playerSpineHelper.Get(), spine);
    EXPECT_EQ(player->playerMeleeWeapon.Get(), melee);
    ASSERT_TRUE(spine->firePointObj) << "the rig's fire point";
    EXPECT_EQ(spine->firePointObj->Name(), "FirePoint");
    EXPECT_NE(spine->GetFireWorldPoint(), Position());
    ASSERT_TRUE(player->throwPoint);
    EXPECT_EQ(player->throwPoint->Name(), "ThrowPoint");
    ASSERT_TRUE(melee->checkPoint);
    EXPECT_EQ(melee->checkPoint->Name(), "MeleePoint");
    // Masks are compared as bits, so the order in which the layers are named does not matter.
    EXPECT_EQ(player->targetLayer.value, LayerMask::GetMask({"Enemy", "Barrel"}).value);
    EXPECT_EQ(GameManager::Instance()->Player.Get(), player);
}

// Every state of every set the player can hold plays on its rig, and every clip event finds its hook.
TEST_F(PlayerAnimationTest, EveryWeaponSetPlaysOnThePlayerWithoutComplaint) {
    std::vector<std::string> sets;
    // The sets are read from disk, so a new file such as Rifle.json is tested as "Guns/Rifle"
    // without a change here.
    for (auto& file : std::filesystem::directory_iterator(LASTEVAC_SOURCE_RESOURCES "/Animations/Guns"))
        if (file.path().extension() == ".json") sets.push_back("Guns/" + file.path().stem().string());
    // Without a lower bound an empty folder would let the loop below pass with nothing tested.
    ASSERT_GE(sets.size(), 5u);
    for (const std::string& set : sets) {
        SCOPED_TRACE(set);
        // One capture for each set, opened before the set is loaded, so that messages from loading
        // count too and are reported under the set's name.
        LogCapture capture;
        animator->SetController(set);
        ASSERT_TRUE(animator->HasController());
        for (const auto& state : animator->controller()->Controller().states) {
            animator->Play(state.name);
            animator->Evaluate(0);
            // The long step carries the clip past its events; an event without a hook would then
            // show up in the captured log.
            animator->Evaluate(2.5f);
        }
        for (const auto& entry : capture.Entries()) ADD_FAILURE() << entry.message;
    }
}

TEST_F(PlayerAnimationTest, ClipsAndParametersFollowThePlay) {
    EXPECT_EQ(animator->controller()->Name(), "Soldier Rifle");
    EXPECT_TRUE(animator->IsInState("idle"));

    Press(Key::D);
    Press(Key::W);
    Frames(2);
    // Each key adds 1 on its axis and the sum is not normalised: (1, 1) has length sqrt(1 + 1),
    // about 1.41.
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), std::sqrt(2.0f));
    EXPECT_TRUE(animator->IsInState("walk"));
    Release(Key::D);
    Release(Key::W);
    Frames(2);
    EXPECT_EQ(animator->GetFloat("speed"), 0);
    EXPECT_TRUE(animator->IsInState("idle"));

    Tap(Key::J);
    EXPECT_TRUE(animator->IsInState("shoot"));
    Seconds(0.5f);

    // A swap holds the gun until the swap clip reports it ready.
    player->SetGun(gun);
    Frames(1);
    EXPECT_TRUE(animator->IsInState("swap"));
    EXPECT_EQ(player->GunState, GunHandlerState::SWAPPING);
    // 0.35 s is 22.4 frames, rounded to 22; with the frame above, 23 frames have passed since
    // SetGun.
    Seconds(0.35f);
    EXPECT_EQ(player->GunState, GunHandlerState::AVAILABLE);
    EXPECT_TRUE(animator->IsInState("idle"));

    // The blade: its own set, and the swap to it leaves the gun available for the way back.
    Tap(Key::K);
    EXPECT_EQ(animator->controller()->Name(), "Soldier Knife");
    Seconds(0.4f);
    EXPECT_EQ(player->GunState, GunHandlerState::AVAILABLE);
    Tap(Key::K);
    EXPECT_TRUE(animator->IsInState("melee"));
    // Lets the blow play out before J takes the gun back.
    Seconds(1.1f);
    Tap(Key::J);
    EXPECT_EQ(animator->controller()->Name(), "Soldier Rifle");
    Seconds(0.5f);

    player->ReloadGun();
    Frames(1);
    EXPECT_TRUE(animator->IsInState("reload"));
    EXPECT_TRUE(animator->GetBool("reloading"));
    Seconds(gun->reloadTime);
    EXPECT_FALSE(animator->GetBool("reloading"));
    // The parameter falls with the gun's reload time, but idle is only expected once the reload
    // clip has had another second.
    Seconds(1);
    EXPECT_TRUE(animator->IsInState("idle"));

    gun->reloadPerShoot = true;
    gun->reloadTime = 0.5f;
    Tap(Key::J);
    Seconds(0.3f);
    EXPECT_TRUE(animator->GetBool("isReloadPerShootNeeded"));
    EXPECT_TRUE(animator->IsInState("pump"));
    // 20 frames have passed since the press, inside the 0.5 s pump; 32 more make 52, or 0.81 s,
    // well past it.
    Seconds(0.5f);
    EXPECT_FALSE(animator->GetBool("isReloadPerShootNeeded"));
    EXPECT_TRUE(animator->IsInState("idle"));

    player->TakeDamage(10, {}, {}, player->gameObject(), BODYPART::NONE, nullptr, WEAPON_EFFECT::NONE);
    Frames(1);
    EXPECT_TRUE(animator->IsInState("hurt"));
    // The first hit leaves the player alive, so hurt can play; this one takes more than what
    // remains.
    player->TakeDamage(100, {}, {}, player->gameObject(), BODYPART::NONE, nullptr, WEAPON_EFFECT::NONE);
    Frames(1);
    EXPECT_TRUE(animator->IsInState("death"));
}

TEST_F(PlayerAnimationTest, ClipEventsSetTheGunStateAndTheAnimatorsOwnParameters) {
    // Besides what the events write, the set declares parameters the player itself drives, such as
    // speed. The events lie at 0.1, 0.2 and 0.3 so that each can be checked before the next one
    // fires.
    const char* json = R"({
      "name": "Setters",
      "parameters": [{"name": "hurt", "type": "trigger"}, {"name": "swap-gun", "type": "trigger"},
                     {"name": "reloading", "type": "bool"}, {"name": "aim", "type": "float"},
                     {"name": "speed", "type": "float"}],
      "clips": [{"name": "events", "length": 0.4, "events": [
        {"time": 0.1, "function": "SetStateReloading"}, {"time": 0.1, "function": "AnimSetBool:reloading:true"},
        {"time": 0.1, "function": "AnimSetFloat:aim:0.5"}, {"time": 0.2, "function": "SetStateEmpty"},
        {"time": 0.3, "function": "AnimSetSpeed:0.25"}]}],
      "states": [{"name": "events", "clip": "events"}, {"name": "hurt"}],
      "transitions": [{"from": "events", "to": "hurt", "conditions": [{"parameter": "hurt"}]}]
    })";
    auto setters = AnimationLibrary::ParseController(json, "Setters");
    ASSERT_TRUE(setters);
    // A character that starts with this set answers its setter events (its gun has no set of its own).
    gun->animationOverride.clear();
    // Created inactive so that the animator already holds its set when the character wakes at
    // SetActive.
    auto* object = engine.Scenes().GetActiveScene().CreateGameObject("Other player", nullptr, false);
    auto* own = object->AddComponent<Animator>();
    own->SetController(setters);
    auto* other = object->AddComponent<PlayerController>();
    object->SetActive(true);
    LogCapture capture;
    // The waits round to 10, 6 and 6 frames, so the checks fall at about 0.156, 0.25 and 0.344 s:
    // each after one group of events and before the next, the last before the clip's end at 0.4.
    Seconds(0.15f);
    EXPECT_EQ(other->GunState, GunHandlerState::RELOADING);
    EXPECT_TRUE(own->GetBool("reloading"));
    EXPECT_EQ(own->GetFloat("aim"), 0.5f);
    Seconds(0.1f);
    EXPECT_EQ(other->GunState, GunHandlerState::EMPTY);
    Seconds(0.1f);
    // This is the animator's own member, written by AnimSetSpeed, and not the float parameter
    // named speed, which AnimSetFloat would write.
    EXPECT_EQ(own->speed, 0.25f);
    for (const auto& entry : capture.Entries()) ADD_FAILURE() << entry.message;
}

} // namespace
} // namespace playertest
