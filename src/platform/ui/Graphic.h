#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/RenderTypes.h"

namespace platform {

class RenderDevice;
class RectTransform;
struct Sprite;

// What the layout pass hands a widget to draw itself with.
struct UiPaint {
    RenderDevice& device;
    RectF screenRect;      // the widget's rectangle in drawable pixels, y down
    Vector2 pixelsPerUnit; // pixels per canvas unit at this widget, scales included
    float alpha = 1;       // combined alpha of the canvas groups above it
};

// A widget that draws something in its rectangle and can catch pointer presses there.
class Graphic : public Component {
public:
    Color color = Color::White();
    // Presses on this widget stop here (and go to the nearest pointer handler at or above it) rather
    // than reaching whatever lies below.
    bool raycastTarget = true;

    RectTransform* rectTransform() const;

    // A multiplier for the colour that a button sets to show its state.
    Color tint() const { return tintColor; }
    void SetTint(Color value) { tintColor = value; }
    Color DrawColor(float groupAlpha) const {
        Color c = color * tintColor;
        c.a *= groupAlpha;
        return c;
    }

    virtual void Draw(const UiPaint& paint) = 0;
    // The sprite this widget is about to draw that has no texture yet, if any: the UI system bakes all
    // of a frame's new pictures together before drawing.
    virtual const Sprite* SpriteWithoutTexture() { return nullptr; }

    void Awake() override;

protected:
    void DescribeGraphic(FieldVisitor& visitor);

private:
    Color tintColor = Color::White();
};

} // namespace platform
