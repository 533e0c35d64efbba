#include "platform/ui/OverlayText.h"

#include "platform/render/device/RenderDevice.h"

namespace platform {
namespace {

// Without a UI system nobody clears the list; a cap keeps a forgotten overlay from growing without end.
constexpr std::size_t MaxLabels = 4096;

std::vector<OverlayText::Label>& Labels() {
    static std::vector<OverlayText::Label> labels;
    return labels;
}

void Queue(std::string_view text, const RectF& box, int fontSize, Color color, TextAnchor alignment,
           bool bold) {
    if (text.empty() || fontSize <= 0 || Labels().size() >= MaxLabels) return;
    TextStyle style;
    style.size = fontSize;
    style.face = bold ? FontFace::Bold : FontFace::Regular;
    style.color = color;
    style.horizontal = HorizontalOf(alignment);
    style.vertical = VerticalOf(alignment);
    Labels().push_back({std::string(text), box, style});
}

} // namespace

void OverlayText::Draw(std::string_view text, Vector2 position, int fontSize, Color color,
                       TextAnchor alignment, bool bold) {
    Queue(text, RectF{position.x, position.y, 0, 0}, fontSize, color, alignment, bold);
}

void OverlayText::Draw(std::string_view text, const RectF& box, int fontSize, Color color,
                       TextAnchor alignment, bool bold) {
    Queue(text, box, fontSize, color, alignment, bold);
}

const std::vector<OverlayText::Label>& OverlayText::Pending() {
    return Labels();
}

void OverlayText::Render(RenderDevice& device) {
    // A box of no size aligns its text about its corner, which is just the anchored form.
    for (const Label& label : Labels()) device.DrawText(label.text, label.box, label.style);
}

void OverlayText::Clear() {
    Labels().clear();
}

} // namespace platform
