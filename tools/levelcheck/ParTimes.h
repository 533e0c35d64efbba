#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace levelcheck {

// What a good run of a level looks like: the seconds it takes and the coins it brings in.
struct LevelPar {
    double seconds = 0;
    int coins = 0;

    bool operator==(const LevelPar&) const = default;
};

// {"Level 1": {"par": 95, "coins": 180}, ...}. Entries that are not under a "Level N" key, or lack a
// positive par or a non-negative whole number of coins, are problems.
std::map<int, LevelPar> ReadParTimes(const std::filesystem::path& file, std::vector<std::string>& problems);

// Coins a player holds on reaching `level` from a fresh save (which starts with `startCoins`), having
// banked `share` of what each earlier level brings in; levels without an entry bring nothing.
int ShopBudget(const std::map<int, LevelPar>& pars, int level, int startCoins = 200, double share = 0.7);

} // namespace levelcheck
