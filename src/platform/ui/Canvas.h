#pragma once

#include "platform/core/Component.h"
#include "platform/render/RenderTypes.h"
#include "platform/resources/EnumNames.h"
#include "platform/ui/UiRect.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
ENUM_NAMES(CanvasScaleMode, ConstantPixelSize, ScaleWithScreenSize)

// The root of a UI tree, drawn over the world in screen space. Every object below it (through the
// transform's children) is laid out in canvas units by its RectTransform.
//
// With ScaleWithScreenSize a canvas unit is `Scale()` pixels, chosen so the reference resolution fills the
// screen: matchWidthOrHeight 0 follows the width, 1 the height, and values between blend the two
// logarithmically. The default 0.5 keeps a 1280x720 layout readable from 4:3 tablets to 21:9 phones: on
// 2560x1080 a unit is 1.73 px (the canvas is 1478x624 units), on 1024x768 it is 0.92 px (1108x831 units).
// Widgets that must reach the screen edges anchor to them instead of assuming a fixed canvas size.
class Canvas : public Component {
public:
    // Canvases with a higher order are drawn later, over the others, and get pointer presses first.
    int sortingOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1; // pixels per canvas unit with ConstantPixelSize

    Canvas();
    ~Canvas() override;

    // Pixels per canvas unit for a screen of this size.
    float ScaleFor(SizeInt screen) const;

    // As of the last layout pass.
    float Scale() const { return scale; }
    SizeInt ScreenSize() const { return screen; }
    Vector2 Size() const; // in canvas units
    Vector2 ScreenToCanvas(Vector2 pixel) const;
    Vector2 CanvasToScreen(Vector2 point) const;
    RectF CanvasToScreen(const UiRect& rect) const;

    // Enabled canvases that are not inside another canvas, in draw order (sortingOrder, then creation).
    static std::vector<Canvas*> RootCanvases();
    // The same into `out`, whose memory the caller keeps from frame to frame.
    static void RootCanvases(std::vector<Canvas*>& out);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Describe(FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    friend class UiLayout;
    void SetLayout(SizeInt screenSize, float pixelsPerUnit) {
        screen = screenSize;
        scale = pixelsPerUnit;
    }
    void Unlist();

    std::uint64_t creation;
    SizeInt screen{1280, 720};
    float scale = 1;
};

} // namespace platform
