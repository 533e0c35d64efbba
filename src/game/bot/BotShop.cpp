/*
 * Spends a coin budget on guns and upgrades, then picks the guns to carry. ShopWithBudget makes a
 * copy of each gun, gives it a shop entry to buy through, and destroys the copies at the end. The
 * saved coins are the shared purse: they are set to the budget first and read again before each
 * choice. SustainedDamage ranks the guns at their current upgrade, so the ranking has to be taken
 * afresh after a purchase.
 */
#include "game/bot/BotShop.h"

#include "core/GlobalValue.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "player/GunTemplates.h"
#include "player/GunTypeID.h"
#include "ui/ShopCharacterUpgrade.h"

#include <algorithm>

namespace game {
namespace {

// Both pointers refer to components of the same gun copy and are valid until that copy is
// destroyed.
struct ShopEntry {
    GunTypeID* gun = nullptr;
    ShopCharacterUpgrade* entry = nullptr;
};

// Returns -1 when there is no further step, which leaves 0 free to mean a step that costs nothing.
// With five steps, a gun at step 4 asks for index 5 and gets -1.
int NextStepPrice(const GunTypeID& gun) {
    const size_t next = static_cast<size_t>(gun.CurrentUpgrade() + 1);
    return next < gun.UpgradeSteps.size() ? gun.UpgradeSteps[next].price : -1;
}

// Gives null when no gun fits. On equal damage the earlier entry stays, and the result points into
// the vector, so entries must not be added while it is in use.
ShopEntry* Strongest(std::vector<ShopEntry>& entries, GUNTYPE slot, bool owned) {
    ShopEntry* best = nullptr;
    for (auto& e : entries)
        if (e.gun->gunType == slot && e.gun->isUnlocked() == owned &&
            (!best || SustainedDamage(*e.gun) > SustainedDamage(*best->gun)))
            best = &e;
    return best;
}

// The strongest locked gun of the slot that beats the one carried and that the coins pay for.
ShopEntry* UnlockWorthBuying(std::vector<ShopEntry>& entries, GUNTYPE slot) {
    ShopEntry* carried = Strongest(entries, slot, true);
    ShopEntry* best = nullptr;
    for (auto& e : entries) {
        if (e.gun->gunType != slot || e.gun->isUnlocked() || e.gun->unlockPrice > GlobalValue::SavedCoins())
            continue;
        // A gun that merely equals the carried one is not worth its coins. With nothing owned in
        // the slot, any affordable gun qualifies.
        if (carried && SustainedDamage(*e.gun) <= SustainedDamage(*carried->gun)) continue;
        if (!best || SustainedDamage(*e.gun) > SustainedDamage(*best->gun)) best = &e;
    }
    return best;
}

} // namespace

float SustainedDamage(const GunTypeID& gun) {
    // Damage of one volley: 10 damage with 3 bullets and dualShot gives 60. A bullet count below 1
    // is taken as 1.
    const float volley = static_cast<float>(gun.UpgradeRangeDamage() * std::max(1, gun.maxBulletPerShoot)) *
                         (gun.dualShot ? 2.0f : 1.0f);
    // Reload time counts only for guns that reload after each shot. The floor of 0.01 keeps a gun
    // with no delay from dividing by zero.
    const float pause = std::max(0.01f, gun.rate + (gun.reloadPerShoot ? gun.reloadTime : 0.0f));
    return volley / pause;
}

std::vector<std::string> ShopWithBudget(int budget) {
    std::vector<std::string> bought;
    GlobalValue::SavedCoins(budget);
    std::vector<platform::GameObject*> copies = InstantiateEveryGun();
    std::vector<ShopEntry> entries;
    for (auto* copy : copies) {
        auto* gun = copy->GetComponent<GunTypeID>();
        // A copy without GunTypeID gets no entry but stays in copies, so it is still destroyed at
        // the end.
        if (!gun) continue;
        auto* entry = copy->AddComponent<ShopCharacterUpgrade>();
        entry->gunID = platform::Ref<GunTypeID>(gun);
        entries.push_back({gun, entry});
    }

    // Slot A goes first and has first claim on the coins; each slot unlocks at most one gun.
    for (GUNTYPE slot : {GUNTYPE::typeA, GUNTYPE::typeB})
        if (ShopEntry* unlock = UnlockWorthBuying(entries, slot)) {
            unlock->entry->UnlockPrice();
            bought.push_back("unlock " + unlock->gun->gunID);
        }
    // The main gun takes the coins while they pay for its next step; the second slot gets the rest.
    for (;;) {
        ShopEntry* next = nullptr;
        for (GUNTYPE slot : {GUNTYPE::typeA, GUNTYPE::typeB}) {
            // Looked up again each round because an upgrade changes both the purse and the
            // ranking. With 500 coins and next steps of 300 for A and 150 for B, A is bought
            // first; if A then asks 400, the remaining 200 go to B's step.
            ShopEntry* carried = Strongest(entries, slot, true);
            const int price = carried ? NextStepPrice(*carried->gun) : -1;
            if (price >= 0 && price <= GlobalValue::SavedCoins()) {
                next = carried;
                break;
            }
        }
        if (!next) break;
        const int before = next->gun->CurrentUpgrade();
        next->entry->Upgrade();
        // An upgrade that changed nothing would be chosen again in the next round, so the loop
        // stops here to avoid running forever.
        if (next->gun->CurrentUpgrade() == before) break;
        bought.push_back("upgrade " + next->gun->gunID + " to step " + std::to_string(before + 1));
    }
    for (GUNTYPE slot : {GUNTYPE::typeA, GUNTYPE::typeB})
        if (ShopEntry* carried = Strongest(entries, slot, true)) GlobalValue::pickGun(*carried->gun);

    for (auto* copy : copies) platform::GameObject::Destroy(copy);
    return bought;
}

} // namespace game
