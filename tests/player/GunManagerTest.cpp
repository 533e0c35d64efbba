/*
 * Builds a small silent level and checks which guns the armoury carries, which one the player
 * holds and how much ammunition each has. SetUp clears the stored preferences and registers an
 * empty scene; a test then stores its picks, calls BuildLevel and acts on the armoury. That order
 * matters, because the picks and the run mode decide the carried list while the level is being
 * built. Results are read back from the carried list, the player's gun, captured log lines and
 * recorded audio calls.
 */
#include "player/GunManager.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/GunTypeID.h"
#include "player/PlayerController.h"
#include "support/TestRunMode.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

namespace {

// A level with a sound manager, a game manager, the guns pistol (A), rifle (A) and shotgun (B) and an
// armoury holding all three, and a player that starts with the armoury's gun.
class GunManagerTest : public ::testing::Test {
protected:
    // Runs before each test. The preferences are reached through static calls, so picks stored by
    // one test would otherwise decide what the next one carries.
    void SetUp() override {
        PlayerPrefs::Close();
        PlayerPrefs::DeleteAll();
        // The builder adds nothing and only reports success, so the scene starts empty and
        // BuildLevel fills it by hand.
        engine.Scenes().RegisterBuilder("Playing", [](Scene&) { return true; });
    }

    // May be called several times in one test: each call switches to a new scene and replaces the
    // level, armoury and player pointers, so pointers kept from an earlier call must not be used.
    // A failed ASSERT here leaves only this helper, not the calling test.
    void BuildLevel(bool throughMenus, std::vector<std::string> guns = {"pistol", "rifle", "shotgun"}) {
        ASSERT_TRUE(engine.Scenes().SwitchNow("Playing"));
        runMode.throughMenus = throughMenus;
        auto* sound = GameObject::Create("Sound")->AddComponent<SoundManager>();
        sound->swapGun = std::make_shared<AudioClip>("swap", std::vector<float>(441, 0.5f));
        level = GameObject::Create("GameManager")->AddComponent<GameManager>();
        // Created inactive so that the armoury does not wake before listGun is filled; it works
        // out the carried guns from that list.
        auto* holder = SceneManager::Current()->GetActiveScene().CreateGameObject("Armoury", nullptr, false);
        armoury = holder->AddComponent<GunManager>();
        for (const auto& id : guns) {
            auto* gun = GameObject::Create(id)->AddComponent<GunTypeID>();
            gun->gunID = id;
            gun->gunType = id == "shotgun" ? GUNTYPE::typeB : GUNTYPE::typeA;
            gun->maxBullet = id == "pistol" ? 50 : 30;
            armoury->listGun.emplace_back(gun);
        }
        holder->SetActive(true);
        player = GameObject::Create("Player")->AddComponent<PlayerController>();
        engine.Frame(1.0f / 60.0f); // the player starts
        // Drops the sounds made while the level started, so a test counts only its own.
        audio.ClearCalls();
    }
    GunTypeID* Gun(const std::string& id) {
        // Searches every gun of the armoury, carried or not, and gives null for an unknown id.
        // Callers dereference the result directly, so they must pass an id given to BuildLevel.
        for (auto& gun : armoury->listGun)
            if (gun->gunID == id) return gun.Get();
        return nullptr;
    }
    std::vector<std::string> Carried() const {
        std::vector<std::string> ids;
        // Keeps the carrying order. A reference whose gun is gone yields a marker instead of being
        // dereferenced, so a stale entry shows up as a failed comparison and not as a crash.
        for (auto& gun : armoury->listGunPicked) ids.push_back(gun ? gun->gunID : "<destroyed>");
        return ids;
    }
    std::string InHand() const { return player->gunTypeID ? player->gunTypeID->gunID : ""; }
    int SwapSounds() const {
        int count = 0;
        for (auto& call : audio.Calls())
            if (call.kind == AudioCallKind::OneShot && call.clip == "swap") ++count;
        return count;
    }

    // Members are destroyed in reverse order, so the audio system, declared before the engine, is
    // still there while the engine shuts down.
    AudioSystem audio{AudioSystem::Mode::Silent};
    TestRunMode runMode; // outlives the engine, whose scenes may still ask it
    Engine engine;
    GameManager* level = nullptr;
    GunManager* armoury = nullptr;
    PlayerController* player = nullptr;
};

using Ids = std::vector<std::string>;

// The first case stores a pick that must be ignored. The second picks the shotgun before the rifle
// and still expects the rifle first, which tells armoury order from picking order.
TEST_F(GunManagerTest, CarriedGunsComeFromStoredPicksOrFromEveryGun) {
    struct Case {
        const char* what;
        bool throughMenus;
        Ids picks;
        Ids carried;
    };
    const Case cases[] = {
        {"level opened on its own: every gun", false, {"rifle"}, {"pistol", "rifle", "shotgun"}},
        {"through the menus: one gun per slot, in armoury order",
         true,
         {"shotgun", "rifle"},
         {"rifle", "shotgun"}},
        {"through the menus, one slot chosen", true, {"pistol"}, {"pistol"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::DeleteAll();
        for (const auto& id : c.picks)
            GlobalValue::pickGun(id, id == "shotgun" ? GUNTYPE::typeB : GUNTYPE::typeA);
        // Stored before the level exists, for example under "gunIDrifle" in the second case. The
        // full count expected below must hold in spite of this 3.
        PlayerPrefs::SetInt("gunID" + c.carried.front(), 3);
        BuildLevel(c.throughMenus);
        EXPECT_EQ(GunManager::Instance(), armoury);
        EXPECT_EQ(Carried(), c.carried);
        EXPECT_EQ(armoury->currentPos, 0);
        EXPECT_EQ(InHand(), c.carried.front()) << "the player starts with the first carried gun";
        EXPECT_EQ(GameManager::Instance()->Player.Get(), player);
        for (const auto& id : c.carried)
            EXPECT_EQ(Gun(id)->bullet(), Gun(id)->maxBullet) << "filled at start";
    }
}

TEST_F(GunManagerTest, NothingCarriedIsReportedAndNeverIndexed) {
    // Must exist before BuildLevel, since the first expected error is logged while the level is
    // being built.
    LogCapture capture;
    BuildLevel(true); // nothing picked
    EXPECT_TRUE(Carried().empty());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "GunManager: no gun to carry in this level"));
    EXPECT_EQ(armoury->getGunID(), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "GunManager: no carried gun at position 0 of 0"));
    armoury->NextGun();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "GunManager: no carried gun to switch to"));
    EXPECT_EQ(InHand(), "");
}

TEST_F(GunManagerTest, ASecondArmouryRemovesItself) {
    BuildLevel(false);
    // This object is created active, so its armoury wakes inside AddComponent, while the first one
    // already holds the instance.
    auto* second = GameObject::Create("Armoury 2")->AddComponent<GunManager>();
    EXPECT_EQ(GunManager::Instance(), armoury);
    EXPECT_TRUE(second->listGunPicked.empty());
    // The raw pointer must not be followed once the frame has removed the component; the reference
    // can still be tested and then reads false.
    Ref<GunManager> handle(second);
    engine.Frame(1.0f / 60.0f);
    EXPECT_FALSE(handle);
    EXPECT_EQ(GunManager::Instance(), armoury);
}

TEST_F(GunManagerTest, NextGunWrapsAndPlaysTheSwapTwice) {
    BuildLevel(false);
    // Starting from position 0, three switches go to 1, 2 and back to 0.
    for (const char* expected : {"rifle", "shotgun", "pistol"}) {
        audio.ClearCalls();
        armoury->NextGun();
        EXPECT_EQ(InHand(), expected);
        EXPECT_EQ(armoury->getGunID()->gunID, expected);
        EXPECT_EQ(SwapSounds(), 2) << "the player's and the armoury's";
    }
}

TEST_F(GunManagerTest, NextGunWithOneCarriedGunRetakesIt) {
    BuildLevel(false, {"pistol"});
    // Empties the hand so that the retake can be seen; otherwise the pistol would be in hand
    // whether or not NextGun did anything.
    player->gunTypeID = nullptr;
    armoury->NextGun();
    EXPECT_EQ(armoury->currentPos, 0);
    EXPECT_EQ(InHand(), "pistol");
    EXPECT_EQ(SwapSounds(), 2);
}

TEST_F(GunManagerTest, NextGunByIdSwitchesOnlyToAnotherGun) {
    BuildLevel(false);
    armoury->NextGun(Gun("pistol"));
    EXPECT_EQ(SwapSounds(), 0) << "already in hand";
    // The shotgun is at index 2, so this goes straight there and does not stop at the rifle.
    armoury->NextGun(Gun("shotgun"));
    EXPECT_EQ(armoury->currentPos, 2);
    EXPECT_EQ(InHand(), "shotgun");
    EXPECT_EQ(SwapSounds(), 2);
}

TEST_F(GunManagerTest, AmmunitionRefillAndAdditionAreCapped) {
    BuildLevel(false);
    Gun("pistol")->bullet(10);
    Gun("rifle")->bullet(29);
    // The pistol goes from 10 to 15, below its 50. The rifle would reach 34 and stops at its 30.
    armoury->AddBullet(5);
    EXPECT_EQ(Gun("pistol")->bullet(), 15);
    EXPECT_EQ(Gun("rifle")->bullet(), 30);
    armoury->ResetGunBullet();
    EXPECT_EQ(Gun("pistol")->bullet(), 50);
}

TEST_F(GunManagerTest, PickingUpACarriedGunRefillsItAndSwitchesToIt) {
    GlobalValue::pickGun("pistol", GUNTYPE::typeA);
    GlobalValue::pickGun("shotgun", GUNTYPE::typeB);
    BuildLevel(true);
    Gun("shotgun")->bullet(2);
    Gun("pistol")->bullet(7);
    armoury->SetNewGunDuringGameplay(Gun("shotgun"));
    EXPECT_EQ(Carried(), (Ids{"pistol", "shotgun"}));
    EXPECT_EQ(InHand(), "shotgun");
    EXPECT_EQ(Gun("shotgun")->bullet(), 30);
    EXPECT_EQ(Gun("pistol")->bullet(), 7) << "only the picked gun is refilled";

    audio.ClearCalls();
    // Spent again while in hand, to show that the refill does not depend on a switch taking place.
    Gun("shotgun")->bullet(1);
    armoury->SetNewGunDuringGameplay(Gun("shotgun"));
    EXPECT_EQ(SwapSounds(), 0) << "already in hand: refilled without a swap";
    EXPECT_EQ(Gun("shotgun")->bullet(), 30);
}

TEST_F(GunManagerTest, PickingUpANewGunCarriesItForThisLevelOnly) {
    GlobalValue::pickGun("pistol", GUNTYPE::typeA);
    BuildLevel(true);
    Gun("rifle")->bullet(4);
    // The rifle has the pistol's type, yet it is appended behind the pistol instead of replacing
    // it, which is why the position becomes 1.
    armoury->SetNewGunDuringGameplay(Gun("rifle"));
    EXPECT_EQ(Carried(), (Ids{"pistol", "rifle"}));
    EXPECT_EQ(armoury->currentPos, 1);
    EXPECT_EQ(InHand(), "rifle");
    EXPECT_EQ(Gun("rifle")->bullet(), 30);
    EXPECT_TRUE(GlobalValue::isPicked("pistol", GUNTYPE::typeA)) << "the stored picks stay";

    // A gun the armoury does not know changes nothing.
    auto* stranger = GameObject::Create("laser")->AddComponent<GunTypeID>();
    stranger->gunID = "laser";
    armoury->SetNewGunDuringGameplay(stranger);
    EXPECT_EQ(Carried(), (Ids{"pistol", "rifle"}));

    // Switching the level's manager off (the scene unloads) goes back to the picks.
    level->gameObject()->SetActive(false);
    // Position 1 would lie past the end of the one-gun list, so the position has to return to 0
    // together with the list.
    EXPECT_EQ(Carried(), Ids{"pistol"});
    EXPECT_EQ(armoury->currentPos, 0);
}

} // namespace
