#pragma once

#include "platform/core/Component.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiRect.h"

#include <string_view>

namespace platform {

class Canvas;

// Maps points of one UI space to canvas units: offset + scale * p, per axis. UI objects only translate
// and scale (no rotation), so this is all a layout needs.
struct UiMapping {
    Vector2 scale{1, 1};
    Vector2 offset;

    constexpr Vector2 Apply(Vector2 p) const { return {offset.x + scale.x * p.x, offset.y + scale.y * p.y}; }
    Vector2 Invert(Vector2 q) const {
        return {scale.x != 0 ? (q.x - offset.x) / scale.x : 0, scale.y != 0 ? (q.y - offset.y) / scale.y : 0};
    }
    UiRect Apply(const UiRect& r) const;
};

// Where a UI object sits inside its parent's rectangle, in canvas units (y up):
// - anchorMin / anchorMax are fractions of the parent's rectangle. Equal anchors pin the object to one
//   point; different anchors stretch it with the parent.
// - sizeDelta is the size minus the anchors' span: the plain size for pinned objects, a margin for
//   stretched ones (-20 leaves 10 units on each side).
// - pivot (fractions of the object's own rectangle) is the point that anchoredPosition places, relative
//   to the anchors' point, and the point the transform's scale shrinks or grows the object about.
// The anchored position is the transform's local position (x, y), so tweens that move or scale a
// transform animate UI objects too (reparent UI objects with SetParent(parent, false) for the same
// reason). Layout runs top-down once a frame in UiSystem; the computed rectangles below are those of
// the last pass.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);

    // Pins the object at one anchor point with a fixed size.
    void Place(Vector2 anchor, Vector2 size, Vector2 position = {}, Vector2 pivotPoint = {0.5f, 0.5f});
    // Fills the parent, less `margin` units on each side.
    void Stretch(float margin = 0);

    // This object's rectangle inside a parent rectangle, before any scaling.
    UiRect RectIn(const UiRect& parent) const;

    // From the last layout pass.
    const UiRect& rect() const { return localRect; } // in the parent's units, unscaled
    UiRect CanvasRect() const;                       // in canvas units, scales applied
    RectF ScreenRect() const;                        // in drawable pixels, y down
    Canvas* canvas() const { return layoutCanvas.Get(); }
    // Pixels per unit of this object's own space (canvas scale times the transform scales).
    Vector2 PixelsPerUnit() const;

    // Moves the object so that its pivot lands on a screen pixel (as a floating joystick follows a finger).
    void SetScreenPosition(Vector2 pixel);
    Vector2 ScreenToLocal(Vector2 pixel) const; // a screen pixel in this object's own units

    // The object's RectTransform, added when it has none.
    static RectTransform* Of(GameObject* object);

    void Describe(FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    friend class UiLayout;

    UiRect localRect;
    UiRect parentRect;
    UiMapping toCanvas;      // this object's units to canvas units
    UiMapping parentMapping; // the parent's units to canvas units
    Ref<Canvas> layoutCanvas;
};

} // namespace platform
