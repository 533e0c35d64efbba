/*
 * Walks the object tree under each root canvas, passing rectangle, mapping, alpha and press
 * blocking down by value, and records an entry for each enabled graphic. Draw reads the entries
 * forwards and Raycast reads them backwards, so both work from the last Run. They check each
 * widget again first, since it may have been hidden or destroyed in the meantime.
 */
#include "platform/ui/UiLayout.h"

#include "platform/core/GameObject.h"
#include "platform/render/RenderDevice.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>

namespace platform {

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
    // Returning here drops the whole subtree, since the children are visited at the end of this
    // call.
    if (!object.activeInHierarchy() || object.destroyPending()) return;
    Inherited here = parent;
    auto* rt = object.GetComponent<RectTransform>();
    if (rt && !isRoot) {
        here.rect = rt->RectIn(parent.rect);
        // The transform's scale works about the pivot and carries on to the children.
        Vector3 scale = object.transform()->localScale();
        Vector2 pivotAt = here.rect.PointAt(rt->pivot);
        const UiMapping& pm = parent.mapping;
        here.mapping.scale = {pm.scale.x * scale.x, pm.scale.y * scale.y};
        // The offset keeps the pivot in place: with parent scale 1 and offset 0, a pivot at x =
        // 100 and a scale of 2 give 100 * (1 - 2) = -100, so x = 100 still maps to 2 * 100 - 100 =
        // 100.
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
    // Groups are applied before the loop over graphics, so a group counts for its own object's
    // widgets whatever the component order. Nested groups multiply: 0.5 inside 0.5 leaves 0.25.
    for (const auto& c : object.Components()) {
        auto* group = dynamic_cast<const CanvasGroup*>(c.get());
        if (!group || c->destroyPending() || !group->enabled()) continue;
        here.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        here.blocksRaycasts = here.blocksRaycasts && group->blocksRaycasts;
    }
    RectF screenRect = canvas.CanvasToScreen(here.mapping.Apply(here.rect));
    Vector2 pixelsPerUnit{std::fabs(here.mapping.scale.x) * canvas.Scale(),
                          std::fabs(here.mapping.scale.y) * canvas.Scale()};
    for (auto& component : object.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (!graphic || !graphic->enabled() || graphic->destroyPending()) continue;
        // Added before the children are visited, so a parent is drawn beneath them.
        entries.push_back({Ref<Graphic>(graphic), Ref<Canvas>(&canvas), screenRect, pixelsPerUnit, here.alpha,
                           here.blocksRaycasts});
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
