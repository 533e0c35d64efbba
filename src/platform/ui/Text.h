#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

#include <string>
#include <string_view>

namespace platform {

// A text label (DejaVu Sans through the render device, which caches each rendered string). The font
// size is in canvas units, so text grows and shrinks with the canvas; lines break only at '\n'.
// Labels let presses through unless raycastTarget is set, so a score over the playfield never eats a tap.
class Text : public Graphic {
public:
    std::string text;
    int fontSize = 24;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;

    Text() { raycastTarget = false; }

    // The text's style at a given number of pixels per canvas unit.
    TextStyle StyleAt(float pixelsPerUnit, float groupAlpha = 1) const;

    void Draw(const UiPaint& paint) override;
    void Describe(FieldVisitor& visitor) override;
    std::string_view TypeName() const override;
};

} // namespace platform
