#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "ui/PriceLook.h"

#include <string>
#include <string_view>
#include <vector>

class GunTypeID;
namespace platform {
class Text;
class UiImage;
} // namespace platform

// One weapon of the shop: its damage now and after the next upgrade, the price of that upgrade (or
// "MAX"), a marker per upgrade step, and the lock with its unlock price.
class ShopCharacterUpgrade : public platform::Component {
public:
    platform::Ref<GunTypeID> gunID;
    platform::Ref<platform::Text> currentRangeDamage;
    platform::Ref<platform::Text> upgradeRangeDamageStep;
    platform::Ref<platform::Text> price;
    platform::Ref<platform::GameObject> lockedObj;
    platform::Ref<platform::Text> unlockPriceTxt;
    platform::Ref<platform::GameObject> dot; // the first marker, copied for the others
    platform::Ref<platform::GameObject> dotHoder;
    std::string dotImageOn;
    std::string dotImageOff;

    void Upgrade();
    void UnlockPrice();
    void UpdateParameter();
    void SetDots(int number);

    bool IsMax() const { return isMax; }
    const std::vector<platform::Ref<platform::UiImage>>& UpgradeDots() const { return upgradeDots; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    int StepCount() const;

    std::vector<platform::Ref<platform::UiImage>> upgradeDots;
    bool isMax = false;
    PriceLook upgradeLook;
    PriceLook unlockLook;
};
