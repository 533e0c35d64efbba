#pragma once

#include "platform/core/Component.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiRect.h"

#include <optional>
#include <string_view>

namespace platform {

class Canvas;

// How far a screen's edges are unsafe for controls, in pixels: notches, rounded corners, system bars.
struct ScreenInsets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    constexpr bool operator==(const ScreenInsets&) const = default;
};

// A UI object with this component fills the part of the screen where controls can be reached and seen,
// whatever its RectTransform says; its children anchor to the safe area's edges and corners. The area is
// the one the platform reports where it reports one, else the screen less a margin: 2 % of the width at
// each side (4 % on screens wider than 1.9:1, the phones with a notch or a camera hole on one side, which
// may be either side as the phone is turned) and 2.5 % of the height at the top and the bottom (rounded
// corners). Meant for objects whose parent fills the canvas.
class SafeArea : public Component {
public:
    static ScreenInsets InsetsFor(SizeInt screen);
    // The safe area in the canvas's units, as of its last layout pass.
    static UiRect CanvasRect(const Canvas& canvas);

    // What the platform reports (the window device sets it; tests use it to stand in for a notch); none
    // falls back to the margins.
    static void SetReported(std::optional<ScreenInsets> insets) { reported = insets; }
    static const std::optional<ScreenInsets>& Reported() { return reported; }

    std::string_view TypeName() const override;

private:
    static inline std::optional<ScreenInsets> reported;
};

} // namespace platform
