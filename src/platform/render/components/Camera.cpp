/*
 * Keeps the enabled cameras in one list sorted by creation order, and converts points between
 * input, screen, viewport and world space. The enable and disable hooks maintain the list, which
 * the main-camera lookup and the render system's frame read. World and screen points convert by
 * way of viewport space. Window size and pixel scale are asked of the current render system on
 * each call, so nothing here goes stale after a resize.
 */
#include "platform/render/components/Camera.h"

#include "platform/core/GameObject.h"
#include "platform/render/components/RenderSystem.h"
#include "platform/render/device/RenderDevice.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

#include <algorithm>

namespace platform {

REGISTER_COMPONENT(Camera);

namespace {

constexpr SizeInt DefaultScreen{1280, 720};
std::uint64_t nextOrder = 1;

// Built on first use, so it is ready for the first caller whatever the order of static
// initialisation.
std::vector<Camera*>& List() {
    static std::vector<Camera*> cameras;
    return cameras;
}

} // namespace

Camera::Camera() : order(nextOrder++) {}

// Takes the pointer out of the list before the object goes; does nothing if the camera was already
// disabled.
Camera::~Camera() {
    OnDisable();
}

void Camera::OnEnable() {
    if (listed) return;
    auto& list = List();
    // A re-enabled camera returns to its creation place, not the end: with orders 1 and 3 listed,
    // 2 lands between them.
    auto at = std::upper_bound(list.begin(), list.end(), this,
                               [](const Camera* a, const Camera* b) { return a->order < b->order; });
    list.insert(at, this);
    listed = true;
}

void Camera::OnDisable() {
    if (!listed) return;
    auto& list = List();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    listed = false;
}

// This is the live list: enabling or disabling a camera while walking it invalidates the walk's
// iterators.
const std::vector<Camera*>& Camera::allCameras() {
    return List();
}

Camera* Camera::main() {
    const auto& list = List();
    for (Camera* camera : list)
        if (camera->CompareTag(MainCameraTag)) return camera;
    return list.empty() ? nullptr : list.front();
}

SizeInt Camera::ScreenSize() {
    RenderSystem* system = RenderSystem::Current();
    if (!system) return DefaultScreen;
    SizeInt size = system->Device().DrawableSize();
    // A minimised window may report nothing; a one-pixel view keeps every conversion finite.
    return {std::max(1, size.width), std::max(1, size.height)};
}

float Camera::ScreenPixelScale() {
    RenderSystem* system = RenderSystem::Current();
    float scale = system ? system->Device().PixelScale() : 1.0f;
    return scale > 0 ? scale : 1.0f;
}

Vector3 Camera::InputToScreenPoint(Vector2 inputPoint) {
    float scale = ScreenPixelScale();
    // Scale first, then flip: at scale 2 and drawable height 1440, input y 100 becomes 1440 - 200
    // = 1240.
    return {inputPoint.x * scale, static_cast<float>(ScreenSize().height) - inputPoint.y * scale, 0};
}

float Camera::aspect() const {
    SizeInt size = ScreenSize();
    return static_cast<float>(size.width) / static_cast<float>(size.height);
}

Bounds Camera::ViewBounds() const {
    Vector2 centre = transform()->position();
    return Bounds{centre, Vector2{2 * orthographicHalfWidth(), 2 * orthographicSize}};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 eye = transform()->position();
    float halfHeight = orthographicSize, halfWidth = orthographicHalfWidth();
    // Needs a non-zero orthographicSize. With the eye at x 0 and half width 8, world x 4 gives 4 /
    // 16 + 0.5 = 0.75.
    return {(world.x - eye.x) / (2 * halfWidth) + 0.5f, (world.y - eye.y) / (2 * halfHeight) + 0.5f,
            world.z - eye.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    Vector3 eye = transform()->position();
    float halfHeight = orthographicSize, halfWidth = orthographicHalfWidth();
    // Undoes WorldToViewportPoint: 0.75 gives 0.25 * 2 * 8 = 4 again.
    return {eye.x + (viewport.x - 0.5f) * 2 * halfWidth, eye.y + (viewport.y - 0.5f) * 2 * halfHeight,
            eye.z + viewport.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    SizeInt size = ScreenSize();
    return {viewport.x * static_cast<float>(size.width), viewport.y * static_cast<float>(size.height),
            viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    SizeInt size = ScreenSize();
    return {screen.x / static_cast<float>(size.width), screen.y / static_cast<float>(size.height), screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// The creation order and the listed flag stay out: the constructor and the hooks set them at run
// time.
void Camera::Describe(FieldVisitor& visitor) {
    visitor.Field("orthographicSize", orthographicSize);
    visitor.Field("depth", depth);
    visitor.Field("backgroundColor", backgroundColor);
    visitor.Field("cullingMask", cullingMask);
}

} // namespace platform
