/*
 * Computes a UI object's rectangle from its anchors, pivot and size, and converts between its own
 * units, its parent's, canvas units and screen pixels. The position lives in the transform, the
 * other inputs in the public fields. The conversions rely on the rectangles, mappings and canvas
 * left by the last layout pass, so a changed field shows in them only after the next one. Without
 * a canvas they return empty or zero values, or do nothing.
 */
#include "platform/ui/RectTransform.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

} // namespace

REGISTER_COMPONENT(RectTransform);

UiRect UiMapping::Apply(const UiRect& r) const {
    Vector2 a = Apply(r.min), b = Apply(r.max);
    // A negative scale mirrors the object; the rectangle still goes from its low to its high corner.
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

Vector2 RectTransform::anchoredPosition() const {
    return gameObject() ? transform()->localPosition().XY() : Vector2{};
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    if (!gameObject()) return;
    Vector3 local = transform()->localPosition();
    // Only x and y belong to the layout; the transform's z is passed through unchanged.
    transform()->SetLocalPosition({position.x, position.y, local.z});
}

void RectTransform::Place(Vector2 anchor, Vector2 size, Vector2 position, Vector2 pivotPoint) {
    anchorMin = anchorMax = anchor;
    sizeDelta = size;
    pivot = pivotPoint;
    SetAnchoredPosition(position);
}

void RectTransform::Stretch(float margin) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // sizeDelta is added to the anchors' span, so the margin counts twice: a margin of 10 in a
    // parent 200 wide gives -20 and a width of 180.
    sizeDelta = {-2 * margin, -2 * margin};
    pivot = {0.5f, 0.5f};
    SetAnchoredPosition({});
}

// The pivot is placed first and the corners follow from it. With a parent from 0 to 400, both
// anchors at 0.5, width 100, pivot 0 and position 20, the pivot lands on 220 and the object covers
// 220 to 320. Stretched from 0 to 1 with sizeDelta -20 and pivot 0.5, it is 380 wide and covers 10
// to 390.
UiRect RectTransform::RectIn(const UiRect& parent) const {
    Vector2 low = parent.PointAt(anchorMin);
    Vector2 high = parent.PointAt(anchorMax);
    Vector2 size = (high - low) + sizeDelta;
    Vector2 pivotAt = low + Mul(high - low, pivot) + anchoredPosition();
    Vector2 min = pivotAt - Mul(size, pivot);
    return {min, min + size};
}

UiRect RectTransform::CanvasRect() const {
    return toCanvas.Apply(localRect);
}

RectF RectTransform::ScreenRect() const {
    Canvas* c = canvas();
    if (!c) return {};
    return c->CanvasToScreen(CanvasRect());
}

Vector2 RectTransform::PixelsPerUnit() const {
    Canvas* c = canvas();
    float s = c ? c->Scale() : 1;
    // The absolute value keeps the result positive for mirrored objects, whose scale is negative.
    return {std::abs(toCanvas.scale.x) * s, std::abs(toCanvas.scale.y) * s};
}

// Runs RectIn's pivot formula backwards: the pixel goes to canvas units, then to the parent's
// units, and the anchors' point is subtracted. The size plays no part, since it does not move the
// pivot.
void RectTransform::SetScreenPosition(Vector2 pixel) {
    Canvas* c = canvas();
    if (!c) return;
    Vector2 inParent = parentMapping.Invert(c->ScreenToCanvas(pixel));
    Vector2 low = parentRect.PointAt(anchorMin);
    Vector2 high = parentRect.PointAt(anchorMax);
    Vector2 anchorPoint = low + Mul(high - low, pivot);
    SetAnchoredPosition(inParent - anchorPoint);
}

Vector2 RectTransform::ScreenToLocal(Vector2 pixel) const {
    Canvas* c = canvas();
    return c ? toCanvas.Invert(c->ScreenToCanvas(pixel)) : Vector2{};
}

RectTransform* RectTransform::Of(GameObject* object) {
    if (!object) return nullptr;
    if (auto* existing = object->GetComponent<RectTransform>()) return existing;
    return object->AddComponent<RectTransform>();
}

void RectTransform::Describe(FieldVisitor& v) {
    v.Field("anchorMin", anchorMin);
    v.Field("anchorMax", anchorMax);
    v.Field("pivot", pivot);
    v.Field("sizeDelta", sizeDelta);
    // Kept in the transform; described here too so a UI file can say it where it says the rest.
    Vector2 position = anchoredPosition();
    v.Field("anchoredPosition", position);
    // The visitor works on a local copy. Writing back only a changed value means a visitor that
    // just reads leaves the transform untouched.
    if (!(position == anchoredPosition())) SetAnchoredPosition(position);
}

} // namespace platform
