/*
 * Checks how a gun keeps its ammunition, unlock state and upgrades in the stored preferences, and
 * how its template fields load from JSON. The gun's values are read through to the store under
 * keys built from gunID, so a test can write a key directly and see the change at once, and
 * changing gunID moves the gun to other keys. The fixture clears the store and gives the gun a
 * table of four upgrade steps before each test.
 */
#include "player/GunTypeID.h"

#include "core/WeaponEffect.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/resources/JsonDocument.h"
#include "platform/resources/JsonFieldLoader.h"
#include "platform/storage/PlayerPrefs.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

namespace {

class GunTypeIDTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Close();
        PlayerPrefs::DeleteAll();
        engine.Scenes().RegisterBuilder("Playing", [](Scene&) { return true; });
        engine.Scenes().SwitchNow("Playing");
        gun = GameObject::Create("rifle")->AddComponent<GunTypeID>();
        gun->gunID = "rifle";
        // Each step is a price and a damage. The valid indexes are 0 to 3, and step 0 is what a
        // gun without stored upgrades uses.
        gun->UpgradeSteps = {{0, 20}, {100, 30}, {200, 40}, {300, 50}};
    }
    Engine engine;
    GunTypeID* gun = nullptr;
};

TEST_F(GunTypeIDTest, FreshGunReadsItsDefaultsAndWritesNothing) {
    auto& plain = *GameObject::Create("plain")->AddComponent<GunTypeID>();
    EXPECT_EQ(plain.gunID, "gun ID");
    EXPECT_EQ(plain.unlockPrice, 900);
    EXPECT_EQ(plain.maxBullet, 99);
    EXPECT_EQ(plain.minPercentAffect, 90);
    EXPECT_FLOAT_EQ(plain.rate, 0.2f);
    EXPECT_FLOAT_EQ(plain.reloadTime, 2);
    EXPECT_FLOAT_EQ(plain.accuracy, 0.9f);
    EXPECT_FLOAT_EQ(plain.fireSecondGunDelay, 0.1f);
    EXPECT_EQ(plain.maxBulletPerShoot, 1);
    EXPECT_FALSE(plain.unlockDefault || plain.reloadPerShoot || plain.dualShot);
    // Without steps the damage reads 0 and the index -1, so callers must be ready for an index
    // that fits no step.
    EXPECT_EQ(plain.UpgradeRangeDamage(), 0) << "an empty upgrade table is never indexed";
    EXPECT_EQ(plain.CurrentUpgrade(), -1);

    EXPECT_EQ(gun->bullet(), 99);
    EXPECT_FALSE(gun->isUnlocked());
    EXPECT_EQ(gun->CurrentUpgrade(), 0);
    EXPECT_EQ(gun->UpgradeRangeDamage(), 20);
    // The getters above have run by now, so this shows that reading a default does not store it.
    for (const char* key :
         {"gunIDrifle", "isUnlockedrifle", "rifleupgradeCurrent", "rifleUpgradeRangeDamage"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
}

// The id comes last in some keys and first in others, as in "gunIDrifle" and
// "rifleupgradeCurrent". Saved progress depends on these exact spellings: a changed key would make
// a gun read as new.
TEST_F(GunTypeIDTest, EachValueLivesUnderItsOwnKey) {
    struct Case {
        std::function<void(GunTypeID&)> write;
        const char* key;
        const char* reversedKey; // the same words in the other order must stay unused
        int stored;
    };
    const Case cases[] = {
        {[](GunTypeID& g) { g.bullet(40); }, "gunIDrifle", "riflegunID", 40},
        {[](GunTypeID& g) { g.isUnlocked(true); }, "isUnlockedrifle", "rifleisUnlocked", 1},
        {[](GunTypeID& g) { g.isUnlocked(false); }, "isUnlockedrifle", "rifleisUnlocked", 0},
        {[](GunTypeID& g) { g.CurrentUpgrade(2); }, "rifleupgradeCurrent", "upgradeCurrentrifle", 2},
        {[](GunTypeID& g) { g.UpgradeRangeDamage(35); }, "rifleUpgradeRangeDamage", "UpgradeRangeDamagerifle",
         35},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        PlayerPrefs::DeleteAll();
        c.write(*gun);
        EXPECT_TRUE(PlayerPrefs::HasKey(c.key));
        // The fallback of -99 matches none of the stored values, so a missing key cannot pass for
        // the stored 0 of a locked gun.
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -99), c.stored);
        EXPECT_FALSE(PlayerPrefs::HasKey(c.reversedKey));
    }
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("gunIDrifle", 12);
    PlayerPrefs::SetInt("rifleupgradeCurrent", 3);
    // The table gives 50 for step 3, so reading 77 shows that a stored damage takes precedence
    // over the table.
    PlayerPrefs::SetInt("rifleUpgradeRangeDamage", 77);
    EXPECT_EQ(gun->bullet(), 12);
    EXPECT_EQ(gun->CurrentUpgrade(), 3);
    EXPECT_EQ(gun->UpgradeRangeDamage(), 77);
}

TEST_F(GunTypeIDTest, AmmunitionIsCappedAtMaxBulletButNotFloored) {
    gun->bullet(150);
    EXPECT_EQ(gun->bullet(), 99);
    // Only the upper end is limited: 150 becomes 99, but -5 is stored and read back as it is.
    gun->bullet(-5);
    EXPECT_EQ(gun->bullet(), -5);
    gun->ResetBullet();
    EXPECT_EQ(gun->bullet(), 99);
}

TEST_F(GunTypeIDTest, StoredUnlockOrDefaultUnlocks) {
    struct Case {
        bool unlockDefault;
        int stored; // -1: nothing stored
        bool unlocked;
    };
    // Either source is enough to unlock. In the second case a stored 0 does not lock a gun that is
    // unlocked by default.
    for (auto c : {Case{true, -1, true}, Case{true, 0, true}, Case{false, 1, true}, Case{false, 0, false},
                   Case{false, -1, false}}) {
        SCOPED_TRACE(testing::Message() << c.unlockDefault << " " << c.stored);
        PlayerPrefs::DeleteAll();
        gun->unlockDefault = c.unlockDefault;
        if (c.stored >= 0) PlayerPrefs::SetInt("isUnlockedrifle", c.stored);
        EXPECT_EQ(gun->isUnlocked(), c.unlocked);
    }
}

TEST_F(GunTypeIDTest, UpgradeIndexOutsideTheTableReadsMinusOne) {
    // With four steps, 3 is the last index that reads back as stored; 4 is already outside and
    // reads -1, as do negative values.
    for (auto [stored, read] : {std::pair{0, 0}, {3, 3}, {4, -1}, {5, -1}, {-2, -1}}) {
        PlayerPrefs::SetInt("rifleupgradeCurrent", stored);
        EXPECT_EQ(gun->CurrentUpgrade(), read) << stored;
    }
}

TEST_F(GunTypeIDTest, UpgradeWalksTheTableAndStopsAtItsEnd) {
    for (int step : {1, 2, 3}) {
        // Each call moves one step on and stores that step's damage as well: the first goes from 0
        // to 1 and raises the damage from 20 to 30.
        gun->UpgradeCharacter();
        EXPECT_EQ(gun->CurrentUpgrade(), step);
        EXPECT_EQ(gun->UpgradeRangeDamage(), gun->UpgradeSteps[static_cast<size_t>(step)].damage);
    }
    LogCapture capture;
    // From step 3 the next would be 4, which does not exist. The call logs an error and leaves
    // both the stored step and the damage as they were.
    gun->UpgradeCharacter();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Gun rifle has no upgrade step 4"));
    EXPECT_EQ(PlayerPrefs::GetInt("rifleupgradeCurrent"), 3);
    EXPECT_EQ(gun->UpgradeRangeDamage(), 50);

    gun->UpgradeSteps.clear();
    // The stored step is still 3, but no index fits an empty table, so the current step reads -1
    // and the next is -1 + 1 = 0.
    gun->UpgradeCharacter(); // reads -1, would take step 0 of an empty table
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Gun rifle has no upgrade step 0"));
}

TEST_F(GunTypeIDTest, TemplateFieldsLoadOverTheDefaults) {
    const char* text = R"({
        "gunType": "typeB", "gunID": "shotgun", "maxBullet": 12, "shootingMethob": "AutoShoot",
        "reloadPerShoot": true, "maxBulletPerShoot": 5, "shellFX": "Prefabs/Shell",
        "UpgradeSteps": [ { "price": 0, "damage": 60 }, { "price": 400, "damage": 75 } ],
        "effect": { "effectType": "FREEZE", "freezeTime": 2 } })";
    std::string error;
    auto document = JsonDocument::Parse(text, "shotgun.json", &error);
    ASSERT_TRUE(document) << error;
    std::vector<std::string> errors;
    JsonFieldLoader loader(*document, document->Root(), "GunTypeID", &errors);
    // The nested effect is not a field of the gun; a second loader reads it into its own object
    // below.
    loader.IgnoreKeys({"effect"});
    loader.Load(*gun);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(gun->gunType, GUNTYPE::typeB);
    EXPECT_EQ(gun->gunID, "shotgun");
    EXPECT_EQ(gun->shootingMethob, ShootingMethob::AutoShoot);
    EXPECT_TRUE(gun->reloadPerShoot);
    EXPECT_EQ(gun->maxBulletPerShoot, 5);
    EXPECT_EQ(gun->shellFX, "Prefabs/Shell");
    EXPECT_FLOAT_EQ(gun->rate, 0.2f) << "unnamed fields keep their defaults";
    ASSERT_EQ(gun->UpgradeSteps.size(), 2u);
    EXPECT_EQ(gun->UpgradeSteps[1].price, 400);
    // The new gunID has nothing stored, so step 0 of the loaded table applies and gives 60 instead
    // of the fixture's 20.
    EXPECT_EQ(gun->UpgradeRangeDamage(), 60);

    WeaponEffect effect;
    JsonFieldLoader effectLoader(*document, document->Root()["effect"], "WeaponEffect", &errors);
    effectLoader.Load(effect);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(effect.effectType, WEAPON_EFFECT::FREEZE);
    EXPECT_FLOAT_EQ(effect.freezeTime, 2);
    // The JSON names only two effect fields; the remaining checks show that the others keep their
    // defaults.
    EXPECT_EQ(effect.normalDamageMin, 30);
    EXPECT_EQ(effect.normalDamageMax, 50);
    EXPECT_FLOAT_EQ(effect.poisonDamagePerSec, 80);
}

} // namespace
