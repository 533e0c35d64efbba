#pragma once

#include <string>
#include <vector>

class GunTypeID;

namespace game {

// The bot's visit to the shop and the weapon choice before a level, for a save that earned `budget`
// coins so far. It spends them as a steady player would: the strongest affordable gun of each slot
// first, then the upgrades of the guns it will carry, the main (slot A) gun's whenever the coins pay
// for its next step; then it picks the strongest owned gun of each slot. Purchases go through the shop's own
// entries, so prices, sounds and the stored state are the shop's. Returns what it bought, one line each.
std::vector<std::string> ShopWithBudget(int budget);

// Damage a gun deals in a second of steady fire at its current upgrade; the measure of "strongest".
float SustainedDamage(const GunTypeID& gun);

} // namespace game
