/*
 * Turns a label's settings into a text style in pixels and hands the string to the render device.
 * Layout supplies the rectangle, scale and group alpha through UiPaint.
 */
#include "platform/ui/Text.h"

#include "platform/render/device/RenderDevice.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

#include <algorithm>
#include <cmath>

namespace platform {

REGISTER_COMPONENT(Text);

// A fontSize of 24 at 1.5 pixels per unit gives 36; the result never drops below 1, however small
// the scale.
TextStyle Text::StyleAt(float pixelsPerUnit, float groupAlpha) const {
    TextStyle style;
    // Whole pixel sizes: each size is a separate font and a separate cache entry.
    style.size = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * pixelsPerUnit)));
    style.face = bold ? FontFace::Bold : FontFace::Regular;
    style.color = DrawColor(groupAlpha);
    style.horizontal = HorizontalOf(alignment);
    style.vertical = VerticalOf(alignment);
    return style;
}

void Text::Draw(const UiPaint& paint) {
    if (text.empty() || fontSize <= 0) return;
    // Only the vertical scale sets the font size, so stretching a label sideways does not enlarge
    // its letters.
    paint.device.DrawText(text, paint.screenRect, StyleAt(paint.pixelsPerUnit.y, paint.alpha));
}

void Text::Describe(FieldVisitor& v) {
    v.Field("text", text);
    v.Field("fontSize", fontSize);
    DescribeGraphic(v);
    v.Field("alignment", alignment);
    v.Field("bold", bold);
}

} // namespace platform
