/*
 * Runs one gun's shop entry: it shows the gun's state, sells its next upgrade step and sells the
 * gun itself. Start builds the marker row and works out isMax, then UpdateParameter writes texts,
 * lock and markers from the gun. Both purchases check the balance, take the coins, change the gun
 * and call UpdateParameter again. Update handles only the price colours, because the balance can
 * change without a purchase here. CurrentUpgrade() is an index into UpgradeSteps, so the step for
 * sale is the one after it.
 */
#include "ui/ShopCharacterUpgrade.h"

#include "audio/SoundManager.h"
#include "core/GlobalValue.h"
#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/resources/Instantiate.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "player/GunTypeID.h"
#include "ui/UiSounds.h"

REGISTER_COMPONENT(ShopCharacterUpgrade);

void ShopCharacterUpgrade::Awake() {
    RegisterHook("Upgrade", &ShopCharacterUpgrade::Upgrade);
    RegisterHook("UnlockPrice", &ShopCharacterUpgrade::UnlockPrice);
}

// Without a gun the count is 0, so callers need no check of their own.
int ShopCharacterUpgrade::StepCount() const {
    return gunID ? static_cast<int>(gunID->UpgradeSteps.size()) : 0;
}

void ShopCharacterUpgrade::Start() {
    GunTypeID* gun = gunID.Get();
    if (!gun) return;
    const int steps = StepCount();
    // The first marker is entry 0 and the copies follow from left to right, the order SetDots
    // relies on.
    upgradeDots.clear();
    if (auto* first = dot.Get()) {
        upgradeDots.emplace_back(first->GetComponent<platform::UiImage>());
        platform::Transform* holder = dotHoder ? dotHoder->transform() : first->transform()->parent();
        // Markers stand in a row to the right of the first, a quarter of a marker apart.
        auto* firstRect = platform::RectTransform::Of(first);
        const platform::Vector2 origin = firstRect->anchoredPosition();
        // The pitch is one marker width plus a quarter: a first marker 40 wide at x 10 puts the
        // copies at 60, 110 and so on.
        const float pitch = firstRect->sizeDelta.x * 1.25f;
        for (int i = 1; i < steps; ++i) {
            platform::GameObject* copy = platform::Instantiate(first, holder);
            platform::RectTransform::Of(copy)->SetAnchoredPosition(
                {origin.x + pitch * static_cast<float>(i), origin.y});
            upgradeDots.emplace_back(copy->GetComponent<platform::UiImage>());
        }
        // A gun without an upgrade table has no step to mark.
        first->SetActive(steps > 0);
    }
    // Set before UpdateParameter, which reads it. With 5 steps, index 4 is the last since 4 + 1 >=
    // 5; with no steps, index 0 counts as the maximum too.
    isMax = gun->CurrentUpgrade() + 1 >= steps;
    UpdateParameter();
}

// Prices the balance cannot pay read red on a dimmed button, and follow the balance as it changes.
void ShopCharacterUpgrade::Update() {
    GunTypeID* gun = gunID.Get();
    if (!gun) return;
    const int coins = GlobalValue::SavedCoins();
    const size_t next = static_cast<size_t>(gun->CurrentUpgrade() + 1);
    // Having nothing left to buy counts as affordable, so "MAX" is not shown in red. The range
    // test must stand before the price is read, as next may lie past the end of the table.
    const bool upgradeAffordable =
        isMax || next >= gun->UpgradeSteps.size() || coins >= gun->UpgradeSteps[next].price;
    upgradeLook.Show(price.Get(), upgradeAffordable);
    // The two prices use separate PriceLook objects because each one remembers the colours of a
    // single label.
    unlockLook.Show(unlockPriceTxt.Get(), coins >= gun->unlockPrice);
}

// Rewrites the whole entry from the gun's present state, so it must run after a change to the gun
// or to isMax, not before.
void ShopCharacterUpgrade::UpdateParameter() {
    GunTypeID* gun = gunID.Get();
    if (!gun) return;
    const int current = gun->CurrentUpgrade();
    if (auto* locked = lockedObj.Get()) locked->SetActive(!gun->isUnlocked());
    if (auto* label = unlockPriceTxt.Get()) label->text = std::to_string(gun->unlockPrice); // beside a coin
    if (auto* label = currentRangeDamage.Get()) label->text = std::to_string(gun->UpgradeRangeDamage());
    const size_t next = static_cast<size_t>(current + 1);
    if (isMax || next >= gun->UpgradeSteps.size()) {
        // With no further step there is no damage to announce, so the label is turned off; the
        // other branch turns it on again.
        if (auto* label = upgradeRangeDamageStep.Get()) label->SetEnabled(false);
        if (auto* label = price.Get()) label->text = "MAX";
    } else {
        if (auto* label = price.Get()) label->text = std::to_string(gun->UpgradeSteps[next].price);
        if (auto* label = upgradeRangeDamageStep.Get()) {
            label->SetEnabled(true);
            label->text = "-> " + std::to_string(gun->UpgradeSteps[next].damage);
        }
    }
    // An index becomes a count: at index 1 the first two markers are lit.
    SetDots(current + 1);
}

void ShopCharacterUpgrade::SetDots(int number) {
    for (size_t i = 0; i < upgradeDots.size(); ++i)
        if (auto* marker = upgradeDots[i].Get())
            marker->sprite = static_cast<int>(i) < number ? dotImageOn : dotImageOff;
}

// Does nothing at the last step. A balance equal to the cost is enough and leaves 0; a smaller one
// only plays the refusal sound.
void ShopCharacterUpgrade::Upgrade() {
    GunTypeID* gun = gunID.Get();
    if (!gun || isMax) return;
    const size_t next = static_cast<size_t>(gun->CurrentUpgrade() + 1);
    if (next >= gun->UpgradeSteps.size()) return;
    // Read before UpgradeCharacter is called, since the price belongs to the step being bought and
    // not to the one after it.
    const int cost = gun->UpgradeSteps[next].price;
    if (GlobalValue::SavedCoins() < cost) {
        UiSounds::Play(&SoundManager::soundNotEnoughCoin);
        return;
    }
    GlobalValue::SavedCoins(GlobalValue::SavedCoins() - cost);
    UiSounds::Play(&SoundManager::soundUpgrade);
    gun->UpgradeCharacter();
    // Updated before UpdateParameter, so that buying the last step turns the price to "MAX" at
    // once.
    if (gun->CurrentUpgrade() + 1 >= StepCount()) isMax = true;
    UpdateParameter();
}

// Despite its name this buys the gun and returns no price. The balance is checked first, so a
// refusal leaves both coins and lock as they were.
void ShopCharacterUpgrade::UnlockPrice() {
    GunTypeID* gun = gunID.Get();
    if (!gun) return;
    if (GlobalValue::SavedCoins() < gun->unlockPrice) {
        UiSounds::Play(&SoundManager::soundNotEnoughCoin); // as an upgrade says it
        return;
    }
    UiSounds::Play(&SoundManager::soundUnlockGun);
    GlobalValue::SavedCoins(GlobalValue::SavedCoins() - gun->unlockPrice);
    gun->isUnlocked(true);
    // Hides the lock object, now that the gun reports itself unlocked.
    UpdateParameter();
}

void ShopCharacterUpgrade::Describe(platform::FieldVisitor& visitor) {
    using platform::AssetKind::Sprite;
    visitor.Field("gunID", gunID);
    visitor.Field("currentRangeDamage", currentRangeDamage);
    visitor.Field("upgradeRangeDamageStep", upgradeRangeDamageStep);
    visitor.Field("price", price);
    visitor.Field("lockedObj", lockedObj);
    visitor.Field("unlockPriceTxt", unlockPriceTxt);
    visitor.Field("dot", dot);
    visitor.Field("dotHoder", dotHoder);
    visitor.Asset("dotImageOn", dotImageOn, Sprite);
    visitor.Asset("dotImageOff", dotImageOff, Sprite);
}
