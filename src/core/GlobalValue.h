#pragma once

#include "core/GunType.h"

#include <string>

// The player's progress as stored on the device, and the few values that live only while the
// game runs. Every accessor goes to the store when called; nothing is cached here.
class GlobalValue {
public:
    GlobalValue() = delete;

    // Reset on every start, never stored.
    static inline int levelPlaying = 1;
    static inline bool isSound = true;
    static inline bool isMusic = true;
    static inline bool isFirstOpenMainMenu = true;

    // Every write of the balance also marks that coins were earned. No clamping: callers check
    // the balance before spending.
    static int SavedCoins();
    static void SavedCoins(int coins);

    static bool isEarnCoin();
    static void isEarnCoin(bool earned);

    // Highest level passed; 0 when none.
    static int LevelPass();
    static void LevelPass(int level);

    static int ItemDoubleArrow();
    static void ItemDoubleArrow(int count);
    static int ItemPoison();
    static void ItemPoison(int count);
    static int ItemFreeze();
    static void ItemFreeze(int count);

    // Stored inverted (0 means new game), so an absent key reads as a new game.
    static bool isNewGame();
    static void isNewGame(bool newGame);

    static void LevelStar(int level, int stars);
    static int LevelStar(int level);

    // The gun chosen for a slot; choosing one replaces the slot's previous choice.
    static void pickGun(const std::string& gunID, GUNTYPE type);
    static bool isPicked(const std::string& gunID, GUNTYPE type);

    template <class Gun> static void pickGun(const Gun& gun) { pickGun(gun.gunID, gun.gunType); }
    template <class Gun> static bool isPicked(const Gun& gun) { return isPicked(gun.gunID, gun.gunType); }

    static constexpr int defaultCoins = 200;
    static constexpr int defaultItemCount = 3;
};
