#include "player/RocketBtn.h"

#include "core/GlobalValue.h"
#include "core/RunMode.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/ui/Text.h"
#include "player/RocketManager.h"
#include "player/SupportButton.h"

REGISTER_COMPONENT(RocketBtn);

// Scene files can bind other controls to the same purchase by name.
void RocketBtn::Awake() {
    RegisterHook("FireRocket", &RocketBtn::FireRocket);
}

void RocketBtn::Start() {
    if (auto fromGameMode = RunMode::Current().RocketPrice()) price = *fromGameMode;
    SupportButton::ShowPrice(priceTxt.Get(), price);
    SupportButton::BindClick(*this, &RocketBtn::FireRocket);
}

void RocketBtn::Update() {
    if (SupportButton::DevicePressed("Rocket")) FireRocket();
}

void RocketBtn::FireRocket() {
    if (!SupportButton::CanAfford(price)) return;
    RocketManager* strikes = RocketManager::Instance();
    // Coins pay for a rocket on its way, not for a press in a level without a strike area.
    if (strikes && strikes->FireRocket()) GlobalValue::SavedCoins(GlobalValue::SavedCoins() - price);
}

void RocketBtn::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("priceTxt", priceTxt);
    visitor.Field("price", price);
}
