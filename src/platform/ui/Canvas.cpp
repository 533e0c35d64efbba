/*
 * Keeps a process-wide list of enabled canvases and converts between screen pixels and canvas
 * units. Enabling lists a canvas, while disabling or destroying it unlists it, and RootCanvases
 * filters and sorts that list. The conversions read the stored screen size and scale, so they
 * reflect the last SetLayout call, whereas ScaleFor only computes a scale and stores nothing.
 */
#include "platform/ui/Canvas.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

std::uint64_t nextCreation = 0;

// Enabled canvases; a handful at most, so a vector beats anything cleverer.
std::vector<Canvas*>& Listed() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

} // namespace

REGISTER_COMPONENT(Canvas);

Canvas::Canvas() : creation(nextCreation++) {}

// The list holds raw pointers, so a destroyed canvas must not stay in it; unlisting one that is
// already gone does nothing.
Canvas::~Canvas() {
    Unlist();
}

void Canvas::Awake() {
    RectTransform::Of(gameObject());
}

void Canvas::OnEnable() {
    auto& list = Listed();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Canvas::OnDisable() {
    Unlist();
}

void Canvas::Unlist() {
    auto& list = Listed();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

float Canvas::ScaleFor(SizeInt size) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    if (size.width <= 0 || size.height <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1;
    // Blending logarithms makes opposite ratios cancel: at match 0.5, a screen twice the reference
    // width and half its height gives 2^((1 - 1) / 2) = 1, where a plain average would give 1.25.
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float logWidth = std::log2(static_cast<float>(size.width) / referenceResolution.x);
    float logHeight = std::log2(static_cast<float>(size.height) / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vector2 Canvas::Size() const {
    return {static_cast<float>(screen.width) / scale, static_cast<float>(screen.height) / scale};
}

Vector2 Canvas::ScreenToCanvas(Vector2 pixel) const {
    return {pixel.x / scale, (static_cast<float>(screen.height) - pixel.y) / scale};
}

Vector2 Canvas::CanvasToScreen(Vector2 point) const {
    return {point.x * scale, static_cast<float>(screen.height) - point.y * scale};
}

RectF Canvas::CanvasToScreen(const UiRect& rect) const {
    // Canvas y runs up and pixel y down, so the top-left pixel comes from min.x and max.y: on a
    // 720-pixel-high screen at scale 2, max.y 100 lands at 720 - 200 = 520.
    Vector2 topLeft = CanvasToScreen(Vector2{rect.min.x, rect.max.y});
    return {topLeft.x, topLeft.y, rect.Width() * scale, rect.Height() * scale};
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> roots;
    RootCanvases(roots);
    return roots;
}

void Canvas::RootCanvases(std::vector<Canvas*>& roots) {
    roots.clear();
    for (Canvas* canvas : Listed()) {
        if (!canvas->isActiveAndEnabled()) continue;
        Transform* parent = canvas->transform()->parent();
        // The search starts at the parent so that a canvas does not find itself.
        if (parent && parent->gameObject()->GetComponentInParent<Canvas>()) continue;
        roots.push_back(canvas);
    }
    std::sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // List order follows enabling, so the creation number keeps equal sorting orders steady
        // when a canvas is switched off and on.
        return a->creation < b->creation;
    });
}

void Canvas::Describe(FieldVisitor& v) {
    v.Field("sortingOrder", sortingOrder);
    v.Field("scaleMode", scaleMode);
    v.Field("referenceResolution", referenceResolution);
    v.Field("matchWidthOrHeight", matchWidthOrHeight);
    v.Field("scaleFactor", scaleFactor);
}

} // namespace platform
