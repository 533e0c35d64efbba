#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/RenderTypes.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

// An orthographic camera looking along +z at the plane of the scene; it sits at its object's position
// (its rotation is not used: the game's view never turns). Its view covers the whole window.
//
// The points it converts between:
// - world: world units, y up;
// - viewport: 0..1 across the view from its bottom-left corner, y up;
// - screen: drawable pixels from the bottom-left corner of the window, y up, 0..pixelWidth/pixelHeight;
// - input: what the input layer reports, window units from the top-left corner, y down
//   (InputToScreenPoint turns them into screen points).
// The z of viewport and screen points is the distance in front of the camera in world units, so world z
// survives a round trip.
class Camera : public Component {
public:
    static constexpr const char* MainCameraTag = "MainCamera";

    float orthographicSize = 5; // half the view height in world units
    float depth = 0;            // cameras draw in rising depth; the lowest clears the frame
    Color backgroundColor = Color::Black();
    LayerMask cullingMask = LayerMask(0xffffffffu); // object layers this camera draws

    Camera();
    ~Camera() override;

    // The enabled camera tagged "MainCamera" on an active object, else the first enabled camera; null
    // when there is none. Earlier created cameras win ties.
    static Camera* main();
    // Enabled cameras on active objects, in creation order.
    static const std::vector<Camera*>& allCameras();

    // The size of what cameras draw into: the render device's drawable size, or the default window
    // (1280x720) when no render system runs. Follows window resizes.
    static SizeInt ScreenSize();
    // Drawable pixels per window unit (2 on a dense screen).
    static float ScreenPixelScale();
    // Input positions (window units, top-left origin, y down) as screen points (pixels, bottom-left, y up).
    static Vector3 InputToScreenPoint(Vector2 inputPoint);

    int pixelWidth() const { return ScreenSize().width; }
    int pixelHeight() const { return ScreenSize().height; }
    float aspect() const;
    float orthographicHalfWidth() const { return orthographicSize * aspect(); }
    // The world rectangle in view.
    Bounds ViewBounds() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    std::uint64_t creationOrder() const { return order; }

    void OnEnable() override;
    void OnDisable() override;
    void Describe(FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    std::uint64_t order;
    bool listed = false;
};

} // namespace platform
