/*
 * Recolours a price label and the picture of the button above it, working from colours remembered
 * when the label was first passed in. Callers can therefore call Show every frame, with one
 * PriceLook per label.
 */
#include "ui/PriceLook.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

void PriceLook::Show(platform::Text* price, bool affordable) {
    if (!price) return;
    // Only a new label has its colours read. Reading them on each call would pick up the dimmed
    // picture and dim it again, 0.55 and then about 0.30.
    if (shownOn.Get() != price) {
        shownOn.Reset(price);
        priceColor = price->color;
        button.Reset();
        if (auto* press = price->gameObject()->GetComponentInParent<platform::Button>())
            if (auto* picture = press->GetComponent<platform::UiImage>()) {
                button.Reset(picture);
                buttonColor = picture->color;
            }
    }
    price->color = affordable ? priceColor : shortColor;
    if (auto* picture = button.Get()) {
        const platform::Color dim{buttonColor.r * 0.55f, buttonColor.g * 0.55f, buttonColor.b * 0.55f,
                                  buttonColor.a};
        picture->color = affordable ? buttonColor : dim;
    }
}
