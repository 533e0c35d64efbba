/*
 * Text, outlines, clicks and sizes for the pages to share, all in drawable pixels, so a click can
 * be tested against the same rectangles a page draws.
 */
#include "PreviewStyle.h"

#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

namespace preview {

using namespace platform;

RectF DrawLabel(RenderDevice& device, std::string_view text, const RectF& box, int size, Color color,
                HorizontalAlign horizontal, VerticalAlign vertical, FontFace face) {
    TextStyle style;
    style.size = size;
    style.color = color;
    style.face = face;
    style.horizontal = horizontal;
    style.vertical = vertical;
    return device.DrawText(text, box, style);
}

void DrawOutline(RenderDevice& device, const RectF& rect, Color color, float thickness) {
    device.FillRect({rect.x, rect.y, rect.width, thickness}, color);
    device.FillRect({rect.x, rect.Bottom() - thickness, rect.width, thickness}, color);
    device.FillRect({rect.x, rect.y, thickness, rect.height}, color);
    device.FillRect({rect.Right() - thickness, rect.y, thickness, rect.height}, color);
}

std::optional<Vector2> ClickPosition(const RenderDevice& device) {
    if (!Input::GetMouseButtonDown(MouseButton::Left)) return std::nullopt;
    // The mouse position is multiplied by the pixel scale: at a scale of 2, (100, 50) becomes
    // (200, 100).
    return Input::MousePosition() * device.PixelScale();
}

int Scaled(float pixels, float uiScale) {
    // Rounds to the nearest pixel: 15 at 1.5 gives 23, while 0.4 rounds to 0 and is raised to 1.
    return std::max(1, static_cast<int>(std::lround(pixels * uiScale)));
}

} // namespace preview
