#include "player/GrenadeBtn.h"

#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/RunMode.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "player/SupportButton.h"

REGISTER_COMPONENT(GrenadeBtn);

// Scene files can bind other controls to the same purchase by name.
void GrenadeBtn::Awake() {
    RegisterHook("ThrowGrenade", &GrenadeBtn::ThrowGrenade);
}

void GrenadeBtn::Start() {
    if (auto fromGameMode = RunMode::Current().GrenadePrice()) price = *fromGameMode;
    SupportButton::ShowPrice(priceTxt.Get(), price);
    SupportButton::BindClick(*this, &GrenadeBtn::ThrowGrenade);
}

void GrenadeBtn::Update() {
    if (SupportButton::DevicePressed("Grenade")) ThrowGrenade();
}

void GrenadeBtn::ThrowGrenade() {
    if (!SupportButton::CanAfford(price)) return;
    auto* level = GameManager::Instance();
    PlayerController* player = level ? level->Player.Get() : nullptr;
    // Coins pay for a grenade that flies, not for a press that found no player or no grenade.
    if (player && player->ThrowGrenade()) GlobalValue::SavedCoins(GlobalValue::SavedCoins() - price);
}

void GrenadeBtn::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("priceTxt", priceTxt);
    visitor.Field("price", price);
}
