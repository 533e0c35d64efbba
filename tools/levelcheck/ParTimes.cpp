/*
 * Turns a JSON file of level pars into a map by level number, then sums it into the coins a player
 * has to spend. Reading doesn't stop at a bad entry: it adds a problem for it and leaves it out of
 * the map, so the budget counts only accepted levels.
 */
#include "ParTimes.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

namespace levelcheck {

std::map<int, LevelPar> ReadParTimes(const std::filesystem::path& file, std::vector<std::string>& problems) {
    std::map<int, LevelPar> pars;
    std::ifstream in(file);
    if (!in) {
        problems.push_back(file.string() + ": cannot be read");
        return pars;
    }
    // With exceptions off, a syntax error gives a discarded value, which fails the object test
    // below.
    auto document = nlohmann::json::parse(in, nullptr, false);
    if (!document.is_object()) {
        problems.push_back(file.string() + ": is not a JSON object");
        return pars;
    }
    for (auto& [key, value] : document.items()) {
        int number = 0;
        const char* last = key.data() + key.size();
        // The digits must run to the end of the key: "Level 12x" stops at the x, and a number too
        // large for int leaves `number` at 0.
        const bool named = key.starts_with("Level ") && key.size() > 6 &&
                           std::from_chars(key.data() + 6, last, number).ptr == last && number > 0;
        if (!named) {
            problems.push_back(file.string() + ": '" + key + "' is not a level name such as \"Level 1\"");
            continue;
        }
        const auto par = value.is_object() ? value.find("par") : value.end();
        const auto coins = value.is_object() ? value.find("coins") : value.end();
        // Each type test comes before its get, which would throw on a mismatched value. The
        // ceiling on coins keeps the later get<int> in range.
        if (par == value.end() || !par->is_number() || par->get<double>() <= 0) {
            problems.push_back(file.string() + ": " + key + " needs a positive \"par\" in seconds");
        } else if (coins == value.end() || !coins->is_number_integer() || coins->get<long long>() < 0 ||
                   coins->get<long long>() > 1000000) {
            problems.push_back(file.string() + ": " + key +
                               " needs a whole, non-negative number of \"coins\"");
        } else {
            pars[number] = {par->get<double>(), coins->get<int>()};
        }
    }
    return pars;
}

int ShopBudget(const std::map<int, LevelPar>& pars, int level, int startCoins, double share) {
    double banked = 0;
    for (const auto& [number, par] : pars)
        if (number < level) banked += share * par.coins;
    // Rounded down once, after the sum: with a share of 0.5, two earlier levels of 5 coins bank 5,
    // not 2 + 2.
    return startCoins + static_cast<int>(std::floor(banked));
}

} // namespace levelcheck
