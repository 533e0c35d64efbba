#pragma once

#include "platform/core/Color.h"
#include "platform/core/Object.h"

namespace platform {
class Text;
class UiImage;
} // namespace platform

// How a price reads against the coin balance: while the coins fall short the price turns red and the
// button that carries it is dimmed, so a purchase that cannot be paid shows before it is pressed (with
// no sound device the not-enough-coins sound is no sign at all). The button stays pressable: pressed, it
// still says why and offers the coins video where there is one.
class PriceLook {
public:
    static constexpr platform::Color shortColor{0.85f, 0.14f, 0.18f, 1};

    void Show(platform::Text* price, bool affordable);

private:
    platform::Ref<platform::Text> shownOn;
    platform::Ref<platform::UiImage> button;
    platform::Color priceColor;
    platform::Color buttonColor;
};
