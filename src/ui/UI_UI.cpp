/*
 * Copies the saved coins and the state of the gun in hand to the display every frame, so no other
 * code has to announce a change. NextGun hands the press to GunManager, and a new gun shows up
 * once the player's gunTypeID points to it.
 */
#include "ui/UI_UI.h"

#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "player/GunManager.h"
#include "player/GunTypeID.h"
#include "player/PlayerController.h"

REGISTER_COMPONENT(UI_UI);

void UI_UI::Awake() {
    RegisterHook("NextGun", &UI_UI::NextGun);
}

void UI_UI::NextGun() {
    if (auto* guns = GunManager::Instance()) guns->NextGun();
}

void UI_UI::Update() {
    if (auto* label = coinTxt.Get()) label->text = std::to_string(GlobalValue::SavedCoins());
    auto* game = GameManager::Instance();
    auto* player = game ? game->Player.Get() : nullptr;
    auto* gun = player ? player->gunTypeID.Get() : nullptr;
    // Without a gun the round count and icon keep their last values; the coins above are already
    // updated.
    if (!gun) return;
    if (auto* label = bulletLeft.Get()) label->text = std::to_string(gun->bullet());
    if (auto* icon = gunIcon.Get()) icon->sprite = gun->icon;
}

void UI_UI::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("gunIcon", gunIcon);
    visitor.Field("bulletLeft", bulletLeft);
    visitor.Field("coinTxt", coinTxt);
}
