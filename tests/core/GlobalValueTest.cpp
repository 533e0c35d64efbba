/*
 * Checks how the game's saved values map onto the preference store: the key each one uses, the
 * default read when the key is absent, and how flags are encoded. Every test starts from an
 * emptied store and usually works on both sides, writing through GlobalValue and reading the raw
 * key through PlayerPrefs, or the other way round. ExpectFreshInstall serves both an untouched
 * store and one cleared after many writes, so the two must look alike.
 */
#include "core/GlobalValue.h"

#include "platform/storage/PlayerPrefs.h"

#include <functional>
#include <gtest/gtest.h>

using platform::PlayerPrefs;

namespace {

// Keys that must still be absent after the reads in ExpectFreshInstall. A new saved value is
// covered by that check once its key is listed here.
const char* const everyKey[] = {"Coins",        "isEarnCoin",  "LevelReached", "ItemDoubleArrow",
                                "ItemPoison",   "ItemFreeze",  "isNewGame",    "GUNTYPEtypeA",
                                "GUNTYPEtypeB", "LevelStars1", "LevelStars5"};

// Game code runs on the in-memory store here, as it does before the app opens the file.
class GlobalValueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Closing comes first, so that DeleteAll empties the in-memory store and not an open file.
        PlayerPrefs::Close();
        PlayerPrefs::DeleteAll();
    }

    static void ExpectFreshInstall() {
        EXPECT_EQ(GlobalValue::SavedCoins(), 200);
        EXPECT_EQ(GlobalValue::LevelPass(), 0);
        EXPECT_EQ(GlobalValue::ItemDoubleArrow(), 3);
        EXPECT_EQ(GlobalValue::ItemPoison(), 3);
        EXPECT_EQ(GlobalValue::ItemFreeze(), 3);
        for (int level : {1, 5, 50}) EXPECT_EQ(GlobalValue::LevelStar(level), 0) << level;
        for (auto slot : {GUNTYPE::typeA, GUNTYPE::typeB}) {
            EXPECT_FALSE(GlobalValue::isPicked("rifle", slot));
            EXPECT_FALSE(GlobalValue::isPicked("", slot)) << "an empty slot matches no gun";
        }
        EXPECT_TRUE(GlobalValue::isNewGame());
        EXPECT_FALSE(GlobalValue::isEarnCoin());
        // Runs after all the reads above, so a getter that stored its default would be caught
        // here.
        for (const char* key : everyKey)
            EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key << ": reads write nothing";
    }
};

TEST_F(GlobalValueTest, FreshInstallReadsTheDefaults) {
    ExpectFreshInstall();
    // These four are static fields outside the store. Clearing the store does not reset them,
    // which is why ExpectFreshInstall leaves them out.
    EXPECT_EQ(GlobalValue::levelPlaying, 1);
    EXPECT_TRUE(GlobalValue::isSound);
    EXPECT_TRUE(GlobalValue::isMusic);
    EXPECT_TRUE(GlobalValue::isFirstOpenMainMenu);
}

TEST_F(GlobalValueTest, DeleteAllBringsTheDefaultsBack) {
    // The values differ from the defaults, so one that survived the clearing would show.
    // SavedCoins also sets the isEarnCoin flag, which brings that key into the test.
    GlobalValue::SavedCoins(5);
    GlobalValue::LevelPass(12);
    GlobalValue::ItemDoubleArrow(0);
    GlobalValue::ItemPoison(9);
    GlobalValue::ItemFreeze(1);
    GlobalValue::LevelStar(5, 3);
    GlobalValue::pickGun("rifle", GUNTYPE::typeA);
    GlobalValue::isNewGame(false);
    PlayerPrefs::DeleteAll();
    ExpectFreshInstall();
}

// A write through GlobalValue together with the raw integer it should leave under the key.
struct StoredInt {
    const char* key;
    std::function<void()> write;
    int stored;

    // Lets the test framework name a failing case by its key instead of printing the object's
    // bytes.
    friend void PrintTo(const StoredInt& c, std::ostream* os) { *os << c.key; }
};

class GlobalValueKeyTest : public GlobalValueTest, public ::testing::WithParamInterface<StoredInt> {};

TEST_P(GlobalValueKeyTest, WritesItsOwnKey) {
    GetParam().write();
    // No case stores -999, so a write that went to another key fails here.
    EXPECT_EQ(PlayerPrefs::GetInt(GetParam().key, -999), GetParam().stored);
}

// A negative balance is stored as it is, and the level number is appended to its key, as in
// LevelStars12. isNewGame is stored inverted: true gives 0 and false gives 1. It appears twice, so
// the index in the test name is needed to keep the names unique.
INSTANTIATE_TEST_SUITE_P(
    Keys, GlobalValueKeyTest,
    ::testing::Values(StoredInt{"Coins", [] { GlobalValue::SavedCoins(-40); }, -40},
                      StoredInt{"LevelReached", [] { GlobalValue::LevelPass(7); }, 7},
                      StoredInt{"ItemDoubleArrow", [] { GlobalValue::ItemDoubleArrow(4); }, 4},
                      StoredInt{"ItemPoison", [] { GlobalValue::ItemPoison(5); }, 5},
                      StoredInt{"ItemFreeze", [] { GlobalValue::ItemFreeze(6); }, 6},
                      StoredInt{"LevelStars12", [] { GlobalValue::LevelStar(12, 2); }, 2},
                      StoredInt{"isNewGame", [] { GlobalValue::isNewGame(true); }, 0},
                      StoredInt{"isNewGame", [] { GlobalValue::isNewGame(false); }, 1},
                      StoredInt{"isEarnCoin", [] { GlobalValue::isEarnCoin(false); }, 0}),
    [](const auto& info) { return std::to_string(info.index) + "_" + info.param.key; });

TEST_F(GlobalValueTest, EveryCoinWriteMarksCoinsEarnedEvenWithoutChange) {
    GlobalValue::isEarnCoin(false);
    // The key is absent and 200 is what a read would give anyway, yet the write must store the
    // balance and raise the flag.
    GlobalValue::SavedCoins(200); // same as the default balance
    EXPECT_EQ(PlayerPrefs::GetInt("isEarnCoin", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", -1), 200);
    EXPECT_TRUE(GlobalValue::isEarnCoin());

    // This time 200 is really stored, so the second write repeats the stored value and must still
    // raise the flag.
    GlobalValue::isEarnCoin(false);
    GlobalValue::SavedCoins(200);
    EXPECT_TRUE(GlobalValue::isEarnCoin());
}

TEST_F(GlobalValueTest, InvertedAndFlagValuesReadOnlyTheirExactCodes) {
    // Only a stored 0 means a new game, so 7 reads as false. In the same way isEarnCoin is true
    // for 1 alone, and 2 reads as false.
    PlayerPrefs::SetInt("isNewGame", 7);
    EXPECT_FALSE(GlobalValue::isNewGame());
    PlayerPrefs::SetInt("isNewGame", 0);
    EXPECT_TRUE(GlobalValue::isNewGame());
    PlayerPrefs::SetInt("isEarnCoin", 2);
    EXPECT_FALSE(GlobalValue::isEarnCoin());
}

TEST_F(GlobalValueTest, PickingAGunReplacesTheSlotsPreviousChoice) {
    // A local type with just these two members is enough, since pickGun and isPicked work with any
    // type that has them.
    struct Gun {
        std::string gunID;
        GUNTYPE gunType;
    };
    const Gun rifle{"rifle", GUNTYPE::typeA}, shotgun{"shotgun", GUNTYPE::typeA},
        pistol{"pistol", GUNTYPE::typeB};
    GlobalValue::pickGun(rifle);
    GlobalValue::pickGun(pistol);
    EXPECT_TRUE(GlobalValue::isPicked(rifle));
    EXPECT_FALSE(GlobalValue::isPicked(shotgun));

    // The shotgun shares typeA with the rifle. A slot holds one identifier, so this write replaces
    // the rifle and leaves typeB alone.
    GlobalValue::pickGun(shotgun);
    EXPECT_TRUE(GlobalValue::isPicked(shotgun));
    EXPECT_FALSE(GlobalValue::isPicked(rifle));
    EXPECT_TRUE(GlobalValue::isPicked(pistol)) << "the other slot keeps its gun";
    // The key is GUNTYPE followed by the slot's name, and its value is the gun's identifier.
    EXPECT_EQ(PlayerPrefs::GetString("GUNTYPEtypeA"), "shotgun");
    EXPECT_EQ(PlayerPrefs::GetString("GUNTYPEtypeB"), "pistol");
    EXPECT_FALSE(GlobalValue::isPicked("Shotgun", GUNTYPE::typeA)) << "identifiers compare exactly";
}

TEST_F(GlobalValueTest, LevelStarsOfLevel5And50AreDistinct) {
    EXPECT_EQ(GlobalValue::LevelStar(5), 0);
    // The keys LevelStars5 and LevelStars50 share a beginning, so each write is followed by a read
    // of the other level to show that they stay apart.
    GlobalValue::LevelStar(5, 3);
    EXPECT_EQ(GlobalValue::LevelStar(50), 0);
    GlobalValue::LevelStar(50, 1);
    EXPECT_EQ(GlobalValue::LevelStar(5), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelStars5"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelStars50"), 1);
}

} // namespace
