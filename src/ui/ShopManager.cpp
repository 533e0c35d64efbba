/*
 * Switches the shop between its pages by hiding every page, showing one and repainting the tab
 * buttons. Page and tab are matched by position: entry 0 of shopPanels goes with upgradeBut, 1
 * with upgradeWallBtn and 2 with buyCoinBut. Start opens page 0, and presses arrive later through
 * hooks named by index.
 */
#include "ui/ShopManager.h"

#include "audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/ui/UiImage.h"

REGISTER_COMPONENT(ShopManager);

void ShopManager::Awake() {
    // The list is read at press time, so an index past its current end gives null rather than a
    // bad access.
    for (size_t i = 0; i < shopPanels.size(); ++i)
        RegisterHook("SwichPanel(" + std::to_string(i) + ")",
                     [this, i] { SwichPanel(i < shopPanels.size() ? shopPanels[i].Get() : nullptr); });
}

void ShopManager::Start() {
    DisableObj();
    if (!shopPanels.empty()) ActivePanel(shopPanels.front().Get());
    SetActiveBut(0);
}

void ShopManager::SwichPanel(platform::GameObject* panel) {
    // A null or unlisted panel leaves the current page and tab as they are; the click still
    // sounds.
    for (size_t i = 0; panel && i < shopPanels.size(); ++i) {
        if (shopPanels[i].Get() != panel) continue;
        DisableObj();
        ActivePanel(panel);
        SetActiveBut(static_cast<int>(i));
        break;
    }
    SoundManager::Click();
}

void ShopManager::ActivePanel(platform::GameObject* panel) {
    if (panel) panel->SetActive(true);
}

void ShopManager::DisableObj() {
    for (auto& page : shopPanels)
        if (auto* object = page.Get()) object->SetActive(false);
}

void ShopManager::SetActiveBut(int i) {
    platform::UiImage* tabs[] = {upgradeBut.Get(), upgradeWallBtn.Get(), buyCoinBut.Get()};
    // An index outside 0 to 2 paints every set tab inactive.
    for (int t = 0; t < 3; ++t)
        if (tabs[t]) tabs[t]->sprite = t == i ? buttonActiveImage : buttonInActiveImage;
}

void ShopManager::Describe(platform::FieldVisitor& visitor) {
    using platform::AssetKind::Sprite;
    visitor.Field("shopPanels", shopPanels);
    visitor.Asset("buttonActiveImage", buttonActiveImage, Sprite);
    visitor.Asset("buttonInActiveImage", buttonInActiveImage, Sprite);
    visitor.Field("upgradeBut", upgradeBut);
    visitor.Field("upgradeWallBtn", upgradeWallBtn);
    visitor.Field("buyCoinBut", buyCoinBut);
}
