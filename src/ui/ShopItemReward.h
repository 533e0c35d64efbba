#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/resources/EnumNames.h"
#include "ui/PriceLook.h"

#include <string>
#include <string_view>

namespace platform {
class Text;
}

// One boost-item pack of the shop: `rewardedUnit` items of a kind for `coinPrice` coins. Too few coins
// offers the rewarded video for coins instead, through the not-enough-coins panel.
class ShopItemReward : public platform::Component {
public:
    enum class ItemType { DoubleArrow = 0, Posion = 1, Freeze = 2 };

    std::string itemName = "ITEM NAME";
    ItemType itemType = ItemType::DoubleArrow;
    int rewardedUnit = 1;
    platform::Ref<platform::Text> nameTxt;
    platform::Ref<platform::Text> rewardedAmountTxt;
    platform::Ref<platform::Text> currentAmountTxt;
    platform::Ref<platform::Text> coinTxt;
    int coinPrice = 1;

    void UseCoin();
    void UpdateAmount();
    void DoReward();

    // The stored count of this entry's item.
    int Owned() const;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    PriceLook look;
};

ENUM_NAMES(ShopItemReward::ItemType, DoubleArrow, Posion, Freeze)
