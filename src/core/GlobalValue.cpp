/*
 * Maps each stored value to a key in PlayerPrefs and supplies what to report while that key is
 * absent. Getter and setter share a name and differ only in their parameters. Flags are stored as
 * 0 or 1, and the keys for stars and guns are built from the level or slot.
 */
#include "core/GlobalValue.h"

#include "platform/storage/PlayerPrefs.h"

using platform::PlayerPrefs;

namespace {

// Level 3 is stored under "LevelStars3".
std::string LevelStarsKey(int level) {
    return "LevelStars" + std::to_string(level);
}

// The key contains the text ToString gives for the type, so changing that text would leave earlier
// picks unread.
std::string SlotKey(GUNTYPE type) {
    return "GUNTYPE" + std::string(ToString(type));
}

} // namespace

int GlobalValue::SavedCoins() {
    // The default is not written back: the balance reads 200 until the first write, and a stored 0
    // stays 0.
    return PlayerPrefs::GetInt("Coins", defaultCoins);
}

void GlobalValue::SavedCoins(int coins) {
    // Written even when the balance does not change.
    isEarnCoin(true);
    PlayerPrefs::SetInt("Coins", coins);
}

bool GlobalValue::isEarnCoin() {
    return PlayerPrefs::GetInt("isEarnCoin", 0) == 1;
}

void GlobalValue::isEarnCoin(bool earned) {
    PlayerPrefs::SetInt("isEarnCoin", earned ? 1 : 0);
}

int GlobalValue::LevelPass() {
    return PlayerPrefs::GetInt("LevelReached", 0);
}

void GlobalValue::LevelPass(int level) {
    // Overwrites even with a lower level. GameManager::Victory compares first, so winning level 2
    // again after passing 5 leaves 5 in place.
    PlayerPrefs::SetInt("LevelReached", level);
}

int GlobalValue::ItemDoubleArrow() {
    return PlayerPrefs::GetInt("ItemDoubleArrow", defaultItemCount);
}

void GlobalValue::ItemDoubleArrow(int count) {
    PlayerPrefs::SetInt("ItemDoubleArrow", count);
}

int GlobalValue::ItemPoison() {
    return PlayerPrefs::GetInt("ItemPoison", defaultItemCount);
}

void GlobalValue::ItemPoison(int count) {
    PlayerPrefs::SetInt("ItemPoison", count);
}

int GlobalValue::ItemFreeze() {
    return PlayerPrefs::GetInt("ItemFreeze", defaultItemCount);
}

void GlobalValue::ItemFreeze(int count) {
    PlayerPrefs::SetInt("ItemFreeze", count);
}

bool GlobalValue::isNewGame() {
    return PlayerPrefs::GetInt("isNewGame", 0) == 0;
}

void GlobalValue::isNewGame(bool newGame) {
    PlayerPrefs::SetInt("isNewGame", newGame ? 0 : 1);
}

void GlobalValue::LevelStar(int level, int stars) {
    // The last result replaces the earlier one, even if it has fewer stars.
    PlayerPrefs::SetInt(LevelStarsKey(level), stars);
}

int GlobalValue::LevelStar(int level) {
    return PlayerPrefs::GetInt(LevelStarsKey(level), 0);
}

void GlobalValue::pickGun(const std::string& gunID, GUNTYPE type) {
    PlayerPrefs::SetString(SlotKey(type), gunID);
}

bool GlobalValue::isPicked(const std::string& gunID, GUNTYPE type) {
    // An empty slot must not match a gun whose identifier happens to be empty.
    return PlayerPrefs::HasKey(SlotKey(type)) && PlayerPrefs::GetString(SlotKey(type)) == gunID;
}
