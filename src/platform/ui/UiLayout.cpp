#include "platform/ui/UiLayout.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeTable.h"
#include "platform/render/device/RenderDevice.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FitToSafeArea.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/SafeArea.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <typeinfo>

namespace platform {
namespace {

// The largest scale (at most 1) about `pivot` that keeps `rect`, mapped to canvas units by `mapping`, inside
// `area` less `margin`. Each edge limits the scale by how far the pivot is from it.
float FitScale(const UiRect& rect, Vector2 pivot, const UiMapping& mapping, const UiRect& area,
               Vector2 margin) {
    const Vector2 lo = mapping.Apply(rect.min);
    const Vector2 hi = mapping.Apply(rect.max);
    const Vector2 p = mapping.Apply(pivot);
    float fit = 1;
    auto limit = [&fit](float room, float reach) {
        if (reach > 0.001f) fit = std::min(fit, std::max(room, 0.0f) / reach);
    };
    limit(p.x - (area.min.x + margin.x), p.x - lo.x);
    limit((area.max.x - margin.x) - p.x, hi.x - p.x);
    limit(p.y - (area.min.y + margin.y), p.y - lo.y);
    limit((area.max.y - margin.y) - p.y, hi.y - p.y);
    return fit;
}

// The parts of a component that the layout reads. Found by the component's dynamic type, once a type, in the
// way CastComponent finds one kind: each component of the tree then costs one look-up rather than five.
struct UiParts {
    RectTransform* rect = nullptr;
    SafeArea* safe = nullptr;
    FitToSafeArea* fit = nullptr;
    CanvasGroup* group = nullptr;
    Graphic* graphic = nullptr;
};

UiParts PartsOf(Component* component) {
    enum : unsigned { IsRect = 1, IsSafe = 2, IsFit = 4, IsGroup = 8, IsGraphic = 16 };
    struct Known {
        unsigned kinds = 0;
        std::ptrdiff_t rect = 0, safe = 0, fit = 0, group = 0, graphic = 0; // from the Component to each part
    };
    static TypeTable<Known> known;
    bool wasKnown = false;
    Known& slot = known.Find(&typeid(*component), wasKnown);
    char* base = reinterpret_cast<char*>(component);
    if (!wasKnown) {
        Known fresh;
        auto learn = [&](auto* part, unsigned kind, std::ptrdiff_t& offset) {
            if (!part) return;
            fresh.kinds |= kind;
            offset = reinterpret_cast<char*>(part) - base;
        };
        learn(dynamic_cast<RectTransform*>(component), IsRect, fresh.rect);
        learn(dynamic_cast<SafeArea*>(component), IsSafe, fresh.safe);
        learn(dynamic_cast<FitToSafeArea*>(component), IsFit, fresh.fit);
        learn(dynamic_cast<CanvasGroup*>(component), IsGroup, fresh.group);
        learn(dynamic_cast<Graphic*>(component), IsGraphic, fresh.graphic);
        slot = fresh;
    }
    UiParts parts;
    if (slot.kinds & IsRect) parts.rect = reinterpret_cast<RectTransform*>(base + slot.rect);
    if (slot.kinds & IsSafe) parts.safe = reinterpret_cast<SafeArea*>(base + slot.safe);
    if (slot.kinds & IsFit) parts.fit = reinterpret_cast<FitToSafeArea*>(base + slot.fit);
    if (slot.kinds & IsGroup) parts.group = reinterpret_cast<CanvasGroup*>(base + slot.group);
    if (slot.kinds & IsGraphic) parts.graphic = reinterpret_cast<Graphic*>(base + slot.graphic);
    return parts;
}

} // namespace

void UiLayout::Run(SizeInt screen) {
    entries.clear();
    Canvas::RootCanvases(roots);
    for (Canvas* canvas : roots) {
        canvas->SetLayout(screen, canvas->ScaleFor(screen));
        Inherited root;
        root.rect = {{0, 0}, canvas->Size()};
        Visit(*canvas->gameObject(), *canvas, root, true);
    }
}

void UiLayout::Visit(GameObject& object, Canvas& canvas, const Inherited& parent, bool isRoot) {
    if (!object.activeInHierarchy() || object.destroyPending()) return;
    Inherited here = parent;
    // One walk over the components for what the layout reads of them: the first rectangle, safe area and
    // fit of the object (as GetComponent finds them) and its canvas groups, in order.
    RectTransform* rt = nullptr;
    SafeArea* safe = nullptr;
    FitToSafeArea* fit = nullptr;
    // The graphics in component order, kept for the entries below (an object has one or two).
    constexpr std::size_t KeptGraphics = 4;
    Graphic* graphics[KeptGraphics];
    std::size_t graphicCount = 0;
    for (const auto& c : object.Components()) {
        if (c->destroyPending()) continue;
        const UiParts parts = PartsOf(c.get());
        if (!rt) rt = parts.rect;
        if (!safe) safe = parts.safe;
        if (!fit) fit = parts.fit;
        if (parts.graphic) {
            if (graphicCount < KeptGraphics) graphics[graphicCount] = parts.graphic;
            ++graphicCount;
        }
        if (const CanvasGroup* group = parts.group; group && group->enabled()) {
            here.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
            here.blocksRaycasts = here.blocksRaycasts && group->blocksRaycasts;
        }
    }
    if (rt && !isRoot) {
        here.rect = rt->RectIn(parent.rect);
        if (safe && safe->enabled()) {
            // The safe area, in the parent's units (the parent fills the canvas, or at least maps to it).
            const UiRect area = SafeArea::CanvasRect(canvas);
            here.rect = {parent.mapping.Invert(area.min), parent.mapping.Invert(area.max)};
        }
        // The transform's scale works about the pivot and carries on to the children.
        Vector3 scale = object.transform()->localScale();
        Vector2 pivotAt = here.rect.PointAt(rt->pivot);
        if (fit && fit->enabled()) {
            UiMapping scaled = parent.mapping;
            scaled.scale = {parent.mapping.scale.x * scale.x, parent.mapping.scale.y * scale.y};
            scaled.offset = {parent.mapping.offset.x + parent.mapping.scale.x * pivotAt.x * (1 - scale.x),
                             parent.mapping.offset.y + parent.mapping.scale.y * pivotAt.y * (1 - scale.y)};
            const float shrink =
                FitScale(here.rect, pivotAt, scaled, SafeArea::CanvasRect(canvas), fit->margin);
            scale.x *= shrink;
            scale.y *= shrink;
        }
        const UiMapping& pm = parent.mapping;
        here.mapping.scale = {pm.scale.x * scale.x, pm.scale.y * scale.y};
        here.mapping.offset = {pm.offset.x + pm.scale.x * pivotAt.x * (1 - scale.x),
                               pm.offset.y + pm.scale.y * pivotAt.y * (1 - scale.y)};
    }
    if (rt) {
        rt->localRect = here.rect;
        rt->parentRect = parent.rect;
        rt->toCanvas = here.mapping;
        rt->parentMapping = parent.mapping;
        rt->layoutCanvas.Reset(&canvas);
    }
    RectF screenRect = canvas.CanvasToScreen(here.mapping.Apply(here.rect));
    Vector2 pixelsPerUnit{std::fabs(here.mapping.scale.x) * canvas.Scale(),
                          std::fabs(here.mapping.scale.y) * canvas.Scale()};
    auto enter = [&](Graphic* graphic) {
        if (!graphic || !graphic->enabled() || graphic->destroyPending()) return;
        entries.push_back({Ref<Graphic>(graphic), Ref<Canvas>(&canvas), screenRect, pixelsPerUnit, here.alpha,
                           here.blocksRaycasts});
    };
    if (graphicCount <= KeptGraphics) {
        for (std::size_t i = 0; i < graphicCount; ++i) enter(graphics[i]);
    } else {
        for (const auto& component : object.Components()) enter(PartsOf(component.get()).graphic);
    }
    for (Transform* child : object.transform()->children()) Visit(*child->gameObject(), canvas, here, false);
}

Graphic* UiLayout::Raycast(Vector2 pixel) const {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        Graphic* graphic = it->graphic.Get();
        // Handlers that ran this frame may have hidden widgets since the pass.
        if (!graphic || !graphic->raycastTarget || !it->blocksRaycasts || !graphic->isActiveAndEnabled())
            continue;
        if (it->screenRect.Contains(pixel)) return graphic;
    }
    return nullptr;
}

void UiLayout::Draw(RenderDevice& device) const {
    for (const UiDrawEntry& entry : entries) {
        Graphic* graphic = entry.graphic.Get();
        // An entry with zero alpha is not drawn, but Raycast does not look at alpha and can still
        // return it.
        if (!graphic || !graphic->isActiveAndEnabled() || entry.alpha <= 0) continue;
        graphic->Draw(UiPaint{device, entry.screenRect, entry.pixelsPerUnit, entry.alpha});
    }
}

} // namespace platform
