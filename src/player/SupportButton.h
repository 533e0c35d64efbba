#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <functional>
#include <string_view>

namespace platform {
class Text;
}

// What the grenade and rocket buttons share: the price label, the click binding, the device button and the
// coin check.
namespace SupportButton {

// The price on the label (beside its coin), when there is one.
void ShowPrice(platform::Text* label, int price);
// True when the saved coins cover the price; otherwise plays the not-enough-coins sound.
bool CanAfford(int price);
// The device button went down this frame while the level is being played.
bool DevicePressed(std::string_view buttonName);
// Adds `handler` to the clicks of the UI button on the owner's object, when it has one.
void OnClick(platform::Component& owner, std::function<void()> handler);

// The owner's `action` runs on every click for as long as the owner exists.
template <class C> void BindClick(C& owner, void (C::*action)()) {
    OnClick(owner, [self = platform::Ref<C>(&owner), action] {
        if (C* live = self.Get()) (live->*action)();
    });
}

} // namespace SupportButton
