/*
 * Works out the part of the screen that controls can use, first as pixel insets and then as a
 * rectangle in canvas units. The reported insets are static, so one report applies to every
 * canvas.
 */
#include "platform/ui/SafeArea.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Canvas.h"

#include <algorithm>

namespace platform {
namespace {

constexpr float sideShare = 0.02f;
constexpr float notchedSideShare = 0.04f;
constexpr float notchedAspect = 1.9f;
constexpr float topBottomShare = 0.025f;

} // namespace

REGISTER_COMPONENT(SafeArea);

// Reported insets are returned unchanged, whatever the screen size. Otherwise 2400 x 1080 has an
// aspect of about 2.22, above 1.9, and gets 96 pixels at each side and 27 at top and bottom.
ScreenInsets SafeArea::InsetsFor(SizeInt screen) {
    if (reported) return *reported;
    const float width = static_cast<float>(std::max(screen.width, 0));
    const float height = static_cast<float>(std::max(screen.height, 0));
    const bool notched = height > 0 && width / height > notchedAspect;
    const float side = width * (notched ? notchedSideShare : sideShare);
    const float topBottom = height * topBottomShare;
    return {side, topBottom, side, topBottom};
}

UiRect SafeArea::CanvasRect(const Canvas& canvas) {
    const SizeInt screen = canvas.ScreenSize();
    const ScreenInsets insets = InsetsFor(screen);
    const float scale = canvas.Scale() > 0 ? canvas.Scale() : 1;
    const Vector2 size = canvas.Size();
    // Canvas y runs up, so the bottom inset sets min.y and the top inset lowers max.y.
    UiRect rect{{insets.left / scale, insets.bottom / scale},
                {size.x - insets.right / scale, size.y - insets.top / scale}};
    // Insets wider than the screen leave an empty area in its middle rather than a reversed one.
    if (rect.max.x < rect.min.x) rect.min.x = rect.max.x = size.x / 2;
    if (rect.max.y < rect.min.y) rect.min.y = rect.max.y = size.y / 2;
    return rect;
}

} // namespace platform
