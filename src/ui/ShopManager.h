#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class UiImage;
}

// The shop's tab bar: one page shown at a time, its tab button highlighted. Scene files bind the tabs
// by index ("SwichPanel(1)").
class ShopManager : public platform::Component {
public:
    std::vector<platform::Ref<platform::GameObject>> shopPanels;
    std::string buttonActiveImage;
    std::string buttonInActiveImage;
    platform::Ref<platform::UiImage> upgradeBut;
    platform::Ref<platform::UiImage> upgradeWallBtn;
    platform::Ref<platform::UiImage> buyCoinBut;

    void SwichPanel(platform::GameObject* panel);
    void ActivePanel(platform::GameObject* panel);
    void DisableObj();
    void SetActiveBut(int i);

    void Awake() override;
    void Start() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;
};
