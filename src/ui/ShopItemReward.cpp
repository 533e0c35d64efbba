/*
 * Sells a pack of one consumable item for coins and shows how many the player owns. Start writes
 * the fixed texts once, while the owned count is read again from GlobalValue whenever the object
 * is enabled or a reward is given. UseCoin takes the coins and hands over to DoReward, which
 * raises the stored count. When the coins fall short it plays a sound and, if a rewarded ad is
 * ready, opens the NotEnoughCoins panel.
 */
#include "ui/ShopItemReward.h"

#include "audio/SoundManager.h"
#include "core/GlobalValue.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/ui/Text.h"
#include "services/GameADManager.h"
#include "ui/NotEnoughCoins.h"
#include "ui/UiSounds.h"
#include "util/SingletonBehaviour.h"

REGISTER_COMPONENT(ShopItemReward);

void ShopItemReward::Awake() {
    RegisterHook("UseCoin", &ShopItemReward::UseCoin);
}

void ShopItemReward::Start() {
    UpdateAmount();
    if (auto* label = rewardedAmountTxt.Get()) label->text = "x" + std::to_string(rewardedUnit);
    if (auto* label = coinTxt.Get()) label->text = std::to_string(coinPrice);
    if (auto* label = nameTxt.Get()) label->text = itemName;
}

// Runs each frame so that the price colour follows a balance changed elsewhere, such as by another
// purchase.
void ShopItemReward::Update() {
    look.Show(coinTxt.Get(), GlobalValue::SavedCoins() >= coinPrice);
}

// The count may have changed while this object was disabled, so it is read afresh.
void ShopItemReward::OnEnable() {
    UpdateAmount();
}

int ShopItemReward::Owned() const {
    switch (itemType) {
    case ItemType::DoubleArrow:
        return GlobalValue::ItemDoubleArrow();
    case ItemType::Posion:
        return GlobalValue::ItemPoison();
    case ItemType::Freeze:
        return GlobalValue::ItemFreeze();
    }
    // Reached only when itemType holds a value outside the three cases.
    return 0;
}

void ShopItemReward::UpdateAmount() {
    if (auto* label = currentAmountTxt.Get()) label->text = "Owned: " + std::to_string(Owned());
}

void ShopItemReward::UseCoin() {
    // The exact price is enough: 50 coins against a price of 50 leave 0 and buy, 49 would leave -1
    // and do not.
    if (GlobalValue::SavedCoins() - coinPrice >= 0) {
        GlobalValue::SavedCoins(GlobalValue::SavedCoins() - coinPrice);
        DoReward();
        return;
    }
    UiSounds::Play(&SoundManager::soundNotEnoughCoin);
    auto* ads = Korvel::DesignPattern::SingletonBehaviour<GameADManager>::Instance();
    const bool ready = ads && ads->IsRewardedAd();
    platform::Log::Info(std::string("IsRewardedAd: ") + (ready ? "true" : "false"));
    // The panel offers a video, so it stays closed when no ad is ready or the scene has no such
    // panel; the sound is then the only answer.
    if (ready && NotEnoughCoins::Instance()) NotEnoughCoins::Instance()->ShowUp();
}

// Takes no coins itself; UseCoin has already done so. The new total is the stored count plus the
// pack: 3 owned and a pack of 2 store 5.
void ShopItemReward::DoReward() {
    const int owned = Owned() + rewardedUnit;
    switch (itemType) {
    case ItemType::DoubleArrow:
        GlobalValue::ItemDoubleArrow(owned);
        break;
    case ItemType::Posion:
        GlobalValue::ItemPoison(owned);
        break;
    case ItemType::Freeze:
        GlobalValue::ItemFreeze(owned);
        break;
    }
    // Comes after the store, because the label is filled from the stored count and not from owned.
    UpdateAmount();
    UiSounds::Play(&SoundManager::soundPurchased);
}

void ShopItemReward::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("itemName", itemName);
    visitor.Field("itemType", itemType);
    visitor.Field("rewardedUnit", rewardedUnit);
    visitor.Field("nameTxt", nameTxt);
    visitor.Field("rewardedAmountTxt", rewardedAmountTxt);
    visitor.Field("currentAmountTxt", currentAmountTxt);
    visitor.Field("coinTxt", coinTxt);
    visitor.Field("coinPrice", coinPrice);
}
