#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string_view>

class GunTypeID;
namespace platform {
class Button;
class UiImage;
} // namespace platform

// One weapon button of the weapon choice: pressable once the weapon is unlocked, ticked white when it is
// its slot's pick; a locked weapon shows a way to the shop instead.
class ChooseItemUI : public platform::Component {
public:
    platform::Ref<platform::UiImage> icon;
    platform::Ref<GunTypeID> gunID;
    platform::Ref<platform::GameObject> unlockBtn;
    platform::Ref<platform::UiImage> pick;

    void SetGun();
    void OpenShop();

    void Awake() override;
    void Update() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    platform::Ref<platform::Button> ownerButton;
};
