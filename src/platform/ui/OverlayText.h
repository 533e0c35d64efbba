#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vector.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/TextAnchor.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class RenderDevice;

// Immediate-mode labels for debug overlays (frame time, test panels): call Draw every frame the label
// should show, from any hook. Positions and sizes are drawable pixels from the top-left corner, not
// canvas units, so an overlay stays the size its author computed from the screen. The labels of a frame
// are drawn over every canvas and forgotten when the next frame begins.
class OverlayText {
public:
    struct Label {
        std::string text;
        RectF box; // width and height 0: `position` alone, the alignment naming which point of the text it is
        TextStyle style;
    };

    // The text's alignment point at `position` (UpperLeft: its top-left corner).
    static void Draw(std::string_view text, Vector2 position, int fontSize, Color color,
                     TextAnchor alignment = TextAnchor::UpperLeft, bool bold = false);
    // Aligned inside a box.
    static void Draw(std::string_view text, const RectF& box, int fontSize, Color color,
                     TextAnchor alignment = TextAnchor::UpperLeft, bool bold = false);

    static const std::vector<Label>& Pending();
    static void Render(RenderDevice& device);
    static void Clear();
};

} // namespace platform
