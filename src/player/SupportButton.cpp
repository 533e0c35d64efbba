/*
 * Shared steps of a coin purchase, as free functions that keep no state. CanAfford only compares
 * and deducts nothing, so the caller subtracts the price once the purchase has succeeded.
 */
#include "player/SupportButton.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <string>

namespace SupportButton {

void ShowPrice(platform::Text* label, int price) {
    if (label) label->text = std::to_string(price); // beside the coin it is paid in
}

bool CanAfford(int price) {
    // An exact balance is enough: 50 coins cover a price of 50.
    if (GlobalValue::SavedCoins() >= price) return true;
    if (SoundManager::Instance()) SoundManager::PlaySfx(SoundManager::Instance()->soundNotEnoughCoin);
    return false;
}

bool DevicePressed(std::string_view buttonName) {
    return GameManager::IsPlaying() && platform::Input::GetButtonDown(buttonName);
}

void OnClick(platform::Component& owner, std::function<void()> handler) {
    // Appends, so binding the same action twice runs it twice per click.
    if (auto* button = owner.GetComponent<platform::Button>()) button->onClick.push_back(std::move(handler));
}

} // namespace SupportButton
